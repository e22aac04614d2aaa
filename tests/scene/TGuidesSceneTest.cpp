// The coordinate guides in a sky view: the equatorial grid comes and goes with G, grows
// denser as the view zooms in and is drawn only over the chunks in view; a fading grid is
// drawn dimmer; the horizon line of the local guide lies across the view where the horizon
// is. Pixels are read back from the scene's off-screen drawer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "SceneTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEclipticOptions.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TEquatorialLayer.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TGuideServices.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "layers/guides/TLocalLH.h"
#include "layers/guides/TLocalOptions.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "projection/TSparseChunker.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TSceneRenderServices.h"
#include "selection/TSelectionSkyServices.h"

namespace scenetest {
namespace {

constexpr SInt16 kGuidesWidth = 200;
constexpr SInt16 kGuidesHeight = 150;

// Clears the view to black before the guides draw (nothing else clears the sky here).
class BlackLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {
    TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
    if (drawer == nullptr) return;
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    drawer->PaintRect(FRect(0, 0, kGuidesHeight, kGuidesWidth), TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f));
    drawer->StateSet(TOpenGLDrawer::kDefault);
  }
};

class BlackHandler : public TLayerHandler {
 public:
  BlackHandler() : TLayerHandler(600, 600) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new BlackLayer(situation, this); }
};

class GuidesScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fRegistry->AddLayerHandler(new BlackHandler);
    fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
    fRegistry->AddLayerHandler(new TLocalLH);
    fRegistry->AddLayerHandler(new TEquatorialLH);
    fRegistry->AddLayerHandler(new TGalacticLH);
    fRegistry->AddLayerHandler(new TExtragalacticLH);
    fRegistry->AddLayerHandler(new TEclipticLH);
  }

  // An observer on the test Earth, looking at the horizon or at the sky's equator.
  TScene* NewGuideScene() {
    fSituation = NewSituation();
    fSituation->SetLocation(new TPlanetLocation(kEarthID), false, false);
    TScene* scene = NewScene(fSituation, kGuidesWidth, kGuidesHeight);
    return scene;
  }

  TGuidesLayerBase* Layer(SInt32 id) { return dynamic_cast<TGuidesLayerBase*>(fSituation->FindLayer(id)); }
  TEquatorialOptions& Equatorial() { return *dynamic_cast<TEquatorialOptions*>(Layer(5000)->GetGuideOptions()); }

  static EventRecord Key(char c) {
    EventRecord key{};
    key.what = keyDown;
    key.message = UInt32(UInt8(c));
    return key;
  }

  // The brightest red component and how many pixels are lit, over the whole view.
  struct Lit {
    float brightest = 0.0f;
    int count = 0;
  };
  Lit LitPixels(TScene* scene) {
    Lit lit;
    for (int y = 0; y < kGuidesHeight; y += 1)
      for (int x = 0; x < kGuidesWidth; x += 1) {
        const TOpenGLColour c = PixelAt(scene, x, y);
        const float m = std::max({c.red, c.green, c.blue});
        if (m > 0.02f) ++lit.count;
        lit.brightest = std::max(lit.brightest, m);
      }
    return lit;
  }

  // The brightest component within a few pixels of a window point.
  float BrightestNear(TScene* scene, const FPoint& p, int radius) {
    float best = 0.0f;
    for (int y = int(p.v) - radius; y <= int(p.v) + radius; ++y)
      for (int x = int(p.h) - radius; x <= int(p.h) + radius; ++x) {
        if (x < 0 || y < 0 || x >= kGuidesWidth || y >= kGuidesHeight) continue;
        const TOpenGLColour c = PixelAt(scene, x, y);
        best = std::max({best, c.red, c.green, c.blue});
      }
    return best;
  }

  TSituation* fSituation = nullptr;
};

