// The Moon's phase, age and elongation from the geometry, and the search for the instant
// of a principal phase, with an elongation that moves as the Moon's does on average.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/MoonPhase.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"

namespace {

double AngleForAge(double days) { return days / kSynodicMonthDays * k2Pi; }

}  // namespace

TEST(MoonPhase, PhasesByAge) {
  struct Case {
    double age;  // days
    MoonPhase phase;
  };
  // Each principal phase covers the day centred on its instant.
  constexpr Case kCases[] = {{0.0, kNewMoon},         {0.49, kNewMoon},        {0.5, kWaxingCrescent},
                             {6.8, kWaxingCrescent},  {7.0, kFirstQuarter},    {7.9, kWaxingGibbous},
                             {14.5, kFullMoon},       {15.3, kWaningGibbous},  {22.0, kLastQuarter},
                             {22.7, kWaningCrescent}, {29.0, kWaningCrescent}, {29.1, kNewMoon},
                             {29.53, kNewMoon}};
  for (const Case& c : kCases) EXPECT_EQ(MoonPhaseForAngle(AngleForAge(c.age)), c.phase) << c.age;
}

TEST(MoonPhase, AgeIsTheElongationAsAFractionOfTheMonth) {
  EXPECT_DOUBLE_EQ(MoonAgeForAngle(0.0), 0.0);
  EXPECT_DOUBLE_EQ(MoonAgeForAngle(kPi), kSynodicMonthDays / 2.0);
  EXPECT_NEAR(MoonAgeForAngle(AngleForAge(7.25)), 7.25, 1e-12);
}

TEST(MoonPhase, ElongationIsMeasuredEastwardInLongitude) {
  const TCartesian sun(1.0, 0.0, 0.0);
  struct Case {
    double moonLongitude, moonLatitude, expected;
  };
  // Latitude does not matter; the angle grows from the Sun eastward (counter-clockwise
  // seen from the ecliptic's north pole).
  constexpr Case kCases[] = {{0.0, 0.0, 0.0},          {0.5, 0.08, 0.5}, {kHalfPi, -0.09, kHalfPi},
                             {kPi + 0.1, 0.0, kPi + 0.1}, {-0.2, 0.05, k2Pi - 0.2}};
  for (const Case& c : kCases) {
    const TCartesian moon(TPolar(c.moonLongitude, c.moonLatitude, 0.00257));
    EXPECT_NEAR(SunEarthMoonAngle(moon, sun), c.expected, 1e-12) << c.moonLongitude;
  }
  // The Sun elsewhere: only the difference of longitudes counts.
  const TCartesian sun2(TPolar(2.0, 0.0, 1.0));
  EXPECT_NEAR(SunEarthMoonAngle(TCartesian(TPolar(2.3, 0.1, 1.0)), sun2), 0.3, 1e-12);
}

TEST(MoonPhase, PrincipalPhasesOnly) {
  double angle = -1.0;
  EXPECT_TRUE(PrincipalPhaseAngle(kNewMoon, angle));
  EXPECT_EQ(angle, 0.0);
  EXPECT_TRUE(PrincipalPhaseAngle(kLastQuarter, angle));
  EXPECT_DOUBLE_EQ(angle, 1.5 * kPi);
  for (MoonPhase p : {kWaxingCrescent, kWaxingGibbous, kWaningGibbous, kWaningCrescent})
    EXPECT_FALSE(PrincipalPhaseAngle(p, angle)) << p;
}

TEST(MoonPhase, SearchFindsTheInstantOnEitherSideToASecond) {
  // An elongation growing at the mean rate, zero (new moon) at JD 2451550.26.
  const double instant = 2451550.26;
  auto elongation = [&](double t) { return modpi2((t - instant) / kSynodicMonthDays * k2Pi); };
  int calls = 0;
  auto counted = [&](double t) {
    ++calls;
    return elongation(t);
  };
  constexpr double kSecond = 1.0 / 86400.0;
  struct Case {
    const char* what;
    double from, target, expected;
  };
  const Case kCases[] = {
      {"three hours after new moon: found scanning backwards", instant + 0.125, 0.0, instant},
      // The elongation just below 2 pi is just before the target 0, not 2 pi away from it.
      {"three hours before new moon: found scanning forwards", instant - 0.125, 0.0, instant},
      {"half an hour before new moon", instant - 0.02, 0.0, instant},
      {"full moon, from after it", instant + kSynodicMonthDays / 2.0 + 0.3, kPi, instant + kSynodicMonthDays / 2.0},
      {"last quarter, from before it", instant + kSynodicMonthDays * 0.75 - 0.4, 1.5 * kPi,
       instant + kSynodicMonthDays * 0.75},
  };
  for (const Case& c : kCases) {
    calls = 0;
    EXPECT_NEAR(SearchPhaseInstant(c.from, c.target, counted), c.expected, kSecond) << c.what;
    // The scan stops a step or two past the instant, and the secant takes one sample more.
    EXPECT_LE(calls, std::fabs(c.from - c.expected) * 720.0 + 6) << c.what;
  }
}

TEST(MoonPhase, SearchNeverCloseEnoughGivesTheBestDateSeen) {
  // An elongation that never comes within 0.0001 rad of the target: the closest time.
  auto elongation = [](double t) { return 0.01 + std::fabs(t - 100.2); };
  const double found = SearchPhaseInstant(100.0, 0.0, elongation);
  EXPECT_NEAR(found, 100.2, 1.0 / 720.0);
}
