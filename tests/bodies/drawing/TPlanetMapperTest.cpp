// The textured globes: the surface chunker's grid, the mapper's set-up figures and its
// tessellation, and the Moon drawn off screen from the data folder's tiled map through the
// body drawing, as the planets layer draws it.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderTestFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TMipMappedTiledImageCache.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "bodies/drawing/TPlanetMapper.h"
#include "bodies/drawing/TPlanetSurfaceChunker.h"
#include "bodies/drawing/TPlanetTextureServices.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "projection/TFlatProjector.h"
#include "projection/TViewScene.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "tests/support/view/SkyWindow.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

TEST(TPlanetSurfaceChunker, CornersAndPointsFallInTheirChunks) {
  TPlanetSurfaceChunker chunker(64, 32, FRect(), nullptr);
  // Without a planet the corners lie on the unit sphere.
  TCartesian p;
  chunker.GridToSurface(32, 16, p);  // longitude pi + pi = 0, the equator
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 0.0, 1e-12);
  EXPECT_NEAR(p.z, 0.0, 1e-12);
  chunker.GridToSurface(0, 0, p);  // the north pole
  EXPECT_NEAR(p.z, 1.0, 1e-12);
  chunker.GridToSurface(10.25, 3.5, p);
  EXPECT_NEAR(std::asin(p.z), kHalfPi - 3.5 * kPi / 32, 1e-12);

  struct Case {
    TCartesian point;
    long column, row;
  };
  const Case cases[] = {
      {TCartesian(1, 0, 0), 32, 16},                 // longitude 0: column nRA / 2; the equator: row 16
      {TCartesian(-1, 0, 0), 0, 16},                 // longitude pi: column 0
      {TCartesian(0, 0, 1), 0, 0},                   // the north pole: row 0 (at column nRA/2)
      {TCartesian(0, 1, 0), 48, 16},                 // 90 deg east
      {TCartesian(0.5, -0.5, -0.7071067811865476), 24, 24},  // 45 deg west (315 deg), 45 deg south
  };
  for (const Case& c : cases) {
    VPoint chunk;
    chunker.PlanetXYZ2PickerPoint(c.point, chunk);
    if (c.point.z != 1.0) EXPECT_EQ(chunk.h, c.column) << c.point.x << " " << c.point.y;
    EXPECT_EQ(chunk.v, c.row) << c.point.x << " " << c.point.y << " " << c.point.z;
  }
}

TEST(TPlanetMapper, TheGridFollowsTheSquareRootOfTheSize) {
  struct Case {
    double scale;
    long columns, rows;
  };
  const Case cases[] = {{100, 32, 16}, {20, 24, 12}, {1e6, 1024, 512}, {0, 24, 12}, {5000, 256, 128}};
  for (const Case& c : cases) {
    long columns = 0, rows = 0;
    TPlanetMapper::GridForScale(c.scale, columns, rows);
    EXPECT_EQ(columns, c.columns) << c.scale;
    EXPECT_EQ(rows, c.rows) << c.scale;
  }
  // 8 x 8 chunks a tile: (9 x 2 x 9) = 162 and 162 + 1620 + 3000.
  EXPECT_EQ(TPlanetMapper::CapacityFor(8, 8), 4782);
  EXPECT_EQ(TPlanetMapper::CapacityFor(100, 100), 50000);
  EXPECT_EQ(TPlanetMapper::PerspectiveWeight(2.0f, 0.25f), 1.0f);
  EXPECT_EQ(TPlanetMapper::PerspectiveWeight(8.0f, 0.5f), 4.0f);
  EXPECT_EQ(TPlanetMapper::PerspectiveWeight(1e6f, 1.0f), 1000.0f);
  EXPECT_EQ(TPlanetMapper::PerspectiveWeight(NAN, 1.0f), 1000.0f);
}

// The tessellation's acceptance and keys, with corners put in by hand.
TEST(TPlanetMapper, TrianglesAreKeptByAreaAndSideAndSortedByKey) {
  TPlanetMapper mapper(nullptr, nullptr, nullptr, nullptr);
  mapper.fCapacity = 8;
  mapper.fTriangles.assign(8, TRenderReadyTriangle{});
  mapper.fDrawList.assign(8, nullptr);
  mapper.fViewerDirection[2] = -1.0f;  // looking down -z: normals with +z face the viewer
  auto corner = [](float v, float h, UInt32 flags, float nz) {
    TGridCornerPoint p;
    p.fWindow = FPoint(v, h);
    p.fFlags = flags;
    p.fNormal[2] = nz;
    return p;
  };
  const UInt32 near = TWindowPoint::kNear | TWindowPoint::kComputed;
  // Doubled area exactly 100000 is kept, above it dropped.
  mapper.AddTriangle(corner(0, 0, near, 1), corner(0, 1000, near, 1), corner(100, 0, near, 1), false);
  EXPECT_EQ(mapper.fCount, 1);
  mapper.AddTriangle(corner(0, 0, near, 1), corner(0, 1000, near, 1), corner(100.5f, 0, near, 1), false);
  EXPECT_EQ(mapper.fCount, 1);
  // Far side and outside the rectangle: dropped; one corner inside the rectangle: kept.
  const UInt32 far = TWindowPoint::kComputed;
  mapper.AddTriangle(corner(0, 0, far, -1), corner(0, 10, far, -1), corner(10, 0, far, -1), false);
  EXPECT_EQ(mapper.fCount, 1);
  mapper.AddTriangle(corner(0, 0, far | TWindowPoint::kInside, -1), corner(0, 10, far, -1), corner(10, 0, far, -1),
                     false);
  EXPECT_EQ(mapper.fCount, 2);
  EXPECT_FLOAT_EQ(mapper.fTriangles[1].key, -3.0f);
  // A crack filler of base key 2 gets 13.
  mapper.AddTriangle(corner(0, 0, near, 1), corner(0, 10, near, 0.5f), corner(10, 0, near, 0.5f), true);
  EXPECT_FLOAT_EQ(mapper.fTriangles[2].key, 13.0f);
  mapper.AddTriangle(corner(0, 0, near, 0.5f), corner(0, 10, near, 0.5f), corner(10, 0, near, 0.5f), false);
  mapper.SortDrawList();
  EXPECT_EQ(mapper.fDrawList[0]->key, -3.0f);
  EXPECT_EQ(mapper.fDrawList[1]->key, 1.5f);
  EXPECT_EQ(mapper.fDrawList[2]->key, 3.0f);
  EXPECT_EQ(mapper.fDrawList[3]->key, 13.0f);
  // The store is full at its capacity: further triangles are dropped.
  for (int i = 0; i < 10; ++i)
    mapper.AddTriangle(corner(0, 0, near, 1), corner(0, 10, near, 1), corner(10, 0, near, 1), false);
  EXPECT_EQ(mapper.fCount, 8);
}

