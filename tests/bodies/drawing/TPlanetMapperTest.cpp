// The textured globes: the surface chunker's grid, the mapper's set-up figures and its
// tessellation, and the Moon drawn off screen from the data folder's tiled map through the
// body drawing, as the planets layer draws it.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "bodies/PlanetColours.h"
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
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/TApplicationBase.h"
#include "projection/TFlatProjector.h"
#include "projection/TViewScene.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "platform/Image.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TiledImageFolders.h"
#include "tests/support/sky/LunarLibration.h"
#include "tests/support/view/SkyWindow.h"
#include "tests/support/view/SkyWindowScene.h"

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
    if (c.point.z != 1.0) {
      EXPECT_EQ(chunk.h, c.column) << c.point.x << " " << c.point.y;
    }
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
  // Chunks per tile: a 4 x 2 level under 32 x 16 gives 8 x 8; a 5-column level 6 columns
  // (a chunker of 30); a level finer than the grid still one chunk a tile.
  struct Tiles {
    long gridColumns, gridRows, levelColumns, levelRows;
    SInt32 across, down;
  };
  for (const Tiles& t : {Tiles{32, 16, 4, 2, 8, 8}, Tiles{32, 16, 5, 1, 6, 16}, Tiles{24, 12, 64, 32, 1, 1}}) {
    SInt32 across = 0, down = 0;
    TPlanetMapper::ChunksPerTile(t.gridColumns, t.gridRows, t.levelColumns, t.levelRows, across, down);
    EXPECT_EQ(across, t.across);
    EXPECT_EQ(down, t.down);
  }
  // The clip rectangle's growth: one chunk's width under the viewer, 1 .. 1310700 pixels.
  EXPECT_EQ(TPlanetMapper::ClipGrowth(1.0, 32, 1.0, 1000.0), std::trunc(2.0 * kPi / 32 * 1000.0));
  EXPECT_EQ(TPlanetMapper::ClipGrowth(1.0, 32, 1e6, 1000.0), 1.0);
  EXPECT_EQ(TPlanetMapper::ClipGrowth(1.0, 32, 1e-9, 1000.0), 1310700.0);
  EXPECT_EQ(TPlanetMapper::ClipGrowth(1.0, 32, 0.0, 1000.0), 1310700.0);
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
struct WindowScene : SkyWindowScene {
  explicit WindowScene(SkyWindow& window) : SkyWindowScene(window, kWidth, kHeight) {}
};

const Place kGreenwich{"Greenwich", 51.4769, -0.0005, 46.0};

class TexturedMoon : public testing::Test {
 protected:
  void SetUp() override {
    if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
    fImages = fData + "/Planet Images";
    fPane = rendertest::OpenDrawingPane(kWidth, kHeight);
    ASSERT_NE(fPane, nullptr);
    fDrawer = fPane->drawer.get();
    gGDI.SetOpenGLDrawer(fDrawer);
    TPlanetTextureServices::Install();
  }
  // The data folder's surface maps; false without the built maps.
  bool UseDataMaps() {
    if (!fs::exists(fImages + "/Moon")) return false;
    TStaticPlanet::sPlanetImageCache.AddImages(LFile(fImages), false, true);
    return true;
  }
  void TearDown() override {
    TStaticPlanet::sPlanetImageCache.RemoveAll();
    TPlanetServices::Install(nullptr);
    gGDI.SetOpenGLDrawer(nullptr);
    fPane.reset();
  }

