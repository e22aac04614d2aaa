// The sky of an observer on a body: its colour and brightness by the Sun's altitude and
// the observer's height in the air, the lowest gaze altitude while the horizon is shown,
// the observer's feet and the scenery.
//
// The Earth of these tests does not turn, so an observer on its equator at longitude
// 90 degrees + a sees the Sun (straight along -x from the Earth) at an altitude of about a.

#include <gtest/gtest.h>

#include <cmath>

#include "LocationTestFixture.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "location/TPlanetLocation.h"

namespace {

class SkyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fBodies = std::make_unique<TestBodies>(fSituation);
    fBodies->fEarth->fRate = 0.0;
    fBodies->fEarth->fAngle0 = 0.0;
    fBodies->fMars->fRate = 0.0;
  }
  void TearDown() override { fSituation.TakeLocation(nullptr); }

  TPlanetLocation* Observer(PlanetID body, double sunAltitudeDegrees, double elevation) {
    auto location = new TPlanetLocation(body);
    fSituation.TakeLocation(location);
    location->SetLongitude(kHalfPi + sunAltitudeDegrees * kRadiansPerDegree, false, true, true);
    location->SetLatitude(0.0, true, true);
    location->SetElevation(elevation, 0);
    location->ValidateLocation();
    fBodies->fSun->ValidatePlanetLocation(0.0);  // the Sun's direction, as a frame computes it
    return location;
  }

  struct Sky {
    RGBColor sky, halo;
    SInt16 level;
    double depth, air;
  };
  Sky SkyOf(TPlanetLocation* location) {
    Sky s{};
    location->GetSky(s.sky, s.halo, s.level, &s.depth, &s.air);
    return s;
  }

  ScopedServices fServices;
  FakeSituation fSituation;
  std::unique_ptr<TestBodies> fBodies;
};

bool IsBlack(const RGBColor& c) { return c.red == 0 && c.green == 0 && c.blue == 0; }

}  // namespace

TEST(SkyColours, NamedSkyColoursHoldTheirValues) {
  EXPECT_EQ(kEarthHighNoon, (RGBColor{39321, 52428, 65535}));
  EXPECT_EQ(kMarsHighNoon, (RGBColor{65535, 52428, 39321}));
  EXPECT_EQ(kHaloColourInDarkness, (RGBColor{0, 0, 0}));
}

TEST_F(SkyTest, AnAirlessBodyHasABlackSkyWhateverTheSun) {
  for (double altitude : {-30.0, 0.0, 45.0}) {
    TPlanetLocation* location = Observer(kMoonID, altitude, 3.0);
    const Sky s = SkyOf(location);
    EXPECT_TRUE(IsBlack(s.sky));
    EXPECT_TRUE(IsBlack(s.halo));
    EXPECT_EQ(s.level, 32767);
    EXPECT_FALSE(location->HasAtmosphere());
  }
}

TEST_F(SkyTest, TheEarthsSkyBrightensWithTheSunAndFadesWithHeight) {
  struct Case {
    double sunAltitude, elevation;
    SInt16 level;
    bool black;
  };
  const Case cases[] = {
      {20.0, 3.0, -300, false},    // full daylight: the noon colour itself
      {15.01, 3.0, -300, false},  // (15 less the parallax of the Earth radius would be -299)
      {0.0, 3.0, 154, false},      // level 18/33, k = 15/33
      {-10.0, 3.0, 457, false},    // level 8/33
      {-18.5, 3.0, 32767, true},   // after astronomical twilight
      {30.0, 22500.0, 200, false},  // half of the air
      {30.0, 40000.0, 32767, true},  // above the air
  };
  for (const Case& c : cases) {
    TPlanetLocation* location = Observer(kEarthID, c.sunAltitude, c.elevation);
    const Sky s = SkyOf(location);
    EXPECT_EQ(s.level, c.level) << c.sunAltitude << " " << c.elevation;
    EXPECT_EQ(IsBlack(s.sky), c.black) << c.sunAltitude << " " << c.elevation;
    EXPECT_EQ(s.depth, 0.0);
  }
  TPlanetLocation* noon = Observer(kEarthID, 30.0, 3.0);
  const Sky s = SkyOf(noon);
  EXPECT_EQ(s.sky, kEarthHighNoon);
  EXPECT_EQ(s.halo, kEarthHighNoon);
  EXPECT_EQ(s.air, 1.0);
}

