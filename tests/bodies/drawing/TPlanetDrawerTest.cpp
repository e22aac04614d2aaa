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
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/PlanetColours.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TDynamicSaturn.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "bodies/drawing/TPlanetTextureServices.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "projection/TFlatProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TStarDrawer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/sky/BuiltPlanetImages.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/sky/GeocentricSky.h"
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
    fs::copy(fs::path(testsupport::SourceFolder()) / "data/stars", fData.MakeFolder("Stars"), fs::copy_options::recursive);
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
    if (c.disk) {
      EXPECT_NEAR(diameter, window.Body(c.id).fPixelDiameter, 2.0) << c.id;
    } else {
      EXPECT_LE(diameter, 10.0) << c.id;  // a dot (the star image of a 4-pixel dot spans 9)
    }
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
    pixels.SavePNG("moon-" + std::to_string(int(jd)));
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
  pixels.SavePNG("solar-eclipse-2024");

  // The Moon (larger: 1014" against 958") covers the Sun's disk: its night side, lit only
  // by the ambient light, over the whole of it; no bright pixel anywhere.
  const Blob bright = Find(pixels, 200);
  EXPECT_EQ(bright.count, 0);
  const FPoint sun = window.PixelOf(kSunID);
  const rendertest::RGBA centre = pixels.At(int(sun.h), int(sun.v));
  EXPECT_LT(centre.r + centre.g + centre.b, 60);

  // Deep in the umbra the corona is asked for at full strength and the halo is not.
  ASSERT_EQ(context.flares.size(), 1u);
  EXPECT_EQ(context.flares[0].name, "Corona");  // the glow image named by the string list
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
  // The sky support's Saturn is a plain series body: a ringed one takes its place. The rings'
  // pictures come from the built data folder's planet images.
  const testsupport::BuiltPlanetImages images;  // loaded as textures, as in the program
  ASSERT_NE(TStaticPlanet::sPlanetImageCache.LoadSingleTexture(LStr255("Saturn Rings Lit"), 300.0), nullptr)
      << "needs the built data folder (target corvantis_data): " << testsupport::BuiltDataFolder();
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

namespace {

// A gnomonic window about one direction of the equator of date, for a sky seen from a body's
// centre.
class GnomonicScene : public TPlanetScene {
 public:
  GnomonicScene(SkySituation& situation, const TCartesian& centre, double fieldRadians)
      : fSituation(situation), fAxis(centre), fPixelsPerRadian(kWidth / fieldRadians) {
    fAxis.Normalize();
    fAxis.GetPerpendicularVector(fUp);
    fRight.AssignCrossProduct(fUp, fAxis);
  }
  TPlanetSituation* GetPlanetSituation() override { return &fSituation; }
  double GetPixelsPerRadian() override { return fPixelsPerRadian; }
  double GetPixelPrecision() override { return 1.0 / fPixelsPerRadian; }
  SInt32 GetFrameStamp() override { return fFrame; }
  QDRect GetViewRect() override { return QDRect(0, 0, kHeight, kWidth); }
  bool CoordSphere2Window(CoordinateSystemEnum, TCartesian const& d, FPoint& out) override {
    const double along = d * fAxis;
    if (!(along > 0.0)) return false;
    out = FPoint(float(kHeight / 2.0 - fPixelsPerRadian * (d * fUp) / along),
                 float(kWidth / 2.0 + fPixelsPerRadian * (d * fRight) / along));
    return true;
  }
  void CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& d, FPoint& out,
                                bool& visibleSide) override {
    visibleSide = CoordSphere2Window(system, d, out);
    out = FPoint(out.v - kHeight / 2.0f, out.h - kWidth / 2.0f);
  }
  SInt32 GetDefaultLimitingMagnitude() override { return 650; }
  bool Window2CoordSphere(CoordinateSystemEnum, FPoint const& p, TCartesian& out) override {
    const double x = (p.h - kWidth / 2.0) / fPixelsPerRadian, y = (kHeight / 2.0 - p.v) / fPixelsPerRadian;
    out = TCartesian(fAxis.x + x * fRight.x + y * fUp.x, fAxis.y + x * fRight.y + y * fUp.y,
                     fAxis.z + x * fRight.z + y * fUp.z);
    out.Normalize();
    return true;
  }
  SInt32 fFrame = 1;

