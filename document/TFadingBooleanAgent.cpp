#include "document/TFadingBooleanAgent.h"

#include "bodies/TFadingBoolean.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"

TFadingBooleanAgent::TFadingBooleanAgent(TSituation* situation, TFadingBoolean* value, LListener* listener)
    : TAgent(situation),
      fValue(value),
      fTargetState(value != nullptr && value->GetBoolean()),
      fStartLevel(value != nullptr ? value->GetFadeLevel() : 0.0),
      fDuration(value != nullptr ? value->GetFadeDuration() : 0.0) {
  if (listener != nullptr) AddListener(listener);
}

TFadingBooleanAgent::~TFadingBooleanAgent() = default;

void TFadingBooleanAgent::PerformTask() {
  const double elapsed = fTimer.ElapsedSeconds();
  // A duration of zero (or not a number) ends the fade at its first step; so does a value
  // whose state was set at once to the other state meanwhile.
  if (!(fDuration > 0.0) || elapsed > fDuration || fValue == nullptr || fValue->GetBoolean() != fTargetState) {
    FinalizeTask();
    return;
  }
  const double moved = elapsed / fDuration;
  const double level = fTargetState ? fStartLevel + moved : fStartLevel - moved;
  if (fTargetState ? level >= 1.0 : level <= 0.0) {
    FinalizeTask();
    return;
  }
  fValue->SetFadeLevel(level);
  BroadcastMessage(TMessage(msg_FadeStep));
}

void TFadingBooleanAgent::FinalizeTask() {
  // The end state is the value's own: a state set at once while the fade ran is kept, not
  // turned back to the state the fade started towards.
  if (fValue != nullptr) fValue->SetBooleanImmediate(fValue->GetBoolean());
  BroadcastMessage(TMessage(msg_FadeStep));
  if (fSituation != nullptr) fSituation->RemoveAgent(this);  // deletes this agent
}

bool TFadingBooleanAgent::IsEqualTo(TAgent* other) const {
  // The value's identity stands for its unique identifier.
  auto* fading = dynamic_cast<TFadingBooleanAgent*>(other);
  return fading != nullptr && fading->fValue == fValue;
}