  rendertest::Pixels Draw(SkyWindow& window, WindowScene& scene) {
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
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
  // The build's data folder, also where the program's own lookups (shaders) find it.
  std::string fData = testsupport::BuiltDataFolder();
  testsupport::ScopedEnv fDataFolder{"CORVANTIS_DATA", fData};
};

TEST_F(TexturedMoon, TheFullMoonShowsItsMaria) {
  if (!UseDataMaps()) GTEST_SKIP() << "no tiled Moon map in the data folder (target data_Planet_Images_Moon_Moon_levels_txt)";
  SkyWindow window(kGreenwich, kWidth, kHeight, 0.7);
  window.Body(kMoonID).fStaticPlanet->SetEnglishName(LStr255("Moon"));
  window.AtUT(2460454.08);  // the full Moon of 2024 May 23 (PyEphem: 13:53 UT)
  const TCartesian local = window.LocalOf(kMoonID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  WindowScene scene(window);
  const rendertest::Pixels pixels = Draw(window, scene);
  pixels.SavePNG("textured-moon");
  int dark = 0, bright = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const rendertest::RGBA p = pixels.At(x, y);
      const int sum = p.r + p.g + p.b;
      if (sum > 330) ++bright;  // the highlands
      if (sum > 30 && sum < 250) ++dark;
    }
  EXPECT_GT(bright, 1000);
  EXPECT_GT(dark, 1000);  // the maria
}

// The corners of the surface grid are projected once a drawing: a corner shared by the
// chunks around it is answered from the chunker's cache after its first projection, and the
// next drawing starts from a clear cache (the body and the view may have moved since).
TEST_F(TexturedMoon, EachGridCornerIsProjectedOnceADrawing) {
  if (!UseDataMaps()) GTEST_SKIP() << "no tiled Moon map in the data folder (target data_Planet_Images_Moon_Moon_levels_txt)";
  SkyWindow window(kGreenwich, kWidth, kHeight, 0.7);
  window.AtUT(2460454.08);
  const TCartesian local = window.LocalOf(kMoonID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  WindowScene scene(window);
  TDynamicPlanet& moon = window.Body(kMoonID);
  window.Viewed(kMoonID);
  moon.SetUp3DDraw(&scene);
  TMipMappedTiledImage* map = TStaticPlanet::sPlanetImageCache.GetImage(LStr255("Moon"));
  ASSERT_NE(map, nullptr);
  TPlanetMapper mapper(map, nullptr, nullptr, nullptr);
  ASSERT_TRUE(mapper.WrapOnPlanet(&moon, &scene, fDrawer, 1.0));
  const long projected = mapper.fCornersProjected;
  ASSERT_GT(projected, 0);
  // Inside the disc every corner is shared by four chunks.
  EXPECT_GT(mapper.fCornerCacheAnswers, projected);
  ASSERT_TRUE(mapper.WrapOnPlanet(&moon, &scene, fDrawer, 1.0));
  EXPECT_EQ(mapper.fCornersProjected, 2 * projected) << "the second drawing projects its corners afresh";
}

// The Moon's places by name from its city list in the data folder (latitude, east
// longitude, degrees), built from the IAU nomenclature; empty without the list.
std::map<std::string, std::pair<double, double>> MoonPlaces() {
  std::map<std::string, std::pair<double, double>> places;
  std::ifstream in(testsupport::BuiltDataFolder() + "/Locations/Moon.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line, '\r')) {
    std::istringstream fields(line);
    std::string name, kind, latitude, longitude;
    if (std::getline(fields, name, '\t') && std::getline(fields, kind, '\t') && std::getline(fields, latitude, '\t') &&
        std::getline(fields, longitude, '\t'))
      places[name] = {std::stod(latitude), std::stod(longitude)};
  }
  return places;
}

// A Moon map of 2048 x 1024 pixels in two tiles, mid grey with a red spot of 9 x 9 pixels
// on each crater, as a tiled image folder "Moon" under `folder`.
void WriteMarkedMoonMap(const std::string& folder, const std::vector<std::pair<double, double>>& craters) {
  constexpr int kMapWidth = 2048, kMapHeight = 1024;
  RGBAImage map;
  map.width = kMapWidth;
  map.height = kMapHeight;
  map.pixels.assign(std::size_t(kMapWidth) * kMapHeight * 4, 128);
  for (auto const& [latitude, longitude] : craters) {
    // Longitude -180 at the left edge, north at the top; pixel centres at +0.5.
    const int x = int(std::floor((longitude + 180.0) / 360.0 * kMapWidth));
    const int y = int(std::floor((90.0 - latitude) / 180.0 * kMapHeight));
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        UInt8* p = map.pixels.data() + (std::size_t(y + dy) * kMapWidth + (x + dx)) * 4;
        p[0] = 255, p[1] = 0, p[2] = 0;
      }
  }
  const std::string image = folder + "/Moon";
  testsupport::WriteLevelList(image, "Moon", {{"Moon0", "0, 100000, 1, 2, 1"}});
  fs::create_directories(image + "/Moon0");
  for (int tile = 0; tile < 2; ++tile) {
    RGBAImage half;
    half.width = kMapWidth / 2;
    half.height = kMapHeight;
    half.pixels.resize(std::size_t(half.width) * half.height * 4);
    for (int y = 0; y < kMapHeight; ++y)
      std::copy_n(map.PixelAt(tile * half.width, y), half.width * 4, half.pixels.data() + std::size_t(y) * half.width * 4);
    ASSERT_TRUE(WritePNG(image + "/Moon0/Moon0_" + std::to_string(tile + 1) + ".png", half));
  }
}

}  // namespace

// Full moons over the 18.6 years of the Moon's pole's turn, each seen from the place where
// the Moon stands at the zenith (PyEphem 4.1.4, tests/fixtures/bodies/lunar_libration.csv):
// the sub-Earth point of the drawn Moon is PyEphem's libration within 0.05 degree, and each
// crater of the map lands on the disc, within a pixel, where its selenographic coordinates
// put it in the orthographic view from PyEphem's sub-Earth point. The disc's north is where
// the Moon's pole is drawn.
TEST_F(TexturedMoon, CratersLandWhereTheLibrationPutsThem) {
  const auto places = MoonPlaces();
  if (places.empty()) GTEST_SKIP() << "no Moon city list in the data folder";
  const std::vector<std::string> names = {"Copernicus", "Tycho", "Plato", "Proclus"};
  std::vector<std::pair<double, double>> craters;
  for (const std::string& name : names) craters.push_back(places.at(name));
  ScratchFolder maps("moonmaps");
  WriteMarkedMoonMap(maps.String(), craters);
  TStaticPlanet::sPlanetImageCache.RemoveAll();
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(maps.String()), false, true);

  const std::vector<LunarLibration> cases = LoadLunarLibrationReference();
  ASSERT_GE(cases.size(), 4u);
  // The fixed-function path, then the "Planet" program.
  TApplicationBase application;
  for (const bool program : {false, true})
  for (const LunarLibration& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fJulianDateUT << (program ? " with the Planet program" : " fixed function"));
    TApplicationBase* const previous = gXApplication;
    application.fShadersOn = program ? 1 : 0;
    gXApplication = &application;
    struct Restore {
      TApplicationBase* application;
      ~Restore() { gXApplication = application; }
    } restore{previous};
    SkyWindow window(Place{"under the Moon", c.fZenithLatitude, c.fZenithLongitude, 0.0}, kWidth, kHeight, 0.7);
    window.Body(kMoonID).fStaticPlanet->SetEnglishName(LStr255("Moon"));
    window.AtUT(c.fJulianDateUT);
    const TCartesian local = window.LocalOf(kMoonID);
    window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
    WindowScene scene(window);
    if (program && TPlanetMapper::ChooseProgram(window.Body(kMoonID)) == nullptr) {
      // Without the program's sources in the data folder only the fixed-function path runs.
      if (fs::exists(fImages + "/../shaders/fragment/Planet.frag")) ADD_FAILURE() << "the Planet program is not usable";
      continue;
    }
    const rendertest::Pixels pixels = Draw(window, scene);
    pixels.SavePNG("marked-moon-" + std::to_string(int(c.fJulianDateUT)) + (program ? "-program" : ""));

    // The disc: everything drawn (the night side too is drawn, dimly).
    int top = kHeight, bottom = -1, left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const rendertest::RGBA p = pixels.At(x, y);
        if (p.r + p.g + p.b == 0) continue;
        top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
      }
    ASSERT_GT(bottom, top);
    const double cv = 0.5 * (top + bottom + 1), ch = 0.5 * (left + right + 1);
    const double radius = 0.25 * (bottom - top + 1 + right - left + 1);

    // North along the drawn pole, east towards the drawn meridian of 90 deg east.
    TDynamicPlanet& moon = window.Body(kMoonID);
    const double r = moon.GetRadius();
    FPoint pole, east;
    moon.BodyPointToWindow(TCartesian(0, 0, r), pole);
    moon.BodyPointToWindow(TCartesian(0, r, 0), east);
    double nv = pole.v - cv, nh = pole.h - ch;
    const double n = std::hypot(nv, nh);
    nv /= n, nh /= n;
    double ev = -nh, eh = nv;
    if ((east.v - cv) * ev + (east.h - ch) * eh < 0) ev = -ev, eh = -eh;

    // The sub-Earth point of the drawn Moon, against PyEphem's.
    TMatrix toBody;
    toBody.AssignTranspose(moon.fSurfaceMatrix);
    const SubPoint drawn = SubViewerPoint(toBody, -moon.fViewerPlanetVector);
    EXPECT_NEAR(drawn.fLatitude, c.fLatitude, 0.05);
    EXPECT_NEAR(drawn.fLongitude, c.fLongitude, 0.05);
    const double lat0 = c.fLatitude * kPi / 180.0, lon0 = c.fLongitude * kPi / 180.0;
    for (std::size_t i = 0; i < craters.size(); ++i) {
      SCOPED_TRACE(names[i]);
      const double lat = craters[i].first * kPi / 180.0, lon = craters[i].second * kPi / 180.0;
      const double x = std::cos(lat) * std::sin(lon - lon0);
      const double y = std::cos(lat0) * std::sin(lat) - std::sin(lat0) * std::cos(lat) * std::cos(lon - lon0);
      const double expectedV = cv + radius * (x * ev + y * nv), expectedH = ch + radius * (x * eh + y * nh);
      // The red spot's centroid near there, weighted by its redness.
      double weight = 0, sv = 0, sh = 0;
      for (int yy = int(expectedV) - 8; yy <= int(expectedV) + 8; ++yy)
        for (int xx = int(expectedH) - 8; xx <= int(expectedH) + 8; ++xx) {
          if (xx < 0 || yy < 0 || xx >= kWidth || yy >= kHeight) continue;
          const rendertest::RGBA p = pixels.At(xx, yy);
          const double red = p.r - 0.5 * (p.g + p.b);
          if (red <= 4) continue;
          weight += red, sv += red * (yy + 0.5), sh += red * (xx + 0.5);
        }
      ASSERT_GT(weight, 0.0) << "no red spot near " << expectedH << ", " << expectedV;
      EXPECT_NEAR(sv / weight, expectedV, 1.0);
      EXPECT_NEAR(sh / weight, expectedH, 1.0);
    }
  }
}

