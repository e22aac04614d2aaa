// The drawing of bodies, off screen in a sky window (an observer on the Earth, the flat
// projector, the bodies with their full series): each body lands where the ephemeris puts
// it, as a dot or a disk by its size; the Moon's lit limb faces the Sun with the lit
// fraction of its phase; the total solar eclipse of 2024 April 8 from its central line in
// Texas (the Moon's disk over the Sun's, the corona asked for); the total lunar eclipse of
// 2022 November 8 (the Moon dark and red in the Earth's umbra); Saturn's rings.
//
// Reference places and instants are PyEphem 4.1.4's:
// tests/fixtures/bodies/drawing/make_eclipse_instants.py prints them.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/PlanetColours.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TDynamicSaturn.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "projection/TFlatProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TStarDrawer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/view/SkyWindow.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 192;

// The window as the bodies see it: the sky window's projector, one frame a draw.
class WindowScene : public TPlanetScene {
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
  SInt32 GetDefaultLimitingMagnitude() override { return 650; }
  SInt32 fFrame = 1;

 private:
  SkyWindow& fWindow;
};

// Records what the drawing asked of the lens flarer.
class RecordingContext : public TPlanetDrawingContext {
 public:
  void DrawSunFlare(FPoint, double intensity, double) override { halo.push_back(intensity); }
  void DrawFlareColour(const char* name, FPoint, double size, double fade) override {
    flares.push_back({name, size, fade});
  }
  bool GetEclipseShadows() override { return shadows; }
  struct Flare {
    std::string name;
    double size, fade;
  };
  std::vector<double> halo;
  std::vector<Flare> flares;
  bool shadows = true;
};

const Place kGreenwich{"Greenwich", 51.4769, -0.0005, 46.0};
const Place kSydney{"Sydney", -33.8568, 151.2153, 40.0};
const Place kTexasCentralLine{"Texas central line", 29.8, -99.5, 500.0};
const Place kHonolulu{"Honolulu", 21.3069, -157.8583, 5.0};

struct Blob {
  int count = 0;
  double h = 0.0, v = 0.0;  // centroid, pixel centres at +0.5
  int top = kHeight, left = kWidth, bottom = -1, right = -1;
  FPoint BoxCentre() const { return FPoint(float(0.5 * (top + bottom + 1)), float(0.5 * (left + right + 1))); }
  FPoint Centroid() const { return FPoint(float(v), float(h)); }
};

class BodyDrawing : public testing::Test {
 protected:
  void SetUp() override {
    if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
    fs::copy(fs::path(CORVANTIS_SOURCE_DIR) / "data/stars", fData.MakeFolder("Stars"), fs::copy_options::recursive);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fData.String()));
    TStarDrawer::DumpStarImages();
    fPane = rendertest::OpenDrawingPane(kWidth, kHeight);
    ASSERT_NE(fPane, nullptr);
    fDrawer = fPane->drawer.get();
    gGDI.SetOpenGLDrawer(fDrawer);
    TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  }
  void TearDown() override {
    TStarDrawer::DrawStars();
    TStarDrawer::DumpStarImages();
    gGDI.SetOpenGLDrawer(nullptr);
    fPane.reset();
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
  }

  // Draws the bodies far to near, as the planets layer does, and reads the picture back.
  rendertest::Pixels Draw(SkyWindow& window, std::vector<PlanetID> ids, TPlanetDrawingContext& context) {
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    WindowScene scene(window);
    static SInt32 sFrame = 1;
    scene.fFrame = ++sFrame;
    TPlanetDrawer::BeginFrame(context);
    for (PlanetID id : ids) window.Viewed(id);
    std::sort(ids.begin(), ids.end(), [&](PlanetID a, PlanetID b) {
      return window.Body(a).fViewerDistance > window.Body(b).fViewerDistance;
    });
    for (PlanetID id : ids) TPlanetDrawer::DrawPlanet(window.Body(id), scene, context);
    TPlanetDrawer::FlushDots();
    glFinish();
    return rendertest::Pixels(kWidth, kHeight);
  }

  // The pixels brighter than `floor` (sum of red, green and blue, 0..765).
  static Blob Find(const rendertest::Pixels& pixels, int floor) {
    Blob b;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const rendertest::RGBA p = pixels.At(x, y);
        if (p.r + p.g + p.b <= floor) continue;
        ++b.count;
        b.h += x + 0.5;
        b.v += y + 0.5;
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
      }
    if (b.count > 0) {
      b.h /= b.count;
      b.v /= b.count;
    }
    return b;
  }

  ScratchFolder fData{"bodydrawing"};
  std::unique_ptr<rendertest::DrawingPane> fPane;
  TOpenGLDrawer* fDrawer = nullptr;
};