TEST_F(SkyTest, HalfTheAirDarkensTheSkyAndRemovesTheRedOfTheHalo) {
  TPlanetLocation* location = Observer(kEarthID, 30.0, 22500.0);
  const Sky s = SkyOf(location);
  EXPECT_DOUBLE_EQ(s.air, 0.5);
  // k = 0.5 of the brightest component (65535) is taken from each component.
  EXPECT_EQ(s.sky.red, 6553);
  EXPECT_EQ(s.sky.green, 19660);
  EXPECT_EQ(s.sky.blue, 32767);
  EXPECT_EQ(s.halo.red, 0);  // (air - level) x 100000 takes the red away
  EXPECT_EQ(s.halo.green, 19660);
  EXPECT_EQ(s.halo.blue, 32767);
}

TEST_F(SkyTest, TheDaylightSwitchOfTheBackgroundDimsTheSky) {
  fSituation.fHasBackground = true;
  fSituation.fDaylightOn = false;
  fSituation.fDaylightFade = 0.0;
  TPlanetLocation* location = Observer(kEarthID, 30.0, 3.0);
  EXPECT_EQ(SkyOf(location).level, 32767);
  fSituation.fDaylightFade = 0.5;  // fading: half the light
  EXPECT_EQ(SkyOf(location).level, 200);
  EXPECT_FALSE(location->ObserverInEclipse());
}

TEST_F(SkyTest, ATotalSolarEclipseDimsTheDaySkyByTheMoonsUmbra) {
  // The Moon put on the line from the Sun to the observer, 0.00235 AU from the observer: its
  // umbra (about 135 km across there) covers the observer. With the Sun at 15 degrees the
  // eclipse lowers the Sun's effective altitude by 0.85 of its height over the end of
  // twilight (-18): to -13.05 degrees, brightness 1000 (1 - 4.95 / 33) - 300 = 550 instead of
  // full daylight's -300.
  fSituation.fHasBackground = true;  // with daylight on: the eclipse is reported
  fSituation.fDaylightOn = true;
  fSituation.fDaylightFade = 1.0;
  TPlanetLocation* location = Observer(kEarthID, 15.01, 3.0);
  EXPECT_EQ(SkyOf(location).level, -300);
  TCartesian observer;
  location->GetLocationXYZ(kJNowCoordinates, observer);
  TCartesian moon = observer;
  moon.MultByFactor(1.0 - 0.00235 / observer.GetLength());
  fBodies->fMoon->fOffset = moon - TCartesian(1.0, 0.0, 0.0);
  fSituation.IncrementComputationStamp();
  const Sky eclipsed = SkyOf(location);
  EXPECT_EQ(eclipsed.depth, 1.0);
  EXPECT_NEAR(eclipsed.level, 550, 1);
  EXPECT_TRUE(location->ObserverInEclipse());

  // Moved off the axis by three umbra radii the Moon leaves depth 1 - 2/4 = 0.5.
  const double umbra = fBodies->fMoon->GetRealRadius() -
                       0.00235 * (0.0046524 - fBodies->fMoon->GetRealRadius()) / moon.GetLength();
  TCartesian side;
  moon.GetPerpendicularVector(side);
  side.MultByFactor(3.0 * umbra);
  fBodies->fMoon->fOffset = fBodies->fMoon->fOffset + side;
  fSituation.IncrementComputationStamp();
  EXPECT_NEAR(SkyOf(location).depth, 0.5, 0.01);
}

TEST_F(SkyTest, MarsHasAPinkSkyWithAirScaledByItsRadius) {
  TPlanetLocation* low = Observer(6, 30.0, 3.0);
  const Sky s = SkyOf(low);
  EXPECT_EQ(s.sky, kMarsHighNoon);
  EXPECT_TRUE(low->HasAtmosphere());
  // The air thins between 0.9 and 10 times the radius in kilometres, in metres.
  const double k = 3396.19;
  TPlanetLocation* middle = Observer(6, 30.0, (0.9 * k + 10.0 * k) / 2.0);
  EXPECT_NEAR(SkyOf(middle).air, 0.5, 1e-9);
  TPlanetLocation* inside = Observer(kEarthID, 30.0, kElevationAtCentre);
  EXPECT_EQ(SkyOf(inside).level, 32767);
}

