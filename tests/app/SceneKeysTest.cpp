// Plain keys typed into the sky view of the started application: the standard table of the
// edition profile (time, date, flow, zoom, panning) and the keys some editions put in front
// of it. Dates are compared in Julian days (UT); a key that moves the date by a civil unit
// keeps whole seconds, hence the one-second margins.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "app/Editions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/Durations.h"
#include "time/TFlowingTime.h"

namespace {

using testsupport::kSecond;

EventRecord Key(char character, UInt16 modifiers = 0, UInt16 keyCode = 0) {
  EventRecord record;
  record.what = keyDown;
  record.message = UInt32(UInt8(character)) | (UInt32(keyCode) << 8);
  record.modifiers = modifiers;
  return record;
}

EventRecord VirtualKey(UInt16 keyCode, UInt16 modifiers = 0) { return Key(0, modifiers, keyCode); }

class SceneKeys : public ApplicationTest {
 protected:
  SceneKeys() : ApplicationTest("scene-keys") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    // A still sky at a known date, so that only the keys move it.
    Time()->SetFlowState(kFlowStopped);
    Time()->SetJulianDirect(kJ2000, true);
  }

  TFlowingTime* Time() { return fSituation->GetTime(); }
  double Date() { return Time()->GetJulianDate(); }
  double FieldWidth() {
    double width = 0.0, height = 0.0;
    fScene->GetProjector()->GetFieldOfView(width, height, false);
    return width;
  }
  // The gaze (altitude theta, azimuth phi, radians) after some frames: a turn to a cardinal
  // point is animated over the frames that follow the key.
  TPolar Gaze(int frames = 40) {
    for (int frame = 0; frame < frames; ++frame) fScene->Draw(nullptr);
    TPolar gaze;
    fScene->GetProjector()->GetGazePolarAltAz(gaze);
    return gaze;
  }
  bool Press(const EventRecord& key) { return fScene->HandleKeyPress(key); }
  // The edition whose profile answers from now on.
  void Edition(char letter) { TProduct::SetProduct(MakeEditionProfile(letter).release()); }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
};

TEST_F(SceneKeys, DateKeysMoveTheObserversCivilDateByOneUnitEitherWay) {
  struct Case {
    char key;
    UInt16 modifiers;
    double days;
  };
  const Case kCases[] = {
      {'D', 0, 1.0},          {'d', shiftKey, -1.0},         {'H', 0, 1.0 / 24.0}, {'h', shiftKey, -1.0 / 24.0},
      {'T', 0, 1.0 / 1440.0}, {'t', shiftKey, -1.0 / 1440.0},
      // 2000 is a leap year: a year from 1 January 2000 is 366 days, and back from
      // 1 January 2000 is 365.
      {'Y', 0, 366.0},        {'y', shiftKey, -365.0},
      // January has 31 days, December 1999 too.
      {'M', 0, 31.0},         {'m', shiftKey, -31.0},
  };
  for (const Case& c : kCases) {
    Time()->SetJulianDirect(kJ2000, true);
    EXPECT_TRUE(Press(Key(c.key, c.modifiers))) << c.key;
    EXPECT_NEAR(Date() - kJ2000, c.days, kSecond) << c.key << (c.modifiers != 0 ? " with Shift" : "");
    EXPECT_EQ(Time()->GetFlowState(), kFlowStopped) << "a date key leaves the flow as it was";
  }
}

TEST_F(SceneKeys, ShiftDIsOneUndoableStep) {
  TMultiUndoer* undoer = fSituation->GetUndoer();
  ASSERT_NE(undoer, nullptr);
  const SInt32 before = undoer->GetPosition();
  ASSERT_TRUE(Press(Key('D', shiftKey)));
  EXPECT_NEAR(Date() - kJ2000, -1.0, kSecond);
  EXPECT_EQ(undoer->GetPosition(), before + 1);
  undoer->Execute(cmd_Undo, nullptr);
  EXPECT_NEAR(Date(), kJ2000, kSecond) << "undo puts the day back";
}

TEST_F(SceneKeys, CommaPeriodAndSlashSetTheFlowAndPAndUStepTheTime) {
  ASSERT_TRUE(Press(Key('/')));
  EXPECT_EQ(Time()->GetFlowState(), kFlowForward);
  ASSERT_TRUE(Press(Key(',')));
  EXPECT_EQ(Time()->GetFlowState(), kFlowBackward);
  ASSERT_TRUE(Press(Key('.')));
  EXPECT_EQ(Time()->GetFlowState(), kFlowStopped);

  const double multiplier = Time()->GetTimeStep().fMultiplier;
  ASSERT_TRUE(Press(Key('P')));
  EXPECT_GT(Time()->GetTimeStep().fMultiplier, multiplier);
  ASSERT_TRUE(Press(Key('p', shiftKey)));
  EXPECT_DOUBLE_EQ(Time()->GetTimeStep().fMultiplier, multiplier);

  Time()->SetJulianDirect(kJ2000, true);
  const double forward = Time()->GetStepForwardJulian();
  ASSERT_GT(forward, kJ2000);
  ASSERT_TRUE(Press(Key('U')));
  EXPECT_NEAR(Date(), forward, kSecond) << "one step forward";
  EXPECT_EQ(Time()->GetFlowState(), kFlowStopped);
  ASSERT_TRUE(Press(Key('u', shiftKey)));
  EXPECT_NEAR(Date(), kJ2000, kSecond) << "and one back";
}

