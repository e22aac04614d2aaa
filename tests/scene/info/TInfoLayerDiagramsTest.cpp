// The little picture of the local horizon, drawn off screen and read back: a layer that
// clears the view to black and draws the picture in a 120-pixel frame whose centre C is
// (150, 200) (v, h pixels of a 400 x 300 view). Seen from azimuth 180 degrees and 20 degrees
// up, the horizon is an ellipse 60 pixels wide either side of C and 60 sin 20 = 20.5 pixels
// high; a gaze at the zenith maps to u' = (-0.342, 0, 0.940): its line runs straight up from
// C to C.v - 56.4, and its alpha grows from 0.4 at C to 0.537 at the far end.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "document/UOptions.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/background/TInfoLayer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"

namespace scenetest {
namespace {

constexpr float kCentreV = 150.0f, kCentreH = 200.0f;
const FRect kFrame(kCentreV - 60.0f, kCentreH - 60.0f, kCentreV + 60.0f, kCentreH + 60.0f);

class PictureLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene* scene, const VRect&, unsigned char) override {
    TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
    if (drawer == nullptr) return;
    drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TInfoLayer::DrawVisualAltAzIndicator(scene, kFrame);
  }
};

class PictureHandler : public TLayerHandler {
 public:
  PictureHandler() : TLayerHandler(61000, 61000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new PictureLayer(situation, this); }
};

class HorizonPicture : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fRegistry->AddLayerHandler(new PictureHandler());
    fScene = NewScene(NewSituation(), 400, 300);
  }
  TScene* fScene = nullptr;
};

TEST_F(HorizonPicture, TheDiagramSeesTheHorizonFromTheSouthTwentyDegreesUp) {
  // Unit vectors of the local horizon frame (x north, y west, z zenith).
  struct Case {
    TCartesian local;
    float v, h;
  };
  const double s = std::sin(20.0 * M_PI / 180.0), c = std::cos(20.0 * M_PI / 180.0);
  const Case kCases[] = {
      {TCartesian(0, 0, 1), float(kCentreV - 60 * c), kCentreH},   // zenith, straight up
      {TCartesian(1, 0, 0), float(kCentreV - 60 * s), kCentreH},   // north, far side, raised
      {TCartesian(-1, 0, 0), float(kCentreV + 60 * s), kCentreH},  // south, near side, lowered
      {TCartesian(0, 1, 0), kCentreV, kCentreH - 60.0f},           // west on the left
      {TCartesian(0, -1, 0), kCentreV, kCentreH + 60.0f},          // east on the right
  };
  for (const Case& k : kCases) {
    const FPoint p = TInfoLayer::DiagramPoint(k.local, kFrame);
    EXPECT_NEAR(p.v, k.v, 1e-3);
    EXPECT_NEAR(p.h, k.h, 1e-3);
  }
}

TEST_F(HorizonPicture, AZenithGazeDrawsItsLineStraightUpToTheZenithPointStrongerAtTheFarEnd) {
  fScene->GetProjector()->SetGazeVector(kLocalCoordinates, TCartesian(0.0, 0.0, 1.0), false);
  fScene->Draw(nullptr);
  // Along the column of C, above the disk and below the zenith point: the gaze's orange.
  const int h = int(kCentreH);
  const TOpenGLColour near = PixelAt(fScene, h, int(kCentreV) - 25);
  const TOpenGLColour far = PixelAt(fScene, h, int(kCentreV) - 54);
  for (const TOpenGLColour& c : {near, far}) {
    EXPECT_GT(c.red, c.blue);
    EXPECT_GT(c.red, 0.1f);
  }
  // The alpha grows towards the far end.
  EXPECT_GT(far.red, near.red);
  // Beyond the zenith point nothing of the line.
  const TOpenGLColour beyond = PixelAt(fScene, h, int(kCentreV) - 62);
  EXPECT_LT(beyond.red, 0.05f);
}

TEST_F(HorizonPicture, TheHorizonDiskIsAnEllipseSixtyPixelsEitherSideOfTheCentre) {
  fScene->GetProjector()->SetGazeVector(kLocalCoordinates, TCartesian(0.0, 0.0, 1.0), false);
  fScene->Draw(nullptr);
  // The disk's blue-green inside, on the horizontal axis and 15 pixels below C; nothing just
  // outside its rim.
  for (int dh : {-55, 55}) {
    const TOpenGLColour inside = PixelAt(fScene, int(kCentreH) + dh, int(kCentreV));
    EXPECT_GT(inside.green, 0.05f) << dh;
    EXPECT_GT(inside.green, inside.red) << dh;
    const TOpenGLColour outside = PixelAt(fScene, int(kCentreH) + (dh > 0 ? 66 : -66), int(kCentreV));
    EXPECT_LT(outside.green + outside.blue, 0.02f) << dh;
  }
  EXPECT_GT(PixelAt(fScene, int(kCentreH) + 20, int(kCentreV) + 15).green, 0.05f);
  EXPECT_LT(PixelAt(fScene, int(kCentreH) + 20, int(kCentreV) + 25).green, 0.02f);
}

// The shipped picture (the data folder's Variations/Horizon Sphere.png): a glass ball behind
// the diagram, seen where the horizon disk leaves the frame dark without it.
TEST_F(HorizonPicture, TheShippedPictureIsDrawnBehindTheDiagram) {
  const std::string folder = testsupport::BuiltDataFolder();
  if (!std::filesystem::exists(folder + "/Variations/Horizon Sphere.png"))
    GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  const LFile oldData = UOptions::sDataFolder;
  UOptions::sDataFolder = LFile(folder);
  fScene->GetProjector()->SetGazeVector(kLocalCoordinates, TCartesian(0.0, 0.0, 1.0), false);
  fScene->Draw(nullptr);
  const TOpenGLColour ball = PixelAt(fScene, int(kCentreH) + 35, int(kCentreV) + 35);
  const TOpenGLColour outside = PixelAt(fScene, int(kCentreH) + 90, int(kCentreV) + 90);
  TInfoLayer::ReleaseVisualAltAzPicture();
  UOptions::sDataFolder = oldData;
  EXPECT_GT(ball.blue, 0.1f);
  EXPECT_GT(ball.blue, ball.red);
  EXPECT_LT(outside.blue + outside.green + outside.red, 0.02f);
}

}  // namespace
}  // namespace scenetest