TEST_F(SkyTest, TheHorizonLimitsTheGazeOnlyWhenShownOnALargeBodyNearItsSurface) {
  FakeScene scene;
  scene.fSituation = fSituation.AsSituation();
  fSituation.fHasHorizonOptions = true;
  fServices->fPanoLowestAlt = -0.1;
  TPlanetLocation* location = Observer(kEarthID, 30.0, 2.0);
  const double radius = fBodies->fEarth->GetRadius();
  const double h = 2.0 / 149597870660.0;
  double a = std::asin(radius / (radius + 6.0 * h));
  a *= 1.0 - (h / radius) / 5.0;
  const double angle = a - kHalfPi;
  const double x = std::min(0.5, (-0.1 - angle + 768.0 / 2000.0) * (3998.0 / 4000.0));
  EXPECT_NEAR(location->GetHorizonAngle(&scene), angle + x, 1e-12);

  fServices->fPanoLowestAlt = -kHalfPi;  // no panorama: the geometric horizon
  EXPECT_NEAR(location->GetHorizonAngle(&scene), angle, 1e-12);

  fSituation.fTranslucency = 2;
  EXPECT_EQ(location->GetHorizonAngle(&scene), -kHalfPi);
  scene.fAnimating = true;
  EXPECT_NEAR(location->GetHorizonAngle(&scene), angle, 1e-12);
  fSituation.fHorizonOn = false;
  EXPECT_EQ(location->GetHorizonAngle(&scene), -kHalfPi);
  fSituation.fHorizonOn = true;
  scene.fProjector.fCanShowHorizons = false;
  EXPECT_EQ(location->GetHorizonAngle(&scene), -kHalfPi);
  scene.fProjector.fCanShowHorizons = true;
  EXPECT_EQ(location->GetHorizonAngle(nullptr), -kHalfPi);

  struct Case {
    PlanetID body;
    double elevation;
  };
  const Case none[] = {
      {60, 2.0},                                // a body of 3 km
      {50, 2.0},                                // a satellite
      {kEarthID, kElevationAtCentre},           // inside
      {kEarthID, 5.0 * 6378140.0},              // five radii up
  };
  for (const Case& c : none) {
    TPlanetLocation* other = Observer(c.body, 30.0, c.elevation);
    EXPECT_EQ(other->GetHorizonAngle(&scene), -kHalfPi) << c.body << " " << c.elevation;
  }
}

TEST_F(SkyTest, ATripToAnotherBodyDropsTheHorizonLimitOnceHighEnough) {
  FakeScene scene;
  fSituation.fHasHorizonOptions = true;
  TPlanetLocation goal(6);
  fSituation.fGoal = &goal;
  scene.fTripFlag = true;
  TPlanetLocation* low = Observer(kEarthID, 30.0, 2.0);
  EXPECT_GT(low->GetHorizonAngle(&scene), -kHalfPi);
  TPlanetLocation* high = Observer(kEarthID, 30.0, 0.2 * 6378140.0);
  EXPECT_EQ(high->GetHorizonAngle(&scene), -kHalfPi);
  scene.fTripFlag = false;
  EXPECT_GT(high->GetHorizonAngle(&scene), -kHalfPi);
  fSituation.fGoal = nullptr;
}

TEST_F(SkyTest, TheObserversFeetAreABodySuitLowOnTheEarthAndASpaceSuitElsewhere) {
  TPlanetLocation* low = Observer(kEarthID, 30.0, 30000.0);
  EXPECT_EQ(low->GetBodySuitInformation(), reinterpret_cast<TOpenGLTexture*>(1));
  TPlanetLocation* high = Observer(kEarthID, 30.0, 30001.0);
  EXPECT_EQ(high->GetBodySuitInformation(), reinterpret_cast<TOpenGLTexture*>(2));
  TPlanetLocation* mars = Observer(6, 30.0, 3.0);
  EXPECT_EQ(mars->GetBodySuitInformation(), reinterpret_cast<TOpenGLTexture*>(2));
}

TEST_F(SkyTest, SceneryFilesByNameByBodyOrTheDefault) {
  TPlanetLocation noList(6);
  EXPECT_EQ(noList.GetSceneryFile(), nullptr);
  fServices->fSceneryFiles = {"Default", "Mars", "Alps"};
  auto file = [](int k) { return reinterpret_cast<TSceneryFile*>(k); };
  TPlanetLocation mars(6);
  EXPECT_EQ(mars.GetSceneryFile(), file(2));
  mars.SetSceneryName(LStr255("Alps"));
  EXPECT_EQ(mars.GetSceneryFile(), file(3));
  mars.SetSceneryName(LStr255("Nowhere"));
  EXPECT_EQ(mars.GetSceneryFile(), file(2));
  mars.SetSceneryName(LStr255(""));
  EXPECT_EQ(mars.GetSceneryFile(), file(1));
  TPlanetLocation moon(kMoonID);
  EXPECT_EQ(moon.GetSceneryFile(), file(1));
  moon.SetSceneryName(LStr255("Nowhere"));
  EXPECT_EQ(moon.GetSceneryFile(), file(1));
  bool isDefault = true;
  EXPECT_EQ(moon.GetHorizonDrawer(isDefault), nullptr);  // not a three-dimensional scenery
  EXPECT_FALSE(isDefault);
}
