// Day lengths, the Moon's slowing rotation, facing the parent, radius and shadow.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BodiesTestFixture.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "time/TTime.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

TEST(TStaticPlanetRotation, AnUnknownRotationHasNoDayLengths) {
  auto bodies = MakeBuiltInBodies();
  TStaticPlanet* eris = FindBody(bodies, 42);
  EXPECT_EQ(eris->GetSiderealDayLength(0.0), -9999.0);
  EXPECT_EQ(eris->GetSolarDayLength(0.0), -9999.0);
  DeleteBuiltInBodies(bodies);
}

TEST(TStaticPlanetRotation, DayLengthsOfTheEarthAndVenus) {
  auto bodies = MakeBuiltInBodies();
  TStaticPlanet* earth = FindBody(bodies, kEarthID);
  // A sidereal day of 23 h 56 m 4.1 s; the mean solar day of 24 h.
  EXPECT_NEAR(earth->GetSiderealDayLength(0.0), 23.9344696, 1e-5);
  EXPECT_NEAR(earth->GetSolarDayLength(0.0), 24.0, 2e-4);
  // Venus turns backwards: its solar day (116.75 Earth days) is shorter than its
  // sidereal day (243.02 Earth days).
  TStaticPlanet* venus = FindBody(bodies, 3);
  EXPECT_NEAR(venus->GetSiderealDayLength(0.0), 243.02 * 24, 0.5);
  EXPECT_NEAR(venus->GetSolarDayLength(0.0), 116.75 * 24, 0.5);
  DeleteBuiltInBodies(bodies);
}

TEST(TStaticPlanetRotation, ASlowMoonHasNoSolarDayButASlowPlanetHasOne) {
  TStaticPlanet sun(1, 0);
  auto* planet = new TStaticPlanet(600, 1);
  planet->fElements = std::make_unique<TSimpleSingleStageElements>(0.0, 1.0, 0, 0, 0, 2451545.0, 1.0);
  planet->SetParent(&sun);
  auto* moon = new TStaticPlanet(601, 600);
  moon->fElements = std::make_unique<TSimpleSingleStageElements>(0.0, 0.002, 0, 0, 0, 2451545.0, 3e-6);
  moon->SetParent(planet);
  // One turn in two years, forwards.
  const double slow = 0.5 * 2 * M_PI * 100;
  moon->fRotationRate = slow;
  planet->fRotationRate = slow;
  EXPECT_EQ(moon->GetSolarDayLength(0.0), -999.0);
  EXPECT_GT(planet->GetSolarDayLength(0.0), 0.0);
  // A body deeper than a moon of a planet, and one without a parent.
  auto* probe = new TStaticPlanet(602, 601);
  probe->fRotationRate = 1000.0;
  probe->SetParent(moon);
  EXPECT_EQ(probe->GetSolarDayLength(0.0), 0.0);
  EXPECT_EQ(sun.GetSolarDayLength(0.0), 0.0);
}

TEST(TStaticPlanetRotation, TheMoonsCorrectedRotationRate) {
  TStaticChaprontPlanet moon(5, 4);
  const double R = 8399.709113521569;
  moon.fRotationRate = R;
  struct Case {
    double T, expected;
  };
  const Case cases[] = {{0, R},
                        {40, R - 3000 * kArcsecond},
                        {-40, R - 3000 * kArcsecond},
                        {-80, R - 6000 * kArcsecond},
                        {80, R - 6000 * kArcsecond - (30.0 / 540.0) / 80.0}};
  for (const Case& c : cases) EXPECT_NEAR(moon.GetPrimeMerdianRateWithCorrection(c.T), c.expected, 1e-9) << c.T;
  // Far beyond: the correction no longer grows with the square of the time.
  EXPECT_NEAR(moon.GetPrimeMerdianRateWithCorrection(200), R, 0.01 * R);
  // Other bodies use their rate as it stands.
  TStaticPlanet mars(6, 1);
  mars.fRotationRate = 12.5;
  EXPECT_EQ(mars.GetPrimeMerdianRateWithCorrection(50), 12.5);
}

TEST(TStaticPlanetRotation, SetRadiusKeepsAtLeastOneMetreAndEstimatesTheMass) {
  TStaticPlanet body(100, 1);
  MessageRecorder recorder;
  body.AddListener(&recorder);
  body.SetRadius(0.0);
  EXPECT_EQ(body.fRadius, kAUPerMetre);
  EXPECT_EQ(body.fMass, 2.966146675688995e-27);
  EXPECT_EQ(body.fFamilyExtent, kAUPerMetre);
  // A body of the Sun's size and mean density weighs one solar mass.
  body.SetRadius(kSunRadiusAU);
  EXPECT_NEAR(body.fMass, 1.0, 1e-6);
  EXPECT_EQ(recorder.fMessages, (std::vector<SInt32>{10306, 10306}));

  // The family extent follows the radius only while a child does not reach farther.
  body.fFamilyExtent = 1.0;
  body.SetRadius(0.001);
  EXPECT_EQ(body.fFamilyExtent, 1.0);
}

