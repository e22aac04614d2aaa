// Delta T by the older fits and by the Espenak-Meeus expressions.

#include "time/DeltaT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "time/OstrelDateTimeRec.h"

namespace {

// January 1 at 0 h UT of a year in astronomical numbering (0 = 1 BC).
double January1(int astronomicalYear) {
  return cal_to_jd(astronomicalYear <= 0 ? astronomicalYear - 1 : astronomicalYear, 1, 1, 0, 0,
                   0);
}

TEST(ApproximateDeltaT2, EdgeValues) {
  // The last polynomial at J2000.0 is 73.736 s, plus 0.6 s of the common term.
  EXPECT_NEAR(ApproximateDeltaT2(2451545.0), 74.336, 1e-9);
  // Half a day later the long-term parabola takes over: 32 (T + 1.36)^2 + 15 + 0.6 - ...
  EXPECT_NEAR(ApproximateDeltaT2(2451545.5), 74.79, 0.005);
  // Far from the present both ends are the same parabola.
  const double T = -30.0;
  EXPECT_NEAR(ApproximateDeltaT2(2451545.0 + T * 36525.0),
              32.0 * (T + 1.36) * (T + 1.36) + 15.0 + 0.6 - 0.6 * T - 2.0 * T * T, 1e-6);
}

// Espenak and Meeus's table of historical values of Delta T (NASA/TP-2006-214141, table
// 1; years astronomical), to which their expressions are fitted.
struct Published {
  int year;
  double deltaT;
};
constexpr Published kPublished[] = {
    {-500, 17190}, {-400, 15530}, {-300, 14080}, {-200, 12790}, {-100, 11640}, {0, 10580},
    {100, 9600},   {200, 8640},   {300, 7680},   {400, 6700},   {500, 5710},   {600, 4740},
    {700, 3810},   {800, 2960},   {900, 2200},   {1000, 1570},  {1100, 1090},  {1200, 740},
    {1300, 490},   {1400, 320},   {1500, 200},   {1600, 120},   {1700, 9},     {1750, 13},
    {1800, 14},    {1850, 7},     {1900, -3},    {1950, 29},    {1955, 31.1},  {1960, 33.2},
    {1965, 35.7},  {1970, 40.2},  {1975, 45.5},  {1980, 50.5},  {1985, 54.3},  {1990, 56.9},
    {1995, 60.8},  {2000, 63.8},  {2005, 64.7},
};

TEST(ApproximateDeltaT3, FollowsThePublishedTable) {
  for (const auto& p : kPublished) {
    const double value = ApproximateDeltaT3(January1(p.year));
    // Seconds since 1600; a few tenths of a percent before. The calendar record counts
    // years BC historically (no year 0), so before AD 1 the expressions are taken one
    // year later than Espenak and Meeus take them: 10 s more at 1 BC, 29 s at 501 BC.
    const double tolerance = p.year >= 1600 ? 1.0 : 0.002 * p.deltaT + 5.0;
    EXPECT_NEAR(value, p.deltaT, tolerance) << p.year;
  }
  // 2000 January 1: t = 1/24 of a year in the 1986-2004 expression.
  const double t = 1.0 / 24.0;
  EXPECT_NEAR(ApproximateDeltaT3(2451544.5),
              63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t, 1e-8);
  EXPECT_NEAR(ApproximateDeltaT3(2451544.5), 63.87, 0.01);
}

TEST(ApproximateDeltaT3, NeighbouringExpressionsJoin) {
  // Each boundary of the table: December of the year before against January. The modern
  // rows join within a fraction of a second; 2049/2050 and the outer parabolas within a
  // few seconds.
  struct Boundary {
    int year;
    double tolerance;
  };
  constexpr Boundary kBoundaries[] = {{-500, 60.0}, {500, 10.0}, {1600, 2.0}, {1700, 1.0},
                                      {1800, 1.0},  {1860, 1.0}, {1900, 1.0}, {1920, 1.0},
                                      {1941, 1.0},  {1961, 0.5}, {1986, 0.5}, {2005, 1.0},
                                      {2050, 2.0},  {2150, 3.0}};
  for (const auto& b : kBoundaries) {
    const double before = ApproximateDeltaT3(cal_to_jd(b.year - 1, 12, 15, 0, 0, 0));
    const double after = ApproximateDeltaT3(cal_to_jd(b.year, 1, 15, 0, 0, 0));
    std::printf("Delta T at the start of %d: %.3f s then %.3f s\n", b.year, before, after);
    EXPECT_NEAR(before, after, b.tolerance) << b.year;
  }
}

TEST(ApproximateDeltaT3, OuterParabolasTakeTheWholeYear) {
  const double january = ApproximateDeltaT3(cal_to_jd(2150, 1, 15, 0, 0, 0));
  for (int month = 2; month <= 12; ++month)
    EXPECT_EQ(ApproximateDeltaT3(cal_to_jd(2150, month, 15, 0, 0, 0)), january) << month;
  const double u = (2150.0 - 1820.0) / 100.0;
  EXPECT_DOUBLE_EQ(january, -20.0 + 32.0 * u * u);
  // Far past: the same parabola by whole years.
  EXPECT_EQ(ApproximateDeltaT3(cal_to_jd(-2000, 3, 1, 0, 0, 0)),
            ApproximateDeltaT3(cal_to_jd(-2000, 11, 1, 0, 0, 0)));
}

TEST(DeltaTDaysForPreferences, ModesSelectTheSource) {
  const double dates[] = {2451545.0, 2299160.5, 0.0, 2816787.5};
  for (double jd : dates) {
    EXPECT_DOUBLE_EQ(DeltaTDaysForPreferences(jd, 1, 60.0), 60.0 / 86400.0);
    EXPECT_DOUBLE_EQ(DeltaTDaysForPreferences(jd, 2, 60.0), ApproximateDeltaT2(jd) / 86400.0);
    EXPECT_DOUBLE_EQ(DeltaTDaysForPreferences(jd, 0, 60.0), ApproximateDeltaT3(jd) / 86400.0);
    EXPECT_DOUBLE_EQ(DeltaTDaysForPreferences(jd, 7, 60.0), ApproximateDeltaT3(jd) / 86400.0);
  }
}

TEST(ApproximateDeltaT2, OlderFitsStayNearThePublishedTable) {
  // A different, older set of fits with a common correction term: since 1700 it stays
  // within 20 s of Espenak and Meeus's table (16 s at 1700, 10 s at 2000). Before, the
  // older fits depart from it by up to 1700 s (AD 300, 22%) or 40% (1600).
  for (const auto& p : kPublished) {
    const double value = ApproximateDeltaT2(January1(p.year));
    std::printf("%5d  older fits %9.1f s, table %8.1f s\n", p.year, value, p.deltaT);
    if (p.year >= 1700) {
      EXPECT_NEAR(value, p.deltaT, 20.0) << p.year;
    } else {
      EXPECT_NEAR(value, p.deltaT, 0.4 * p.deltaT) << p.year;
    }
  }
}

}  // namespace
