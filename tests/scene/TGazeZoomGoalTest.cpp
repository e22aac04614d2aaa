// The gaze-zoom goal driven frame by frame through the scene: the pan toward a newly locked
// direction accelerates, brakes and ends exactly on it with the time held meanwhile; a far
// object is first zoomed out to; without animation the view jumps; the field steps toward
// its goal geometrically and never past it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TFrameToFrameTimer.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TGazeZoomGoal.h"
#include "scene/TSceneMotionPreferences.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

// Frames of exactly 1/30 s: the frame timer answers the movie frame time while the active
// scene records.
bool AlwaysRecording() { return true; }

class GazeZoomGoal : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gSceneMotionPreferences = TSceneMotionPreferences();
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    TFrameToFrameTimer::SetActiveSceneRecordingQuery(&AlwaysRecording);
    fSystem = fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation();
  }
  void TearDown() override {
    TFrameToFrameTimer::SetActiveSceneRecordingQuery(nullptr);
    SceneTest::TearDown();
  }
  TPolar Gaze() const {
    TPolar gaze;
    fScene->GetProjector()->GetGazePolarRaw(gaze);
    return gaze;
  }
  void SetGaze(double phi, double theta) { fScene->GetProjector()->SetGazePolar(fSystem, TPolar(phi, theta, 1.0), false); }
  double Speed() const {
    const TCartesian& v = fScene->GetGazeZoomGoal().GetPanVelocity();
    return std::hypot(v.x, v.y);
  }

  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  CoordinateSystemEnum fSystem = kLocalCoordinates;
};

TEST_F(GazeZoomGoal, AnAnimatedLockPansWithRisingThenFallingSpeedAndEndsExactlyOnTheObject) {
  SetGaze(1.0, 0.3);
  fScene->Draw(nullptr);  // the goal rests: nothing locked
  const TPolar object(1.5, 0.45, 1.0);
  fScene->SetLocked(new TSpotSelection(object, fSystem), kZoomStateKeep, true, false);

  std::vector<double> speeds;
  bool timeHeldThroughout = true;
  int frames = 0;
  for (; frames < 2000 && !fScene->GetGazeZoomGoal().IsGoalAttained(fScene); ++frames) {
    fScene->Draw(nullptr);
    if (fScene->GetGazeZoomGoal().IsPanning()) {
      speeds.push_back(Speed());
      timeHeldThroughout = timeHeldThroughout && fScene->IsTimeSuspended();
    }
  }
  ASSERT_TRUE(fScene->GetGazeZoomGoal().IsGoalAttained(fScene)) << "after " << frames << " frames";
  EXPECT_TRUE(timeHeldThroughout);
  EXPECT_FALSE(fScene->IsTimeSuspended()) << "the time flows again once the view has arrived";

  const TPolar gaze = Gaze();
  EXPECT_EQ(gaze.phi, object.phi);
  EXPECT_EQ(gaze.theta, object.theta);

  // Accelerates, then brakes: no rise after the first fall.
  ASSERT_GT(speeds.size(), 10u);
  size_t peak = 0;
  for (size_t i = 1; i < speeds.size(); ++i)
    if (speeds[i] > speeds[peak]) peak = i;
  for (size_t i = 1; i <= peak; ++i) EXPECT_GE(speeds[i], speeds[i - 1]) << "accelerating at step " << i;
  for (size_t i = peak + 1; i < speeds.size(); ++i) EXPECT_LE(speeds[i], speeds[i - 1]) << "braking at step " << i;
  EXPECT_GT(peak, 0u);
  EXPECT_LT(peak + 1, speeds.size()) << "the pan braked before it arrived";

  // The view stays on the object while it stays locked.
  fScene->Draw(nullptr);
  EXPECT_EQ(Gaze().phi, object.phi);
  EXPECT_EQ(Gaze().theta, object.theta);
}

TEST_F(GazeZoomGoal, WithoutAnimationTheViewJumpsToTheObjectOnTheNextFrame) {
  SetGaze(0.5, 0.2);
  const TPolar object(2.0, 0.6, 1.0);
  fScene->SetLocked(new TSpotSelection(object, fSystem), kZoomStateKeep, false, false);
  fScene->Draw(nullptr);
  EXPECT_EQ(Gaze().phi, object.phi);
  EXPECT_EQ(Gaze().theta, object.theta);
  EXPECT_TRUE(fScene->GetGazeZoomGoal().IsGoalAttained(fScene));
  EXPECT_FALSE(fScene->GetGazeZoomGoal().IsPanning());
}

