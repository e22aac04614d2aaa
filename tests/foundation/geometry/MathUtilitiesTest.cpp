#include "foundation/geometry/MathUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Deg(double degrees) { return degrees * kRadiansPerDegree; }

TEST(AngleReduction, IntervalsAndTheirLowerEnds) {
  struct Case {
    double (*reduce)(double);
    double in, expected;
  };
  Case const cases[] = {
      {modpi, kPi, -kPi},          {modpi, -kPi, -kPi},          {modpi, 3 * kPi / 2, -kPi / 2},
      {modpi, 7.0, 7.0 - k2Pi},    {modpi2, -0.1, k2Pi - 0.1},   {modpi2, k2Pi, 0.0},
      {modpi2, 5 * kPi, kPi},      {modhalfpi, -0.1, kHalfPi - 0.1}, {modhalfpi, kPi, 0.0},
  };
  for (auto const& c : cases) EXPECT_NEAR(c.reduce(c.in), c.expected, 1e-12) << c.in;
}

TEST(AngleReduction, AnglesOfVeryManyTurnsStillLandWithinOneTurn) {
  // Far beyond 1e16 turns the angle itself is lost in the double; what matters is that the
  // result stays in range (with a fused multiply-add the plain reduction leaves it huge).
  for (double x : {1e17, 1e30, -1e30, 8.2e23, 4.2e40, -7.7e25, 1e300}) {
    const double a = modpi(x), b = modpi2(x);
    EXPECT_LE(std::fabs(a), kPi) << x;
    EXPECT_GE(b, 0.0) << x;
    EXPECT_LE(b, k2Pi) << x;
  }
  EXPECT_TRUE(std::isnan(modpi(kNaN)));
}

TEST(FullArcTan, QuadrantsAxesAndDegenerateInput) {
  struct Case {
    double y, x, expected;
  };
  Case const cases[] = {
      {0, 0, 0},   {1, 0, kHalfPi},        {-1, 0, 3 * kHalfPi},  {0, -1, kPi},
      {0, 1, 0},   {-1, 1, 7 * kPi / 4},   {1, -1, 3 * kPi / 4},  {-1, -1, 5 * kPi / 4},
      {kNaN, 1, 0}, {1, kNaN, 0},
  };
  for (auto const& c : cases) EXPECT_NEAR(FullArcTan(c.y, c.x), c.expected, 1e-15) << c.y << "," << c.x;
  // Agrees with atan2 mapped into [0, 2 pi) away from the axes.
  for (double a = -3.0; a < 3.2; a += 0.37) {
    double const expected = a < 0 ? a + k2Pi : a;
    EXPECT_NEAR(FullArcTan(std::sin(a), std::cos(a)), expected, 1e-14) << a;
  }
}

TEST(Radians2DMS, SignStaysOnTheLeadingNonZeroPart) {
  // Degrees, minutes and seconds of arc from ERFA's eraA2af (two decimals, seconds then
  // truncated): 12.3456 deg = +12 20 44.16; -45.2512 deg = -45 15 04.32; -0.2512 deg = -0 15 04.32.
  struct Case {
    double degrees;
    long d, m, s;
  };
  Case const cases[] = {
      {12.3456, 12, 20, 44}, {-45.2512, -45, 15, 4}, {-0.2512, 0, -15, -4},
      {-1.5, -1, 30, 0},     {-0.5, 0, -30, 0},      {-0.001, 0, 0, -3},
      {30.0, 30, 0, 0},      {0.0, 0, 0, 0},
  };
  for (auto const& c : cases) {
    long d = 99, m = 99, s = 99;
    Radians2DMS(Deg(c.degrees), &d, &m, &s);
    EXPECT_EQ(d, c.d) << c.degrees;
    EXPECT_EQ(m, c.m) << c.degrees;
    EXPECT_EQ(s, c.s) << c.degrees;
  }
}

TEST(Radians2HMS, HoursMinutesSecondsTenths) {
  // From ERFA's eraA2tf: 123.4567 deg = 8h 13m 49.61s; -30 deg = 22h (after reduction to
  // [0, 2 pi)); a hair below the full circle rounds to 24h.
  struct Case {
    double degrees;
    long h, m, s, t;
    double hours;
  };
  Case const cases[] = {
      {180.0, 12, 0, 0, 0, 12.0},
      {123.4567, 8, 13, 49, 6, 123.4567 / 15},
      {-30.0, 22, 0, 0, 0, 22.0},
      {360.0 - 1e-9, 24, 0, 0, 0, 24.0 - 1e-9 / 15},
  };
  for (auto const& c : cases) {
    long h = -1, m = -1, s = -1, t = -1;
    double const hours = Radians2HMS(Deg(c.degrees), &h, &m, &s, &t);
    EXPECT_NEAR(hours, c.hours, 1e-9) << c.degrees;
    EXPECT_EQ(h, c.h) << c.degrees;
    EXPECT_EQ(m, c.m) << c.degrees;
    EXPECT_EQ(s, c.s) << c.degrees;
    EXPECT_EQ(t, c.t) << c.degrees;
  }
}

