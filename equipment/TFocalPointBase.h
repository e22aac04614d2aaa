#pragma once
// What sits at a telescope's focus (an eyepiece or a camera), with at most one Barlow lens
// and one focal reducer in front of it at a time. The device keeps the lists of the lenses
// the user has for it (in display order, owned); the lens in use is one of them.

#include <memory>
#include <vector>

#include "equipment/TBarlow.h"
#include "equipment/TEquipment.h"
#include "equipment/TFocalReducer.h"

// Broadcast by a focal-point device when its Barlow lens or focal reducer changed.
constexpr SInt32 msg_FocalPointLensChanged = 4552;

class TFocalPointBase : public TEquipment {
 public:
  using TEquipment::TEquipment;

  TBarlow* GetBarlow() const { return fBarlow; }
  TFocalReducer* GetFocalReducer() const { return fFocalReducer; }
  // Null removes the lens; both broadcast 4552.
  void SetBarlow(TBarlow* barlow);
  void SetFocalReducer(TFocalReducer* reducer);

  // The lenses this device can take, in display order.
  const std::vector<std::unique_ptr<TBarlow>>& GetBarlows() const { return fBarlows; }
  const std::vector<std::unique_ptr<TFocalReducer>>& GetFocalReducers() const { return fFocalReducers; }
  // Appends a lens to the device's list (which owns it); returns it.
  TBarlow* AddBarlow(std::unique_ptr<TBarlow> barlow);
  TFocalReducer* AddFocalReducer(std::unique_ptr<TFocalReducer> reducer);
  // The product of the lenses' factors (1 without either): what the telescope's focal
  // length is multiplied by in front of this device.
  double GetFocalLengthFactor() const;

 private:
  // The lists come first: they outlive the pointers into them.
  std::vector<std::unique_ptr<TBarlow>> fBarlows;
  std::vector<std::unique_ptr<TFocalReducer>> fFocalReducers;
  TBarlow* fBarlow = nullptr;              // one of fBarlows, or none
  TFocalReducer* fFocalReducer = nullptr;  // one of fFocalReducers, or none
};