 private:
  SkySituation& fSituation;
  TCartesian fAxis, fUp, fRight;
  double fPixelsPerRadian;
};

class AtmosphereSwitch : public RecordingContext {
 public:
  bool GetEarthAtmosphere() override { return atmosphere; }
  bool atmosphere = true;
};

}  // namespace

TEST_F(BodyDrawing, TheEarthSeenFromTheMoonHasItsAtmosphereAlongTheLimb) {
  // From the Moon's centre on 2024 March 25 (full Moon: a new Earth) and April 8 (new Moon:
  // a full Earth). The glow reaches 2.5 % of the radius beyond the limb: at 1.012 radii it
  // shows all round, pale blue on the full Earth, dark red-brown on the new one.
  for (double jd : {2460395.0, 2460409.27}) {
    GeocentricSky sky;
    sky.Situation().fCentre.fBody = &sky.Body(kMoonID);
    sky.AtUT(jd);
    TDynamicPlanet& earth = sky.Body(kEarthID);
    const TCartesian towards = sky.Viewed(kEarthID);
    for (bool atmosphere : {false, true}) {
      GnomonicScene scene(sky.Situation(), towards, 4.0 * M_PI / 180.0);
      static SInt32 sFrame = 1000;
      scene.fFrame = ++sFrame;
      AtmosphereSwitch context;
      context.atmosphere = atmosphere;
      fDrawer->StateSet(TOpenGLDrawer::kDefault);
      fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
      TPlanetDrawer::DrawPlanet(earth, scene, context);
      glFinish();
      const rendertest::Pixels pixels(kWidth, kHeight);
      pixels.SavePNG("earth-from-moon-" + std::to_string(int(jd)) + (atmosphere ? "-air" : ""));
      ASSERT_GT(earth.fPixelRadius, 40.0);
      int glowing = 0, blue = 0, red = 0;
      constexpr int kSamples = 36;
      for (int k = 0; k < kSamples; ++k) {
        const double a = 2.0 * M_PI * k / kSamples;
        const double rho = 1.012 * earth.fPixelRadius;
        const rendertest::RGBA p = pixels.At(int(earth.fWindowCentre.h + rho * std::cos(a)),
                                             int(earth.fWindowCentre.v + rho * std::sin(a)));
        if (p.r + p.g + p.b > 0) ++glowing;
        if (p.b > p.r) ++blue;
        if (p.r > p.b) ++red;
      }
      if (!atmosphere) {
        EXPECT_EQ(glowing, 0) << jd;
        continue;
      }
      EXPECT_GE(glowing, kSamples - 2) << jd;
      if (jd > 2460400.0) {
        EXPECT_GE(blue, kSamples - 2) << "full Earth";
      } else {
        EXPECT_GE(red, kSamples - 2) << "new Earth";
      }
    }
  }
}

namespace {

// Records the shadow labels the drawing asked for.
class ShadowLabels : public RecordingContext {
 public:
  void DrawShadowLabel(TDynamicPlanet& caster, FPoint point) override { labels.push_back({caster.GetPlanetID(), point}); }
  struct Label {
    PlanetID caster;
    FPoint point;
  };
  std::vector<Label> labels;
};

}  // namespace

