#include "foundation/system/TFrameToFrameTimer.h"
#include "foundation/system/TTimer.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A frame timer on a scripted clock: each frame took `frameSeconds`.
class ScriptedFrameTimer : public TFrameToFrameTimer {
 public:
  double frameSeconds = 1.0 / 60.0;
  double ElapsedMicroseconds() override { return frameSeconds * 1e6; }
};

class ScriptedTimer : public TTimer {
 public:
  double ElapsedMicroseconds() override { return 2e6; }
};

bool sRecording = false;
bool Recording() { return sRecording; }

}  // namespace

TEST(TTimer, EveryElapsedTimeDerivesFromMicroseconds) {
  ScriptedTimer t;
  EXPECT_DOUBLE_EQ(t.ElapsedSeconds(), 2.0);
  EXPECT_DOUBLE_EQ(t.ElapsedMilliseconds(), 2000.0);
  EXPECT_DOUBLE_EQ(t.ElapsedTicks(), 120.0);
}

// Each reading is bracketed by readings of the clock itself, so that a thread held back by
// a loaded machine between two readings cannot fail it.
TEST(TTimer, MeasuresTheWallClock) {
  const double beforeStart = TTimer::Microseconds();
  TTimer t;
  const double started = t.ElapsedMicroseconds();
  const double afterStart = TTimer::Microseconds();
  EXPECT_GE(started, 0.0);
  EXPECT_LE(started, afterStart - beforeStart);
  EXPECT_EQ(SleepDelay(20), 0);
  EXPECT_GE(t.ElapsedMilliseconds(), 19.0);
  TTimer earlier;  // started before the reset
  t.Reset();
  const double sinceReset = t.ElapsedMicroseconds();
  EXPECT_LE(sinceReset, earlier.ElapsedMicroseconds());
  // Seconds and Microseconds are one clock in two units, on the Unix epoch (after 2020).
  EXPECT_GT(TTimer::Seconds(), 1.5e9);
  const double secondsBefore = TTimer::Seconds();
  const double microseconds = TTimer::Microseconds();
  const double secondsAfter = TTimer::Seconds();
  EXPECT_GE(microseconds * 1e-6, secondsBefore - 1e-6);
  EXPECT_LE(microseconds * 1e-6, secondsAfter + 1e-6);
}

TEST(TTimer, SleepDelayOfNothingReturnsAtOnce) {
  EXPECT_EQ(SleepDelay(0), 0);
  EXPECT_EQ(SleepDelay(-5000), 0);  // not a 71-minute wait
}

TEST(TFrameToFrameTimer, ConvergesOnTheFrameInterval) {
  ScriptedFrameTimer t;
  EXPECT_DOUBLE_EQ(t.GetFrameToFrameTime(), 0.1);
  for (int i = 0; i < 400; ++i) t.NewFrame();
  // 1/60 + (0.1 - 1/60)·0.98^400
  EXPECT_NEAR(t.GetFrameToFrameTime(), 1.0 / 60.0 + (0.1 - 1.0 / 60.0) * std::pow(0.98, 400), 1e-12);
  EXPECT_NEAR(t.GetFrameToFrameTime(), 1.0 / 60.0, 2e-4);
}

TEST(TFrameToFrameTimer, LongPauseCountsAsATwelfthOfASecond) {
  ScriptedFrameTimer t;
  for (int i = 0; i < 400; ++i) t.NewFrame();
  const double before = t.GetFrameToFrameTime();
  t.frameSeconds = 5.0;
  t.NewFrame();
  EXPECT_NEAR(t.GetFrameToFrameTime() - before, 0.02 * (1.0 / 12.0 - before), 1e-15);
}

TEST(TFrameToFrameTimer, RecordingAMovieGivesTheMovieFrameTime) {
  ScriptedFrameTimer t;
  t.NewFrame();
  TFrameToFrameTimer::SetActiveSceneRecordingQuery(&Recording);
  sRecording = true;
  EXPECT_EQ(t.GetFrameToFrameTime(), 0.03333333333333333);
  EXPECT_EQ(TFrameToFrameTimer::GetMovieMakingFrameToFrameTime(), 1.0 / 30.0);
  sRecording = false;
  EXPECT_NE(t.GetFrameToFrameTime(), 1.0 / 30.0);
  TFrameToFrameTimer::SetActiveSceneRecordingQuery(nullptr);
}
