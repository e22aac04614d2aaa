/*
 * Works out each step afresh from the start value and the time elapsed, so uneven frames add up no
 * error. The step that reaches the end hands over to FinalizeTask, which deletes the agent.
 */
#include "document/TFadingDoubleAgent.h"

#include <algorithm>

#include "document/TSituation.h"

namespace {

constexpr double kShortestDuration = 0.02;  // seconds
constexpr double kLongestDuration = 100.0;

}  // namespace

TFadingDoubleAgent::TFadingDoubleAgent(TSituation* situation, double* target, double endValue, double duration)
    : TAgent(situation),
      fTarget(target),
      fEndValue(endValue),
      fIncreasing(target != nullptr && *target < endValue),
      fStartValue(target != nullptr ? *target : endValue),
      // A duration that is not a number counts as the shortest.
      fDuration(duration == duration ? std::clamp(duration, kShortestDuration, kLongestDuration) : kShortestDuration) {}

TFadingDoubleAgent::~TFadingDoubleAgent() = default;

void TFadingDoubleAgent::PerformTask() {
  const double moved = fTimer.ElapsedSeconds() / fDuration;
  if (fIncreasing) {
    // With a start of 0.2 and a duration of 2 s, 0.5 s moves 0.25 and gives 0.45.
    const double value = fStartValue + moved;
    if (value < fEndValue && fTarget != nullptr) {
      *fTarget = value;
      return;
    }
  } else {
    const double value = fStartValue - moved;
    if (value > fEndValue && fTarget != nullptr) {
      *fTarget = value;
      return;
    }
  }
  // Equal start and end values also arrive here at the first step: they count as falling, and the
  // strict comparison fails.
  FinalizeTask();
}

void TFadingDoubleAgent::FinalizeTask() {
  if (fTarget != nullptr) *fTarget = fEndValue;
  if (fSituation != nullptr) fSituation->RemoveAgent(this);  // deletes this agent
}