// Mars from the Earth near its opposition of 2025 January 16, its map from the data folder:
// the disc shows the map's dark markings against its ochre.
TEST_F(TexturedMoon, MarsShowsItsDarkMarkings) {
  if (!UseDataMaps()) GTEST_SKIP() << "no surface maps in the data folder (target data_Planet_Images_Moon_Moon_levels_txt)";
  SkyWindow window(kGreenwich, kWidth, kHeight, 0.006);
  window.Body(kMarsID).fStaticPlanet->SetEnglishName(LStr255("Mars"));
  window.AtUT(2460691.5);
  const TCartesian local = window.LocalOf(kMarsID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  WindowScene scene(window);
  fDrawer->StateSet(TOpenGLDrawer::kDefault);
  fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  TPlanetDrawingContext context;
  TPlanetDrawer::BeginFrame(context);
  window.Viewed(kMarsID);
  TPlanetDrawer::DrawPlanet(window.Body(kMarsID), scene, context);
  glFinish();
  const rendertest::Pixels pixels(kWidth, kHeight);
  pixels.SavePNG("textured-mars");
  int ochre = 0, dark = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const rendertest::RGBA p = pixels.At(x, y);
      if (p.r > 120 && p.r > p.b + 40) ++ochre;
      if (p.r > 20 && p.r < 100) ++dark;
    }
  EXPECT_GT(ochre, 2000);
  EXPECT_GT(dark, 500);
}

// The program's per-planet uniforms, recorded by name: the shadow-caster slots of the dome
// program, the specular glint only on the Earth, the dome's table only on render machines.
struct RecordedUniforms : TPlanetMapper::UniformSink {
  void Set(const char* name, int value) override { ints[name] = value; order.push_back(name); }
  void Set(const char* name, float value) override { floats[name] = value; order.push_back(name); }
  void Set(const char* name, float x, float y, float z) override {
    vectors[name] = {x, y, z};
    order.push_back(name);
  }
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::map<std::string, std::array<float, 3>> vectors;
  std::vector<std::string> order;
};