TEST_F(GuidesScene, TheEquatorialGridComesAndGoesWithG) {
  TScene* scene = NewGuideScene();
  scene->GetProjector()->SetGazeVector(kJNowCoordinates, TCartesian(1.0, 0.0, 0.0), false);
  scene->Draw(nullptr);
  EXPECT_EQ(LitPixels(scene).count, 0) << "every guide is off at first";

  ASSERT_TRUE(scene->HandleKeyPress(Key('G')));
  EXPECT_TRUE(Equatorial().fGrid.GetBoolean());
  fSituation->FinalizeNonStarballAgents();  // the frame shows the end of the grid's fade
  scene->Draw(nullptr);
  const Lit on = LitPixels(scene);
  EXPECT_GT(on.count, 200) << "grid lines across the view";
  // The grid is the equatorial grid's dark red.
  const TOpenGLColour sample = [&] {
    for (int y = 0; y < kGuidesHeight; ++y)
      for (int x = 0; x < kGuidesWidth; ++x) {
        const TOpenGLColour c = PixelAt(scene, x, y);
        if (c.red > 0.2f) return c;
      }
    return TOpenGLColour(0, 0, 0, 0);
  }();
  EXPECT_GT(sample.red, 0.2f);
  EXPECT_LT(sample.green, 0.05f);

  ASSERT_TRUE(scene->HandleKeyPress(Key('g')));
  EXPECT_FALSE(Equatorial().fGrid.GetBoolean());
  fSituation->FinalizeNonStarballAgents();
  scene->Draw(nullptr);
  EXPECT_EQ(LitPixels(scene).count, 0);
}

TEST_F(GuidesScene, TheGridGrowsDenserAsTheViewZoomsInAndCoversOnlyTheChunksInView) {
  TScene* scene = NewGuideScene();
  TProjector* projector = scene->GetProjector();
  projector->SetGazeVector(kJNowCoordinates, TCartesian(1.0, 0.0, 0.0), false);
  Equatorial().fGrid.SetBooleanImmediate(true);
  TGuidesLayerBase* layer = Layer(5000);

  long previousLongitudes = 0;
  long previousLatitudes = 0;
  // From a view 1000 pixels wide spanning 120 degrees down to one spanning half a degree.
  for (double field : {120.0, 30.0, 5.0, 0.5}) {
    projector->SetPixelsPerRadian(1000.0 / (field * kRadiansPerDegree));
    scene->Draw(nullptr);
    long longitudes = 0, latitudes = 0;
    layer->GetGridLineCounts(scene, longitudes, latitudes);
    EXPECT_GT(longitudes, previousLongitudes) << field;
    EXPECT_GT(latitudes, previousLatitudes) << field;
    previousLongitudes = longitudes;
    previousLatitudes = latitudes;

    // Lines are drawn, and only the chunks in view are selected.
    EXPECT_GT(LitPixels(scene).count, 100) << field;
    auto* chunker = dynamic_cast<TSparseChunker*>(layer->MakeChunker(scene, VRect(0, 0, kGuidesHeight, kGuidesWidth)));
    ASSERT_NE(chunker, nullptr);
    if (field <= 5.0) {
      EXPECT_FALSE(chunker->IsAllSelected()) << field;
      EXPECT_LT(long(chunker->GetChunks().size()), longitudes * latitudes / 4) << field;
    }
  }
}

TEST_F(GuidesScene, TheGridsChunkerIsMadeAgainOnlyWhenTheDensityChanges) {
  TScene* scene = NewGuideScene();
  TProjector* projector = scene->GetProjector();
  projector->SetGazeVector(kJNowCoordinates, TCartesian(1.0, 0.0, 0.0), false);
  Equatorial().fGrid.SetBooleanImmediate(true);
  projector->SetPixelsPerRadian(1000.0 / (30.0 * kRadiansPerDegree));
  scene->Draw(nullptr);
  const Lit first = LitPixels(scene);
  for (int i = 0; i < 5; ++i) scene->Draw(nullptr);
  EXPECT_EQ(Layer(5000)->GetChunkersMade(), 1);
  const Lit again = LitPixels(scene);
  EXPECT_EQ(again.count, first.count) << "the same drawing from the kept chunker";
  projector->SetPixelsPerRadian(1000.0 / (2.0 * kRadiansPerDegree));
  scene->Draw(nullptr);
  EXPECT_EQ(Layer(5000)->GetChunkersMade(), 2);
}

