// The orbit editor's limits: the periapsis range handed to the element pages, the radius a
// body may take beside its parent, the diameter slider's range, and a rotation rate that
// keeps the body's face turned as it is.

#include "analysis/orbit_editor/UOrbitEditorLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bodies/PlanetTypes.h"
#include "bodies/TStaticPlanet.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

constexpr double kKm = 1.0 / 149597870.66;  // AU
constexpr double kJupiterRadius = 71492.0 * kKm;
constexpr double kJupiterMass = 9.547919e-4;  // solar masses

struct System {
  TStaticPlanet* sun = new TStaticPlanet(kSunID, 0);
  TStaticPlanet* jupiter = new TStaticPlanet(9, kSunID);
  TStaticPlanet* moon = new TStaticPlanet(700, 9);
  TStaticPlanet* comet = new TStaticPlanet(701, kSunID);
  std::unique_ptr<TStaticPlanet> root{sun};
  System() {
    sun->fRadius = kSunRadiusAU;
    sun->fMass = 1.0;
    jupiter->SetParent(sun);
    comet->SetParent(sun);
    jupiter->fRadius = kJupiterRadius;
    jupiter->fMass = kJupiterMass;
    moon->SetParent(jupiter);
    comet->fElements = std::make_unique<TSimpleSingleStageElements>(0.9, 0.5, 10, 20, 30, 2451545.0, 1.0);
  }
  // A moon whose periapsis lies q (km) from Jupiter's centre.
  void MoonAt(double qKm) {
    moon->fElements = std::make_unique<TSimpleSingleStageElements>(0.1, qKm * kKm, 0, 0, 0, 2451545.0, kJupiterMass);
  }
};

TEST(UOrbitEditorLimits, PeriapsisLimitsFollowTheParent) {
  System s;
  const auto moon = UOrbitEditorLimits::GetPeriapsisLimits(*s.moon);
  EXPECT_DOUBLE_EQ(moon.fMin, 1.01 * kJupiterRadius);
  EXPECT_DOUBLE_EQ(moon.fMax, 1.0e6 * kJupiterRadius);
  // A parent smaller than 10 km keeps the least periapsis at 10 km.
  s.jupiter->fRadius = 1.0 * kKm;
  EXPECT_NEAR(UOrbitEditorLimits::GetPeriapsisLimits(*s.moon).fMin, 10.0 * kKm, 1e-18);
  const auto sun = UOrbitEditorLimits::GetPeriapsisLimits(*s.sun);
  EXPECT_EQ(sun.fMin, 1.0);
  EXPECT_EQ(sun.fMax, 20.0);
  EXPECT_DOUBLE_EQ(UOrbitEditorLimits::GetParentMass(*s.moon), kJupiterMass);
  EXPECT_EQ(UOrbitEditorLimits::GetParentMass(*s.sun), 1.0);
}

TEST(UOrbitEditorLimits, RadiusLimitsAndTheDiameterSlider) {
  // Jupiter's surface lies 71,492 km from its centre: 15 % of the way from there to the
  // periapsis, never more than 100,000 km nor less than 12 m.
  struct Case {
    const char* what;
    double periapsisKm, radiusKm;
    double radiusAfterKm, lowKm, highKm;
  };
  // An Io-like orbit: periapsis 379,530 km, so the limit is 46,205.7 km.
  const Case cases[] = {
      {"a moon of 1000 km far out: a tenth to six times", 8.0e6, 1000.0, 1000.0, 200.0, 12000.0},
      {"a moon as large as Io keeps its size", 379530.0, 1821.6, 1821.6, 364.32, 21859.2},
      {"a moon too large for its orbit is cut to 15 %", 379530.0, 60000.0, 46205.7, 9241.14, 92411.4},
      {"no moon over 100,000 km however far out", 5.0e8, 300000.0, 100000.0, 20000.0, 200000.0},
      {"no moon under 12 m, even grazing its parent", 71492.001, 1.0, 0.012, 0.024, 0.024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    System s;
    s.MoonAt(c.periapsisKm);
    s.moon->fRadius = c.radiusKm * kKm;
    const auto range = UOrbitEditorLimits::ConstrainPlanetRadius(*s.moon, 0.0);
    ASSERT_TRUE(range.has_value());
    EXPECT_NEAR(s.moon->fRadius / kKm, c.radiusAfterKm, 1e-6 * c.radiusAfterKm);
    EXPECT_NEAR(range->fValueKm, 2.0 * c.radiusAfterKm, 1e-6 * c.radiusAfterKm);
    EXPECT_NEAR(range->fHighKm, c.highKm, 1e-6 * c.highKm);
    EXPECT_NEAR(range->fLowKm, c.lowKm, 1e-6 * c.lowKm);
  }
}

TEST(UOrbitEditorLimits, TheSunIsNeverClampedAndABodyWithoutElementsIsLeftAlone) {
  System s;
  s.sun->fElements = std::make_unique<TSimpleSingleStageElements>();
  s.sun->fRadius = 0.0046524;  // 696,000 km, over the 100,000 km of every other body
  const auto range = UOrbitEditorLimits::ConstrainPlanetRadius(*s.sun, 0.0);
  ASSERT_TRUE(range.has_value());
  EXPECT_EQ(s.sun->fRadius, 0.0046524);
  s.jupiter->fRadius = 1.0;  // far too large, but without elements nothing is judged
  EXPECT_FALSE(UOrbitEditorLimits::ConstrainPlanetRadius(*s.jupiter, 0.0).has_value());
  EXPECT_EQ(s.jupiter->fRadius, 1.0);
  // A comet's limit beside the Sun is 100,000 km.
  s.comet->fRadius = 1.0;
  UOrbitEditorLimits::ConstrainPlanetRadius(*s.comet, 0.0);
  EXPECT_NEAR(s.comet->fRadius / kKm, 100000.0, 1e-6);
}

TEST(UOrbitEditorLimits, DiameterFromTheSliderIsHalvedAndBounded) {
  System s;
  const std::pair<double, double> cases[] = {{2000.0, 1000.0}, {0.001, 0.012}, {1.0e7, 100000.0}};
  for (auto [diameterKm, radiusKm] : cases) {
    UOrbitEditorLimits::SetDiameter(*s.comet, diameterKm);
    EXPECT_NEAR(s.comet->fRadius / kKm, radiusKm, 1e-6 * radiusKm) << diameterKm;
  }
}

TEST(UOrbitEditorLimits, ANewRotationRateKeepsTheFaceTurnedAsItIsAtTheMomentShown) {
  System s;
  s.jupiter->SetRotationRate(870.536 * 36525.0 * 0.017453292519943295);  // degrees a day to radians a century
  s.jupiter->SetPrimeMeridian(1.0);
  const double T = 0.26;  // centuries after J2000
  auto meridianAt = [&](double t) {
    return std::remainder(s.jupiter->fPrimeMeridian + t * s.jupiter->GetPrimeMerdianRateWithCorrection(t),
                          2.0 * 3.141592653589793);
  };
  const double before = meridianAt(T);
  UOrbitEditorLimits::SetRotationRateKeepingFace(*s.jupiter, 1.5, T);
  EXPECT_NEAR(s.jupiter->fRotationRate, 1.5 * 229493.3433447344, 1e-6);
  EXPECT_NEAR(std::remainder(meridianAt(T) - before, 2.0 * 3.141592653589793), 0.0, 1e-6);
  EXPECT_GE(s.jupiter->fPrimeMeridian, 0.0);
  EXPECT_LT(s.jupiter->fPrimeMeridian, 2.0 * 3.141592653589793);
}

}  // namespace