TEST(TPlanetMapper, UniformsNameTheirShadowSlotsAndKeepTheDomeTableToRenderMachines) {
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  SkyWindow window(kGreenwich, kWidth, kHeight, 1.0);
  window.AtUT(2460454.08);
  TDynamicPlanet& earth = window.Body(kEarthID);
  TDynamicPlanet& moon = window.Body(kMoonID);
  TDynamicPlanet& mars = window.Body(kMarsID);
  TDynamicPlanet& jupiter = window.Body(kJupiterID);
  for (TDynamicPlanet* body : {&earth, &moon, &mars, &jupiter}) window.Viewed(body->GetPlanetID());
  TPlanetMapper mapper(nullptr, nullptr, nullptr, nullptr);

  RecordedUniforms plain;
  mapper.SetPlanetUniforms(plain, mars, false, {&moon, &jupiter}, kSunRadiusAU);
  EXPECT_EQ(plain.ints.at("uHasSpecularReflection"), 0);  // no glint on Mars
  for (const char* dome : {"uHasSpecularMap", "uHasNormalsMap", "uHasNightLightsMap", "uNightLightsBrightness",
                           "uNightLightsMaxDistanceInRadii"})
    EXPECT_EQ(std::count(plain.order.begin(), plain.order.end(), dome), 0) << dome;
  // The plain program draws eclipse shadows too; only the Earth's air reddens its shadow.
  EXPECT_EQ(plain.ints.at("uNumMoons"), 2);
  EXPECT_FLOAT_EQ(plain.floats.at("uMoonRadius1"), float(jupiter.GetRealRadius()));
  EXPECT_EQ(plain.floats.at("uMoonRedLight0"), 0.0f);
  RecordedUniforms moonPlain;
  mapper.SetPlanetUniforms(moonPlain, moon, false, {&earth}, kSunRadiusAU);
  EXPECT_FLOAT_EQ(moonPlain.floats.at("uMoonRedLight0"), 0.35f);
  EXPECT_EQ(moonPlain.floats.at("uMoonRedLight1"), 0.0f);

  RecordedUniforms earthPlain;
  mapper.SetPlanetUniforms(earthPlain, earth, false, {}, kSunRadiusAU);
  EXPECT_EQ(earthPlain.ints.at("uHasSpecularReflection"), 1);
  // The lighting is the planet options': their factory values, then changed ones, the
  // ambient level kept within 0..1.
  EXPECT_FLOAT_EQ(earthPlain.floats.at("uAmbientLight"), float(1.0 / 31.0));
  EXPECT_FLOAT_EQ(earthPlain.floats.at("uDiffuseLightingExponent"), 0.9f);
  struct Lighting {
    double ambient, exponent;
    float sentAmbient;
  };
  for (const Lighting& l : {Lighting{0.25, 0.7, 0.25f}, Lighting{3.0, 1.2, 1.0f}, Lighting{-1.0, 1.0, 0.0f},
                            Lighting{std::nan(""), 1.0, 0.0f}}) {
    TPlanetMapper lit(nullptr, nullptr, nullptr, nullptr);
    lit.fAmbientLight = l.ambient;
    lit.fDiffuseLightingExponent = l.exponent;
    RecordedUniforms sent;
    lit.SetPlanetUniforms(sent, mars, false, {}, kSunRadiusAU);
    EXPECT_FLOAT_EQ(sent.floats.at("uAmbientLight"), l.sentAmbient) << l.ambient;
    EXPECT_FLOAT_EQ(sent.floats.at("uDiffuseLightingExponent"), float(l.exponent)) << l.ambient;
  }

  RecordedUniforms two;
  mapper.SetPlanetUniforms(two, earth, true, {&moon, &mars}, kSunRadiusAU);
  EXPECT_EQ(two.ints.at("uNumMoons"), 2);
  EXPECT_EQ(two.floats.count("uMoonRedLight0"), 0u);
  EXPECT_FLOAT_EQ(two.floats.at("uMoonRadius0"), float(moon.GetRealRadius()));
  EXPECT_FLOAT_EQ(two.floats.at("uMoonRadius1"), float(mars.GetRealRadius()));
  EXPECT_EQ(two.floats.at("uMoonRadius2"), 0.0f);
  EXPECT_EQ(two.floats.at("uMoonRadius3"), 0.0f);
  EXPECT_EQ(two.vectors.at("uPlanetMoonVector3"), (std::array<float, 3>{0, 0, 0}));
  // The Moon lies about 0.0026 AU from the Earth.
  const auto& toMoon = two.vectors.at("uPlanetMoonVector0");
  EXPECT_NEAR(std::hypot(toMoon[0], toMoon[1], toMoon[2]), 0.00257, 0.0002);
  // Slot 0's pair, then slot 1's, then the zeroed slots, then the counts.
  const auto at = [&](const char* name) { return std::find(two.order.begin(), two.order.end(), name) - two.order.begin(); };
  EXPECT_LT(at("uPlanetMoonVector0"), at("uMoonRadius0"));
  EXPECT_LT(at("uMoonRadius0"), at("uPlanetMoonVector1"));
  EXPECT_LT(at("uMoonRadius3"), at("uNumMoons"));
  EXPECT_LT(at("uNumMoons"), at("uSunRadius"));

  RecordedUniforms six;
  mapper.SetPlanetUniforms(six, earth, true, {&moon, &mars, &jupiter, &moon, &mars, &jupiter}, kSunRadiusAU);
  EXPECT_EQ(six.ints.at("uNumMoons"), 6);
  EXPECT_EQ(six.floats.count("uMoonRadius4"), 0u);
  EXPECT_FLOAT_EQ(six.floats.at("uMoonRadius3"), float(moon.GetRealRadius()));
}

// The night lights of the dome program and the perspective-correct texturing follow the
// application's preferences as they stand when the mapper is made.
TEST(TPlanetMapper, NightLightsAndPerspectiveFollowTheApplicationsPreferences) {
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  SkyWindow window(kGreenwich, kWidth, kHeight, 1.0);
  window.AtUT(2460454.08);
  TDynamicPlanet& earth = window.Body(kEarthID);
  window.Viewed(kEarthID);

  TApplicationBase application;
  TApplicationBase* const saved = gXApplication;
  gXApplication = &application;
  struct Case {
    double brightness, distance;
    UInt8 perspective;
  };
  for (const Case& c : {Case{0.5, 2.5, 1}, Case{0.8, 4.0, 0}}) {
    application.fNightLightsBrightness = c.brightness;
    application.fNightLightsMaxDistanceInRadii = c.distance;
    application.fPerspectivePlanetTextures = c.perspective;
    TPlanetMapper mapper(nullptr, nullptr, nullptr, nullptr);
    RecordedUniforms dome;
    mapper.SetPlanetUniforms(dome, earth, true, {}, kSunRadiusAU);
    EXPECT_FLOAT_EQ(dome.floats.at("uNightLightsBrightness"), float(c.brightness));
    EXPECT_FLOAT_EQ(dome.floats.at("uNightLightsMaxDistanceInRadii"), float(c.distance));
    EXPECT_EQ(mapper.fPerspectiveTexturing, c.perspective != 0);
  }
  gXApplication = saved;
}

// Both planet programs of the data folder compile and link here.
TEST_F(TexturedMoon, ThePlanetProgramsAreUsable) {
  if (!fs::exists(fImages + "/../shaders/fragment/PlanetDome.frag")) GTEST_SKIP() << "no planet programs in the data folder";
  if (!TGLSLObject::DoesHardwareSupportGLSL()) GTEST_SKIP() << "no GLSL here";
  for (const char* name : {"Planet", "PlanetDome"}) {
    TGLSLProgram* program = TGLSLProgramFactory::Get()->GetInstance(name);
    ASSERT_NE(program, nullptr) << name;
    EXPECT_TRUE(program->IsUsable()) << name;
  }
}

