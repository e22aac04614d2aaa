// The scene's field of view: changes through the situation's value lists and their undo,
// zoom steps by the wheel (delivered by the window as the event loop delivers it), keys and
// commands within the edition's narrowest field, the wheel's time steps, and projection
// switches that keep the gaze.

#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "document/TZoomAction.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TFrameToFrameTimer.h"
#include "platform/EventLoop.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TGazeZoomGoal.h"
#include "scene/TSceneMotionPreferences.h"
#include "selection/TSpotSelection.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

bool AlwaysRecording() { return true; }

// An edition with its own narrowest field (radians) and, optionally, a dome screen.
class ZoomEdition : public TestEdition {
 public:
  double GetMinFOV(unsigned char flag) const override { return fMinFOV > 0.0 ? fMinFOV : TestEdition::GetMinFOV(flag); }
  bool HasSphericalScreen() const override { return fSpherical; }
  double fMinFOV = 0.0;
  bool fSpherical = false;
};

class SceneFieldOfView : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gSceneMotionPreferences = TSceneMotionPreferences();
    fEdition = new ZoomEdition;
    TProduct::SetProduct(fEdition);  // owned by the profile's slot until TearDown
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    // Zoom steps scale with the frame time: frames of exactly 1/30 s.
    TFrameToFrameTimer::SetActiveSceneRecordingQuery(&AlwaysRecording);
  }
  void TearDown() override {
    TFrameToFrameTimer::SetActiveSceneRecordingQuery(nullptr);
    SceneTest::TearDown();
  }
  void Field(double& width, double& height) const { fScene->GetProjector()->GetFieldOfView(width, height, true); }
  double Width() const {
    double width = 0.0;
    double height = 0.0;
    Field(width, height);
    return width;
  }
  // The wheel as the window hands it on from the event loop: to the pane under the point.
  void Wheel(Point portPoint, UInt32 modifiers, UInt16 axis, SInt32 delta) {
    fWindow->HandleScrollWheel(portPoint, modifiers, axis, delta);
  }

  ZoomEdition* fEdition = nullptr;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(SceneFieldOfView, AFieldSetThroughTheSituationIsUndoneAndRedone) {
  TProjector* projector = fScene->GetProjector();
  const double pprBefore = projector->GetPixelsPerRadian();
  double oldWidth = 0.0;
  double oldHeight = 0.0;
  projector->GetFieldOfView(oldWidth, oldHeight, false);

  const double newWidth = 20.0 * kRadiansPerDegree;
  fScene->SetFieldOfViewViaValueList(newWidth, 15.0 * kRadiansPerDegree, oldWidth, oldHeight, 11000, 6);
  EXPECT_TRUE(fSituation->IsModified());
  // The change animates: the goal zooms frame by frame.
  for (int frame = 0; frame < 500 && !fScene->GetGazeZoomGoal().IsGoalAttained(fScene); ++frame) fScene->Draw(nullptr);
  EXPECT_NEAR(Width(), newWidth, newWidth * 0.001);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(projector->GetPixelsPerRadian(), pprBefore, pprBefore * 1e-12) << "the undone field is the old one";
  EXPECT_FALSE(fScene->GetGazeZoomGoal().IsZoomOn());

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  for (int frame = 0; frame < 500 && !fScene->GetGazeZoomGoal().IsGoalAttained(fScene); ++frame) fScene->Draw(nullptr);
  EXPECT_NEAR(Width(), newWidth, newWidth * 0.001);
}

TEST_F(SceneFieldOfView, AFieldSetWithoutUndoReachesTheProjectorAtOnceAndTheDefaultStandsForZero) {
  fScene->SetFieldOfView(30.0 * kRadiansPerDegree, 22.5 * kRadiansPerDegree);
  double width = 0.0;
  double height = 0.0;
  fScene->GetProjector()->GetRequestedFOV(width, height);
  EXPECT_NEAR(width, 30.0 * kRadiansPerDegree, 1e-15);
  EXPECT_NEAR(height, 22.5 * kRadiansPerDegree, 1e-15);

  fScene->SetFieldOfView(0.0, 0.0);
  fScene->GetProjector()->GetRequestedFOV(width, height);
  EXPECT_EQ(width, -1.0);
  EXPECT_TRUE(fScene->GetProjector()->GetStandardFOV(width, height));
}