TEST_F(GuidesScene, AFadingGridIsDrawnDimmer) {
  TScene* scene = NewGuideScene();
  scene->GetProjector()->SetGazeVector(kJNowCoordinates, TCartesian(1.0, 0.0, 0.0), false);
  Equatorial().fGrid.SetBooleanImmediate(true);
  Equatorial().SetLabelsOnImmediate(false);
  scene->Draw(nullptr);
  const Lit full = LitPixels(scene);
  Equatorial().fGrid.SetBooleanImmediate(false);
  Equatorial().fGrid.SetFadeLevel(0.4);  // fading out
  scene->Draw(nullptr);
  const Lit fading = LitPixels(scene);
  ASSERT_GT(fading.count, 0) << "still drawn while it fades";
  EXPECT_LT(fading.brightest, 0.7f * full.brightest);
  // The set's own switch dims every part too.
  Equatorial().fGrid.SetFadeLevel(1.0);
  Equatorial().fGrid.SetBooleanImmediate(true);
  Equatorial().GetLayerOnSetting().SetFadeLevel(0.5);
  scene->Draw(nullptr);
  const Lit dimmed = LitPixels(scene);
  EXPECT_GT(dimmed.count, 0);
  EXPECT_LT(dimmed.brightest, 0.8f * full.brightest);
}

TEST_F(GuidesScene, TheHorizonLineLiesAcrossTheViewAtTheHorizon) {
  TScene* scene = NewGuideScene();
  // Looking due south (azimuth 180 degrees) at the horizon.
  scene->GetProjector()->SetGazeVector(kLocalCoordinates, TCartesian(-1.0, 0.0, 0.0), false);
  auto& local = *dynamic_cast<TLocalOptions*>(Layer(3000)->GetGuideOptions());
  local.fEquator.SetBooleanImmediate(true);
  scene->Draw(nullptr);
  // A grey line near the middle row (bowed a little by the projection), nothing well above
  // or below it.
  int onLine = 0;
  for (int x = 10; x < kGuidesWidth - 10; x += 10) {
    bool lit = false;
    for (int y = kGuidesHeight / 2 - 8; y <= kGuidesHeight / 2 + 8; ++y) lit = lit || PixelAt(scene, x, y).red > 0.2f;
    if (lit) ++onLine;
    EXPECT_LT(PixelAt(scene, x, kGuidesHeight / 4).red, 0.02f) << x;
    EXPECT_LT(PixelAt(scene, x, 3 * kGuidesHeight / 4).red, 0.02f) << x;
  }
  EXPECT_GE(onLine, 17);

  // With the labels: the ticks across the horizon and the compass point "S" at the centre;
  // without them the bare line.
  const int withLabels = LitPixels(scene).count;
  local.SetLabelsOnImmediate(false);
  local.GetLabelsOnSetting().SetFadeLevel(0.0);
  scene->Draw(nullptr);
  const int bare = LitPixels(scene).count;
  EXPECT_GT(withLabels, bare + 20) << "ticks and compass points";

  // From a fixed point in space there is no horizon guide.
  EXPECT_TRUE(Layer(3000)->ShouldDisplay(false));
  fSituation->SetLocation(new TStationaryLocation(), false, false);
  EXPECT_FALSE(Layer(3000)->ShouldDisplay(false));
}