TEST_F(SceneKeys, RBringsThePresentAndShiftRFlowsInRealTime) {
  ASSERT_TRUE(Press(Key('R')));
  const double now = 2440587.5 + double(std::time(nullptr)) / 86400.0;  // the Unix epoch is JD 2440587.5
  EXPECT_NEAR(Date(), now, 120.0 * kSecond) << "the computer's clock";
  EXPECT_TRUE(Time()->IsFlowingInRealtime());

  Time()->SetFlowState(kFlowStopped);
  ASSERT_TRUE(Press(Key('r', shiftKey)));
  EXPECT_TRUE(Time()->IsFlowingInRealtime());
}

TEST_F(SceneKeys, PlusAndMinusZoomAndTheArrowsAndZTurnTheGaze) {
  const double start = FieldWidth();
  ASSERT_TRUE(Press(Key('+')));
  EXPECT_LT(FieldWidth(), start);
  const double zoomedIn = FieldWidth();
  ASSERT_TRUE(Press(Key('-')));
  EXPECT_GT(FieldWidth(), zoomedIn);
  ASSERT_TRUE(Press(Key('=')));
  EXPECT_LT(FieldWidth(), start * 1.0001) << "\"=\" zooms in as \"+\" does";

  const TPolar view = Gaze(0);
  ASSERT_LT(view.theta, 1.3) << "a new view looks below the zenith";
  ASSERT_TRUE(Press(VirtualKey(kVK_RightArrow)));
  const TPolar right = Gaze();
  EXPECT_GT(std::abs(right.phi - view.phi), 1e-3) << "an arrow turns the gaze";
  ASSERT_TRUE(Press(VirtualKey(kVK_UpArrow)));
  const TPolar up = Gaze();
  EXPECT_GT(up.theta, right.theta + 1e-3) << "up raises it";
  ASSERT_TRUE(Press(Key('z')));
  // The turn is animated in the computer's time, whatever the number of frames: wait for its
  // end (or give up after a few seconds) rather than count frames.
  TPolar zenith = Gaze(1);
  for (int frame = 0; frame < 600 && zenith.theta < up.theta + 0.02; ++frame) {
    SDL_Delay(5);
    zenith = Gaze(1);
  }
  EXPECT_GT(zenith.theta, up.theta + 0.02) << "Z turns toward the zenith";
}

TEST_F(SceneKeys, KeysOutsideTheTableAndCommandKeysGoOnAlongTheChain) {
  const double date = Date();
  EXPECT_FALSE(Press(Key('K', cmdKey))) << "Command-K is the menus'";
  EXPECT_FALSE(Press(Key('d', cmdKey)));
  EXPECT_NEAR(Date(), date, kSecond) << "Command-D moves no date";
  EXPECT_FALSE(Press(Key('Q')));
  EXPECT_FALSE(Press(Key('8'))) << "8 without Control and Shift";
  EXPECT_FALSE(Press(VirtualKey(kVK_Tab))) << "Tab lets the chain see it too";
  EXPECT_FALSE(Press(VirtualKey(kVK_Home))) << "other function keys";
}

TEST_F(SceneKeys, EditionsTakeOrLeaveTheirOwnKeys) {
  struct Case {
    char edition;
    EventRecord key;
    bool consumed;
  };
  const Case kCases[] = {
      // The lighter desktop edition has no Moon rises or star-brightness keys, yet takes F10
      // and F11 (without changing the tool).
      {'y', Key('O'), false},
      {'y', Key('V'), false},
      {'y', VirtualKey(kVK_F10), true},
      {'y', VirtualKey(kVK_F11), true},
      {'p', Key('O'), true},
      {'p', Key('V'), true},
      // The unattended display opens quick files on the digits.
      {'i', Key('3'), true},
      {'p', Key('3'), false},
      // The dome controllers take Tab.
      {'d', Key('\t', 0, kVK_Tab), true},
      {'g', Key('\t', 0, kVK_Tab), true},
      {'d', Key('K', cmdKey), false},
  };
  for (const Case& c : kCases) {
    Edition(c.edition);
    EXPECT_EQ(Press(c.key), c.consumed) << "edition " << c.edition << " key " << (c.key.message & 0xFFFF);
  }
}

TEST_F(SceneKeys, TheDomeControllerSendsZToItsRenderMachinesAndTheSmallerOneStopsTimeOnPeriod) {
  const double facing = Gaze().theta;
  ASSERT_LT(facing, 1.3);
  Edition('d');
  ASSERT_TRUE(Press(Key('Z')));
  EXPECT_NEAR(Gaze().theta, facing, 1e-6) << "Z executes on the render machines instead of facing the zenith";
  ASSERT_TRUE(Press(Key('/')));
  EXPECT_EQ(Time()->GetFlowState(), kFlowForward) << "the standard table behind it";

  Edition('g');
  ASSERT_TRUE(Press(Key('.')));
  EXPECT_EQ(Time()->GetFlowState(), kFlowStopped);
  ASSERT_TRUE(Press(Key('z')));
  EXPECT_NEAR(Gaze().theta, facing, 1e-6);
  Edition('o');  // inherits the smaller controller's keys
  ASSERT_TRUE(Press(Key(',')));
  EXPECT_EQ(Time()->GetFlowState(), kFlowBackward);
}

}  // namespace
