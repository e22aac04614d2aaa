/*
 * Drives a flowing time with a fake clock and checks the Julian date it reaches and the messages
 * it broadcasts. A test prepares a time, advances the clock, calls the update with a fake scene
 * and compares the result with the time that passed, the step and the flow direction. The message
 * log is attached after the setup, so it holds just what the tested calls send. Later tests carry
 * the same state through value lists, binary records, commands to a situation and the master time
 * shared by synchronised scenes. The application defaults and the synchronisation flag are global,
 * so the fixture puts them back around each test.
 */
#include "tests/support/Durations.h"
#include "time/TFlowingTime.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TimeTestFakes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "time/TTimeServices.h"

using namespace timefakes;

namespace {

using testsupport::kSecond;

// Looks up the key under which a value list stores the given item, so the tests use the same key
// strings as the string list.
LStr255 Name(short item) { return LStr255(kTimeValueListNames, item); }

using Messages = std::vector<SInt32>;

// Holds the fakes that the tests share. Tests change the application defaults freely, because the
// whole object is copied before each test and written back after it.
class TFlowingTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedApplication = *gXApplication;
    // The flag is static and would otherwise carry over from one test to the next.
    TFlowingTime::sSynchronizeTime = false;
  }
  void TearDown() override {
    *gXApplication = fSavedApplication;
    TFlowingTime::sSynchronizeTime = false;
  }

  // A time at 2008 May 7, 18:00 UT, stopped on the given step, with a log listening.
  void Prepare(TFlowingTime& time, const TTimeStep& step, FlowT flow) {
    // The flow is stopped before date and step are set, and the log joins last. Clearing it also
    // drops what an earlier time in the same test sent.
    time.SetFlowState(kFlowStopped);
    time.SetJulianDirect(2454594.25, true);
    time.SetTimeStep(step);
    time.SetFlowState(flow);
    time.AddListener(&log);
    log.Clear();
  }
  static TTimeStep Realtime(double speed) {
    TTimeStep step;
    step.SetRealtime(speed);
    return step;
  }
  // The unit is in days and the step is unit times multiplier: 1.0 / 24 with 3 makes three hours.
  // The real-time flag keeps its default.
  static TTimeStep Discrete(double unit, double multiplier) {
    TTimeStep step;
    step.fUnitValue = unit;
    step.fMultiplier = multiplier;
    step.fUnitName = "units";
    return step;
  }
  // Frames at 60 per second for the given number of seconds (each 16667 us, so that 30
  // frames make at least half a second).
  void RunFrames(TFlowingTime& time, double seconds) {
    // Rounding keeps a length such as 10.0 / 60 at ten frames even if the product falls slightly
    // below ten.
    for (int k = 0; k < int(std::lround(seconds * 60)); ++k) {
      // The clock moves before the update, so every update sees one frame of elapsed time.
      services->Advance(0.016667);
      time.DoTimeUpdate(&scene);
    }
  }

  // Declared before the scene and the log, so it is constructed first and destroyed after them.
  ScopedServices services;
  FakeScene scene;
  MessageLog log;
  TApplicationBase fSavedApplication;
};

}  // namespace

TEST_F(TFlowingTimeTest, ANewTimeTakesTheApplicationsDefaults) {
  TFlowingTime time;
  EXPECT_EQ(time.GetClassID(), OSType('FlTi'));
  EXPECT_EQ(time.GetFlowState(), kFlowForward);  // factory default
  EXPECT_EQ(time.GetTimeStep().fMultiplier, 3.0);
  // This is 1/1440 of a day, one minute, so the factory step is three minutes.
  EXPECT_EQ(time.GetTimeStep().fUnitValue, 0.0006944444444444445);
  EXPECT_FALSE(time.GetTimeStep().fRealtime);
  EXPECT_FALSE(time.IsNow());

  // The default is read when a time is constructed, so it has to be changed before the second one
  // is made.
  gXApplication->fDefaultFlowState = kFlowStopped;
  TFlowingTime stopped;
  EXPECT_EQ(stopped.GetFlowState(), kFlowStopped);
}