// The pole sticks of the surface guides: cyan along the axis beyond the north pole, yellow
// beyond the south pole, on the globe's plain drawing as on its map.
TEST_F(TexturedMoon, ThePoleSticksRunAlongTheAxis) {
  // Cyan north and yellow south over the night sky; black both over a white sky (a daylight
  // printout, a photographic negative), where yellow would not show.
  struct Case { bool overWhiteSky; };
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.overWhiteSky ? "over a white sky" : "over the night sky");
    struct Guides : TPlanetDrawingContext {
      bool white = false;
      SurfaceGuides GetSurfaceGuides() override {
        SurfaceGuides g;
        g.shown = g.poleSticks = true;
        return g;
      }
      bool DrawingOverWhiteSky() override { return white; }
    } context;
    context.white = c.overWhiteSky;
    TPlanetSurfaceChunker chunker(72, 32, FRect(), nullptr);
    gPlanetGridChunker = &chunker;
    SkyWindow window(Place{"under the Moon", -24.637633, 150.117292, 0.0}, kWidth, kHeight, 0.7);
    window.AtUT(2460454.078530);
    const TCartesian local = window.LocalOf(kMoonID);
    window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
    WindowScene scene(window);
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    const float sky = c.overWhiteSky ? 1.0f : 0.0f;
    fDrawer->ClearBufferToColour(TOpenGLColour(sky, sky, sky, 1));
    TPlanetDrawer::BeginFrame(context);
    window.Viewed(kMoonID);
    TPlanetDrawer::DrawPlanet(window.Body(kMoonID), scene, context);
    glFinish();
    gPlanetGridChunker = nullptr;
    const rendertest::Pixels pixels(kWidth, kHeight);
    pixels.SavePNG(c.overWhiteSky ? "pole-sticks-white-sky" : "pole-sticks");

    TDynamicPlanet& moon = window.Body(kMoonID);
    const double polar = moon.GetRadius();
    for (const int sign : {1, -1}) {
      FPoint pole, tip;
      moon.BodyPointToWindow(TCartesian(0, 0, sign * polar), pole);
      moon.BodyPointToWindow(TCartesian(0, 0, sign * 1.25 * polar), tip);
      // The stick's colour at the point three quarters of the way out to its tip, off the disc.
      const FPoint at(pole.v + 0.75f * (tip.v - pole.v), pole.h + 0.75f * (tip.h - pole.h));
      bool found = false;
      for (int dy = -2; dy <= 2 && !found; ++dy)
        for (int dx = -2; dx <= 2 && !found; ++dx) {
          const rendertest::RGBA p = pixels.At(int(at.h) + dx, int(at.v) + dy);
          if (c.overWhiteSky)
            found = p.r < 60 && p.g < 60 && p.b < 60;
          else
            found = sign > 0 ? (p.b > 200 && p.g > 200 && p.r < 60) : (p.r > 200 && p.g > 200 && p.b < 60);
        }
      const rendertest::RGBA q = pixels.At(int(at.h), int(at.v));
      EXPECT_TRUE(found) << (sign > 0 ? "north" : "south") << " stick at " << at.h << ", " << at.v << " shows " << int(q.r) << " " << int(q.g) << " " << int(q.b);
    }
  }
}

// Picking through the program's grid chunker once the Moon's guides are drawn (the drawing
// binds the chunker to the body it draws): the chunk under
// each crater's drawn red spot is the chunk its selenographic coordinates fall in (72
// sectors of 5 degrees from longitude 180, 32 bands of 5.625 degrees from the north pole;
// the neighbour only within half a degree of an edge); a point off the disc picks nothing;
// a selection over the disc seeds at the chunk under the Moon's centre.
TEST_F(TexturedMoon, TheGridChunkerPicksTheChunkUnderEachCrater) {
  const auto places = MoonPlaces();
  if (places.empty()) GTEST_SKIP() << "no Moon city list in the data folder";
  const std::vector<std::string> names = {"Copernicus", "Tycho", "Plato", "Proclus"};
  std::vector<std::pair<double, double>> craters;
  for (const std::string& name : names) craters.push_back(places.at(name));
  ScratchFolder maps("moonmaps");
  WriteMarkedMoonMap(maps.String(), craters);
  TStaticPlanet::sPlanetImageCache.RemoveAll();
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(maps.String()), false, true);
  struct Guides : TPlanetDrawingContext {
    SurfaceGuides GetSurfaceGuides() override {
      SurfaceGuides g;
      g.shown = g.poleSticks = true;
      return g;
    }
  } context;
  TPlanetSurfaceChunker chunker(72, 32, FRect(), nullptr);
  gPlanetGridChunker = &chunker;
  struct Restore {
    ~Restore() { gPlanetGridChunker = nullptr; }
  } restore;
  SkyWindow window(Place{"under the Moon", -24.637633, 150.117292, 0.0}, kWidth, kHeight, 0.7);
  window.Body(kMoonID).fStaticPlanet->SetEnglishName(LStr255("Moon"));
  window.AtUT(2460454.078530);
  const TCartesian local = window.LocalOf(kMoonID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  WindowScene scene(window);
  fDrawer->StateSet(TOpenGLDrawer::kDefault);
  fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  TPlanetDrawer::BeginFrame(context);
  window.Viewed(kMoonID);
  TPlanetDrawer::DrawPlanet(window.Body(kMoonID), scene, context);
  glFinish();
  const rendertest::Pixels pixels(kWidth, kHeight);
  TDynamicPlanet& moon = window.Body(kMoonID);

  for (std::size_t i = 0; i < craters.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const auto [latitude, longitude] = craters[i];
    // Where the spot is drawn: the red centroid near the crater's place on the globe.
    const double lat = latitude * kPi / 180.0, lon = longitude * kPi / 180.0;
    const double r = moon.GetRadius();
    FPoint near;
    moon.BodyPointToWindow(TCartesian(r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon),
                                      r * std::sin(lat)),
                           near);
    double weight = 0, sv = 0, sh = 0;
    for (int y = int(near.v) - 8; y <= int(near.v) + 8; ++y)
      for (int x = int(near.h) - 8; x <= int(near.h) + 8; ++x) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const rendertest::RGBA p = pixels.At(x, y);
        const double red = p.r - 0.5 * (p.g + p.b);
        if (red <= 4) continue;
        weight += red, sv += red * (y + 0.5), sh += red * (x + 0.5);
      }
    ASSERT_GT(weight, 0.0);
    VPoint chunk;
    ASSERT_TRUE(gPlanetGridChunker->Window2PickerPoint(FPoint(float(sv / weight), float(sh / weight)), chunk));
    const double column = (longitude + 180.0) / 5.0, row = (90.0 - latitude) / 5.625;
    const bool columnEdge = std::fabs(column - std::round(column)) < 0.1;  // half a degree
    const bool rowEdge = std::fabs(row - std::round(row)) < 0.09;
    EXPECT_LE(std::abs(chunk.h - long(std::floor(column))), columnEdge ? 1 : 0) << "column " << column;
    EXPECT_LE(std::abs(chunk.v - long(std::floor(row))), rowEdge ? 1 : 0) << "row " << row;
  }
  VPoint none;
  EXPECT_FALSE(gPlanetGridChunker->Window2PickerPoint(FPoint(5.0f, 5.0f), none));  // the sky

  // A selection over the whole window seeds at the chunk under the Moon's centre, in the
  // middle copy of the wrapped columns.
  VPoint seed, centre;
  ASSERT_TRUE(gPlanetGridChunker->Window2PickerPoint(
      FPoint(std::trunc(moon.fWindowCentre.v), std::trunc(moon.fWindowCentre.h)), centre));
  ASSERT_TRUE(gPlanetGridChunker->GetPickerPointOnSphereInArea(VRect(0, 0, kHeight, kWidth), seed));
  EXPECT_EQ(seed.v, centre.v);
  EXPECT_EQ(seed.h, centre.h + 72);
}

