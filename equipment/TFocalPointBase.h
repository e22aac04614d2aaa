#pragma once
// What sits at a telescope's focus (an eyepiece or a camera), with at most one Barlow lens
// and one focal reducer in front of it. The lenses belong to the user's lists; this only
// points at them.

#include "equipment/TEquipment.h"

class TBarlow;
class TFocalReducer;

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
  // The product of the lenses' factors (1 without either): what the telescope's focal
  // length is multiplied by in front of this device.
  double GetFocalLengthFactor() const;

 private:
  TBarlow* fBarlow = nullptr;              // not owned
  TFocalReducer* fFocalReducer = nullptr;  // not owned
};
