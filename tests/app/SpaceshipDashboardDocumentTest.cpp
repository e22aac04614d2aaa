// The spaceship's dashboard over a running sky window: once the window flies a spaceship its
// frame is drawn over the sky in the frame colour, and the H key hides and shows it; its
// gauges show the pictures of the data folder, the speed fill's up to the speed.

#include <gtest/gtest.h>

#include "layers/TLayer.h"
#include "document/TOptions.h"
#include "layers/TLayerOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ApplicationTest.h"
#include "location/TSpaceShipLocation.h"
#include "platform/Image.h"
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
  // Every layer off: the sky behind the gauges is the empty sky's one colour, whatever stars,
  // panorama or pictures would lie there at the moment the test runs or once their files load.
  static void TurnOffEveryLayer(TSituation* situation) {
    for (TLayer* layer : situation->GetLayers())
      if (layer->GetOptions() != nullptr) static_cast<TOptions*>(layer->GetOptions())->SetLayerOnImmediate(false);
  }
  static testing::AssertionResult IsFrameGrey(const TOpenGLColour& c) {
    // 25600 of 65535 in each channel.
    if (std::abs(c.red - 0.39f) < 0.06f && std::abs(c.green - 0.39f) < 0.06f && std::abs(c.blue - 0.39f) < 0.06f)
      return testing::AssertionSuccess() << "grey";
    return testing::AssertionFailure() << "colour " << c.red << " " << c.green << " " << c.blue;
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
  // The frame is read against the empty sky: nothing a layer draws, such as a galaxy picture
  // of the 3D layer once its file has loaded, may lie over it.
  TurnOffEveryLayer(situation);

  QDRect view;
  scene->GetQDExtent(view);
  const int cv = view.top + (view.bottom - view.top) / 2, ch = view.left + (view.right - view.left) / 2;
  // The right bracket's upright: column R - 5 of the frame, halfway down. (The left one carries
  // the scale of the Sun's height, whose ticks and numbers move with the ship's attitude.)
  const int x = ch + 120 - 5, y = cv;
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

// The gauge pictures' colour at a column of their middle row, 0..1 a channel.
struct PictureRow {
  RGBAImage image;
  float Channel(int column, int channel) const {
    return float(image.PixelAt(column, image.height / 2 - 1)[channel]) / 255.0f;
  }
};

TEST_F(SpaceshipDashboard, TheGaugesShowThePicturesOfTheDataFolderFilledUpToTheSpeed) {
  if (!StartedUp()) return;
  PictureRow band, fill;
  for (const char* name : {"Interface/Gauge.png", "Interface/SpeedFill.png", "Interface/Slower.png"})
    ASSERT_TRUE(fFolders->TakeBuiltDataFile(name)) << name << " is missing from the built data folder";
  ASSERT_TRUE(ReadPNG(fFolders->DataPath("Interface/Gauge.png"), band.image));
  ASSERT_TRUE(ReadPNG(fFolders->DataPath("Interface/SpeedFill.png"), fill.image));
  ASSERT_EQ(band.image.width, fill.image.width);

  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  TSituation* situation = scene->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  ASSERT_TRUE(situation->SetSpaceShipMode(true, false));
  auto* ship = dynamic_cast<TSpaceShipLocation*>(situation->GetLocation());
  ASSERT_NE(ship, nullptr);
  // The bands are read against the sky just below them, which must be the sky under them:
  // nothing drawn by a layer may lie under either.
  TurnOffEveryLayer(situation);

  QDRect view;
  scene->GetQDExtent(view);
  const int cv = view.top + (view.bottom - view.top) / 2, ch = view.left + (view.right - view.left) / 2;
  const int L = ch - 120, B = cv + 100;
  const int h = band.image.height;
  // The middle row of the speed band (rows B + 2 to B + 2 + h), and columns a quarter and
  // three quarters along it (236 pixels from L + 2).
  const int row = B + 2 + h / 2 - 1;
  const int quarter = L + 2 + 59, threeQuarters = L + 2 + 177;
  // The picture column a band column shows.
  auto column = [&](int x) { return int((x - (L + 2) + 0.5) / 236.0 * band.image.width); };
  // Added over the sky, read in the gap between the two bands (rows B + 2 + h and B + 3 + h).
  auto expect = [&](int x, bool filled, const char* what) {
    const TOpenGLColour seen = PixelAt(scene, x, row);
    const TOpenGLColour sky = PixelAt(scene, x, B + 3 + h);
    const float got[3] = {seen.red, seen.green, seen.blue};
    const float under[3] = {sky.red, sky.green, sky.blue};
    for (int c = 0; c < 3; ++c) {
      const float wanted =
          std::min(1.0f, under[c] + band.Channel(column(x), c) + (filled ? fill.Channel(column(x), c) : 0.0f));
      EXPECT_NEAR(got[c], wanted, 0.06f) << what << ", channel " << c;
    }
  };

  ship->SetSpeed(0.0);
  scene->Draw(nullptr);
  expect(quarter, false, "at rest the speed band is empty");
  expect(threeQuarters, false, "at rest the speed band is empty");

  // Half the gauge's logarithmic range: log10(v + 1) is half of log10 of the top speed.
  ship->SetSpeed(std::sqrt(kSpaceShipMaxSpeed) - 1.0);
  scene->Draw(nullptr);
  expect(quarter, true, "half full: the fill a quarter along");
  expect(threeQuarters, false, "half full: the band alone three quarters along");
}

}  // namespace
