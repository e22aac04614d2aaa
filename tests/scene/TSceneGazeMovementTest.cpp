// Locking and moving the gaze in a real scene: a locked sky position stays under the centre
// while a day flows past; pans to the cardinal points and the zenith; key pans by a share of
// the field; the user's lock recorded through the situation's undo history; the lock
// messages; and the questions the locations ask of the view.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TFrameToFrameTimer.h"
#include "location/TLocationServices.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "scene/TSceneMotionPreferences.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"
#include "tests/support/selection/NamedSelection.h"
#include "time/TFlowingTime.h"

using testsupport::NamedSelection;

namespace scenetest {
namespace {

// Moves and locks the gaze of a real scene and reads the result from its projector, as a rule
// after a Draw, because a lock turns the view with the next frame. GazeMovement switches animated
// centring off, so that one frame is enough, and its TearDown puts back the process-wide state the
// tests touch. DayFlow sets the Earth turning instead. Undo and redo go through the situation's
// ObeyCommand, and the undoer's count shows how many steps an action left behind.
class GazeMovement : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    NamedSelection::Register();
    gSceneMotionPreferences = TSceneMotionPreferences();
    gSceneMotionPreferences.fAnimatedCentring = false;  // every lock lands on the next frame
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    TScene::SwitchActiveScene(fScene);
    fSystem = fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation();
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    TSelection::RegisterClass(NamedSelection::kClassID, nullptr);
    gSceneMotionPreferences = TSceneMotionPreferences();
    SceneTest::TearDown();
  }
  TProjector* Projector() const { return fScene->GetProjector(); }
  TPolar Raw() const {
    TPolar gaze;
    Projector()->GetGazePolarRaw(gaze);
    return gaze;
  }
  TPolar AltAz() const {
    TPolar gaze;
    Projector()->GetGazePolarAltAz(gaze);
    return gaze;
  }
  void SetGaze(double phi, double theta) { Projector()->SetGazePolar(fSystem, TPolar(phi, theta, 1.0), false); }
  SInt32 UndoSteps() const { return fSituation->GetUndoer()->GetCount(); }
  static double Wrap(double angle) { return std::remainder(angle, 2.0 * kPi); }

  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  CoordinateSystemEnum fSystem = kLocalCoordinates;
};