TEST_F(BodyDrawing, TheMoonsShadowOnTheEarthIsNamedBesideIt) {
  // From the Moon's centre during the total solar eclipse of 2024 April 8 (18:29 UT) the
  // Moon's shadow lies on the middle of the full Earth; at the full Moon of March 25 and a
  // day after the eclipse it falls nowhere on the Earth.
  struct Case {
    const char* what;
    double jd;
    bool named;
  };
  for (const Case c : {Case{"the eclipse", 2460409.27, true}, Case{"full Moon", 2460395.0, false},
                       Case{"a day later", 2460410.27, false}}) {
    SCOPED_TRACE(c.what);
    GeocentricSky sky;
    sky.Situation().fCentre.fBody = &sky.Body(kMoonID);
    sky.AtUT(c.jd);
    TDynamicPlanet& earth = sky.Body(kEarthID);
    GnomonicScene scene(sky.Situation(), sky.Viewed(kEarthID), 4.0 * M_PI / 180.0);
    static SInt32 sFrame = 2000;
    scene.fFrame = ++sFrame;
    ShadowLabels context;
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TPlanetDrawer::DrawPlanet(earth, scene, context);
    glFinish();
    if (!c.named) {
      EXPECT_TRUE(context.labels.empty());
      continue;
    }
    ASSERT_EQ(context.labels.size(), 1u);
    EXPECT_EQ(context.labels[0].caster, kMoonID);
    // The shadow sits well inside the Earth's disk, the label starting at its right.
    const FPoint at = context.labels[0].point;
    EXPECT_LT(Distance(at, earth.fWindowCentre), 0.5 * earth.fPixelRadius);
    EXPECT_GE(at.h, earth.fWindowCentre.h - 0.5 * earth.fPixelRadius);
  }
}

namespace {

// The planet options' light-from-the-viewer and eclipse-shadow switches, as told.
class LitFromViewer : public ShadowLabels {
 public:
  bool GetLightFromViewer() override { return true; }
};

}  // namespace

TEST_F(BodyDrawing, TheMoonsShadowFallsOnTheEarthAlsoWhenItIsLitFromTheViewer) {
  // From the Moon's centre during the total solar eclipse of 2024 April 8 (18:29 UT), the
  // Earth lit from the viewer: the Moon's shadow still darkens the middle of its disk and
  // is named; with the eclipse shadows off the disk keeps its light there.
  GeocentricSky sky;
  sky.Situation().fCentre.fBody = &sky.Body(kMoonID);
  sky.AtUT(2460409.27);
  TDynamicPlanet& earth = sky.Body(kEarthID);
  GnomonicScene scene(sky.Situation(), sky.Viewed(kEarthID), 4.0 * M_PI / 180.0);
  int darkest[2] = {};
  std::size_t named[2] = {};
  for (bool shadows : {false, true}) {
    static SInt32 sFrame = 3000;
    scene.fFrame = ++sFrame;
    LitFromViewer context;
    context.shadows = shadows;
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TPlanetDrawer::DrawPlanet(earth, scene, context);
    glFinish();
    const rendertest::Pixels pixels(kWidth, kHeight);
    ASSERT_GT(earth.fPixelRadius, 20.0);
    // The dimmest pixel within a third of the radius of the disk's centre.
    int dimmest = 3 * 255;
    const int reach = int(earth.fPixelRadius / 3.0);
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        if (dx * dx + dy * dy > reach * reach) continue;
        const rendertest::RGBA p = pixels.At(int(earth.fWindowCentre.h) + dx, int(earth.fWindowCentre.v) + dy);
        dimmest = std::min(dimmest, p.r + p.g + p.b);
      }
    darkest[shadows] = dimmest;
    named[shadows] = context.labels.size();
  }
  EXPECT_GT(darkest[false], 150) << "lit from the viewer, the middle of the disk is bright";
  EXPECT_LT(darkest[true], darkest[false] / 2) << "the Moon's shadow darkens it";
  EXPECT_EQ(named[false], 0u);
  EXPECT_EQ(named[true], 1u);
}

TEST_F(BodyDrawing, WhatTheGlFinishAfterEachAtmosphereBandCosts) {
  // A figure for the record, not a check: the time spent waiting in glFinish after the
  // atmosphere's bands, against the whole drawing of the Earth, over 40 frames.
  GeocentricSky sky;
  sky.Situation().fCentre.fBody = &sky.Body(kMoonID);
  sky.AtUT(2460409.27);
  TDynamicPlanet& earth = sky.Body(kEarthID);
  GnomonicScene scene(sky.Situation(), sky.Viewed(kEarthID), 4.0 * M_PI / 180.0);
  RecordingContext context;
  const double before = TPlanetDrawer::GetAtmosphereFinishSeconds();
  const auto start = std::chrono::steady_clock::now();
  constexpr int kFrames = 40;
  for (int frame = 0; frame < kFrames; ++frame) {
    scene.fFrame = 5000 + frame;
    TPlanetDrawer::DrawPlanet(earth, scene, context);
  }
  glFinish();
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double finishing = TPlanetDrawer::GetAtmosphereFinishSeconds() - before;
  std::printf("  Earth of %.0f px: %.3f ms a frame, of which %.3f ms in glFinish after the atmosphere bands\n",
              earth.fPixelDiameter, 1000.0 * total / kFrames, 1000.0 * finishing / kFrames);
  EXPECT_GT(finishing, 0.0);
}