// The compass points stand on the horizon the observer sees: where it dips 5 degrees (a high
// place) the "S" is drawn some 33 pixels lower than the guide's horizon line, which stays at
// altitude 0.
TEST_F(GuidesScene, TheCompassPointsStandOnTheHorizonTheObserverSees) {
  TScene* scene = NewGuideScene();
  scene->GetProjector()->SetGazeVector(kLocalCoordinates, TCartesian(-1.0, 0.0, 0.0), false);
  scene->GetProjector()->SetPixelsPerRadian(kGuidesWidth / (30.0 * kRadiansPerDegree));
  auto& local = *dynamic_cast<TLocalOptions*>(Layer(3000)->GetGuideOptions());
  local.fEquator.SetBooleanImmediate(true);
  // Lit pixels well below the line and its ticks, around the middle column.
  auto litBelow = [&] {
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    int n = 0;
    for (int y = kGuidesHeight / 2 + 20; y < kGuidesHeight / 2 + 50; ++y)
      for (int x = kGuidesWidth / 2 - 20; x <= kGuidesWidth / 2 + 20; ++x) n += PixelAt(scene, x, y).red > 0.1f;
    return n;
  };
  EXPECT_EQ(litBelow(), 0) << "the Earth's horizon: the points on the line";
  auto* const saved = TSelectionSkyServices::sHorizonSine;
  TSelectionSkyServices::sHorizonSine = [](TDynamicPlanet&, TLocation*) { return std::sin(-5.0 * kRadiansPerDegree); };
  const int dipped = litBelow();
  TSelectionSkyServices::sHorizonSine = saved;
  EXPECT_GT(dipped, 5) << "the S on the lower horizon";
}

TEST_F(GuidesScene, TheCircumpolarBoundaryFollowsTheObserversLatitude) {
  TScene* scene = NewGuideScene();
  auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(location, nullptr);
  location->SetLatitude(45.0 * kRadiansPerDegree, false, false);
  Equatorial().fCircumpolarBoundary.SetBooleanImmediate(true);
  Equatorial().SetLabelsOnImmediate(false);
  // At latitude 45 degrees north stars never set north of declination 45 degrees: looking
  // at that declination the circle crosses the middle of the view.
  const auto Lit = [&](double declination) {
    scene->GetProjector()->SetGazeVector(kJNowCoordinates,
                                         TCartesian(std::cos(declination), 0.0, std::sin(declination)), false);
    scene->Draw(nullptr);
    bool lit = false;
    for (int y = kGuidesHeight / 2 - 3; y <= kGuidesHeight / 2 + 3; ++y) lit = lit || PixelAt(scene, kGuidesWidth / 2, y).red > 0.3f;
    return lit;
  };
  EXPECT_TRUE(Lit(45.0 * kRadiansPerDegree));
  EXPECT_FALSE(Lit(20.0 * kRadiansPerDegree));
  location->SetLatitude(-30.0 * kRadiansPerDegree, false, false);
  EXPECT_TRUE(Lit(-60.0 * kRadiansPerDegree)) << "in the south, around the south pole";
  EXPECT_FALSE(Lit(45.0 * kRadiansPerDegree));
}

TEST_F(GuidesScene, TheEquatorCarriesHourTicksAndLabelsWithTheLabels) {
  TScene* scene = NewGuideScene();
  scene->GetProjector()->SetGazeVector(kJNowCoordinates, TCartesian(1.0, 0.0, 0.0), false);
  Equatorial().fEquator.SetBooleanImmediate(true);
  scene->Draw(nullptr);
  const int withLabels = LitPixels(scene).count;
  Equatorial().SetLabelsOnImmediate(false);
  Equatorial().GetLabelsOnSetting().SetFadeLevel(0.0);
  scene->Draw(nullptr);
  const int bare = LitPixels(scene).count;
  EXPECT_GT(bare, 100) << "the equator itself";
  EXPECT_GT(withLabels, bare + 30) << "ticks and hour labels";
}


TCartesian Spherical(double longitude, double latitude) {
  return TCartesian(std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                    std::sin(latitude));
}

