// The mouse on the sky through the event queue, as the window system delivers it: a press,
// drags and a release (pushed SDL events, taken by the event loop and routed by the
// application's handlers to the window and its scene) with the grabber, the zoom box with
// and without Option, and the wheel over a point. The trackers read the button and the
// pointer from the events themselves.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VPoint.h"
#include "framework/LCarbonApp.h"
#include "platform/EventLoop.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneToolServices.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

// A left-button press or release, or a motion with the button held, at a point of the
// desktop (the fixture's window has no window of the window system, so events find it by
// their point); the wheel turned by steps at the pointer.
void Push(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

void PushWheel(int steps) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = steps;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

class SceneQueueInput : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(InitEventLoop());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NONE);
    fApplication = std::make_unique<LCarbonApp>();
    fApplication->InstallEventHandlers();
    fSituation = NewSituation();
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    TSceneViewServices::Set(&fViewServices);
    TScene::SwitchActiveScene(fScene);
    // A view of the sky above the horizon, drawn once as the user sees it before pressing.
    Projector()->SetGazePolar(System(), TPolar(40.0 * kRadiansPerDegree, 25.0 * kRadiansPerDegree, 1.0), false);
    Projector()->SetFieldOfView(60.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree, false);
    fScene->Draw(nullptr);
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    TSceneViewServices::Set(nullptr);
    fApplication.reset();
    SceneTest::TearDown();
  }
  TProjector* Projector() const { return fScene->GetProjector(); }
  CoordinateSystemEnum System() const { return fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation(); }
  // Takes what the queue holds, as the application's loop does.
  void RunQueue() {
    for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);
  }
  double Width() const {
    double width = 0.0;
    double height = 0.0;
    Projector()->GetFieldOfView(width, height, false);
    return width;
  }
  TCartesian Under(float x, float y) const {
    TCartesian direction;
    EXPECT_TRUE(Projector()->Window2Orientation(FPoint(y, x), direction));
    return direction;
  }
  // City-block distance (pixels) between where the direction is drawn and the point.
  double Miss(const TCartesian& direction, int x, int y) const {
    VPoint drawn;
    if (!Projector()->Orientation2WindowVPointFloat(direction, drawn)) return 1e9;
    return std::fabs(drawn.v - y) + std::fabs(drawn.h - x);
  }

  std::unique_ptr<LCarbonApp> fApplication;
  RecordingViewServices fViewServices;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(SceneQueueInput, AGrabberDragThroughTheQueueKeepsTheGrabbedSkyUnderThePointer) {
  TSceneToolServices::Get().SetCurrentTool(TScene::kGrabberTool);
  const TCartesian grabbed = Under(150, 100);
  const double field = Width();

  Push(SDL_MOUSEBUTTONDOWN, 150, 100);
  Push(SDL_MOUSEMOTION, 180, 120);
  Push(SDL_MOUSEMOTION, 215, 150);
  Push(SDL_MOUSEMOTION, 240, 170);
  Push(SDL_MOUSEBUTTONUP, 240, 170);
  RunQueue();

  EXPECT_FALSE(MouseButtonStillDown());
  EXPECT_LE(Miss(grabbed, 240, 170), 2.0) << "the grabbed point of the sky followed the pointer";
  EXPECT_GT(Miss(grabbed, 150, 100), 50.0);
  EXPECT_DOUBLE_EQ(Width(), field);
  EXPECT_TRUE(fSituation->IsModified());

  // The drag is one undo step.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_LE(Miss(grabbed, 150, 100), 1e-6);
}

TEST_F(SceneQueueInput, AnArrowDragThroughTheQueueGrabsTheSky) {
  TSceneToolServices::Get().SetCurrentTool(TScene::kArrowTool);
  const TCartesian grabbed = Under(150, 100);
  // The press and the first motion wait together: the arrow sees the mouse move while the
  // button is down, and hands the drag to the grabber. The rest comes once the grabber has
  // taken that motion, as a hand would go on moving.
  Push(SDL_MOUSEBUTTONDOWN, 150, 100);
  Push(SDL_MOUSEMOTION, 170, 110);
  std::thread hand([] {
    SDL_Event waiting;
    for (int i = 0; i < 2000 && SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP) > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Push(SDL_MOUSEMOTION, 200, 130);
    Push(SDL_MOUSEMOTION, 230, 160);
    Push(SDL_MOUSEBUTTONUP, 230, 160);
  });
  RunEventLoopOnce(0);
  hand.join();
  RunQueue();
  EXPECT_FALSE(MouseButtonStillDown());
  EXPECT_LE(Miss(grabbed, 230, 160), 2.0) << "the arrow's drag grabbed the sky";
  EXPECT_FALSE(fSituation->AreSelections()) << "a drag selects nothing";
}

