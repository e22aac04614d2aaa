#pragma once
// What sits at a telescope's focus (an eyepiece or a camera), with at most one Barlow lens
// and one focal reducer in front of it at a time, chosen from the user's lenses (or from a
// list of lenses of its own); the lens in use is one of them.

#include <memory>
#include <vector>

#include "equipment/TBarlow.h"
#include "equipment/TEquipment.h"
#include "equipment/TFocalReducer.h"
#include "foundation/system/LListener.h"

// Broadcast by a focal-point device when its Barlow lens or focal reducer changed.
constexpr SInt32 msg_FocalPointLensChanged = 4552;

class TTelescope;

// It listens to the lenses it carries and passes their 4552 on, so that a changed Barlow
// lens or reducer reaches the indicators of every eyepiece and camera carrying it.
class TFocalPointBase : public TEquipment, public LListener {
 public:
  using TEquipment::TEquipment;

  // The telescope the device is used with (not owned), or none.
  TTelescope* GetTelescope() const { return fTelescope; }
  void SetTelescope(TTelescope* telescope) { fTelescope = telescope; }
  // Links a lens as a stored list does: no listening and no message.
  void LinkAccessories(TBarlow* barlow, TFocalReducer* reducer);
  void ListenToMessage(const TMessage* message) override;

  TBarlow* GetBarlow() const { return fBarlow; }
  TFocalReducer* GetFocalReducer() const { return fFocalReducer; }
  // Null removes the lens; a change broadcasts 4552, the same lens again does nothing.
  void SetBarlow(TBarlow* barlow);
  void SetFocalReducer(TFocalReducer* reducer);

  // The lenses this device can take, in display order: the user's own Barlow lenses and
  // focal reducers, unless another list was given (a log entry's own) or lenses were added
  // to the device itself.
  const std::vector<std::unique_ptr<TBarlow>>& GetBarlows() const { return *fBarlowList; }
  const std::vector<std::unique_ptr<TFocalReducer>>& GetFocalReducers() const { return *fFocalReducerList; }
  // The lists to choose from (not owned; they must outlive the device); null: the user's.
  void SetBarlowList(const std::vector<std::unique_ptr<TBarlow>>* list) {
    fBarlowList = list != nullptr ? list : &TBarlow::sBarlows;
  }
  void SetFocalReducerList(const std::vector<std::unique_ptr<TFocalReducer>>* list) {
    fFocalReducerList = list != nullptr ? list : &TFocalReducer::sFocalReducers;
  }
  // Appends a lens to the device's own list (which owns it and becomes the list to choose
  // from); returns it.
  TBarlow* AddBarlow(std::unique_ptr<TBarlow> barlow);
  TFocalReducer* AddFocalReducer(std::unique_ptr<TFocalReducer> reducer);
  // The product of the lenses' factors (1 without either): what the telescope's focal
  // length is multiplied by in front of this device.
  double GetFocalLengthFactor() const;

 private:
  // The lists come first: they outlive the pointers into them.
  std::vector<std::unique_ptr<TBarlow>> fBarlows;
  std::vector<std::unique_ptr<TFocalReducer>> fFocalReducers;
  const std::vector<std::unique_ptr<TBarlow>>* fBarlowList = &TBarlow::sBarlows;
  const std::vector<std::unique_ptr<TFocalReducer>>* fFocalReducerList = &TFocalReducer::sFocalReducers;
  TTelescope* fTelescope = nullptr;
  TBarlow* fBarlow = nullptr;              // one of the Barlow list, or none
  TFocalReducer* fFocalReducer = nullptr;  // one of the reducer list, or none
};