TEST(Radians2HMS, JustBelowAWholeMinuteCountsAsThatMinute) {
  long h, m, s, t;
  // 1h 29m 59.9995s: within 1e-5 minutes of 1h 30m, so it reads 1h 30m 0.0s.
  double const hours = 1.0 + 29.0 / 60.0 + 59.9995 / 3600.0;
  Radians2HMS(hours * k2Pi / 24.0, &h, &m, &s, &t);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 30);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(t, 0);
  // 1h 29m 59.95s is not: 1h 29m 59.9s (seconds and tenths truncated).
  Radians2HMS((1.0 + 29.0 / 60.0 + 59.95 / 3600.0) * k2Pi / 24.0, &h, &m, &s, &t);
  EXPECT_EQ(m, 29);
  EXPECT_EQ(s, 59);
  EXPECT_EQ(t, 9);
}

TEST(CalcSinCosTable, MatchesTheLibraryAndLeavesEntryZero) {
  double sines[65];
  double cosines[65];
  sines[0] = cosines[0] = -7.0;
  double const step = k2Pi / 64;
  CalcSinCosTable(step, 64, sines, cosines);
  EXPECT_EQ(sines[0], -7.0);
  EXPECT_EQ(cosines[0], -7.0);
  for (int k = 1; k <= 64; ++k) {
    EXPECT_NEAR(sines[k], std::sin(k * step), 1e-13) << k;
    EXPECT_NEAR(cosines[k], std::cos(k * step), 1e-13) << k;
  }
  double one[3] = {5, 5, 5};
  double oneC[3] = {5, 5, 5};
  CalcSinCosTable(0.5, 0, one, oneC);  // entry 1 only
  EXPECT_DOUBLE_EQ(one[1], std::sin(0.5));
  EXPECT_EQ(one[2], 5.0);
}

TEST(Constrain, OrderOfTestsNaNAndInvertedRanges) {
  double v = kNaN;
  EXPECT_EQ(ConstrainDouble_tToRange(v, 2, 4), 3.0);
  v = 1;
  EXPECT_EQ(ConstrainDouble_tToRange(v, 2, 4), 2.0);
  v = 9;
  ConstrainDouble_tToRange(v, 2, 4);
  EXPECT_EQ(v, 4.0);  // changed in place
  v = 3;
  EXPECT_EQ(ConstrainDouble_tToRange(v, 5, 1), 1.0);  // low > high gives high
  float f = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ConstrainFloatToRange(f, -1.0f, 0.0f), -0.5f);
  EXPECT_EQ(ConstrainInt32ToRange(-5, 0, 10), 0);
  EXPECT_EQ(ConstrainInt32ToRange(50, 0, 10), 10);
  EXPECT_EQ(ConstrainInt32ToRange(5, 10, 0), 0);
}

TEST(Normalize, LinearPositionClampedToUnitInterval) {
  EXPECT_EQ(Normalize(2, 4, 1), 0.0);
  EXPECT_EQ(Normalize(2, 4, 2), 0.0);
  EXPECT_EQ(Normalize(2, 4, 3), 0.5);
  EXPECT_EQ(Normalize(2, 4, 4), 1.0);
}

TEST(RangeToNormal, LinearPosition) {
  struct Case {
    double value, a, b, expected;
  };
  Case const cases[] = {
      {5, 10, 0, 0.5}, {-3, 0, 10, 0}, {4, 7, 7, 0.5}, {kNaN, 0, 10, 0.5},
      {25, 0, 10, 1},  {2.5, 0, 10, 0.25}, {8, 10, 0, 0.2},
  };
  for (auto const& c : cases) EXPECT_DOUBLE_EQ(RangeToNormal(c.value, c.a, c.b), c.expected) << c.value;
}

TEST(LogRange, RoundTripAndEnds) {
  EXPECT_NEAR(NormalToLogRange(0.5, 1, 100), 10.0, 1e-12);
  EXPECT_NEAR(LogRangeToNormal(10, 1, 100), 0.5, 1e-12);
  EXPECT_EQ(LogRangeToNormal(3, 5, 5), 0.5);
  EXPECT_EQ(NormalToLogRange(0.3, 5, 5), 5.0);
  EXPECT_EQ(LogRangeToNormal(0.5, 1, 100), 0.0);   // clamped to a
  EXPECT_EQ(LogRangeToNormal(500, 1, 100), 1.0);   // clamped to b
  EXPECT_NEAR(NormalToLogRange(-1, 1, 100), 1.0, 1e-12);
  EXPECT_NEAR(NormalToLogRange(2, 1, 100), 100.0, 1e-12);
  EXPECT_NEAR(NormalToLogRange(kNaN, 1, 100), 10.0, 1e-12);
  // A field-of-view zoom slider: 0.01 deg to 180 deg.
  for (double n = 0.0; n <= 1.0; n += 0.125) {
    double const fov = NormalToLogRange(n, 0.01, 180.0);
    EXPECT_NEAR(fov, 0.01 * std::pow(180.0 / 0.01, n), 1e-9 * fov) << n;
    EXPECT_NEAR(LogRangeToNormal(fov, 0.01, 180.0), n, 1e-12) << n;
  }
  // Descending ranges run the same way.
  EXPECT_NEAR(LogRangeToNormal(10, 100, 1), 0.5, 1e-12);
}