TEST_F(GuidesScene, ThePrecessionCircleRunsRoundTheEclipticPoleAtTheObliquity) {
  TScene* scene = NewGuideScene();
  TProjector* projector = scene->GetProjector();
  // Looking at ecliptic latitude 80 degrees, with 23 degrees about 50 pixels.
  projector->SetGazeVector(kEclipticCoordinates, Spherical(0.0, 80.0 * kRadiansPerDegree), false);
  projector->SetPixelsPerRadian(125.0);
  Equatorial().fPrecessionCircle.SetBooleanImmediate(true);
  Equatorial().SetLabelsOnImmediate(false);
  Equatorial().GetLabelsOnSetting().SetFadeLevel(0.0);
  EXPECT_TRUE(Layer(5000)->ShouldDisplay(false)) << "the precession circle alone shows the guide";
  scene->Draw(nullptr);

  // The mean obliquity is 23.44 degrees this century (IAU 2006: 23.4393 degrees at J2000
  // falling 47 arcseconds a century): the pole circles at ecliptic latitude 66.56 degrees.
  const double onCircle = (90.0 - 23.44) * kRadiansPerDegree;
  int checked = 0;
  for (int step = 0; step < 72; ++step) {
    const double longitude = step * 5.0 * kRadiansPerDegree;
    FPoint on;
    FPoint inside;
    if (!projector->CoordSphere2Window(kEclipticCoordinates, Spherical(longitude, onCircle), on)) continue;
    if (!projector->CoordSphere2Window(kEclipticCoordinates, Spherical(longitude, onCircle + 6.0 * kRadiansPerDegree), inside))
      continue;
    if (on.h < 4 || on.v < 4 || on.h > kGuidesWidth - 5 || on.v > kGuidesHeight - 5) continue;
    ++checked;
    EXPECT_GT(BrightestNear(scene, on, 2), 0.3f) << "on the circle at " << step * 5;
    if (inside.h >= 4 && inside.v >= 4 && inside.h <= kGuidesWidth - 5 && inside.v <= kGuidesHeight - 5) {
      EXPECT_LT(BrightestNear(scene, inside, 2), 0.05f) << "6 degrees inside at " << step * 5;
    }
  }
  EXPECT_GE(checked, 6);
  // Nothing at the ecliptic pole itself.
  FPoint pole;
  ASSERT_TRUE(projector->CoordSphere2Window(kEclipticCoordinates, TCartesian(0.0, 0.0, 1.0), pole));
  EXPECT_LT(BrightestNear(scene, pole, 3), 0.05f);

  // The era labels add text along the circle.
  const int bare = LitPixels(scene).count;
  Equatorial().SetLabelsOnImmediate(true);
  scene->Draw(nullptr);
  EXPECT_GT(LitPixels(scene).count, bare + 20) << "era labels";

  Equatorial().fPrecessionCircle.SetBooleanImmediate(false);
  Equatorial().fPrecessionCircle.SetFadeLevel(0.0);
  scene->Draw(nullptr);
  EXPECT_EQ(LitPixels(scene).count, 0);
}

TEST(EquatorialPrecessionLabels, TicksCarryTheirEraLabels) {
  const struct {
    long value;
    const char* text;
  } kCases[] = {{28000, ""},     {26000, "1 AD"},     {24000, "2000 BC"}, {23000, "3000 BC"},
                {22000, "22000 AD"}, {14000, "14000 AD"}, {4000, "4000 AD"},  {5000, ""}, {3000, ""}};
  for (const auto& c : kCases) {
    LStr255 text("x");
    TEquatorialLayer::GetPrecessionTickLabel(c.value, text);
    EXPECT_EQ(text, LStr255(c.text)) << c.value;
  }
}

// Slew limits as the telescope panel would set them.
class SlewLimits : public TGuideServices {
 public:
  TTelescopeSlewLimits GetTelescopeSlewLimits() override { return fLimits; }
  TTelescopeSlewLimits fLimits;
};

