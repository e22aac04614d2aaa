// Angled labels: not prepared, through OpenGL, without OpenGL (turned by whole degrees),
// measuring, and the angle of labels on a dome.

#include "render/TAngledStringDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DrawingTestFixture.h"
#include "RenderTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLLabelDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"

using drawingtest::OffscreenPort;

namespace {

// Stands in for a dome edition; the angle test installs it only after checking the level answer
// without it.
class DomeProduct : public TProduct {
 public:
  bool HasSphericalScreen() const override { return true; }
};

// A 400 x 300 scene drawn with OpenGL, over a sky of a fixed colour.
class Scene : public TSceneServices {
 public:
  bool OpenGLAvailable(TScene*) override { return openGL; }
  void GetFExtent(TScene*, FRect& extent) override { extent = FRect(0, 0, 300, 400); }
  RGBColor GetSkyColour(TScene*, FPoint const&) override { return RGBColor{0, 0, 20000}; }
  double GetScale(TScene*) override { return 1.0; }
  bool openGL = true;
};

// A non-null token, not a real scene. The Scene services above ignore the parameter, and nothing
// here may dereference it.
TScene* const kScene = reinterpret_cast<TScene*>(0x1);

}  // namespace

// SetupForScene is left out on purpose. The metrics start as 1, 2, 3, 4, so a write by
// GetStringInfo would show.
TEST(AngledStrings, ADrawerNeverPreparedDrawsUnturnedAndMeasuresNothing) {
  OffscreenPort port(100, 30);
  RGBForeColor(gRGBWhite);
  TextFont(3);
  TextSize(12);
  TAngledStringDrawer drawer;
  FontInfo info{1, 2, 3, 4};
  EXPECT_EQ(drawer.GetStringInfo(LStr255("Polaris"), info), 0);
  EXPECT_EQ(info.ascent, 1) << "metrics untouched";
  FPoint at(20, 5);
  drawer.DrawStringOnAngle(LStr255("Polaris"), at, 1.0, 40, info, nullptr, 1.0);
  EXPECT_GT(port.CountChanged(), 20);
  int below = 0;
  // The baseline is at row 20. Text 40 pixels long turned by 1 radian would reach about 34 pixels
  // down (40 x sin 1), well into these rows; the allowance of 12 pixels covers edges of level
  // letters.
  for (int v = 21; v < 30; ++v)
    for (int h = 0; h < 100; ++h) below += port.IsColour(h, v, 0, 0, 0) ? 0 : 1;
  EXPECT_LT(below, 12) << "unturned: nothing far below the baseline";
  TextSize(0);
  TextFont(0);
}

TEST(AngledStrings, WithoutOpenGLTheLabelIsTurnedByWholeDegreesOverTheSky) {
  // An OpenGL drawer left current by an earlier test would defeat the path tested here. This runs
  // before the services are set, so an early return leaves nothing to undo.
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  Scene scene;
  scene.openGL = false;
  TSceneServices::Set(&scene);
  // Each call uses a new port and a new drawer, so the returned pictures differ only through the
  // angle. The checks inside are EXPECTs because ASSERT needs a function returning void.
  auto draw = [](double angle) {
    OffscreenPort view(120, 120);
    TAngledStringDrawer drawer;
    drawer.SetupForScene(kScene, false);
    EXPECT_NE(drawer.GetOffscreen(), nullptr);
    EXPECT_EQ(drawer.GetOffscreenBounds(), QDRect(0, 0, 64, 300));
    LStr255 font("Geneva");
    RGBColor yellow{65535, 65535, 0};
    drawer.SetFont(font, 14, &yellow, 1.0, 0);
    FontInfo info;
    const long width = drawer.GetStringInfo(LStr255("Vega"), info);
    EXPECT_GT(width, 20);
    FPoint at(40, 40);
    drawer.DrawStringOnAngle(LStr255("Vega"), at, angle, width, info, kScene, 1.0);
    return view.RGBA();
  };
  const auto level = draw(0.0);
  // Rounding to the nearest degree would make this 1; the test requires 0.9 to count as 0, giving
  // the same bytes as the level label.
  const auto almost = draw(0.9 * std::numbers::pi / 180.0);
  EXPECT_EQ(level, almost) << "0.9 degrees is drawn unturned";
  const auto turned = draw(std::numbers::pi / 2);
  EXPECT_NE(level, turned);
  // Turned a quarter, the text runs straight down from (40, 40): yellow below the point.
  int yellowBelow = 0, skyPixels = 0;
  for (int v = 45; v < 100; ++v)
    for (int h = 20; h < 60; ++h) {
      const UInt8* p = turned.data() + (std::size_t(v) * 120 + h) * 4;
      if (p[0] > 200 && p[1] > 200 && p[2] < 80) ++yellowBelow;
      // The 16-bit sky blue 20000 becomes 78 in eight bits (20000 >> 8), which tells the filled
      // box from the port's black ground.
      if (p[0] == 0 && p[1] == 0 && p[2] == 20000 >> 8) ++skyPixels;
    }
  EXPECT_GT(yellowBelow, 10);
  EXPECT_GT(skyPixels, 10) << "the label's box is filled with the sky colour";
  // The scene is a local variable, so the services must let go of it before it is destroyed.
  TSceneServices::Set(nullptr);
}