TEST(TStaticPlanetRotation, ShadowRanges) {
  auto bodies = MakeBuiltInBodies();
  EXPECT_EQ(FindBody(bodies, kSunID)->fShadowRange, 0.0);
  // The Earth's umbra: 1.1 r D / (R - r), D its perihelion distance, about 1.4 million km.
  TStaticPlanet* earth = FindBody(bodies, kEarthID);
  earth->SetUpShadowRange();
  const double r = earth->fRadius;
  const double D = 1.000001018 * (1 - 0.01670862);
  EXPECT_NEAR(earth->fShadowRange, 1.1 * r * D / (kSunRadiusAU - r + 1e-6), 1e-12);
  EXPECT_NEAR(earth->fShadowRange * kKilometresPerAU, 1.1 * 1.38e6, 0.05e6);
  // The Moon's shadow takes the Earth's distance from the Sun, not its own from the Earth.
  TStaticPlanet* moon = FindBody(bodies, kMoonID);
  moon->SetUpShadowRange();
  EXPECT_NEAR(moon->fShadowRange, 1.1 * moon->fRadius * D / (kSunRadiusAU - moon->fRadius + 1e-6), 1e-12);
  DeleteBuiltInBodies(bodies);
}

TEST(TStaticPlanetRotation, FiveMoonsArePrimaryThenSizeDecides) {
  TStaticPlanet planet(17, 1);
  planet.fRadius = 300.0;
  std::vector<TStaticPlanet*> moons;
  for (int k = 0; k < 5; ++k) {
    auto* moon = new TStaticPlanet(100 + k, 17);
    moon->fPlanetType = kMoonType;
    moon->fRadius = k == 0 ? 0.5 : 2.0;
    moon->SetParent(&planet);
    moons.push_back(moon);
  }
  EXPECT_TRUE(moons[0]->IsPrimaryMoon());
  auto* sixth = new TStaticPlanet(200, 17);
  sixth->fPlanetType = kMoonType;
  sixth->fRadius = 2.0;
  sixth->SetParent(&planet);
  EXPECT_FALSE(moons[0]->IsPrimaryMoon());  // 300 is not less than 300 x 0.5
  EXPECT_TRUE(moons[1]->IsPrimaryMoon());   // 300 < 600
  moons[1]->fPlanetType = kAsteroidType;
  EXPECT_FALSE(moons[1]->IsPrimaryMoon());
}

TEST(TStaticPlanetRotation, FacingTheParentTurnsThePoleToTheOrbitsPole) {
  TTime time;  // J2000.0
  TStaticPlanet body(100, 1);
  // A circular orbit in the J2000 ecliptic: its pole is the ecliptic's north pole,
  // right ascension 18 h and declination 90 - 23.4393 degrees (obliquity of J2000.0,
  // IAU 1976).
  body.fElements = std::make_unique<TSimpleSingleStageElements>(0.0, 1.0, 0, 0, 0, 2451545.0, 1.0);
  MessageRecorder recorder;
  body.AddListener(&recorder);
  body.SetRotationToFaceParent(&time);
  EXPECT_NEAR(body.fPoleRA, 270 * kRadiansPerDegree, 0.01 * kRadiansPerDegree);
  EXPECT_NEAR(body.fPoleDec, (90 - 23.4392911) * kRadiansPerDegree, 0.01 * kRadiansPerDegree);
  EXPECT_NEAR(body.fRotationRate, 2 * M_PI * 100, 0.01 * 2 * M_PI * 100);  // one turn a year
  EXPECT_TRUE(recorder.fMessages.empty());
  EXPECT_EQ(body.fPoleRARate, 0.0);

  // An orbit that is not closed has no period: no rotation, but the pole still turns.
  TStaticPlanet comet(101, 1);
  comet.fElements = std::make_unique<TSimpleSingleStageElements>(1.0, 1.0, 0, 0, 90, 2451545.0, 1.0);
  comet.fPoleRA = comet.fPoleDec = 1.0;
  comet.fRotationRate = 5.0;
  comet.SetRotationToFaceParent(&time);
  EXPECT_EQ(comet.fRotationRate, 0.0);
  EXPECT_NE(comet.fPoleDec, 1.0);
}

TEST(TStaticPlanetRotation, ThePoleMovesWithItsRates) {
  TStaticPlanet body(100, 1);
  body.fPoleRA = 1.0;
  body.fPoleRARate = 0.1;
  body.fPoleDec = 0.5;
  body.fPoleDecRate = -0.05;
  TPolar pole;
  body.GetPoleLocation(pole, 2.0);
  EXPECT_DOUBLE_EQ(pole.phi, 1.2);
  EXPECT_DOUBLE_EQ(pole.theta, 0.4);
  EXPECT_EQ(pole.radius, 1.0);
}

}  // namespace