// The sky support's Sun is a bare description: give it the Sun's radius and colour.
void DescribeTheSun(SkyWindow& window) {
  TStaticPlanet* sun = window.Body(kSunID).fStaticPlanet;
  sun->fRadius = kSunRadiusAU;
  sun->fColour = kSunRGBColour;
}

double Distance(FPoint a, FPoint b) { return std::hypot(a.v - b.v, a.h - b.h); }

}  // namespace

TEST_F(BodyDrawing, EveryBodyIsDrawnWhereItIsAsADotOrADisk) {
  struct Case {
    Place place;
    double jd;  // UT
    PlanetID id;
    double fieldDegrees;
    bool disk;
  };
  const Case cases[] = {
      {kGreenwich, 2460388.3, kMoonID, 2.0, true},  {kSydney, 2460500.1, kMoonID, 2.0, true},
      {kGreenwich, 2460388.3, kJupiterID, 2.0, false}, {kSydney, 2460600.9, kJupiterID, 4.0, false},
      {kGreenwich, 2460480.5, kSunID, 2.0, true},   {kSydney, 2460388.3, kSaturnID, 2.0, false},
      {kGreenwich, 2460600.9, kMarsID, 3.0, false},
  };
  for (const Case& c : cases) {
    SkyWindow window(c.place, kWidth, kHeight, c.fieldDegrees);
  DescribeTheSun(window);
    DescribeTheSun(window);
    window.AtUT(c.jd);
    const TCartesian local = window.LocalOf(c.id);
    // Aimed a little off the body, so that the window's centre proves nothing.
    window.Aim(std::asin(local.z) + 0.1 * c.fieldDegrees * M_PI / 180.0, std::atan2(-local.y, local.x) + 0.002);
    RecordingContext context;
    const rendertest::Pixels pixels = Draw(window, {c.id}, context);
    const Blob blob = Find(pixels, 0);
    const FPoint expected = window.PixelOf(c.id);
    ASSERT_GT(blob.count, 0) << c.place.name << " body " << c.id;
    const FPoint seen = c.disk ? blob.BoxCentre() : blob.Centroid();
    EXPECT_LT(Distance(seen, expected), 1.0) << c.place.name << " body " << c.id << " at " << expected.h << ","
                                             << expected.v << " seen " << seen.h << "," << seen.v;
    const double diameter = blob.right - blob.left + 1;
    if (c.disk)
      EXPECT_NEAR(diameter, window.Body(c.id).fPixelDiameter, 2.0) << c.id;
    else
      EXPECT_LE(diameter, 10.0) << c.id;  // a dot (the star image of a 4-pixel dot spans 9)
  }
}

TEST_F(BodyDrawing, TheMoonsLitLimbFacesTheSunWithThePhasesLitFraction) {
  // A waxing crescent, a first quarter and a waxing gibbous Moon seen from Greenwich.
  for (double jd : {2460411.3, 2460416.3, 2460419.3}) {
    SkyWindow window(kGreenwich, kWidth, kHeight, 1.5);
  DescribeTheSun(window);
    DescribeTheSun(window);
    window.AtUT(jd);
    const TCartesian local = window.LocalOf(kMoonID);
    window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
    RecordingContext context;
    const rendertest::Pixels pixels = Draw(window, {kMoonID}, context);
    const Blob disk = Find(pixels, 0);
    const Blob lit = Find(pixels, 55);  // night side: a tenth of the Moon's grey, 42
    ASSERT_GT(lit.count, 0);
    const double fraction = double(lit.count) / disk.count;
    const double expected = window.Body(kMoonID).GetPercentIllumination() / 100.0;
    EXPECT_NEAR(fraction, expected, 0.06) << jd;

    // The lit part lies towards the Sun: from the disk's centre, the lit centroid points
    // where the Sun's direction leaves the disk (a point a few degrees towards the Sun).
    TCartesian moon = window.Viewed(kMoonID), sun = window.Viewed(kSunID);
    TCartesian toward(moon.x + 0.02 * (sun.x - moon.x), moon.y + 0.02 * (sun.y - moon.y), moon.z + 0.02 * (sun.z - moon.z));
    toward.Normalize();
    FPoint sunward;
    window.Projector().CoordSphere2Window(kJNowCoordinates, toward, sunward);
    const FPoint centre = disk.BoxCentre();
    const double ah = lit.h - centre.h, av = lit.v - centre.v;
    const double bh = sunward.h - centre.h, bv = sunward.v - centre.v;
    EXPECT_GT((ah * bh + av * bv) / (std::hypot(ah, av) * std::hypot(bh, bv)), 0.95) << jd;
  }
}