TEST(AngledStrings, WithOpenGLTheLabelGoesToTheLabelDrawerAtTheOpacity) {
  auto pane = rendertest::OpenDrawingPane(96, 64);
  ASSERT_NE(pane, nullptr);
  pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  TAngledStringDrawer drawer;
  drawer.SetupForScene(kScene, false);
  EXPECT_EQ(drawer.GetOffscreen(), nullptr) << "no off-screen world with OpenGL";
  LStr255 font("Geneva");
  RGBColor white{65535, 65535, 65535};
  drawer.SetFont(font, 14, &white, 1.0, 0);
  FontInfo info;
  const long width = drawer.GetStringInfo(LStr255("Deneb"), info);
  FPoint at(30, 10);
  drawer.DrawStringOnAngle(LStr255("Deneb"), at, 0.0, width, info, kScene, 0.5);
  rendertest::Pixels pixels(96, 64);
  int brightest = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) brightest = std::max(brightest, pixels.At(x, y).r);
  // White at half opacity over black gives about 128. Full opacity would give 255 and fail the
  // upper limit; the margins allow for smoothed letter edges.
  EXPECT_GT(brightest, 90);
  EXPECT_LT(brightest, 160) << "half opacity";
}

TEST(AngledStrings, LabelsOnADomeReadAroundItsRaisedCentre) {
  Scene scene;
  TSceneServices::Set(&scene);
  // Not a dome edition: always level.
  EXPECT_EQ(TAngledStringDrawer::GetStringAngleForDome(kScene, FPoint(10, 10)), 0.0);
  TProduct::SetProduct(new DomeProduct);
  // The application object is shared with other tests, so its gaze is put back at the end. The
  // checks in between are EXPECTs, which let the clean-up run even after a failure.
  const double savedGaze = gXApplication->fGazeAltitude;
  struct Case {
    double gazeAltitude;
    FPoint point;
    double angle;
  };
  // The square is (0, 50)-(300, 350), its middle (150, 200).
  const Case cases[] = {
      {90, FPoint(150, 203), 0.0},                      // within 5 pixels of the centre
      {90, FPoint(250, 200), -0.0},                     // straight below: level
      {90, FPoint(150, 300), -std::numbers::pi / 2},    // to the right
      {40, FPoint(-150, 300), -std::numbers::pi / 2},   // the centre moved up the full 300
      {65, FPoint(0, 200), 0.0},                        // moved up half: the point is the centre
  };
  // The expected values fit a centre that rises 6 pixels for each degree of gaze below 90: at 65
  // it rises 150, from (150, 200) to (0, 200), and at 40 it rises 300, to (-150, 200).
  for (const Case& c : cases) {
    gXApplication->fGazeAltitude = c.gazeAltitude;
    EXPECT_NEAR(TAngledStringDrawer::GetStringAngleForDome(kScene, c.point), c.angle, 1e-9)
        << c.gazeAltitude << ": " << c.point.v << ", " << c.point.h;
  }
  scene.openGL = false;
  // The gaze is still 65, so the centre is (0, 200) and this point lies below it and to the right.
  // With OpenGL its angle would not be 0.
  EXPECT_EQ(TAngledStringDrawer::GetStringAngleForDome(kScene, FPoint(150, 300)), 0.0) << "without OpenGL";
  gXApplication->fGazeAltitude = savedGaze;
  TProduct::SetProduct(nullptr);
  TSceneServices::Set(nullptr);
}