TEST(MinMax, FourWayIgnoresNaN) {
  EXPECT_EQ(fmax4(1, 7, -3, 2), 7.0);
  EXPECT_EQ(fmin4(1, 7, -3, 2), -3.0);
  EXPECT_EQ(fmax4(kNaN, 1, 2, kNaN), 2.0);
  EXPECT_EQ(fmin4(kNaN, 1, 2, kNaN), 1.0);
  EXPECT_EQ(Max(3, 65535, 9), 65535);
}

TEST(EvaluatePolynomial, BothCoefficientOrders) {
  double const c[] = {1, 2, 3};
  EXPECT_EQ(EvaluatePolynomial(c, 2, 10, true), 123.0);
  EXPECT_EQ(EvaluatePolynomial(c, 2, 10, false), 321.0);
  EXPECT_EQ(EvaluatePolynomial(c, 0, 10, false), 1.0);
  // Mean obliquity of the ecliptic (Meeus 22.2, arcseconds) at T = 1: coefficients
  // constant first, 84381.448 - 46.8150 T - 0.00059 T^2 + 0.001813 T^3.
  double const eps[] = {84381.448, -46.8150, -0.00059, 0.001813};
  EXPECT_NEAR(EvaluatePolynomial(eps, 3, 1.0, false), 84381.448 - 46.8150 - 0.00059 + 0.001813, 1e-9);
}

TEST(PowersOfTwo, NextAndTest) {
  EXPECT_EQ(GetNextPowerOf2(300, true), 512u);
  EXPECT_EQ(GetNextPowerOf2(300, false), 256u);
  EXPECT_EQ(GetNextPowerOf2(256, true), 256u);
  EXPECT_EQ(GetNextPowerOf2(256, false), 256u);
  EXPECT_EQ(GetNextPowerOf2(0, true), 0u);
  EXPECT_EQ(GetNextPowerOf2(3, false), 2u);
  EXPECT_EQ(GetNextPowerOf2(1, true), 1u);
  EXPECT_TRUE(IsPowerOf2(0));
  EXPECT_TRUE(IsPowerOf2(1));
  EXPECT_TRUE(IsPowerOf2(1024));
  EXPECT_FALSE(IsPowerOf2(1023));
  EXPECT_FALSE(IsPowerOf2(6));
}

TEST(DistanceTo10PerCent, OctagonalEstimate) {
  EXPECT_EQ(DistanceTo10PerCent(0, 0, 3, 4), 6);
  EXPECT_EQ(DistanceTo10PerCent(3, 4, 0, 0), 6);
  EXPECT_EQ(DistanceTo10PerCent(0, 0, 5, 5), 8);  // 10 - (5 >> 1)
  EXPECT_DOUBLE_EQ(DistanceTo10PerCentFloat(0, 0, 3, 4), 5.5);
  EXPECT_FLOAT_EQ(DistanceTo10PerCent4ByteFloat(1, 1, -2, 5), 5.5f);
  // Within about 12% of the true distance in every direction.
  for (int k = 0; k < 64; ++k) {
    double const a = k * k2Pi / 64;
    double const d = DistanceTo10PerCentFloat(0, 0, 1000 * std::cos(a), 1000 * std::sin(a));
    EXPECT_NEAR(d, 1000.0, 120.0) << a;
  }
}

TEST(GetRandomNormalFloat, LinearCongruentialStep) {
  unsigned long seed = 0;
  EXPECT_DOUBLE_EQ(GetRandomNormalFloat(seed), 1013904223.0 / 4294967295.0);
  EXPECT_EQ(seed, 1013904223u);
  // The next value of the same generator (Numerical Recipes' ranqd1 sequence from 0).
  GetRandomNormalFloat(seed);
  EXPECT_EQ(seed, 1196435762u);
  // The seed stays within 32 bits even where long is wider.
  seed = 0xFFFFFFFFu;
  double const r = GetRandomNormalFloat(seed);
  EXPECT_LE(seed, 0xFFFFFFFFu);
  EXPECT_GE(r, 0.0);
  EXPECT_LE(r, 1.0);
}

}  // namespace