TEST_F(BodyDrawing, ADotIsDrawnDownToTheLimitingMagnitudeAndNoFainter) {
  class Limit : public RecordingContext {
   public:
    SInt32 GetLimitingMagnitude() override { return limit; }
    SInt32 limit = 32767;
  };
  SkyWindow window(kGreenwich, kWidth, kHeight, 2.0);
  DescribeTheSun(window);
  window.AtUT(2460388.3);
  const TCartesian local = window.LocalOf(kJupiterID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  window.Viewed(kJupiterID);
  EclipseState state = kNoEclipse;
  const SInt32 magnitude = window.Body(kJupiterID).GetApparentMagnitude(state);
  for (SInt32 limit : {magnitude, magnitude - 1}) {
    Limit context;
    context.limit = limit;
    const Blob dot = Find(Draw(window, {kJupiterID}, context), 0);
    EXPECT_EQ(dot.count > 0, limit == magnitude) << "limit " << limit << " magnitude " << magnitude;
  }
}

TEST_F(BodyDrawing, OverAWhiteSkyADotIsEnlargedAsTheStarsAre) {
  class WhiteSky : public RecordingContext {
   public:
    bool DrawingOverWhiteSky() override { return white; }
    bool white = false;
  };
  SkyWindow window(kGreenwich, kWidth, kHeight, 2.0);
  DescribeTheSun(window);
  window.AtUT(2460388.3);
  const TCartesian local = window.LocalOf(kJupiterID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  double width[2] = {};
  for (bool white : {false, true}) {
    WhiteSky context;
    context.white = white;
    const Blob dot = Find(Draw(window, {kJupiterID}, context), 0);
    ASSERT_GT(dot.count, 0) << "white " << white;
    width[white] = dot.right - dot.left + 1;
  }
  // The stars' own enlargement is half as large again.
  EXPECT_GE(width[1], 1.3 * width[0]) << width[0] << " -> " << width[1];
}

TEST_F(BodyDrawing, TheSunIsADotWithItsHaloBelowEightPixelsOfRadiusAndADiskAbove) {
  // From the Earth's centre on 2024 March 18 (no eclipse), at fields that make the Sun's
  // radius 7.5, 8.5 and 20 pixels. The halo fades out from radius 5 to 16 pixels.
  struct Case {
    double radiusPixels;
    bool disk, halo;
  };
  const Case cases[] = {{7.5, false, true}, {8.5, true, true}, {20.0, true, false}};
  for (const Case& c : cases) {
    GeocentricSky sky;
    TStaticPlanet* sun = sky.Body(kSunID).fStaticPlanet;
    sun->fRadius = kSunRadiusAU;
    sun->fColour = kSunRGBColour;
    sky.AtUT(2460388.3);
    const TCartesian towards = sky.Viewed(kSunID);
    const double angle = std::asin(kSunRadiusAU / towards.GetLength());
    GnomonicScene scene(sky.Situation(), towards, kWidth * angle / c.radiusPixels);
    static SInt32 sFrame = 7000;
    scene.fFrame = ++sFrame;
    RecordingContext context;
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TPlanetDrawer::BeginFrame(context);
    TPlanetDrawer::DrawPlanet(sky.Body(kSunID), scene, context);
    glFinish();
    const Blob drawn = Find(rendertest::Pixels(kWidth, kHeight), 300);
    ASSERT_GT(drawn.count, 0) << c.radiusPixels;
    EXPECT_EQ(context.fSunDisk.right > context.fSunDisk.left, c.disk) << c.radiusPixels;
    if (c.disk) {
      EXPECT_NEAR(drawn.right - drawn.left + 1, 2.0 * c.radiusPixels, 1.5) << c.radiusPixels;
    }
    ASSERT_EQ(context.halo.size(), c.halo ? 1u : 0u) << c.radiusPixels;
    if (c.halo) {
      EXPECT_NEAR(context.halo[0], (16.0 - c.radiusPixels) / 11.0 * (1.0 - 1.0 / 70.0), 0.01);
    }
  }
}

TEST_F(BodyDrawing, VenusCrossingTheSunIsABlackSilhouette) {
  // The transit of 2012 June 6, near greatest (01:29 UT), from the Earth's centre: Venus's
  // 58" on the Sun's 945", the Sun 30 pixels in radius, Venus a dot of 3.7 pixels.
  GeocentricSky sky;
  TStaticPlanet* sun = sky.Body(kSunID).fStaticPlanet;
  sun->fRadius = kSunRadiusAU;
  sun->fColour = kSunRGBColour;
  sky.AtUT(2456084.562);
  const TCartesian towards = sky.Viewed(kSunID);
  sky.Viewed(kVenusID);
  const double angle = std::asin(kSunRadiusAU / towards.GetLength());
  GnomonicScene scene(sky.Situation(), towards, kWidth * angle / 30.0);
  scene.fFrame = 8000;
  RecordingContext context;
  fDrawer->StateSet(TOpenGLDrawer::kDefault);
  fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  TPlanetDrawer::BeginFrame(context);
  TPlanetDrawer::DrawPlanet(sky.Body(kSunID), scene, context);
  TPlanetDrawer::DrawPlanet(sky.Body(kVenusID), scene, context);
  TPlanetDrawer::FlushDots();
  glFinish();
  const rendertest::Pixels pixels(kWidth, kHeight);
  const FPoint venus = sky.Body(kVenusID).fWindowCentre;
  ASSERT_LE(sky.Body(kVenusID).fPixelDiameter, 4.0);
  const rendertest::RGBA centre = pixels.At(int(venus.h), int(venus.v));
  EXPECT_LT(centre.r + centre.g + centre.b, 30);
  const rendertest::RGBA beside = pixels.At(int(venus.h) + 6, int(venus.v));
  EXPECT_GT(beside.r + beside.g + beside.b, 500);  // the Sun's disk around it
}

TEST_F(BodyDrawing, AFlattenedGlobeIsDrawnAndPickedWithItsOblateOutline) {
  // Jupiter (flattening 1/15.4) seen from 30 of its radii in the plane of its equator: the
  // drawn globe is 6.5 % shorter along the pole than across, and a point between the two
  // limbs is on the surface across the equator, off it beyond the pole.
  GeocentricSky sky;
  TDynamicPlanet& jupiter = sky.Body(kJupiterID);
  jupiter.fStaticPlanet->fOblateness = 0.06487;
  jupiter.fStaticPlanet->fColour = RGBColor{0xE000, 0xC800, 0xA000};  // a bare series body has none
  sky.AtUT(2460400.5);
  sky.Viewed(kJupiterID);
  jupiter.ConfirmPlanetMatrix(jupiter.fComputedTime);
  const TCartesian pole = jupiter.fSurfaceMatrix * TCartesian(0.0, 0.0, 1.0);
  TCartesian across;
  pole.GetPerpendicularVector(across);
  const double r = jupiter.GetRealRadius();
  // The observer stands beside Jupiter, counted from the Sun's centre.
  const TCartesian helio = jupiter.fSunPlanetVector;
  sky.Situation().fCentre.fBody = &sky.Body(kSunID);
  sky.Situation().fCentre.fOffset =
      TCartesian(helio.x + 30.0 * r * across.x, helio.y + 30.0 * r * across.y, helio.z + 30.0 * r * across.z);
  sky.AtUT(2460400.5);
  const TCartesian towards = sky.Viewed(kJupiterID);
  GnomonicScene scene(sky.Situation(), towards, 0.11);
  scene.fFrame = 5000;
  RecordingContext context;
  fDrawer->StateSet(TOpenGLDrawer::kDefault);
  fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  TPlanetDrawer::DrawPlanet(jupiter, scene, context);
  glFinish();
  const rendertest::Pixels pixels(kWidth, kHeight);
  ASSERT_GT(jupiter.fPixelRadius, 60.0);
  const FPoint c = jupiter.fWindowCentre;
  // The pole's direction on the window, and the equator's across it.
  TCartesian tip = jupiter.fViewerPlanetVector + TCartesian(r * pole.x, r * pole.y, r * pole.z);
  tip.Normalize();
  FPoint poleAt;
  ASSERT_TRUE(scene.CoordSphere2Window(kJNowCoordinates, tip, poleAt));
  const double length = Distance(poleAt, c);
  const double pv = (poleAt.v - c.v) / length, ph = (poleAt.h - c.h) / length;
  auto extent = [&](double dv, double dh) {
    double rho = 0.0;
    while (rho < 120.0) {
      const rendertest::RGBA p = pixels.At(int(c.h + (rho + 0.5) * dh), int(c.v + (rho + 0.5) * dv));
      if (p.r + p.g + p.b == 0) break;
      rho += 0.5;
    }
    return rho;
  };
  const double polar = extent(pv, ph) + extent(-pv, -ph);
  const double equatorial = extent(ph, -pv) + extent(-ph, pv);
  EXPECT_NEAR(equatorial, 2.0 * jupiter.fPixelRadius, 2.0);
  EXPECT_NEAR(polar / equatorial, 1.0 - 0.06487, 0.015);

  TCartesian surface;
  const double R = jupiter.fPixelRadius;
  auto at = [&](double dv, double dh, double k) {
    return FPoint(float(c.v + k * R * dv), float(c.h + k * R * dh));
  };
  EXPECT_TRUE(TPlanetDrawer::Window2Surface(jupiter, scene, c, surface));
  EXPECT_NEAR(surface.GetLength(), r, 0.001 * r);
  EXPECT_TRUE(TPlanetDrawer::Window2Surface(jupiter, scene, at(ph, -pv, 0.97), surface));
  EXPECT_TRUE(TPlanetDrawer::Window2Surface(jupiter, scene, at(pv, ph, 0.9), surface));
  EXPECT_FALSE(TPlanetDrawer::Window2Surface(jupiter, scene, at(pv, ph, 0.97), surface));
  EXPECT_FALSE(TPlanetDrawer::Window2Surface(jupiter, scene, at(pv, ph, 1.1), surface));
  jupiter.fStaticPlanet->fOblateness = 0.0;
}

TEST(BodyPaths, TrailsAreDrawnWhileTheirSwitchIsOnAndDroppedOnceItIsOffAndFaded) {
  if (!GeocentricSky::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  class Trail : public TPlanetTrail {
   public:
    explicit Trail(bool& gone) : fGone(gone) {}
    ~Trail() override { fGone = true; }
    void AddPosition(TCartesian const&, double) override {}
    void ClearAll() override {}
    bool& fGone;
  };
  class Paths : public TPlanetDrawingContext {
   public:
    void DrawTrail(TDynamicPlanet&, TPlanetTrail&, SInt16 kind, double fade) override {
      drawn.push_back({kind, fade});
    }
    std::vector<std::pair<SInt16, double>> drawn;
  };
  // The flags outlive the sky: the body deletes the trail it still holds as the sky goes.
  bool celestialGone = false, localGone = false;
  GeocentricSky sky;
  TDynamicPlanet& mars = sky.Body(kMarsID);
  mars.fCelestialPathTrail = new Trail(celestialGone);
  mars.fLocalPathTrail = new Trail(localGone);
  mars.fCelestialPath.SetBooleanImmediate(true);
  mars.fLocalPath.SetBooleanImmediate(false);
  GnomonicScene scene(sky.Situation(), TCartesian(1, 0, 0), 0.1);
  Paths context;
  TPlanetDrawer::DrawPath(mars, scene, context);
  ASSERT_EQ(context.drawn.size(), 1u);
  EXPECT_EQ(context.drawn[0].first, 0);  // the celestial path, at full strength
  EXPECT_EQ(context.drawn[0].second, 1.0);
  EXPECT_FALSE(celestialGone);
  EXPECT_TRUE(localGone);  // off and faded: dropped
  EXPECT_EQ(mars.fLocalPathTrail, nullptr);
}
