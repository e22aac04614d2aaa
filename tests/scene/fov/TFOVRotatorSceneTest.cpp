// Turning a camera's frame by dragging its rotation hotspot with the field-of-view rotator
// tool, through the event queue as the window system delivers the mouse: the frame's corner
// is read back from the drawn pixels where the drag put it. A press elsewhere turns nothing,
// and an indicator that is not a camera is dragged without effect.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LCarbonApp.h"
#include "layers/background/TCCDIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "platform/WindowSystem.h"
#include "render/LWindow.h"
#include "scene/TFOVRotatorTracker.h"
#include "scene/TScene.h"
#include "scene/TSceneToolServices.h"
#include "tests/scene/fov/IndicatorSceneFixture.h"
#include "tests/scene/stars/StarFileFixture.h"
#include "tests/support/equipment/DefaultEquipment.h"

namespace scenetest {
namespace {

constexpr double kCentreX = 200.0, kCentreY = 150.0;

void Push(Uint32 type, double x, double y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = int(std::lround(x));
    e.motion.y = int(std::lround(y));
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = int(std::lround(x));
    e.button.y = int(std::lround(y));
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

// (x, y) turned by the angle (radians, counter-clockwise as seen) about the frame's centre.
void TurnAboutCentre(double x, double y, double angle, double& outX, double& outY) {
  const double dx = x - kCentreX, dy = y - kCentreY;
  outX = kCentreX + dx * std::cos(angle) + dy * std::sin(angle);
  outY = kCentreY - dx * std::sin(angle) + dy * std::cos(angle);
}

class FOVRotator : public IndicatorScene {
 protected:
  void SetUp() override {
    IndicatorScene::SetUp();
    ASSERT_TRUE(InitEventLoop());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NONE);
    fApplication = std::make_unique<LCarbonApp>();
    fApplication->InstallEventHandlers();
    fEquipment = std::make_unique<testsupport::DefaultEquipment>(0);
    fRegistry->AddLayerHandler(new startest::BlackHandler());  // each frame starts black
    // The C1400 with the EOS 450D: a frame of 0.40 by 0.27 degrees, 159 by 106 pixels in a
    // field of 1 degree across 400 pixels.
    Show(J2000Direction(90, 30), 1.0);
    TTelescope::sTelescopes[0]->SetAlignsFramesWithEquator(true);
    fHandler->SetEquipmentIndicatorsKeys({"C1400EOS 450D"});
    fLayer->CreateIndicatorsFromEquipmentList();
    fCamera = dynamic_cast<TCCDIndicator*>(fLayer->GetEquipmentIndicators()[0]);
    ASSERT_NE(fCamera, nullptr);
    fCamera->GetCamera()->SetIndicatorColour(kRed);
    TSceneViewServices::Set(&fViewServices);
    TScene::SwitchActiveScene(fScene);
    fScene->Draw(nullptr);
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    TSceneViewServices::Set(nullptr);
    fApplication.reset();
    IndicatorScene::TearDown();
    fEquipment.reset();
  }
  void RunQueue() {
    for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);
  }
  // A press at one point, a drag through the points turned 1/3, 2/3 and all of the way
  // about the centre, and the release.
  void DragTurning(double x, double y, double angle) {
    TSceneToolServices::Get().SetCurrentTool(TScene::kFOVRotatorTool);
    Push(SDL_MOUSEBUTTONDOWN, x, y);
    for (int step = 1; step <= 3; ++step) {
      double tx = 0, ty = 0;
      TurnAboutCentre(x, y, angle * step / 3.0, tx, ty);
      Push(SDL_MOUSEMOTION, tx, ty);
      if (step == 3) Push(SDL_MOUSEBUTTONUP, tx, ty);
    }
    RunQueue();
    fScene->Draw(nullptr);
  }
  // The two corners of the frame beside its hotspot (the middle of one long side).
  void CornersBesideHotspot(double corners[2][2]) {
    FPoint hotspot;
    fCamera->GetRotationHotspotLocation(fScene, hotspot);
    const double ux = hotspot.h - kCentreX, uy = hotspot.v - kCentreY;
    const double length = std::hypot(ux, uy);
    double width = 0, height = 0;
    fCamera->GetFOV(width, height);
    const double half = 0.5 * width * PixelsPerRadian() / length;  // along the side, per unit of u
    for (int side = 0; side < 2; ++side) {
      const double sign = side == 0 ? 1.0 : -1.0;
      corners[side][0] = hotspot.h - sign * uy * half;
      corners[side][1] = hotspot.v + sign * ux * half;
    }
  }