// The total lunar eclipse of 2022 November 8 (greatest at 10:59 UT, the Moon 78 degrees
// high over Honolulu, PyEphem): the mapped Moon is dark and red in the Earth's umbra, on the
// fixed-function path and through the "Planet" program alike.
TEST_F(TexturedMoon, InTheTotalLunarEclipseTheMappedMoonIsDarkAndRed) {
  ScratchFolder maps("moonmaps");
  WriteMarkedMoonMap(maps.String(), {});
  TStaticPlanet::sPlanetImageCache.RemoveAll();
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(maps.String()), false, true);
  // The program's sources as this tree has them.
  ScratchFolder data("eclipsedata");
  fs::copy(testsupport::SourceFolder() + "/data/shaders", data.String() + "/shaders", fs::copy_options::recursive);
  ScopedEnv shaders("CORVANTIS_DATA", data.String());
  // Made anew from those sources, and forgotten again afterwards.
  TGLSLProgramFactory::Get()->RemoveInstance("Planet");
  struct ForgetProgram {
    ~ForgetProgram() { TGLSLProgramFactory::Get()->RemoveInstance("Planet"); }
  } forget;
  struct Shadows : TPlanetDrawingContext {
    bool GetEclipseShadows() override { return on; }
    bool on = true;
  } context;
  SkyWindow window(Place{"Honolulu", 21.3069, -157.8583, 5.0}, kWidth, kHeight, 1.5);
  window.Body(kMoonID).fStaticPlanet->SetEnglishName(LStr255("Moon"));
  window.Body(kSunID).fStaticPlanet->fRadius = kSunRadiusAU;
  window.AtUT(2459891.957638889);
  const TCartesian local = window.LocalOf(kMoonID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  const FPoint centre = window.PixelOf(kMoonID);
  WindowScene scene(window);
  TApplicationBase application;
  TApplicationBase* const previous = gXApplication;
  gXApplication = &application;
  struct Restore {
    TApplicationBase* application;
    ~Restore() { gXApplication = application; }
  } restore{previous};
  auto draw = [&](bool program) {
    application.fShadersOn = program ? 1 : 0;
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TPlanetDrawer::BeginFrame(context);
    window.Viewed(kMoonID);
    TPlanetDrawer::DrawPlanet(window.Body(kMoonID), scene, context);
    glFinish();
    scene.fFrame++;
    const rendertest::Pixels pixels(kWidth, kHeight);
    pixels.SavePNG(std::string("eclipsed-moon") + (program ? "-program" : "") + (context.on ? "" : "-full"));
    return pixels.At(int(centre.h), int(centre.v));
  };
  const bool withProgram = TGLSLObject::DoesHardwareSupportGLSL() && [&] {
    application.fShadersOn = 1;
    return TPlanetMapper::ChooseProgram(window.Body(kMoonID)) != nullptr;
  }();
  if (!withProgram) ADD_FAILURE() << "the Planet program is not usable here";
  for (const bool program : {false, true}) {
    if (program && !withProgram) continue;
    SCOPED_TRACE(program ? "the Planet program" : "fixed function");
    context.on = false;
    const rendertest::RGBA full = draw(program);
    context.on = true;
    const rendertest::RGBA eclipsed = draw(program);
    EXPECT_GT(full.r, 100);  // the grey map, lit
    EXPECT_LT(eclipsed.r + eclipsed.g + eclipsed.b, (full.r + full.g + full.b) / 3);
    EXPECT_GT(eclipsed.r, eclipsed.g);
  }
  // The program's shadow matches the fixed-function path's at the disc's centre, where the
  // two lightings agree (the full Moon's centre faces the Sun).
  if (withProgram) {
    context.on = true;
    const rendertest::RGBA fixed = draw(false);
    const rendertest::RGBA shaded = draw(true);
    EXPECT_NEAR(shaded.r, fixed.r, 6);
    EXPECT_NEAR(shaded.g, fixed.g, 6);
    EXPECT_NEAR(shaded.b, fixed.b, 6);
  }
}

namespace {

// A context whose launch rule answers as told.
class LaunchContext : public TPlanetDrawingContext {
 public:
  explicit LaunchContext(bool launched) : fLaunched(launched) {}
  bool ShouldDrawSatellite(TDynamicPlanet&) override { return fLaunched; }
  bool fLaunched;
};

}  // namespace