// A situation on the turning Earth (the counting planets), so that the local frame turns
// under the stars as the time flows.
class DayFlow : public SceneTest {
 protected:
  // The planets are registered before the situation and the scene are made. The spin amounts to
  // about 36625 turns in 36525 days, one more turn a year than there are days, so a half-hour step
  // turns the Earth by about 7.5 degrees.
  void SetUp() override {
    SceneTest::SetUp();
    auto* planets = new CountingPlanetHandler(false);
    // One turn a sidereal day (0.99727 days).
    planets->SpinEarth(2.0 * kPi * 36525.0 / 0.9972695663);
    fRegistry->AddLayerHandler(planets);
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    TScene::SwitchActiveScene(fScene);
  }
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(DayFlow, ALockedSkyPositionStaysUnderTheCentreWhileADayFlows) {
  // A star-fixed direction (J2000), high in the northern sky.
  const TCartesian star(TPolar(1.2, 70.0 * kRadiansPerDegree, 1.0));
  // Locked in J2000 coordinates, so the target stays fixed among the stars while the local frame
  // turns beneath it.
  fScene->SetLocked(new TSpotSelection(TPolar(star), kJ2000Coordinates), kZoomStateKeep, false, false);
  fScene->Draw(nullptr);
  TPolar first;
  fScene->GetProjector()->GetGazePolarAltAz(first);

  double largestOffset = 0.0;
  double largestTurn = 0.0;
  for (int step = 1; step <= 48; ++step) {  // half-hour steps
    TFlowingTime::SetJulianDateViaValueList(fSituation, kJ2000 + step / 48.0, false);
    // The date is set first and the frame drawn next, since the frame is what brings the view back
    // onto the target; only then is the offset measured.
    fScene->Draw(nullptr);
    // The centre of the 400 x 300 pane.
    FPoint seen;
    ASSERT_TRUE(fScene->CoordSphere2Window(kJ2000Coordinates, star, seen)) << "step " << step;
    // The worst offset over all 48 steps is kept, so that a brief slip in the middle of the day is
    // not missed.
    largestOffset = std::max(largestOffset, double(std::hypot(seen.v - 150.0, seen.h - 200.0)));
    TPolar altAz;
    fScene->GetProjector()->GetGazePolarAltAz(altAz);
    // The remainder folds the difference into -pi to pi, so an azimuth passing through zero does
    // not look like a full turn.
    largestTurn = std::max(largestTurn, std::fabs(std::remainder(altAz.phi - first.phi, 2.0 * kPi)));
  }
  EXPECT_LE(largestOffset, 1.0) << "pixels from the centre";
  // The sky turned under the observer, and the view went with it.
  EXPECT_GT(largestTurn, 10.0 * kRadiansPerDegree);
  // The lock itself must survive the day as well.
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
}

// One row for PanToCardinalPoint: the command number, the test's name suffix and the direction
// expected after the next frame.
struct CardinalCase {
  long command;
  const char* name;
  double azimuthLongitude;  // of the altitude-azimuth frame; NAN: the longitude kept
  double altitude;
};

class CardinalPans : public GazeMovement, public ::testing::WithParamInterface<CardinalCase> {};

TEST_P(CardinalPans, TheViewTurnsToThePointAndTheTurnIsOneUndoStep) {
  const CardinalCase& c = GetParam();
  // Away from each of the targets, so that all the pans really have to move the view.
  SetGaze(0.8, 0.1);
  fScene->Draw(nullptr);
  const TPolar before = AltAz();
  // The gaze is kept in two forms: altitude and azimuth to judge the pan, the raw angles to judge
  // the undo.
  const TPolar rawBefore = Raw();
  double width = 0.0;
  double height = 0.0;
  Projector()->GetFieldOfView(width, height, false);
  const SInt32 steps = UndoSteps();

  fScene->PanToCardinalPoint(c.command);
  fScene->Draw(nullptr);
  const TPolar after = AltAz();
  EXPECT_NEAR(after.theta, c.altitude, 1e-9);
  // A NAN longitude cannot be compared, so it stands for the longitude before the pan, which the
  // zenith row must keep.
  const double longitude = std::isnan(c.azimuthLongitude) ? before.phi : c.azimuthLongitude;
  // Wrapped, because a longitude just below 2 pi and one just above 0 are the same direction.
  EXPECT_NEAR(Wrap(after.phi - longitude), 0.0, 1e-6);
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
  // The pan locks a target and records exactly one step, whatever the command.
  EXPECT_EQ(UndoSteps(), steps + 1);

  // Undone, the free view looks where it looked, with its field, and is free again.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  fScene->Draw(nullptr);
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
  EXPECT_NEAR(Raw().phi, rawBefore.phi, 1e-12);
  EXPECT_NEAR(Raw().theta, rawBefore.theta, 1e-12);
  double w = 0.0;
  double h = 0.0;
  Projector()->GetFieldOfView(w, h, false);
  // The undo step restores the field of view along with the direction.
  EXPECT_NEAR(w, width, 1e-12);
  EXPECT_NEAR(h, height, 1e-12);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  fScene->Draw(nullptr);
  EXPECT_NEAR(AltAz().theta, c.altitude, 1e-9);
}

constexpr double k25 = 25.0 * kRadiansPerDegree;
// The longitude runs from north over west (pi/2) and south (pi) to east (3 pi/2), against the
// compass. The zenith row stops 1e-5 radians short of pi/2, where the longitude still has a
// meaning. Command 6199 names no point and ends at 0, 0.
INSTANTIATE_TEST_SUITE_P(
    EachPoint, CardinalPans,
    ::testing::Values(CardinalCase{6111, "North", 0.0, k25}, CardinalCase{6112, "South", kPi, k25},
                      CardinalCase{6113, "East", 1.5 * kPi, k25}, CardinalCase{6114, "West", 0.5 * kPi, k25},
                      CardinalCase{6124, "Zenith", NAN, kPi / 2.0 - 1e-5},
                      CardinalCase{6199, "Other", 0.0, 0.0}),
    [](const ::testing::TestParamInfo<CardinalCase>& info) { return std::string(info.param.name); });

TEST_F(GazeMovement, UndoingAPanToACardinalPointRelocksWhatWasLocked) {
  fScene->SetLocked(new NamedSelection("Vega"), kZoomStateKeep, false, false);
  fScene->PanToCardinalPoint(6111);
  // The pan works by locking a spot, which replaces Vega; this is why undoing it has to lock Vega
  // again and not just turn the view.
  ASSERT_NE(dynamic_cast<TSpotSelection*>(fScene->GetLockedSelection()), nullptr);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  NamedSelection vega("Vega");
  // Compared by content, since the selection locked again need not be the object that was passed
  // in first.
  EXPECT_TRUE(vega.AreEqual(fScene->GetLockedSelection()));
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  auto* spot = dynamic_cast<TSpotSelection*>(fScene->GetLockedSelection());
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->GetSystem(), kLocalCoordinates);
  // Redo brings back the spot itself, in local coordinates at 25 degrees altitude, without a frame
  // being drawn in between.
  EXPECT_NEAR(spot->GetDirection().theta, k25, 1e-12);
}