TEST_F(TFlowingTimeTest, FlowAndStepChangesAreBroadcast) {
  TFlowingTime time;
  Prepare(time, Discrete(1.0, 1.0), kFlowStopped);
  // Setting the state that already holds sends nothing.
  time.SetFlowState(kFlowStopped);
  EXPECT_TRUE(log.numbers.empty());
  time.SetFlowState(kFlowBackward);
  time.SetTimeStep(Discrete(1.0, 2.0));
  // With true, this also turns the flow forward, which is why a flow message (10011) comes before
  // the step message (10012).
  time.SetRealtime(1.0, true);
  EXPECT_EQ(log.numbers, (Messages{10011, 10012, 10011, 10012}));
  EXPECT_EQ(time.GetFlowState(), kFlowForward);
  EXPECT_TRUE(time.IsFlowingInRealtime());
  time.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, FlowingInRealTimeNeedsAllFourConditions) {
  struct Case { double speed; FlowT flow; bool realtime; };
  const Case cases[] = {
      {1.0, kFlowForward, true},   {1.0, kFlowBackward, false}, {1.0, kFlowStopped, false},
      {2.0, kFlowForward, false},  {1000.0, kFlowForward, false},
  };
  for (const Case& c : cases) {
    TFlowingTime time;
    // With false the step alone is set, so the flow of each case has to be set separately.
    time.SetRealtime(c.speed, false);
    time.SetFlowState(c.flow);
    EXPECT_EQ(time.IsFlowingInRealtime(), c.realtime) << c.speed << " " << int(c.flow);
  }
  TFlowingTime discrete;
  // A one-second step with multiplier 1, flowing forward, still moves in jumps: without the
  // real-time flag it doesn't count as real time.
  discrete.SetTimeStep(Discrete(1.0 / 86400, 1.0));
  discrete.SetFlowState(kFlowForward);
  EXPECT_FALSE(discrete.IsFlowingInRealtime());
}

TEST_F(TFlowingTimeTest, RealTimeFollowsTheClockWithTheLeadToTheNextRefresh) {
  TFlowingTime time;
  Prepare(time, Realtime(1.0), kFlowForward);
  // A 50 Hz display with its beam half way down: the next refresh is 10 ms away.
  scene.hasDisplay = true;
  scene.rate = 50.0;
  scene.beam = 500.0;
  // The lead is taken from the active scene; with none set it would be zero.
  services->activeScene = &scene;
  const double start = time.GetJulianDate();

  services->Advance(10.0);
  time.DoTimeUpdate(&scene);
  // 10 seconds of clock plus the 0.01 second lead.
  EXPECT_NEAR((time.GetJulianDate() - start) * 86400.0, 10.01, 1e-4);
  EXPECT_TRUE(time.IsNow());

  // Frames in between do not change where the clock leads.
  RunFrames(time, 1.0);
  // 60 frames of 16667 us add 1.00002 seconds to the 10.01. The lead is counted once and doesn't
  // pile up from frame to frame.
  EXPECT_NEAR((time.GetJulianDate() - start) * 86400.0, 11.01002, 1e-4);
  EXPECT_EQ(log.numbers.size(), 2u * 61);  // 9700 and 9701 per frame
  time.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, TheLeadCoversTheExpectedDrawingTime) {
  struct Case { double drawingMs; double leadSeconds; };
  // Lead 10 ms to the next 50 Hz refresh; one or two more refreshes when drawing takes longer.
  const Case cases[] = {{5, 0.01}, {25, 0.03}, {45, 0.05}, {80, 0.05}};
  for (const Case& c : cases) {
    // Each case starts a new time, so its anchor and its date don't depend on the case before.
    TFlowingTime time;
    Prepare(time, Realtime(1.0), kFlowForward);
    scene.hasDisplay = true;
    scene.rate = 50.0;
    scene.beam = 500.0;
    scene.expectedDrawingTime = c.drawingMs;
    services->activeScene = &scene;
    const double start = time.GetJulianDate();
    services->Advance(0.1);
    time.DoTimeUpdate(&scene);
    EXPECT_NEAR((time.GetJulianDate() - start) * 86400.0, 0.1 + c.leadSeconds, 1e-4) << c.drawingMs;
    time.RemoveListener(&log);
  }
}

