#pragma once
// An agent that moves a double towards an end value at one unit per duration, whatever
// the distance (a brightness change from 0.2 to 0.8 over a duration of 2 s takes 1.2 s),
// and stores the end value when it finishes. Easing is linear.

#include "document/TAgent.h"

class TFadingDoubleAgent : public TAgent {
 public:
  // The duration (seconds a change of 1.0 takes) is kept between 0.02 and 100.
  TFadingDoubleAgent(TSituation* situation, double* target, double endValue, double duration);
  ~TFadingDoubleAgent() override;

  void PerformTask() override;
  // Stores the end value, then removes (and so deletes) the agent from its situation.
  void FinalizeTask() override;

 protected:
  double* fTarget;  // not owned
  double fEndValue;
  bool fIncreasing;
  double fStartValue;
  double fDuration;
  Timer fTimer;
};