TEST_F(GazeZoomGoal, AnObjectMoreThanTwoFieldsAwayIsFirstZoomedOutToTheStandardField) {
  TProjector* projector = fScene->GetProjector();
  SetGaze(0.0, 0.3);
  projector->SetFieldOfView(0.05, 0.0375, true);
  double standardWidth = 0.0;
  double standardHeight = 0.0;
  projector->GetStandardFOV(standardWidth, standardHeight);
  fScene->SetLocked(new TSpotSelection(TPolar(1.0, 0.3, 1.0), fSystem), kZoomStateKeep, true, false);

  double lastWidth = 0.0;
  double width = 0.0;
  double height = 0.0;
  int zoomFrames = 0;
  // While the field widens the view keeps its direction and no pan begins.
  for (; zoomFrames < 1000; ++zoomFrames) {
    projector->GetFieldOfView(lastWidth, height, true);
    fScene->Draw(nullptr);
    if (fScene->GetGazeZoomGoal().IsPanning()) break;
    projector->GetFieldOfView(width, height, true);
    EXPECT_GT(width, lastWidth);
    EXPECT_LE(width, standardWidth * (1.0 + 1e-12));
    EXPECT_EQ(Gaze().phi, 0.0);
  }
  EXPECT_GT(zoomFrames, 10);
  // The pan starts in the frame that finds the object within two fields (1 rad away).
  EXPECT_GT(1.0 / lastWidth, 2.0 * (1.0 - 0.03));
  projector->GetFieldOfView(width, height, true);
  EXPECT_LE(1.0 / width, 2.0);
}

TEST_F(GazeZoomGoal, AnAnimatedFieldChangeZoomsGeometricallyWithoutOvershooting) {
  TProjector* projector = fScene->GetProjector();
  double width = 0.0;
  double height = 0.0;
  projector->GetFieldOfView(width, height, true);
  fScene->SetFieldDirect(10.0, 7.5, true);  // degrees, animated through the goal

  const double goal = 10.0 * kRadiansPerDegree;
  int frames = 0;
  double previous = width;
  for (; frames < 1000 && !fScene->GetGazeZoomGoal().IsGoalAttained(fScene); ++frames) {
    fScene->Draw(nullptr);
    projector->GetFieldOfView(width, height, true);
    EXPECT_GE(width, goal * (1.0 - 1e-9)) << "never past the goal";
    EXPECT_LE(width, previous);
    // 72 % of itself per second at the factory speed: 2.4 % of the field a frame of 1/30 s
    // (a little less across the width, which the projection does not keep proportional).
    if (width < previous && width > goal * 1.05) {
      EXPECT_NEAR(width / previous, 1.0 - 0.024, 0.003);
    }
    previous = width;
  }
  EXPECT_TRUE(fScene->GetGazeZoomGoal().IsGoalAttained(fScene));
  EXPECT_NEAR(width, goal, goal * 0.001);
}

TEST_F(GazeZoomGoal, AnObjectNearThePoleIsApproachedAlongThePresentLongitude) {
  TGazeZoomGoal& goal = fScene->GetGazeZoomGoal();
  // A selection that is not a bare direction: the pole rule applies to it.
  struct Body : TZoomSelection {
    Body() : TZoomSelection(-1.0, -1.0) {}
    bool GetCentrePolar(const TSituation*, CoordinateSystemEnum, TPolar& out) const override {
      out = TPolar(4.0, kPi / 2.0 - 0.0005, 1.0);
      return true;
    }
  } body;
  TPolar gaze(1.0, 0.5, 1.0);
  goal.GetSelectionDirection(fScene, &body, gaze, fSystem);
  EXPECT_DOUBLE_EQ(gaze.phi, 1.0);
  EXPECT_DOUBLE_EQ(gaze.theta, kPi / 2.0 - 0.0005);

  gaze = TPolar(1.0, kPi / 2.0 - 0.0002, 1.0);
  goal.GetSelectionDirection(fScene, &body, gaze, fSystem);
  EXPECT_DOUBLE_EQ(gaze.phi, 1.0);
  EXPECT_DOUBLE_EQ(gaze.theta, 1.5697963267948967) << "both at the pole: held 0.001 rad from it";

  // A bare direction is taken as it is.
  TSpotSelection spot(TPolar(4.0, kPi / 2.0 - 0.0005, 1.0), fSystem);
  gaze = TPolar(1.0, 0.5, 1.0);
  goal.GetSelectionDirection(fScene, &spot, gaze, fSystem);
  EXPECT_DOUBLE_EQ(gaze.phi, 4.0);
}

TEST(GazeZoomGoalDifferences, TheLongitudeDifferenceTakesTheShortWayRound) {
  struct Case {
    double toPhi, fromPhi, dx;
  };
  constexpr Case kCases[] = {
      {0.1, 6.2, 0.1 - 6.2 + 2.0 * kPi},  // about +0.183, not -6.1
      {6.2, 0.1, 6.2 - 0.1 - 2.0 * kPi},
      {1.0, 0.5, 0.5},
      {0.5, 1.0, -0.5},
  };
  for (const auto& c : kCases) {
    TCartesian result(9.0, 9.0, 9.0);
    TGazeZoomGoal::GetAltAzDifferences(TPolar(c.toPhi, 0.4, 1.0), TPolar(c.fromPhi, 0.1, 1.0), result);
    EXPECT_DOUBLE_EQ(result.x, c.dx) << c.toPhi << " from " << c.fromPhi;
    EXPECT_DOUBLE_EQ(result.y, 0.3);
    EXPECT_EQ(result.z, 0.0);
  }
}

}  // namespace
}  // namespace scenetest
