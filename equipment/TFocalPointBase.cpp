/*
 * Keeps track of the Barlow lens and focal reducer in use on a device and tells the device's
 * listeners when either changes. The setters move the device's listening from the old lens to the
 * new one, so a message from a lens in use arrives in ListenToMessage and is sent on.
 */
#include "equipment/TFocalPointBase.h"

#include "equipment/TBarlow.h"
#include "equipment/TFocalReducer.h"
#include "foundation/system/TMessage.h"

void TFocalPointBase::SetBarlow(TBarlow* barlow) {
  if (barlow == fBarlow) return;
  if (fBarlow != nullptr) fBarlow->RemoveListener(this);
  fBarlow = barlow;
  if (fBarlow != nullptr) fBarlow->AddListener(this);
  BroadcastMessage(TMessage(msg_FocalPointLensChanged));
}

void TFocalPointBase::SetFocalReducer(TFocalReducer* reducer) {
  if (reducer == fFocalReducer) return;
  if (fFocalReducer != nullptr) fFocalReducer->RemoveListener(this);
  fFocalReducer = reducer;
  if (fFocalReducer != nullptr) fFocalReducer->AddListener(this);
  BroadcastMessage(TMessage(msg_FocalPointLensChanged));
}

void TFocalPointBase::LinkAccessories(TBarlow* barlow, TFocalReducer* reducer) {
  fBarlow = barlow;
  fFocalReducer = reducer;
}

void TFocalPointBase::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() == msg_FocalPointLensChanged)
    BroadcastMessage(TMessage(msg_FocalPointLensChanged));
}

double TFocalPointBase::GetFocalLengthFactor() const {
  // Either lens may be missing; a 0.63 reducer with a 2x Barlow lens gives 1.26.
  double factor = 1.0;
  if (fFocalReducer != nullptr) factor *= fFocalReducer->GetFactor();
  if (fBarlow != nullptr) factor *= fBarlow->GetFactor();
  return factor;
}

TBarlow* TFocalPointBase::AddBarlow(std::unique_ptr<TBarlow> barlow) {
  fBarlows.push_back(std::move(barlow));
  // This replaces a list set earlier by SetBarlowList. The new lens is not yet in use: that takes
  // SetBarlow. The returned pointer survives later additions, since a growing vector moves the
  // unique_ptrs and not the lenses.
  fBarlowList = &fBarlows;
  return fBarlows.back().get();
}

TFocalReducer* TFocalPointBase::AddFocalReducer(std::unique_ptr<TFocalReducer> reducer) {
  fFocalReducers.push_back(std::move(reducer));
  fFocalReducerList = &fFocalReducers;
  return fFocalReducers.back().get();
}