TEST_F(BodyDrawing, TheTotalSolarEclipseOf2024FromTexasHidesTheSunAndShowsTheCorona) {
  // PyEphem: on 29.8 N, 99.5 W, 500 m the centres are 1.3" apart at 18:33:15 UT.
  SkyWindow window(kTexasCentralLine, kWidth, kHeight, 2.0);
  DescribeTheSun(window);
  window.AtUT(2460409.273090278);
  const TCartesian local = window.LocalOf(kSunID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  RecordingContext context;
  const rendertest::Pixels pixels = Draw(window, {kSunID, kMoonID}, context);

  // The Moon (larger: 1014" against 958") covers the Sun's disk: its night side, lit only
  // by the ambient light, over the whole of it; no bright pixel anywhere.
  const Blob bright = Find(pixels, 200);
  EXPECT_EQ(bright.count, 0);
  const FPoint sun = window.PixelOf(kSunID);
  const rendertest::RGBA centre = pixels.At(int(sun.h), int(sun.v));
  EXPECT_LT(centre.r + centre.g + centre.b, 60);

  // Deep in the umbra the corona is asked for at full strength and the halo is not.
  ASSERT_EQ(context.flares.size(), 1u);
  EXPECT_EQ(context.flares[0].name, "corona");
  EXPECT_GT(context.flares[0].fade, 0.9);
  EXPECT_TRUE(context.halo.empty());

  // Three hours earlier the same place sees the Sun whole, with no corona.
  window.AtUT(2460409.273090278 - 0.125);
  const TCartesian before = window.LocalOf(kSunID);
  window.Aim(std::asin(before.z), std::atan2(-before.y, before.x));
  RecordingContext plain;
  const rendertest::Pixels day = Draw(window, {kSunID, kMoonID}, plain);
  EXPECT_GT(Find(day, 600).count, 1000);
  EXPECT_TRUE(plain.flares.empty());
}

TEST_F(BodyDrawing, InTheTotalLunarEclipseOf2022TheMoonIsDarkAndRed) {
  // Greatest eclipse 10:59 UT; the Moon stands 78 degrees high over Honolulu (PyEphem).
  SkyWindow window(kHonolulu, kWidth, kHeight, 1.5);
  DescribeTheSun(window);
  window.AtUT(2459891.957638889);
  const TCartesian local = window.LocalOf(kMoonID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  const FPoint centre = window.PixelOf(kMoonID);

  RecordingContext noShadows;
  noShadows.shadows = false;
  const rendertest::RGBA full = Draw(window, {kMoonID}, noShadows).At(int(centre.h), int(centre.v));
  RecordingContext context;
  const rendertest::RGBA eclipsed = Draw(window, {kMoonID}, context).At(int(centre.h), int(centre.v));
  EXPECT_GT(full.r, 100);  // a full Moon without its shadow
  EXPECT_LT(eclipsed.r + eclipsed.g + eclipsed.b, (full.r + full.g + full.b) / 3);
  EXPECT_GT(eclipsed.r, eclipsed.g);
  EXPECT_GT(eclipsed.r, eclipsed.b);
}

TEST_F(BodyDrawing, SaturnsRingsReachBeyondItsGlobe) {
  // 2024 March: the rings open by about 4 degrees, their span 2.3 times the globe's width.
  // The sky support's Saturn is a plain series body: a ringed one takes its place.
  SkyWindow window(kGreenwich, kWidth, kHeight, 0.03);
  DescribeTheSun(window);
  auto* saturn = new TDynamicSaturn(static_cast<TStaticVSOP87Planet*>(window.Body(kSaturnID).fStaticPlanet),
                                    kSaturnID, kSunID, window.AsSituation());
  saturn->SetParent(&window.Body(kSunID));  // the family owns it
  saturn->CacheSituationFields();
  window.AtUT(2460388.3);
  const TCartesian local = window.LocalOf(kSaturnID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  RecordingContext context;
  fDrawer->StateSet(TOpenGLDrawer::kDefault);
  fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  WindowScene scene(window);
  scene.fFrame = 99;
  TPlanetDrawer::DrawPlanet(*saturn, scene, context);
  glFinish();
  const Blob drawn = Find(rendertest::Pixels(kWidth, kHeight), 0);
  const double globe = saturn->fPixelDiameter;
  ASSERT_GT(globe, 20.0);
  EXPECT_NEAR(Distance(drawn.BoxCentre(), window.PixelOf(kSaturnID)), 0.0, 1.0);
  EXPECT_GT(drawn.right - drawn.left + 1, 1.8 * globe);
}