TEST_F(GazeMovement, AUserLockZoomsOnlyWhenTheBestViewIsMoreThanTenTimesTheArea) {
  double width = 0.0;
  double height = 0.0;
  Projector()->GetFieldOfView(width, height, true);
  struct Case {
    double areaRatio;
    EZoomState expected;
    SInt32 newSteps;
  };
  // The two ratios lie just on either side of 10, so the limit itself is pinned down. Below it the
  // field is kept and no step is recorded; above it the lock zooms and adds one.
  for (const Case& c : {Case{9.9999, kZoomStateKeep, 0}, Case{10.0001, kZoomStateZoom, 1}}) {
    // Releases the lock of the round before, so each case starts free; the steps are counted after
    // that.
    fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
    const SInt32 steps = UndoSteps();
    // Only the width is scaled, so the area grows by the same ratio. The projector works in
    // radians and the selection takes degrees.
    TZoomSelection target(width * c.areaRatio * kDegreesPerRadian, height * kDegreesPerRadian);
    fScene->LockSelectionUndoable(&target, 8, kZoomStateKeep, 0, 0, 0, 1);
    ASSERT_NE(fScene->GetLockedSelection(), nullptr) << c.areaRatio;
    // target lives on the stack for one round, so the scene may not hold on to its address.
    EXPECT_NE(fScene->GetLockedSelection(), &target) << "a copy is locked";
    EXPECT_EQ(fScene->GetLockedSelection()->GetZoomState(), c.expected) << c.areaRatio;
    // A lock that keeps the field is made without an undo step, though one was asked for.
    EXPECT_EQ(UndoSteps(), steps + c.newSteps) << c.areaRatio;
  }
}

TEST_F(GazeMovement, KeyPansMoveTheGazeByAShareOfTheFieldAndReleaseTheLock) {
  struct Case {
    long command;
    double percent;
    double dPhiFields;    // in horizontal fields
    double dThetaFields;  // in vertical fields
    SDL_Keymod keys;
  };
  // The shares are signed: 10 percent with 6109 moves by -0.1 of the width, with 6110 by +0.1. The
  // share is limited to 0 to 200 percent, so 250 gives 2.0 and -30 gives 0. With Option held, 10
  // percent becomes 2, hence 0.02.
  const Case cases[] = {
      {6107, 10.0, 0.0, 0.1, KMOD_NONE},   {6108, 10.0, 0.0, -0.1, KMOD_NONE},
      {6109, 10.0, -0.1, 0.0, KMOD_NONE},  {6110, 10.0, 0.1, 0.0, KMOD_NONE},
      {6110, 250.0, 2.0, 0.0, KMOD_NONE},  // at most two fields
      {6107, -30.0, 0.0, 0.0, KMOD_NONE},  // a negative share pans by nothing
      {6199, 10.0, 0.0, 0.0, KMOD_NONE},   // not a pan
      {6110, 10.0, 0.02, 0.0, KMOD_LALT},  // Option: a fifth
  };
  for (const Case& c : cases) {
    // Field, gaze and lock are set again for each row, because the row before has moved the view
    // and released Vega.
    Projector()->SetFieldOfView(20.0 * kRadiansPerDegree, 15.0 * kRadiansPerDegree, false);
    SetGaze(1.0, 0.3);
    fScene->SetLocked(new NamedSelection("Vega"), kZoomStateKeep, false, false);
    double width = 0.0;
    double height = 0.0;
    // Read back and not taken from the 20 and 15 degrees, since the expected shift is a share of
    // the field the projector reports.
    Projector()->GetFieldOfView(width, height, true);
    const TPolar before = Raw();
    const SInt32 steps = UndoSteps();
    // The pan reads the keyboard's modifiers from SDL, whose state is process-wide, so they are
    // set just around the call.
    SDL_SetModState(c.keys);
    fScene->ShiftGazeNoUpdate(c.command, c.percent);
    SDL_SetModState(KMOD_NONE);
    fScene->Draw(nullptr);
    const NamedSelection vega("Vega");
    // The lock goes even in the rows where the gaze stays put, including the command that is not a
    // pan.
    EXPECT_FALSE(vega.AreEqual(fScene->GetLockedSelection())) << c.command << " " << c.percent;
    EXPECT_NEAR(Raw().phi - before.phi, c.dPhiFields * width, 1e-9) << c.command << " " << c.percent;
    EXPECT_NEAR(Raw().theta - before.theta, c.dThetaFields * height, 1e-9) << c.command << " " << c.percent;
    EXPECT_EQ(UndoSteps(), steps) << "a plain key pan is not an undo step";
  }
}