  std::unique_ptr<LCarbonApp> fApplication;
  std::unique_ptr<testsupport::DefaultEquipment> fEquipment;
  RecordingViewServices fViewServices;
  TCCDIndicator* fCamera = nullptr;
};

TEST_F(FOVRotator, DraggingTheHotspotTurnsTheFrameByTheDraggedAngle) {
  TCCD* ccd = fCamera->GetCamera();
  FPoint hotspot;
  fCamera->GetRotationHotspotLocation(fScene, hotspot);
  ASSERT_GT(std::hypot(hotspot.h - kCentreX, hotspot.v - kCentreY), 40.0);
  double before[2][2];
  CornersBesideHotspot(before);
  for (auto& corner : before) ASSERT_TRUE(RedNear(corner[0], corner[1], 2)) << corner[0] << ", " << corner[1];

  constexpr double kTurn = 40.0 * kRadiansPerDegree;
  DragTurning(hotspot.h + 0.5, hotspot.v + 0.5, kTurn);

  EXPECT_FALSE(MouseButtonStillDown());
  // The frame turned by the dragged angle (either way round the sky it is the same size).
  const double turned = std::remainder(ccd->GetRotationAngle(), 2 * M_PI);
  EXPECT_NEAR(std::fabs(turned), kTurn, 1.5 * kRadiansPerDegree);
  // Its hotspot followed the mouse, and the corners are drawn where the turn took them.
  FPoint now;
  fCamera->GetRotationHotspotLocation(fScene, now);
  double expectedX = 0, expectedY = 0;
  TurnAboutCentre(hotspot.h, hotspot.v, kTurn, expectedX, expectedY);
  EXPECT_NEAR(now.h, expectedX, 2.5);
  EXPECT_NEAR(now.v, expectedY, 2.5);
  for (auto& corner : before) {
    double x = 0, y = 0;
    TurnAboutCentre(corner[0], corner[1], kTurn, x, y);
    EXPECT_TRUE(RedNear(x, y, 2)) << "turned corner at " << x << ", " << y;
    EXPECT_FALSE(RedNear(corner[0], corner[1], 1)) << "the corner left " << corner[0] << ", " << corner[1];
  }
  EXPECT_TRUE(fSituation->IsModified());
  // The Edit menu names the drag, rather than keeping the text of the step before it.
  TMultiUndoer* undoer = fSituation->GetUndoer();
  ASSERT_NE(undoer, nullptr);
  ASSERT_NE(undoer->GetAction(), nullptr);
  LStr255 redo, undo;
  undoer->GetAction()->GetDescription(redo, undo);
  EXPECT_EQ(ToStdString(undo), "Undo Camera Rotation");
  EXPECT_EQ(ToStdString(redo), "Redo Camera Rotation");
}

TEST_F(FOVRotator, APressAwayFromTheHotspotTurnsNothing) {
  FPoint hotspot;
  fCamera->GetRotationHotspotLocation(fScene, hotspot);
  double before[2][2];
  CornersBesideHotspot(before);
  // Inside the frame, and just beyond the hotspot's square.
  for (FPoint press : {FPoint(kCentreY + 10, kCentreX + 20), FPoint(hotspot.v, hotspot.h + 9)}) {
    DragTurning(press.h, press.v, 40.0 * kRadiansPerDegree);
    EXPECT_EQ(fCamera->GetCamera()->GetRotationAngle(), 0.0);
    for (auto& corner : before) EXPECT_TRUE(RedNear(corner[0], corner[1], 2));
  }
}

// The mouse's place as the window system gives it: global (screen) coordinates of a point
// local to the view.
Point GlobalOf(TScene* scene, double v, double h) {
  Point point{SInt16(std::floor(v)), SInt16(std::floor(h))};
  scene->LocalToPortPoint(point);
  scene->PortToGlobalPoint(point);
  return point;
}

TEST_F(FOVRotator, TheHotspotShowsTheLeftRightResizeCursor) {
  FPoint hotspot;
  fCamera->GetRotationHotspotLocation(fScene, hotspot);
  EventRecord event{};
  event.where = GlobalOf(fScene, hotspot.v, hotspot.h);
  SetThemeCursor(kThemeArrowCursor);
  EXPECT_TRUE(fLayer->AdjustMouseSelf(fScene, event, nullptr));
  EXPECT_EQ(GetThemeCursor(), 17);
  event.where = GlobalOf(fScene, kCentreY, kCentreX);
  SetThemeCursor(kThemeArrowCursor);
  EXPECT_FALSE(fLayer->AdjustMouseSelf(fScene, event, nullptr));
  EXPECT_EQ(GetThemeCursor(), kThemeArrowCursor);
}

TEST_F(FOVRotator, TheViewSetsTheCursorOfTheLayerUnderTheMouseElseTheTools) {
  // The window stands away from the screen's corner, so that global and local points differ.
  fScene->GetWindow()->DoSetPosition(Point{80, 120});
  FPoint hotspot;
  fCamera->GetRotationHotspotLocation(fScene, hotspot);
  EventRecord event{};
  Point port{};
  // The cursor is worked out at most every half second: each case waits that long.
  auto adjust = [&](double v, double h) {
    std::this_thread::sleep_for(std::chrono::milliseconds(550));
    event.where = GlobalOf(fScene, v, h);
    fScene->AdjustMouseSelf(port, event, nullptr);
    return GetThemeCursor();
  };
  SetThemeCursor(kThemeArrowCursor);
  EXPECT_EQ(adjust(hotspot.v, hotspot.h), kThemeResizeLeftRightCursor);
  EXPECT_EQ(adjust(kCentreY, kCentreX), kThemeArrowCursor) << "the tool's cursor away from the hotspot";
  EXPECT_EQ(adjust(hotspot.v, hotspot.h), kThemeResizeLeftRightCursor);
  // A disabled view leaves the cursor as it is.
  fScene->Disable();
  EXPECT_EQ(adjust(kCentreY, kCentreX), kThemeResizeLeftRightCursor);
  fScene->Enable();
}

TEST_F(FOVRotator, ARotatorOnAnIndicatorWithoutACameraTracksWithoutEffect) {
  // The same telescope with an eyepiece as well: its indicator comes first.
  fEquipment.reset();
  fEquipment = std::make_unique<testsupport::DefaultEquipment>(1);
  fLayer->CreateIndicatorsFromEquipmentList();
  TIndicatorBase* eyepiece = fLayer->GetEquipmentIndicators()[0];
  ASSERT_EQ(dynamic_cast<TCCDIndicator*>(eyepiece), nullptr);
  TFOVRotatorTracker rotator(fScene, QDPoint(100, 200), eyepiece);
  rotator.StartManualTracking();
  rotator.UpdateManualTracking(QDPoint(150, 260));
  rotator.StopManualTracking();
  EXPECT_EQ(TCCD::sCCDs[0]->GetRotationAngle(), 0.0);
  // No indicator at all: nothing to turn, nothing breaks.
  TFOVRotatorTracker none(fScene, QDPoint(100, 200), nullptr);
  none.StartManualTracking();
  none.UpdateManualTracking(QDPoint(150, 260));
  none.StopManualTracking();
}

}  // namespace
}  // namespace scenetest