// A satellite with a picture of its own is drawn as that picture, flat and upright, its
// longer side across the body's disk; before its launch nothing is drawn; a printed scene
// and a disk of a few pixels show the dot instead.
TEST_F(TexturedMoon, ASatelliteIsDrawnAsItsPictureOnceLaunched) {
  ScratchFolder pictures("flatpict");
  RGBAImage picture;
  picture.width = 300;
  picture.height = 150;
  picture.pixels.assign(std::size_t(300) * 150 * 4, 255);
  ASSERT_TRUE(WritePNG((pictures.Path() / "Telstar.png").string(), picture));
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(pictures.Path().string()), false, false);

  SkyWindow window(kGreenwich, kWidth, kHeight, 3.0);
  TStaticPlanet* body = window.Body(kMoonID).fStaticPlanet;
  body->SetEnglishName(LStr255("Telstar"));  // a name with no 3DS model
  body->fPlanetType = kSatelliteType;
  window.AtUT(2460454.08);
  const TCartesian local = window.LocalOf(kMoonID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  ASSERT_TRUE(body->ShouldDrawAsFlatPict());

  struct Case {
    const char* what;
    bool launched;
    bool printing;
  };
  for (const Case c : {Case{"launched", true, false}, Case{"not yet launched", false, false},
                       Case{"printed", true, true}}) {
    SCOPED_TRACE(c.what);
    struct Scene : WindowScene {
      using WindowScene::WindowScene;
      bool IsPrinting() override { return printing; }
      bool printing = false;
    } scene(window);
    scene.printing = c.printing;
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    static SInt32 sFrame = 100;
    scene.fFrame = ++sFrame;
    LaunchContext context(c.launched);
    TPlanetDrawer::BeginFrame(context);
    window.Viewed(kMoonID);
    TPlanetDrawer::DrawPlanet(window.Body(kMoonID), scene, context);
    TPlanetDrawer::FlushDots();
    glFinish();
    const rendertest::Pixels pixels(kWidth, kHeight);
    int top = kHeight, bottom = -1, left = kWidth, right = -1, lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const rendertest::RGBA p = pixels.At(x, y);
        if (p.r + p.g + p.b < 600) continue;
        ++lit;
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
    const double d = window.Body(kMoonID).fPixelDiameter;
    ASSERT_GT(d, 40.0);
    if (!c.launched) {
      EXPECT_EQ(lit, 0);
    } else if (c.printing) {
      EXPECT_LT(right - left + 1, d / 2) << "a printed satellite is its dot";
    } else {
      EXPECT_NEAR(right - left + 1, d, 2.0);
      EXPECT_NEAR(bottom - top + 1, d / 2, 2.0);
      EXPECT_NEAR(lit, d * d / 2, 0.1 * d * d / 2) << "the whole picture, not a disk";
    }
  }
}

namespace {

// A context whose sky background's daylight is switched as told.
class DaylightContext : public TPlanetDrawingContext {
 public:
  explicit DaylightContext(bool daylight) : fDaylight(daylight) {}
  bool GetDaylightShown() override { return fDaylight; }
  bool fDaylight;
};

}  // namespace

// A Sun within 20 degrees of the horizon seen from the ground has a warm glow around it
// reaching far along the horizon; a higher Sun, or daylight switched off, has none.
TEST_F(TexturedMoon, ALowSunHasItsSunsetGlow) {
  ScratchFolder images("sunset");
  RGBAImage glow;
  glow.width = glow.height = 64;
  glow.pixels.resize(std::size_t(64) * 64 * 4);
  for (std::size_t i = 0; i < glow.pixels.size(); i += 4) {
    glow.pixels[i] = 255, glow.pixels[i + 1] = 128, glow.pixels[i + 2] = 0, glow.pixels[i + 3] = 255;
  }
  ASSERT_TRUE(WritePNG((images.Path() / "Sunset.png").string(), glow));
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(images.Path().string()), false, false);

  struct Case {
    const char* what;
    double jd;
    bool daylight;
    bool glow;
  };
  // 2024 June 21 at Greenwich: the Sun about 4 degrees up at 19:45 UT, about 38 up at 15:00.
  for (const Case c : {Case{"a low Sun", 2460483.5 + 19.75 / 24.0, true, true},
                       Case{"daylight off", 2460483.5 + 19.75 / 24.0, false, false},
                       Case{"a high Sun", 2460483.5 + 15.0 / 24.0, true, false}}) {
    SCOPED_TRACE(c.what);
    SkyWindow window(kGreenwich, kWidth, kHeight, 60.0);
    // The sky support's Sun is a bare description: give it its radius and colour.
    window.Body(kSunID).fStaticPlanet->fRadius = kSunRadiusAU;
    window.Body(kSunID).fStaticPlanet->fColour = kSunRGBColour;
    window.AtUT(c.jd);
    const TCartesian local = window.LocalOf(kSunID);
    window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
    WindowScene scene(window);
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    static SInt32 sFrame = 200;
    scene.fFrame = ++sFrame;
    DaylightContext context(c.daylight);
    TPlanetDrawer::BeginFrame(context);
    window.Viewed(kSunID);
    TPlanetDrawer::DrawPlanet(window.Body(kSunID), scene, context);
    TPlanetDrawer::FlushDots();
    glFinish();
    const rendertest::Pixels pixels(kWidth, kHeight);
    // About 15 degrees along the horizon from the Sun, beyond its halo.
    const FPoint sun = window.Body(kSunID).fWindowCentre;
    const double step = 15.0 / 60.0 * kWidth;
    const rendertest::RGBA left = pixels.At(int(sun.h - step), int(sun.v));
    const rendertest::RGBA right = pixels.At(int(sun.h + step), int(sun.v));
    if (c.glow) {
      EXPECT_GT(left.r, 40) << "warm light beside the Sun";
      EXPECT_GT(right.r, 40);
      EXPECT_GT(left.r, left.b + 30) << "orange, not white";
    } else {
      EXPECT_LT(left.r + left.g + left.b, 15);
      EXPECT_LT(right.r + right.g + right.b, 15);
    }
  }
}

