#include "equipment/TFocalPointBase.h"

#include "equipment/TBarlow.h"
#include "equipment/TFocalReducer.h"
#include "foundation/system/TMessage.h"

void TFocalPointBase::SetBarlow(TBarlow* barlow) {
  fBarlow = barlow;
  BroadcastMessage(TMessage(msg_FocalPointLensChanged));
}

void TFocalPointBase::SetFocalReducer(TFocalReducer* reducer) {
  fFocalReducer = reducer;
  BroadcastMessage(TMessage(msg_FocalPointLensChanged));
}

double TFocalPointBase::GetFocalLengthFactor() const {
  double factor = 1.0;
  if (fBarlow != nullptr) factor *= fBarlow->GetFactor();
  if (fFocalReducer != nullptr) factor *= fFocalReducer->GetFactor();
  return factor;
}

TBarlow* TFocalPointBase::AddBarlow(std::unique_ptr<TBarlow> barlow) {
  fBarlows.push_back(std::move(barlow));
  return fBarlows.back().get();
}

TFocalReducer* TFocalPointBase::AddFocalReducer(std::unique_ptr<TFocalReducer> reducer) {
  fFocalReducers.push_back(std::move(reducer));
  return fFocalReducers.back().get();
}