TEST_F(TFlowingTimeTest, APauseReanchorsFastFlowButNotRealTime) {
  TFlowingTime fast;
  Prepare(fast, Realtime(1000.0), kFlowForward);
  RunFrames(fast, 0.5);
  const double beforePause = fast.GetJulianDate();
  // At speed 1000 the pause would make the date jump by 2000 seconds. The update takes a new
  // anchor instead and leaves the date exactly where it was.
  services->Advance(2.0);
  fast.DoTimeUpdate(&scene);
  EXPECT_EQ(fast.GetJulianDate(), beforePause);  // re-anchored, not moved
  services->Advance(0.1);
  fast.DoTimeUpdate(&scene);
  // Counted from the new anchor, 0.1 seconds at speed 1000 give 100 seconds.
  EXPECT_NEAR((fast.GetJulianDate() - beforePause) * 86400.0, 100.0, 1e-3);
  fast.RemoveListener(&log);

  TFlowingTime clock;
  Prepare(clock, Realtime(1.0), kFlowForward);
  RunFrames(clock, 0.5);
  const double before = clock.GetJulianDate();
  services->Advance(2.0);
  clock.DoTimeUpdate(&scene);
  // At speed 1 the date has to keep up with the clock, so the whole pause is made good. No scene
  // is active here, so no lead is added.
  EXPECT_NEAR((clock.GetJulianDate() - before) * 86400.0, 2.0, 1e-4);
  clock.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, BackwardFlowAndMoviesAndSuspendedScenes) {
  TFlowingTime time;
  Prepare(time, Realtime(1000.0), kFlowBackward);
  const double start = time.GetJulianDate();
  services->Advance(0.2);
  time.DoTimeUpdate(&scene);
  // 0.2 seconds at speed 1000 are 200 seconds, negative because the flow runs backward.
  EXPECT_NEAR((time.GetJulianDate() - start) * 86400.0, -200.0, 1e-3);

  // A movie advances 1/30 s of clock per frame, however long the frame took.
  scene.makingMovie = true;
  const double before = time.GetJulianDate();
  services->Advance(0.3);
  time.DoTimeUpdate(&scene);
  // The 0.3 seconds on the clock would give 300 seconds; the fixed 1/30 second gives about 33.3,
  // still backward.
  EXPECT_NEAR((time.GetJulianDate() - before) * 86400.0, -1000.0 / 30.0, 1e-3);

  // A suspended scene holds the date although the clock goes on.
  scene.suspended = true;
  const double held = time.GetJulianDate();
  services->Advance(0.3);
  time.DoTimeUpdate(&scene);
  EXPECT_EQ(time.GetJulianDate(), held);
  time.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, StepsComeOncePerFrameOrPerStepInterval) {
  TFlowingTime time;
  Prepare(time, Discrete(1.0 / 24, 1.0), kFlowForward);
  const double start = time.GetJulianDate();
  RunFrames(time, 0.25);
  // A quarter of a second is 15 frames, so 15 steps. The factor 24 turns days into hours.
  EXPECT_NEAR((time.GetJulianDate() - start) * 24, 15.0, 1e-6);  // one hour per frame

  // The interval is counted in sixtieths of a second, so two seconds hold four steps of one hour.
  gXApplication->fStepInterval = 30;  // half a second
  const double slow = time.GetJulianDate();
  RunFrames(time, 2.0);
  EXPECT_NEAR((time.GetJulianDate() - slow) * 24, 4.0, 1e-6);

  // A redraw requested for another reason takes no step.
  gXApplication->fStepInterval = 0;
  scene.redrawRequested = true;
  const double held = time.GetJulianDate();
  RunFrames(time, 0.5);
  EXPECT_EQ(time.GetJulianDate(), held);
  time.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, StepScalingFollowsTheFrameInterval) {
  gXApplication->fStepScalingReference = 0.1;  // seconds
  // This value is in milliseconds while the reference is in seconds: 0.05 / 0.1 = 0.5, so the
  // two-hour step below becomes one hour.
  scene.nominalFrameInterval = 50.0;             // half the reference: half a step
  TFlowingTime hours;
  Prepare(hours, Discrete(1.0 / 24, 2.0), kFlowBackward);
  const double start = hours.GetJulianDate();
  RunFrames(hours, 1.0 / 60);
  EXPECT_NEAR((hours.GetJulianDate() - start) * 24, -1.0, 1e-6);
  hours.RemoveListener(&log);

  // The same factor of one half applies to the scene, yet the date moves by the full two days.
  TFlowingTime days;  // a unit of one day is never scaled
  Prepare(days, Discrete(1.0, 2.0), kFlowForward);
  const double from = days.GetJulianDate();
  RunFrames(days, 1.0 / 60);
  EXPECT_NEAR(days.GetJulianDate() - from, 2.0, 1e-9);
  days.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, TheTimeLimitStopsTheFlow) {
  TFlowingTime time;
  FakeSituation situation(&time);
  situation.limitMode = 3;
  situation.limitSpan = 10.0;
  scene.situation = &situation;
  Prepare(time, Discrete(1.0, 1.0), kFlowForward);
  // Ten daily steps land exactly on the span of 10 days, and the flow goes on: the limit has to be
  // passed, not just reached.
  RunFrames(time, 10.0 / 60);
  EXPECT_EQ(time.GetFlowState(), kFlowForward);
  log.Clear();
  RunFrames(time, 1.0 / 60);  // 11 days past the anchor
  EXPECT_EQ(time.GetFlowState(), kFlowStopped);
  // The last step is still announced (9700, 9701), then the flow stops (10011) and the limit is
  // reported (10510).
  EXPECT_EQ(log.numbers, (Messages{9700, 9701, 10011, 10510}));
  log.Clear();
  // The date stays 11 days from the anchor, so the limit is reported once more, without date or
  // flow messages.
  RunFrames(time, 1.0 / 60);  // the anchor did not move: reached again
  EXPECT_EQ(log.numbers, (Messages{10510}));
  time.RemoveListener(&log);

  // A real-time step re-anchors on stopping: nothing more follows.
  TFlowingTime fast;
  Prepare(fast, Realtime(1e9), kFlowForward);
  FakeSituation other(&fast);
  other.limitMode = 3;
  other.limitSpan = 10.0;
  scene.situation = &other;
  RunFrames(fast, 1.0 / 60);  // 1e9 / 60 s: about 193 days
  EXPECT_EQ(log.numbers.back(), 10510);
  log.Clear();
  RunFrames(fast, 1.0 / 60);
  // With the anchor moved to the present date, the distance from it is back to zero and the limit
  // is no longer passed.
  EXPECT_TRUE(log.numbers.empty());
  fast.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, StepsForwardAndBackward) {
  TFlowingTime time;
  Prepare(time, Discrete(1.0 / 24, 3.0), kFlowStopped);
  // Three hours are 0.125 days. Both calls work out a date from the present one and leave it
  // unchanged, so the second starts from the same value.
  EXPECT_DOUBLE_EQ(time.GetStepForwardJulian(), 2454594.25 + 0.125);
  EXPECT_DOUBLE_EQ(time.GetStepBackwardJulian(), 2454594.25 - 0.125);
  time.SetRealtime(2000.0, false);
  // A real-time step counts as one second of clock at the given speed, here 2000 seconds.
  EXPECT_DOUBLE_EQ(time.GetStepForwardJulian(), 2454594.25 + 2000.0 * kSecond);
  double multiplier = 0, unit = 0;
  LStr255 name;
  time.GetTimeStepInformation(multiplier, name, unit);
  // Speed 2000 is reported as multiplier 2 on a unit of 1000, with a name from the string list.
  EXPECT_EQ(multiplier, 2.0);
  EXPECT_EQ(unit, 1000.0);
  EXPECT_EQ(Text(name), Text(LStr255(kTimeStrings, 45)));
  time.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, SystemTimeAndTheNowFlag) {
  TFlowingTime time;
  Prepare(time, Discrete(1.0, 1.0), kFlowStopped);
  // With false the date is set once and the flow stays stopped, so the time isn't "now" although
  // its date equals the clock.
  time.SetToSystemTime(false);
  EXPECT_EQ(time.GetJulianDate(), services->computerJulian);
  EXPECT_FALSE(time.IsNow());
  time.SetToSystemTime(true);
  EXPECT_TRUE(time.IsFlowingInRealtime());
  EXPECT_TRUE(time.IsNow());
  // 3 s off the clock is still now; 4 s is not.
  time.SetJulianDirect(services->computerJulian + 3 * kSecond, true);
  EXPECT_TRUE(time.IsNow());
  time.SetJulianDirect(services->computerJulian + 4 * kSecond, true);
  EXPECT_FALSE(time.IsNow());

  // A document saved while showing the present opens at the present.
  time.SetToSystemTime(true);
  TValueList list(true, 2);
  time.WriteToValueList(&list);
  LStr255 date;
  list.Get(Name(kJulianDateName), date);
  // The keyword stands in place of a number, so that reading the list later can pick up the clock
  // of that moment.
  EXPECT_EQ(Text(date), Text(GetTimeListItem(kValueListKeywords, kNowKeyword)));
  // With false the number itself is written even though the time shows the present.
  time.WriteJulianToValueList(&list, false);
  list.Get(Name(kJulianDateName), date);
  EXPECT_DOUBLE_EQ(double(date), time.GetJulianDate());
  time.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, ValueListsCarryFlowAndStep) {
  TFlowingTime written;
  Prepare(written, Realtime(2500.0), kFlowBackward);
  TValueList list(true, 2);
  written.WriteToValueList(&list);
  SInt16 flow = 0;
  EXPECT_TRUE(list.GetInt16(Name(kFlowStateName), flow));
  EXPECT_EQ(flow, kFlowBackward);
  written.RemoveListener(&log);

  TFlowingTime read;
  Prepare(read, Discrete(1.0, 1.0), kFlowStopped);
  read.ReadFromValueList(&list);
  EXPECT_TRUE(read.GetTimeStep().IsEqual(written.GetTimeStep()));
  EXPECT_TRUE(read.GetTimeStep().fRealtime);
  EXPECT_EQ(read.GetFlowState(), kFlowBackward);
  EXPECT_EQ(read.GetJulianDate(), written.GetJulianDate());
  // The date, then the flow change, then the step change marked as read from a list.
  EXPECT_EQ(log.numbers, (Messages{9700, 9701, 10011, 10012}));
  // The value sent with the step message is 1 when the step was read from the list.
  EXPECT_EQ(log.values.back(), 1);

  // Flow state 4 starts real-time forward flow at speed 1.
  log.Clear();
  TValueList start(true, 2);
  // The list holds no step and no date, so the new step follows from the flow state alone and its
  // message carries 0.
  start.SetInt16(Name(kFlowStateName), 4, false);
  read.ReadFromValueList(&start);
  EXPECT_TRUE(read.IsFlowingInRealtime());
  EXPECT_EQ(log.numbers, (Messages{10011, 10012}));
  EXPECT_EQ(log.values.back(), 0);

  // A value that names no flow state changes nothing.
  log.Clear();
  TValueList odd(true, 2);
  odd.SetInt16(Name(kFlowStateName), 7, false);
  read.ReadFromValueList(&odd);
  // Forward is left over from the list read before; the unknown value 7 doesn't reset it.
  EXPECT_EQ(read.GetFlowState(), kFlowForward);
  EXPECT_TRUE(log.numbers.empty());
  read.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, StreamRecordsOfBothVersions) {
  TFlowingTime written;
  Prepare(written, Realtime(2500.0), kFlowBackward);
  unsigned char buffer[64] = {};
  LDataStream out(buffer, sizeof buffer);
  written.WriteSelf(&out, 21);
  // The fixed parts before the unit name take 4 + 8 + 8 + 8 = 28 bytes, so buffer[28] is the
  // length byte of the name; two more bytes follow its characters.
  EXPECT_EQ(out.GetMarker(), 4 + 8 + 8 + 8 + 1 + buffer[28] + 2);
  written.RemoveListener(&log);

  // The constructor is given nothing but the stream, so the record version has to come from the
  // services.
  services->version = 21;
  // Reading starts after the first four bytes that WriteSelf puts out, as the constructor doesn't
  // expect them.
  LDataStream in(buffer + 4, sizeof buffer - 4);
  TFlowingTime read(&in);
  EXPECT_EQ(read.GetJulianDate(), written.GetJulianDate());
  EXPECT_TRUE(read.GetTimeStep().IsEqual(written.GetTimeStep()));
  EXPECT_EQ(read.GetFlowState(), kFlowBackward);
  // The record has no real-time flag: a step on a real-time unit reads as real-time.
  EXPECT_TRUE(read.GetTimeStep().fRealtime);

  // Version 20: real-time byte, step length, 32-bit multiplier, unit code, direction.
  struct Old { UInt8 realtime; SInt32 multiplier; UInt8 code; double direction;
               double unit; FlowT flow; bool isRealtime; };
  // Directions 1 and -1 give forward and backward, and 0.5 gives stopped. In the last case the
  // real-time byte wins: the flow is forward although the direction is 0.
  const Old cases[] = {
      {0, 5, 3, 1.0, 1.0 / 24, kFlowForward, false},
      {0, 2, 9, -1.0, 1.0 / 1440, kFlowBackward, false},  // unknown code: minutes
      {0, 2, 8, 0.5, 365.0, kFlowStopped, false},
      {1, 7, 5, 0.0, 1.0, kFlowForward, true},
  };
  for (const Old& c : cases) {
    unsigned char record[34] = {};
    LDataStream w(record, sizeof record);
    w.WriteDouble(2454594.25);
    w.WriteUInt8(c.realtime);
    // The step length plays no part in the result: the unit comes from the code, as the expected
    // values show.
    w.WriteDouble(123.0);
    w.WriteInt32(c.multiplier);
    w.WriteUInt8(c.code);
    w.WriteDouble(c.direction);
    services->version = 20;
    LDataStream r(record, sizeof record);
    TFlowingTime old(&r);
    EXPECT_DOUBLE_EQ(old.GetTimeStep().fUnitValue, c.unit) << int(c.code);
    EXPECT_EQ(old.GetFlowState(), c.flow) << int(c.code);
    EXPECT_EQ(bool(old.GetTimeStep().fRealtime), c.isRealtime);
    // A real-time record need not keep the multiplier, so it is compared for the stepping cases
    // alone.
    if (!c.isRealtime) {
      EXPECT_EQ(old.GetTimeStep().fMultiplier, double(c.multiplier));
    }
  }

  // Refreshing reads the date and the record and announces the date once more.
  TFlowingTime refreshed;
  Prepare(refreshed, Discrete(1.0, 1.0), kFlowStopped);
  // The buffer still holds the version 21 record written at the start of the test. Here the
  // version is passed in as an argument, unlike in the constructor.
  LDataStream again(buffer + 4, sizeof buffer - 4);
  refreshed.RefreshFromStream(&again, 21);
  EXPECT_EQ(log.numbers, (Messages{9700, 9701, 10011, 10012, 9700, 9701}));
  refreshed.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, AStreamRecordSetsTheRealtimeFlagFromItsUnit) {
  // A saved 3-minute step read into a time running in real time steps 3 minutes a frame.
  TFlowingTime saved;
  Prepare(saved, TTimeStep::FactoryDefault(), kFlowForward);
  unsigned char buffer[64] = {};
  LDataStream out(buffer, sizeof buffer);
  saved.WriteSelf(&out, 21);
  saved.RemoveListener(&log);

  TFlowingTime running;
  Prepare(running, Realtime(1.0), kFlowForward);
  LDataStream in(buffer + 4, sizeof buffer - 4);
  running.RefreshFromStream(&in, 21);
  // The flag was set before the read, so it has to be cleared by the record and can't just be left
  // alone.
  EXPECT_FALSE(running.GetTimeStep().fRealtime);
  const double start = running.GetJulianDate();
  RunFrames(running, 10.0 / 60);
  // Ten frames of three minutes each; with the flag still set, the date would have followed the
  // clock for a fraction of a second.
  EXPECT_NEAR((running.GetJulianDate() - start) * 1440, 30.0, 1e-3);

  // And a real-time record read into a stepping time flows in real time.
  TFlowingTime fast;
  Prepare(fast, Realtime(1.0), kFlowForward);
  LDataStream realtimeOut(buffer, sizeof buffer);
  fast.WriteSelf(&realtimeOut, 21);
  fast.RemoveListener(&log);
  LDataStream realtimeIn(buffer + 4, sizeof buffer - 4);
  // Puts the time back on a stepping unit, so that the flag has to be set by the record.
  running.SetTimeStep(TTimeStep::FactoryDefault());
  running.RefreshFromStream(&realtimeIn, 21);
  EXPECT_TRUE(running.IsFlowingInRealtime());
  running.RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, CommandsGoThroughTheSituation) {
  // Without a situation there is nothing to send a command to, and the default for new times
  // changes instead.
  TFlowingTime::SetFlowViaValueList(nullptr, kFlowBackward, nullptr);
  EXPECT_EQ(gXApplication->fDefaultFlowState, kFlowBackward);

  // This time takes the backward default set above, so its present state differs from the stop
  // that is about to be sent.
  TFlowingTime time;
  FakeSituation situation(&time);
  const double date = 2454000.5;
  TFlowingTime::SetFlowViaValueList(&situation, kFlowStopped, &date);
  ASSERT_EQ(situation.commands.size(), 1u);
  SInt16 flow = 0;
  double read = 0;
  EXPECT_TRUE(situation.commands[0]->GetInt16(Name(kFlowStateName), flow));
  EXPECT_EQ(flow, kFlowStopped);
  EXPECT_TRUE(situation.commands[0]->GetDouble(Name(kJulianDateName), read));
  EXPECT_EQ(read, date);
  ASSERT_NE(situation.undos[0], nullptr);  // the present state, to undo with
  EXPECT_TRUE(situation.undos[0]->GetInt16(Name(kFlowStateName), flow));
  EXPECT_EQ(flow, time.GetFlowState());
  // The undo name depends on the command: 22 for stopping, 21 for starting the flow and 19 for
  // setting a date.
  EXPECT_EQ(situation.undoNames[0], 11000 * 1000 + 22);
  EXPECT_EQ(situation.timerResets, 1);

  TFlowingTime::SetFlowViaValueList(&situation, kFlowForward, nullptr);
  EXPECT_EQ(situation.undoNames[1], 11000 * 1000 + 21);
  // Without a date the key is left out altogether, so the command says nothing about the date.
  EXPECT_EQ(situation.commands[1]->FindPair(Name(kJulianDateName)), nullptr);

  gXApplication->fCrossFadeDuration = 2.5;
  TFlowingTime::SetJulianDateViaValueList(&situation, date, true);
  // This call hands over no undo list, but it still names the command and adds the cross-fade
  // duration to it.
  EXPECT_EQ(situation.undos[2], nullptr);
  EXPECT_EQ(situation.undoNames[2], 11000 * 1000 + 19);
  EXPECT_TRUE(situation.commands[2]->GetDouble(GetTimeListItem(10086, 10), read));
  EXPECT_EQ(read, 2.5);

  // A step of four days differs clearly from real time at speed 1, so a change made directly to
  // the time would show in the check below.
  time.SetTimeStep(Discrete(1.0, 4.0));
  time.SetToSystemTimeViaValueList(&situation, true, false);
  TValueList& now = *situation.commands[3];
  LStr255 keyword;
  now.Get(Name(kJulianDateName), keyword);
  EXPECT_EQ(Text(keyword), Text(GetTimeListItem(kValueListKeywords, kNowKeyword)));
  TTimeStep step;
  EXPECT_TRUE(step.ReadFromValueList(&now, Name(kTimeStepPrefix), LStr255()));
  EXPECT_TRUE(step.fRealtime);
  EXPECT_EQ(step.fUnitValue, 1.0);
  EXPECT_EQ(time.GetTimeStep().fMultiplier, 4.0);  // the time itself is unchanged
  // Each of the four commands has reset the timer once.
  EXPECT_EQ(situation.timerResets, 4);
}