namespace {

// A context whose texture threshold (height over the surface, in radii) is as told.
class TextureThreshold : public TPlanetDrawingContext {
 public:
  explicit TextureThreshold(double threshold) : fThreshold(threshold) {}
  double GetTextureThreshold() override { return fThreshold; }
  double fThreshold;
};

}  // namespace

// An observer 100 km above Greenwich (0.016 Earth radii) looks down on the Earth's globe:
// with the factory threshold (0.0018) it shows the Earth's map; with a threshold of 0.05
// the observer stands lower than it, and the globe is the plain one, every pixel of it a
// shade of the Earth's own colour.
TEST_F(TexturedMoon, AnObserverStandingLowOnABodySeesNoMapOnIt) {
  if (!UseDataMaps()) GTEST_SKIP() << "the data folder has no surface maps";
  const Place high{"100 km over Greenwich", 51.4769, -0.0005, 100000.0};
  // How far each pixel's colour lies from a shade of the body's colour (0: a shade of it).
  auto offShade = [](rendertest::RGBA p, RGBColor own) {
    const double o[3] = {own.red / 65535.0, own.green / 65535.0, own.blue / 65535.0};
    const double c[3] = {double(p.r), double(p.g), double(p.b)};
    const double length = std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
    const double along = (c[0] * o[0] + c[1] * o[1] + c[2] * o[2]) / length;
    double off = 0.0;
    for (int k = 0; k < 3; ++k) off += std::pow(c[k] - along * o[k] / length, 2.0);
    return std::sqrt(off);
  };
  double worst[2] = {};
  int lit[2] = {};
  for (double threshold : {0.0018, 0.05}) {
    SkyWindow window(high, kWidth, kHeight, 60.0);
    window.AtUT(2460483.5 + 12.0 / 24.0);  // 2024 June 21, noon: Greenwich in daylight
    window.Aim(-60.0 * kRadiansPerDegree, 180.0 * kRadiansPerDegree);
    WindowScene scene(window);
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    static SInt32 sFrame = 300;
    scene.fFrame = ++sFrame;
    TextureThreshold context(threshold);
    TPlanetDrawer::BeginFrame(context);
    TDynamicPlanet& earth = window.Body(kEarthID);
    window.Viewed(kEarthID);
    TPlanetDrawer::DrawPlanet(earth, scene, context);
    TPlanetDrawer::FlushDots();
    glFinish();
    const rendertest::Pixels pixels(kWidth, kHeight);
    const int k = threshold > 0.01 ? 1 : 0;
    for (int y = kHeight / 4; y < 3 * kHeight / 4; y += 4)
      for (int x = kWidth / 4; x < 3 * kWidth / 4; x += 4) {
        const rendertest::RGBA p = pixels.At(x, y);
        if (p.r + p.g + p.b > 30) ++lit[k];
        worst[k] = std::max(worst[k], offShade(p, earth.fStaticPlanet->fColour));
      }
  }
  EXPECT_GT(lit[0], 100) << "the ground below is drawn";
  EXPECT_GT(lit[1], 100);
  EXPECT_GT(worst[0], 20.0) << "the map's colours";
  EXPECT_LT(worst[1], 6.0) << "the plain globe";
}


namespace {

// The window with a projection that is one-to-one or not, as told (a cube face is not).
struct FoldingScene : WindowScene {
  FoldingScene(SkyWindow& window, bool oneToOne) : WindowScene(window), fOneToOne(oneToOne) {}
  bool IsMappingOneToOne() override { return fOneToOne; }
  bool fOneToOne;
};

}  // namespace

// A surface point of a Moon that the projection cannot show (the view turned away from it)
// is reported so (code 2, no flags but "computed"); where the projection is not one-to-one
// its window point is moved out from the disk's centre by (R + 1) / R, so that the surface
// mesh's corners that fall off the view lie beyond the limb; otherwise it is left as placed.
TEST_F(TexturedMoon, ASurfacePointThatCannotBeShownIsPushedBeyondTheLimb) {
  SkyWindow window(kGreenwich, kWidth, kHeight, 60.0);
  window.AtUT(2460395.0);
  const TCartesian moon = window.LocalOf(kMoonID);
  // Aimed at the point opposite the Moon: its direction lies behind the view.
  window.Aim(-std::asin(moon.z), std::atan2(moon.y, -moon.x));
  TDynamicPlanet& body = window.Body(kMoonID);
  window.Viewed(kMoonID);
  for (bool oneToOne : {true, false}) {
    SCOPED_TRACE(oneToOne ? "one-to-one" : "a cube face");
    FoldingScene scene(window, oneToOne);
    static SInt32 sFrame = 400;
    scene.fFrame = ++sFrame;
    body.SetUp3DDraw(&scene);
    ASSERT_GT(body.fPixelRadius, 0.0);
    // A point on the limb as seen from the Earth, and where the projection puts it.
    TCartesian towards = body.fViewerPlanetVector;
    TCartesian across;
    towards.GetPerpendicularVector(across);
    across.SetLength(body.GetRadius());
    TCartesian fixed;
    fixed.InverseMatrixTimesVector(body.fSurfaceMatrix, across);
    TCartesian direction = body.fViewerPlanetVector + across;
    direction.Normalize();
    FPoint placed;
    ASSERT_FALSE(scene.CoordSphere2Window(kJNowCoordinates, direction, placed));

    TWindowPoint out;
    EXPECT_EQ(TPlanetSurfaceChunker::PlanetXYZToWindow(body, fixed, FRect(0, 0, kHeight, kWidth), out), 2u);
    EXPECT_EQ(out.fFlags, UInt32(TWindowPoint::kComputed));
    const double grow = oneToOne ? 1.0 : (body.fPixelRadius + 1.0) / body.fPixelRadius;
    const FPoint c = body.fWindowCentre;
    EXPECT_NEAR(out.fWindow.v, c.v + (placed.v - c.v) * grow, 0.01 + 1e-5 * std::fabs(placed.v));
    EXPECT_NEAR(out.fWindow.h, c.h + (placed.h - c.h) * grow, 0.01 + 1e-5 * std::fabs(placed.h));
  }
}
