// The spaceship's dashboard over a running sky window: once the window flies a spaceship its
// frame is drawn over the sky in the frame colour, and the H key hides and shows it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ApplicationTest.h"
#include "location/TSpaceShipLocation.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "time/TFlowingTime.h"

namespace {

class SpaceshipDashboard : public ApplicationTest {
 protected:
  SpaceshipDashboard() : ApplicationTest("spaceship-dashboard") {}

  // The colour at a point of the last frame.
  static TOpenGLColour PixelAt(TScene* scene, int x, int y) {
    TOpenGLColour colour(0, 0, 0, 0);
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    drawer.GetPixel(x, y, colour);
    drawer.StopDrawing();
    return colour;
  }
  static bool IsFrameGrey(const TOpenGLColour& c) {
    // 25600 of 65535 in each channel.
    return std::abs(c.red - 0.39f) < 0.06f && std::abs(c.green - 0.39f) < 0.06f && std::abs(c.blue - 0.39f) < 0.06f;
  }
};

TEST_F(SpaceshipDashboard, TheFrameShowsOverTheSkyAndHTogglesIt) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  TSituation* situation = scene->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  ASSERT_TRUE(situation->SetSpaceShipMode(true, false));
  ASSERT_NE(dynamic_cast<TSpaceShipLocation*>(situation->GetLocation()), nullptr);

  QDRect view;
  scene->GetQDExtent(view);
  const int cv = view.top + (view.bottom - view.top) / 2, ch = view.left + (view.right - view.left) / 2;
  // The left bracket's upright: column L + 5 of the frame, halfway down.
  const int x = ch - 120 + 5, y = cv;
  scene->Draw(nullptr);
  EXPECT_TRUE(IsFrameGrey(PixelAt(scene, x, y))) << "the dashboard's frame";

  EventRecord key{};
  key.what = keyDown;
  key.message = 'h';
  ASSERT_TRUE(scene->HandleKeyPress(key));
  EXPECT_FALSE(situation->GetDashboardSwitch());
  scene->Draw(nullptr);
  EXPECT_FALSE(IsFrameGrey(PixelAt(scene, x, y))) << "hidden";
  ASSERT_TRUE(scene->HandleKeyPress(key));
  scene->Draw(nullptr);
  EXPECT_TRUE(IsFrameGrey(PixelAt(scene, x, y)));
}

}  // namespace