TEST_F(TFlowingTimeTest, SynchronisationSharesTheMasterTime) {
  TFlowingTime own1, own2;
  FakeSituation s1(&own1), s2(&own2);
  FakeScene scene1, scene2;
  scene1.situation = &s1;
  scene2.situation = &s2;
  services->scenes = {&scene1, &scene2};
  // The active scene supplies the state for the master, so own2 is given a date, step and flow
  // that can be told apart from those of own1.
  services->activeScene = &scene2;
  Prepare(own2, Discrete(1.0 / 24, 5.0), kFlowBackward);
  own2.RemoveListener(&log);
  own2.SetJulianDirect(2454000.5, true);

  TFlowingTime* master = services->GetMasterTime();
  // The log joins the master before the switch, so that it catches the announcement 10115 as the
  // first message.
  master->AddListener(&log);
  TFlowingTime::SetSync(true);
  EXPECT_TRUE(TFlowingTime::sSynchronizeTime);
  EXPECT_EQ(log.numbers.front(), 10115);
  // Both situations now hand out the master, while own1 and own2 stay in place for the way back.
  EXPECT_EQ(s1.GetTime(), master);
  EXPECT_EQ(s2.GetTime(), master);
  EXPECT_EQ(master->GetJulianDate(), 2454000.5);
  EXPECT_TRUE(master->GetTimeStep().IsEqual(own2.GetTimeStep()));
  EXPECT_EQ(master->GetFlowState(), kFlowBackward);

  log.Clear();
  TFlowingTime::SetSync(true);  // no change
  EXPECT_TRUE(log.numbers.empty());

  // Moves the master while it is shared, so the date found in own1 afterwards can't come from
  // anywhere else.
  master->SetJulianDirect(2454100.5, true);
  TFlowingTime::SetSync(false);
  EXPECT_FALSE(TFlowingTime::sSynchronizeTime);
  EXPECT_EQ(s1.GetTime(), &own1);
  EXPECT_EQ(own1.GetJulianDate(), 2454100.5);
  EXPECT_EQ(own1.GetFlowState(), kFlowBackward);
  // The step of own2 reached own1 by way of the master: copied in when synchronisation began and
  // handed out when it ended.
  EXPECT_TRUE(own1.GetTimeStep().IsEqual(own2.GetTimeStep()));
  EXPECT_EQ(master->GetFlowState(), kFlowStopped);
  master->RemoveListener(&log);
}

TEST_F(TFlowingTimeTest, TheLeadToTheNextRefresh) {
  double rate = 0;
  EXPECT_EQ(TFlowingTime::SecondsUntilASwapMightHappen(rate), 0.0);  // no active scene
  // Without a scene the rate still gets a usable value, 60, so a caller can divide by it.
  EXPECT_EQ(rate, 60.0);
  services->activeScene = &scene;
  EXPECT_EQ(TFlowingTime::SecondsUntilASwapMightHappen(rate), 0.0);  // no display
  scene.hasDisplay = true;
  struct Case { double rate, height, beam, lead, rateOut; };
  const Case cases[] = {
      {75, 800, 200, 0.75 / 75, 75}, {0, 0, 256, 0.75 / 60, 60},
      {60, 1000, 1200, 0.0, 60},     {60, 1000, -10, 1.0 / 60, 60},
  };
  for (const Case& c : cases) {
    scene.rate = c.rate;
    scene.height = c.height;
    scene.beam = c.beam;
    EXPECT_DOUBLE_EQ(TFlowingTime::SecondsUntilASwapMightHappen(rate), c.lead) << c.beam;
    EXPECT_EQ(rate, c.rateOut);
  }
}