TEST_F(SceneFieldOfView, ZoomStepsScaleTheFieldByTheirStepWithinTheEditionsNarrowestField) {
  struct Case {
    const char* edition;
    double minFOV;      // radians; 0: the plain profile (3 arcseconds)
    double start;       // degrees across the width
    unsigned char in;
    double factor;
    double expected;    // degrees after one step
  };
  // A step is 1/30 s x 0.12 x 16 x factor = 0.064 x factor; fields over a radian step by
  // that over m√m.
  constexpr double k = 1.0 + 0.064;
  const Case kCases[] = {
      {"plain", 0.0, 10.0, 1, 1.0, 10.0 / k},
      {"plain", 0.0, 10.0, 0, 1.0, 10.0 * k},
      {"plain", 0.0, 10.0, 1, 2.0, 10.0 / (1.0 + 0.128)},
      {"restricted", 2.0 * kRadiansPerDegree, 10.0, 1, 1.0, 10.0 / k},
      {"restricted", 2.0 * kRadiansPerDegree, 2.05, 1, 1.0, 2.0},   // stops at 2 degrees
      {"restricted", 2.0 * kRadiansPerDegree, 1.5, 1, 1.0, 1.5},    // set narrower: not widened
      {"plain", 0.0, 0.00085, 1, 1.0, 3.0 / 3600.0},                // stops at 3 arcseconds
  };
  for (const auto& c : kCases) {
    fEdition->fMinFOV = c.minFOV;
    fScene->GetProjector()->SetFieldOfView(c.start * kRadiansPerDegree, c.start * 0.75 * kRadiansPerDegree, false);
    double larger = 0.0;
    double smaller = 0.0;
    Field(larger, smaller);
    const double start = larger;
    double width = 0.0;
    double height = 0.0;
    fScene->CalcNewFieldsUsingZoomFactor(c.in, c.factor, width, height);
    EXPECT_NEAR(width / start, c.expected / c.start, 1e-9) << c.edition << " from " << c.start << " degrees";
    EXPECT_NEAR(width / height, larger / smaller, 1e-9);
  }
}

TEST_F(SceneFieldOfView, TheWheelZoomsAboutThePointerAndStopsAtTheRestrictedEditionsTwoDegrees) {
  fEdition->fMinFOV = 2.0 * kRadiansPerDegree;
  TProjector* projector = fScene->GetProjector();
  projector->SetGazePolar(fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation(), TPolar(1.0, 0.6, 1.0),
                          false);
  projector->SetFieldOfView(30.0 * kRadiansPerDegree, 22.5 * kRadiansPerDegree, false);
  const Point pointer{100, 300};  // port (v, h): right of the centre and above it
  TCartesian under;
  ASSERT_TRUE(projector->Window2Orientation(FPoint(100.0f, 300.0f), under));

  const double before = Width();
  Wheel(pointer, 0, 1, 3);
  // 6.4 % a step (the width follows the field within the projection's curvature).
  EXPECT_NEAR(Width(), before / std::pow(1.064, 3.0), before * 1e-3) << "three steps in";
  VPoint point;
  projector->Orientation2WindowVPointFloat(under, point);
  EXPECT_LE(std::fabs(point.v - 100.0) + std::fabs(point.h - 300.0), 2.0) << "the sky under the pointer stays there";

  Wheel(pointer, 0, 1, 200);
  double width = 0.0;
  double height = 0.0;
  Field(width, height);
  EXPECT_NEAR(std::max(width, height), 2.0 * kRadiansPerDegree, 1e-12);
  EXPECT_FALSE(fScene->IsLocked()) << "2 degrees is above the half degree that locks";

  Wheel(pointer, 0, 1, -2);
  EXPECT_GT(Width(), width) << "turned toward the user it zooms out";
}

TEST_F(SceneFieldOfView, ZoomingInPastHalfADegreeLocksTheChartCentreAndTheWheelUnlocksASpotAgain) {
  fScene->GetProjector()->SetFieldOfView(0.52 * kRadiansPerDegree, 0.39 * kRadiansPerDegree, false);
  fScene->SkyZoom(1, 1.0, 1);
  ASSERT_TRUE(fScene->IsLocked());
  EXPECT_NE(dynamic_cast<TSpotSelection*>(fScene->GetLockedSelection()), nullptr);

  // The wheel releases a lock on a bare direction and zooms about the pointer.
  const double before = Width();
  Wheel(Point{100, 250}, 0, 1, 1);
  EXPECT_FALSE(fScene->IsLocked());
  EXPECT_LT(Width(), before);
  fScene->GetProjector()->SetFieldOfView(5.0 * kRadiansPerDegree, 3.75 * kRadiansPerDegree, false);
  fScene->SkyZoom(1, 1.0, 0);
  EXPECT_FALSE(fScene->IsLocked()) << "not allowed to lock";
}