TEST_F(GuidesScene, SlewLimitsAreCirclesOfDeclinationAndOfAltitude) {
  SlewLimits limits;
  limits.fLimits.minDeclination = -10.0 * kRadiansPerDegree;
  limits.fLimits.maxDeclination = 60.0 * kRadiansPerDegree;
  limits.fLimits.minAltitude = 20.0 * kRadiansPerDegree;
  limits.fLimits.maxAltitude = 85.0 * kRadiansPerDegree;
  TGuideServices::Set(&limits);
  struct Restore {
    ~Restore() { TGuideServices::Set(nullptr); }
  } restore;
  TScene* scene = NewGuideScene();
  TProjector* projector = scene->GetProjector();
  // Without labels: only the circles near the centre of the view.
  for (SInt32 id : {3000, 5000}) {
    Layer(id)->GetGuideOptions()->SetLabelsOnImmediate(false);
    Layer(id)->GetGuideOptions()->GetLabelsOnSetting().SetFadeLevel(0.0);
  }
  const auto CentreAt = [&](CoordinateSystemEnum system, double latitude) {
    projector->SetGazeVector(system, Spherical(0.3, latitude), false);
    scene->Draw(nullptr);
    TOpenGLColour best(0, 0, 0, 0);
    for (int y = kGuidesHeight / 2 - 3; y <= kGuidesHeight / 2 + 3; ++y) {
      const TOpenGLColour c = PixelAt(scene, kGuidesWidth / 2, y);
      if (c.red + c.green + c.blue > best.red + best.green + best.blue) best = c;
    }
    return best;
  };
  // Off until the preferences both show the limits and put the declination limits in force.
  EXPECT_FALSE(Layer(5000)->ShouldDisplay(false));
  limits.fLimits.draw = true;
  EXPECT_FALSE(Layer(5000)->ShouldDisplay(false));
  limits.fLimits.declinationOn = true;
  EXPECT_TRUE(Layer(5000)->ShouldDisplay(false));
  EXPECT_FALSE(Layer(3000)->ShouldDisplay(false)) << "the altitude limits are not in force";

  const TOpenGLColour atMaximum = CentreAt(kJNowCoordinates, 60.0 * kRadiansPerDegree);
  EXPECT_GT(atMaximum.red, 0.3f) << "grey";
  EXPECT_NEAR(atMaximum.green, atMaximum.red, 0.05f);
  EXPECT_NEAR(atMaximum.blue, atMaximum.red, 0.05f);
  EXPECT_GT(CentreAt(kJNowCoordinates, -10.0 * kRadiansPerDegree).red, 0.3f);
  EXPECT_LT(CentreAt(kJNowCoordinates, 30.0 * kRadiansPerDegree).red, 0.05f);

  // The local guide's altitude limits in yellow.
  limits.fLimits.declinationOn = false;
  limits.fLimits.altitudeOn = true;
  EXPECT_TRUE(Layer(3000)->ShouldDisplay(false));
  const TOpenGLColour atMinimumAltitude = CentreAt(kLocalCoordinates, 20.0 * kRadiansPerDegree);
  EXPECT_GT(atMinimumAltitude.red, 0.3f) << "yellow";
  EXPECT_NEAR(atMinimumAltitude.green, atMinimumAltitude.red, 0.05f);
  EXPECT_LT(atMinimumAltitude.blue, 0.05f);
  EXPECT_LT(CentreAt(kLocalCoordinates, 50.0 * kRadiansPerDegree).red, 0.05f);
}


