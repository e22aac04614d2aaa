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
