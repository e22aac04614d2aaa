#include "foundation/system/TFrameToFrameTimer.h"

namespace {
constexpr double kLongestFrame = 1.0 / 12.0;  // seconds; a longer pause counts as this
constexpr double kSmoothing = 0.02;           // weight of the newest frame
}  // namespace

TFrameToFrameTimer::TFrameToFrameTimer() = default;

void TFrameToFrameTimer::NewFrame() {
  double dt = ElapsedMicroseconds() * 1e-6;
  Reset();
  if (dt > kLongestFrame) dt = kLongestFrame;
  // The wall clock set back (by the user or the time service) gives a negative time, which
  // would turn the steps scaled by it backwards for a long while.
  if (dt < 0.0) dt = 0.0;
  fFrameToFrameTime = fFrameToFrameTime + fFrameToFrameTime * -kSmoothing + kSmoothing * dt;
}

double TFrameToFrameTimer::GetFrameToFrameTime() {
  if (sActiveSceneRecording != nullptr && sActiveSceneRecording()) {
    return GetMovieMakingFrameToFrameTime();
  }
  return fFrameToFrameTime;
}
