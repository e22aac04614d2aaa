#pragma once
// Fades a TFadingBoolean from its present level towards its state (which the caller has
// already set) at one full fade per the value's fade duration, telling its listener at
// every step (message 13001). At the end the value is set to its state at once, 13001 is
// sent once more and the agent removes itself from its situation. A fade that starts part
// way (a reversal) takes only the remaining fraction of the duration.

#include "document/TAgent.h"
#include "foundation/system/LBroadcaster.h"

class LListener;
class TFadingBoolean;

// A fading agent's step (no further data).
constexpr SInt32 msg_FadeStep = 13001;

class TFadingBooleanAgent : public TAgent, public LBroadcaster {
 public:
  // A non-null listener is told of every step.
  TFadingBooleanAgent(TSituation* situation, TFadingBoolean* value, LListener* listener);
  ~TFadingBooleanAgent() override;

  void PerformTask() override;
  void FinalizeTask() override;
  // Another fading agent of the same value: a new fade of a value replaces the running one.
  bool IsEqualTo(TAgent* other) const override;

  TFadingBoolean* GetFadingBoolean() const { return fValue; }

 protected:
  TFadingBoolean* fValue;  // not owned
  bool fTargetState;
  double fStartLevel;
  double fDuration;  // seconds
  Timer fTimer;
};