TEST_F(SceneFieldOfView, TheHorizontalWheelOrShiftMovesTheTimeByAMinuteAStepEvenOnADome) {
  fEdition->fSpherical = true;
  TFlowingTime* time = fSituation->GetTime();
  const double before = time->GetJulianDate();
  const double field = Width();
  struct Case {
    UInt32 modifiers;
    UInt16 axis;
    SInt32 delta;
  };
  const Case kCases[] = {{0, 0, 5}, {shiftKey, 1, -3}, {shiftKey, 0, 2}};
  double expected = before;
  for (const auto& c : kCases) {
    Wheel(Point{150, 200}, c.modifiers, c.axis, c.delta);
    expected += double(c.delta) / 1440.0;
    EXPECT_NEAR(time->GetJulianDate(), expected, 1e-9);
  }
  Wheel(Point{150, 200}, 0, 1, 4);
  EXPECT_EQ(Width(), field) << "the vertical wheel does nothing on a dome";
}

TEST_F(SceneFieldOfView, ARunOfZoomCommandsIsOneUndoStep) {
  // The undo of an action clears the memory of the last action kind of the active scene's
  // situation.
  TScene::SwitchActiveScene(fScene);
  TProjector* projector = fScene->GetProjector();
  projector->SetFieldOfView(30.0 * kRadiansPerDegree, 22.5 * kRadiansPerDegree, false);
  const double pprBefore = projector->GetPixelsPerRadian();
  ASSERT_TRUE(fScene->SetUpScreenForZoomEtc());
  for (int step = 0; step < 4; ++step) fScene->ShiftZoom(6100, 1.0);
  EXPECT_EQ(fSituation->GetLastActionKind(), kZoomActionClassID);
  EXPECT_GT(projector->GetPixelsPerRadian(), pprBefore);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(projector->GetPixelsPerRadian(), pprBefore, pprBefore * 1e-12);
  // After the undo the next zoom step starts a new action.
  fScene->ShiftZoom(6101, 1.0);
  EXPECT_LT(projector->GetPixelsPerRadian(), pprBefore);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(projector->GetPixelsPerRadian(), pprBefore, pprBefore * 1e-12);
}

TEST_F(SceneFieldOfView, SwitchingTheProjectionKeepsTheGazeAndTheField) {
  MessageRecorder recorder;
  fScene->AddListener(&recorder);
  const CoordinateSystemEnum system = fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation();
  fScene->GetProjector()->SetGazePolar(system, TPolar(2.0, 0.4, 1.0), false);
  fScene->GetProjector()->SetFieldOfView(40.0 * kRadiansPerDegree, 30.0 * kRadiansPerDegree, false);

  for (SInt32 kind : {cmd_ProjectionFisheye, cmd_ProjectionCubeFace, cmd_ProjectionFlat}) {
    TProjector* old = fScene->GetProjector();
    const double theta = old->GetGazeThetaRaw();
    const double phi = old->GetGazePhiRaw();
    double width = 0.0;
    double height = 0.0;
    old->GetFieldOfView(width, height, false);
    fScene->SetProjection(kind, theta, phi, width, height);
    TProjector* now = fScene->GetProjector();
    EXPECT_EQ(now->GetProjection(), kind);
    EXPECT_EQ(now->GetGazeThetaRaw(), theta);
    EXPECT_EQ(now->GetGazePhiRaw(), phi);
    double newWidth = 0.0;
    double newHeight = 0.0;
    now->GetRequestedFOV(newWidth, newHeight);
    EXPECT_EQ(newWidth, width) << kind;
    EXPECT_EQ(newHeight, height) << kind;
    EXPECT_EQ(fScene->GetSecondaryProjector()->GetProjection(), kind);
  }
  EXPECT_EQ(recorder.Count(TScene::kProjectionChanged), 3);

  TProjector* flat = fScene->GetProjector();
  fScene->SetProjection(cmd_ProjectionFlat, 0.0, 0.0, -1.0, -1.0);
  fScene->SetProjection(4999, 0.0, 0.0, -1.0, -1.0);
  EXPECT_EQ(fScene->GetProjector(), flat) << "the same kind or an unknown one changes nothing";
  EXPECT_EQ(recorder.Count(TScene::kProjectionChanged), 3);
  fScene->RemoveListener(&recorder);
}

}  // namespace
}  // namespace scenetest