TEST_F(GazeMovement, ARunOfKeyPansIsOneUndoStepBackToWhereItStarted) {
  SetGaze(1.0, 0.3);
  fScene->Draw(nullptr);
  const TPolar start = Raw();
  const SInt32 steps = UndoSteps();
  // Ten presses of 5 percent come to half a field in all, yet they must merge into one step.
  for (int press = 0; press < 10; ++press) fScene->ShiftGazeUpdate(6110, 5.0);
  fScene->Draw(nullptr);
  EXPECT_GT(Raw().phi - start.phi, 0.1);
  EXPECT_EQ(UndoSteps(), steps + 1);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  fScene->Draw(nullptr);
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
  // One undo takes back the whole run, to the gaze before the first press and not to the one
  // before the last.
  EXPECT_NEAR(Wrap(Raw().phi - start.phi), 0.0, 1e-9);
  EXPECT_NEAR(Raw().theta, start.theta, 1e-9);
}

TEST_F(GazeMovement, AControlKeyPanIsAnUndoableLockThatZooms) {
  SetGaze(1.0, 0.3);
  fScene->Draw(nullptr);
  const SInt32 steps = UndoSteps();
  // The same command without a modifier leaves no undo step; with KMOD_LGUI held it becomes a
  // recorded lock with the zoom state.
  SDL_SetModState(KMOD_LGUI);
  fScene->ShiftGazeNoUpdate(6107, 10.0);
  // Released before the assertions, as a failing ASSERT_NE leaves the function at once.
  SDL_SetModState(KMOD_NONE);
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
  EXPECT_EQ(fScene->GetLockedSelection()->GetZoomState(), kZoomStateZoom);
  EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(GazeMovement, LockingAndReleasingBroadcastTheLockMessages) {
  MessageRecorder recorder;
  fScene->AddListener(&recorder);
  fScene->SetLocked(new NamedSelection("Vega"), kZoomStateKeep, false, false);
  fScene->SetLocked(new NamedSelection("Deneb"), kZoomStateKeep, false, false);
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);  // nothing locked: nothing said
  std::vector<SInt32> locks;
  // The recorder hears other messages of the scene too; just the lock pair counts here.
  for (SInt32 m : recorder.fMessages)
    if (m == 10019 || m == 10020) locks.push_back(m);
  // 10020 tells of a lock and 10019 of a release. Going from Vega to Deneb releases first and then
  // locks, so it gives both, in that order; the second release of an already free scene gives
  // none.
  EXPECT_EQ(locks, (std::vector<SInt32>{10020, 10019, 10020, 10019}));
  fScene->RemoveListener(&recorder);
}

// Frames of exactly 1/30 s: the frame timer answers the movie frame time while the active
// scene records.
bool AlwaysRecording() { return true; }

TEST_F(GazeMovement, TheLocationsSeeTheLockTheAnimationAndTheTripFlag) {
  TFrameToFrameTimer::SetActiveSceneRecordingQuery(&AlwaysRecording);
  TLocationScene* scene = fScene->AsLocationScene();
  SetGaze(0.5, 0.2);
  fScene->Draw(nullptr);
  EXPECT_FALSE(scene->IsLocked());
  EXPECT_FALSE(scene->IsAnimating());

  // The first true asks for an animated move, so the view travels to the target over many frames
  // instead of landing on the next one.
  fScene->SetLocked(new TSpotSelection(TPolar(2.0, 0.6, 1.0), fSystem), kZoomStateKeep, true, false);
  EXPECT_TRUE(scene->IsLocked());
  EXPECT_TRUE(scene->IsAnimating()) << "on its way to the object";
  // The bound keeps a move that never ends from hanging the test: 3000 frames of 1/30 s are 100
  // seconds of scene time.
  for (int frame = 0; frame < 3000 && scene->IsAnimating(); ++frame) fScene->Draw(nullptr);
  EXPECT_FALSE(scene->IsAnimating()) << "arrived";

  fScene->SetTripFlag(true);
  fScene->Draw(nullptr);
  EXPECT_TRUE(scene->GetTripFlag()) << "kept while locked";
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  // The flag is read after a frame, once locked and once free, since the frame is where it is kept
  // or cleared.
  fScene->Draw(nullptr);
  EXPECT_FALSE(scene->GetTripFlag()) << "cleared once free";
  // The query is process-wide; left in place, it would give later tests the fixed frame time. The
  // checks above are all EXPECTs, so a failure cannot skip this line.
  TFrameToFrameTimer::SetActiveSceneRecordingQuery(nullptr);
}

}  // namespace
}  // namespace scenetest