TEST_F(SceneQueueInput, APressStampedInTheTickJustBegunIsNotHeldForever) {
  // The window system stamps events in ticks; one stamped in the tick the clock has only
  // just reached must neither open the contextual menu at once nor start the separation
  // tool: the arrow waits, sees the motion and grabs.
  TSceneToolServices::Get().SetCurrentTool(TScene::kArrowTool);
  const TCartesian grabbed = Under(150, 100);
  Push(SDL_MOUSEBUTTONDOWN, 150, 100);
  Point where;
  UInt16 result = 0;
  ASSERT_EQ(TrackMouseLocation(&where, &result), noErr);  // the press taken: the button is down
  Push(SDL_MOUSEMOTION, 170, 110);
  std::thread hand([] {
    SDL_Event waiting;
    for (int i = 0; i < 2000 && SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP) > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Push(SDL_MOUSEMOTION, 230, 160);
    Push(SDL_MOUSEBUTTONUP, 230, 160);
  });
  SMouseDownEvent press;
  press.whereLocal = Point{100, 150};
  press.wherePort = press.whereLocal;
  press.macEvent.what = mouseDown;
  press.macEvent.when = TickCount() + 1;
  fScene->ClickSelf(press);
  hand.join();
  RunQueue();
  EXPECT_LE(Miss(grabbed, 230, 160), 2.0);
}

TEST_F(SceneQueueInput, AZoomBoxThroughTheQueueFramesItsBoxAndAnOptionClickZoomsOutByFour) {
  TSceneToolServices::Get().SetCurrentTool(TScene::kZoomTool);
  const double field = Width();
  // 100 pixels across from (140, 110): the box keeps the view's shape, 100 x 75.
  const TCartesian middle = Under(190.0f, 147.5f);
  Push(SDL_MOUSEBUTTONDOWN, 140, 110);
  Push(SDL_MOUSEMOTION, 170, 130);
  Push(SDL_MOUSEMOTION, 240, 150);
  Push(SDL_MOUSEBUTTONUP, 240, 150);
  RunQueue();
  fScene->Draw(nullptr);
  EXPECT_NEAR(Width(), field * 100.0 / kSceneWidth, field * 0.03) << "the box's width is the new field";
  EXPECT_LE(Miss(middle, kSceneWidth / 2, kSceneHeight / 2), 2.0) << "the box's centre is the view's centre";

  // With Option (Alt) held a click zooms out about the press, without a box.
  const double boxed = Width();
  SDL_SetModState(KMOD_LALT);
  Push(SDL_MOUSEBUTTONDOWN, 200, 150);
  Push(SDL_MOUSEBUTTONUP, 200, 150);
  RunQueue();
  SDL_SetModState(KMOD_NONE);
  EXPECT_GT(Width(), boxed * 1.5);
}

TEST_F(SceneQueueInput, TheWheelThroughTheQueueZoomsAboutThePointer) {
  Projector()->SetFieldOfView(30.0 * kRadiansPerDegree, 22.5 * kRadiansPerDegree, false);
  Push(SDL_MOUSEMOTION, 300, 100);  // the pointer, right of the centre and above it
  RunQueue();
  const TCartesian under = Under(300, 100);
  const double field = Width();
  PushWheel(3);
  RunQueue();
  // (The size of a step follows the frame time, which is the machine's here.)
  EXPECT_LT(Width(), field / 1.1) << "three steps in";
  EXPECT_LE(Miss(under, 300, 100), 2.0) << "the sky under the pointer stays there";

  // With Shift held the wheel's steps are minutes of time; the field stays.
  const double zoomed = Width();
  const double before = fSituation->GetTime()->GetJulianDate();
  SDL_SetModState(KMOD_LSHIFT);
  PushWheel(2);
  RunQueue();
  SDL_SetModState(KMOD_NONE);
  EXPECT_DOUBLE_EQ(Width(), zoomed);
  EXPECT_NEAR(fSituation->GetTime()->GetJulianDate() - before, 2.0 / 1440.0, 1e-9);
}

}  // namespace
}  // namespace scenetest