constexpr int kWidth = 320;
constexpr int kHeight = 320;

// The window as the bodies and the chunkers see it.
class WindowScene : public TPlanetScene, public TViewScene {
 public:
  explicit WindowScene(SkyWindow& window) : fWindow(window) {}
  TPlanetSituation* GetPlanetSituation() override { return &fWindow; }
  double GetPixelsPerRadian() override { return fWindow.PixelsPerRadian(); }
  double GetPixelPrecision() override { return 1.0 / fWindow.PixelsPerRadian(); }
  SInt32 GetFrameStamp() override { return fFrame; }
  QDRect GetViewRect() override { return QDRect(0, 0, kHeight, kWidth); }
  bool CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out) override {
    return fWindow.Projector().CoordSphere2Window(system, direction, out);
  }
  void CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out,
                                bool& visibleSide) override {
    visibleSide = CoordSphere2Window(system, direction, out);
    out = FPoint(out.v - kHeight / 2.0f, out.h - kWidth / 2.0f);
  }
  bool Window2CoordSphere(CoordinateSystemEnum system, FPoint const& where, TCartesian& out) override {
    return fWindow.Projector().Window2CoordSphere(system, where, out);
  }
  SInt32 GetDefaultLimitingMagnitude() override { return 650; }
  TProjector* GetProjector() override { return &fWindow.Projector(); }
  TViewSituation* GetViewSituation() override { return &fWindow; }
  void GetFExtent(FRect& out) override { out = FRect(0, 0, kHeight, kWidth); }
  void SetNewThetaAndPhiForViewWork(QDPoint, TCartesian const&) override {}
  SInt32 fFrame = 1;

 private:
  SkyWindow& fWindow;
};

const Place kGreenwich{"Greenwich", 51.4769, -0.0005, 46.0};

class TexturedMoon : public testing::Test {
 protected:
  void SetUp() override {
    if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
    const char* data = std::getenv("CORVANTIS_DATA");
    fImages = std::string(data != nullptr ? data : "") + "/Planet Images";
    if (data == nullptr || !fs::exists(fImages + "/Moon"))
      GTEST_SKIP() << "no tiled Moon map in the data folder (target data_Planet_Images_Moon_Moon_levels_txt)";
    fPane = rendertest::OpenDrawingPane(kWidth, kHeight);
    ASSERT_NE(fPane, nullptr);
    fDrawer = fPane->drawer.get();
    gGDI.SetOpenGLDrawer(fDrawer);
    TPlanetTextureServices::Install();
    TStaticPlanet::sPlanetImageCache.AddImages(LFile(fImages), false, true);
  }
  void TearDown() override {
    TStaticPlanet::sPlanetImageCache.RemoveAll();
    TPlanetServices::Install(nullptr);
    gGDI.SetOpenGLDrawer(nullptr);
    fPane.reset();
  }

  rendertest::Pixels Draw(SkyWindow& window) {
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    WindowScene scene(window);
    static SInt32 sFrame = 1;
    scene.fFrame = ++sFrame;
    TPlanetDrawingContext context;
    TPlanetDrawer::BeginFrame(context);
    window.Viewed(kMoonID);
    TPlanetDrawer::DrawPlanet(window.Body(kMoonID), scene, context);
    TPlanetDrawer::FlushDots();
    glFinish();
    return rendertest::Pixels(kWidth, kHeight);
  }

  std::string fImages;
  std::unique_ptr<rendertest::DrawingPane> fPane;
  TOpenGLDrawer* fDrawer = nullptr;
};

TEST_F(TexturedMoon, TheFullMoonShowsItsMaria) {
  SkyWindow window(kGreenwich, kWidth, kHeight, 0.7);
  window.Body(kMoonID).fStaticPlanet->SetEnglishName(LStr255("Moon"));
  window.AtUT(2460454.08);  // the full Moon of 2024 May 23 (PyEphem: 13:53 UT)
  const TCartesian local = window.LocalOf(kMoonID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  const rendertest::Pixels pixels = Draw(window);
  pixels.SavePNG("textured-moon");
  int dark = 0, bright = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const rendertest::RGBA p = pixels.At(x, y);
      const int sum = p.r + p.g + p.b;
      if (sum > 450) ++bright;
      if (sum > 30 && sum < 250) ++dark;
    }
  EXPECT_GT(bright, 1000);
  EXPECT_GT(dark, 1000);  // the maria
}

}  // namespace