TEST_F(GuidesScene, APrintoutWidensTheGridsLines) {
  TScene* scene = NewGuideScene();
  scene->GetProjector()->SetGazeVector(kJNowCoordinates, TCartesian(1.0, 0.0, 0.0), false);
  Equatorial().fGrid.SetBooleanImmediate(true);
  Equatorial().fEquator.SetBooleanImmediate(true);
  Equatorial().SetLabelsOnImmediate(false);
  Equatorial().GetLabelsOnSetting().SetFadeLevel(0.0);
  scene->Draw(nullptr);
  const int screen = LitPixels(scene).count;
  // A printer of 300 dots an inch draws at 300/72 of the screen's scale: pens of 2 pixels.
  struct Printing : TSceneRenderServices {
    double GetScale(TScene*) override { return 300.0 / 72.0; }
  } printing;
  TSceneServices::Set(&printing);
  scene->Draw(nullptr);
  const int printed = LitPixels(scene).count;
  TSceneRenderServices::Install();
  EXPECT_GT(printed, 1.3 * screen) << "lines twice as wide (antialiased edges count either way)";
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// The month names along the ecliptic read upright with north up: their letters stand on the
// ecliptic's north side, away from the line, as the equator's hour labels do.
TEST_F(GuidesScene, TheEclipticsMonthNamesStandUprightNorthOfIt) {
  TScene* scene = NewGuideScene();
  auto& ecliptic = *dynamic_cast<TEclipticOptions*>(Layer(7000)->GetGuideOptions());
  ecliptic.fEquator.SetBooleanImmediate(true);
  ecliptic.SetLabelsOnImmediate(true);
  TProjector* projector = scene->GetProjector();
  projector->SetFieldOfView(30.0 * kRadiansPerDegree, 22.5 * kRadiansPerDegree, false);
  // Mid-March: the Sun's longitude at the start of January plus two and a half months.
  const double march = (280.34 + 75.0) * kRadiansPerDegree;
  const auto onEcliptic = [](double longitude, double latitude) {
    return TCartesian(std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                      std::sin(latitude));
  };
  projector->SetGazeVector(kEclipticCoordinates, onEcliptic(march, 0.0), false);
  // The names and ticks are what the labels add to the line.
  ecliptic.SetLabelsOnImmediate(false);
  ecliptic.GetLabelsOnSetting().SetFadeLevel(0.0);
  scene->Draw(nullptr);
  std::vector<float> bare;
  for (int y = 0; y < kGuidesHeight; ++y)
    for (int x = 0; x < kGuidesWidth; ++x) {
      const TOpenGLColour c = PixelAt(scene, x, y);
      bare.push_back(std::max({c.red, c.green, c.blue}));
    }
  ecliptic.SetLabelsOnImmediate(true);
  scene->Draw(nullptr);
  // The window's north and east of the ecliptic there, from the mid-March point.
  FPoint line, north, east;
  const double pixel = 1.0 / projector->GetPixelsPerRadian();
  ASSERT_TRUE(projector->CoordSphere2Window(kEclipticCoordinates, onEcliptic(march, 0.0), line));
  ASSERT_TRUE(projector->CoordSphere2Window(kEclipticCoordinates, onEcliptic(march, 20.0 * pixel), north));
  ASSERT_TRUE(projector->CoordSphere2Window(kEclipticCoordinates, onEcliptic(march + 20.0 * pixel, 0.0), east));
  const double nv = north.v - line.v, nh = north.h - line.h, n = std::hypot(nv, nh);
  const double ev = east.v - line.v, eh = east.h - line.h, e = std::hypot(ev, eh);
  ASSERT_GT(n, 10.0);
  ASSERT_GT(e, 10.0);
  // The name's ink within 25 pixels along and across, off the tick across the line (2.5
  // pixels either side): where it lies along the line (east positive) and how far north.
  struct Ink {
    double along, across;
  };
  std::vector<Ink> ink;
  for (int y = 0; y < kGuidesHeight; ++y)
    for (int x = 0; x < kGuidesWidth; ++x) {
      if (std::hypot(y - line.v, x - line.h) > 40.0) continue;
      const TOpenGLColour c = PixelAt(scene, x, y);
      if (std::max({c.red, c.green, c.blue}) < bare[std::size_t(y) * kGuidesWidth + std::size_t(x)] + 0.1f) continue;
      const double dv = y + 0.5 - line.v, dh = x + 0.5 - line.h;
      const Ink i{(dv * ev + dh * eh) / e, (dv * nv + dh * nh) / n};
      if (std::fabs(i.across) < 3.5 || std::fabs(i.across) > 25.0 || std::fabs(i.along) > 25.0) continue;
      ink.push_back(i);
    }
  ASSERT_GT(ink.size(), 20u) << "the name is drawn";
  // "Mar" read upright from east to west starts with its capital at the eastern end: the
  // eastern half of the ink stands taller across the line than the western half.
  std::vector<double> along;
  for (const Ink& i : ink) along.push_back(i.along);
  std::nth_element(along.begin(), along.begin() + along.size() / 2, along.end());
  const double middle = along[along.size() / 2];
  double eastLow = 1e9, eastHigh = -1e9, westLow = 1e9, westHigh = -1e9;
  for (const Ink& i : ink) {
    double& low = i.along > middle ? eastLow : westLow;
    double& high = i.along > middle ? eastHigh : westHigh;
    low = std::min(low, i.across);
    high = std::max(high, i.across);
  }
  EXPECT_GT(eastHigh - eastLow, westHigh - westLow + 1.0)
      << "east " << eastLow << ".." << eastHigh << ", west " << westLow << ".." << westHigh;
}

}  // namespace
}  // namespace scenetest
