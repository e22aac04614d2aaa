// The truncated evaluation of the VSOP87D series: the choice of precision level, time
// range and powers, the refinement that adds only missing terms, and the complete series
// against the check values published with VSOP87.

#include <gtest/gtest.h>

#include <cmath>

#include "EphemerisTestFixture.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87Evaluation.h"
#include "foundation/geometry/MathUtilities.h"

namespace {

using Counts = SInt32[3][6];

void Fill(Counts& c, SInt32 value) {
  for (auto& row : c)
    for (SInt32& v : row) v = value;
}

// The complete series of a planet at tau: L, B, R.
void Evaluate(const VSOP87TestSeries& s, double tau, double (&sums)[3]) {
  Counts starts, stops;
  Fill(starts, 0);
  for (int v = 0; v < 3; ++v)
    for (int p = 0; p < 6; ++p) stops[v][p] = s.fSeriesIndex[v][p][1];
  sums[0] = sums[1] = sums[2] = 0.0;
  AddVSOP87Terms(s.fTerms.data(), s.fSeriesIndex, starts, stops, tau, sums);
}

class VSOP87Evaluation : public testing::Test {
 protected:
  void SetUp() override { TStaticVSOP87Planet::InitializeVSOPUnit(); }
};

}  // namespace

TEST_F(VSOP87Evaluation, PrecisionLevels) {
  struct Case {
    double precision;  // radians
    int level;
    double achievedArcseconds;
  };
  constexpr Case kCases[] = {
      {0.05235987755982989, 0, 4600},  // the coarse pass, 3 degrees
      {4600.0 * kRadiansPerArcsecond, 0, 4600},
      {4599.5 * kRadiansPerArcsecond, 1, 1012},  // truncated to 4599"
      {0.01, 1, 1012},                           // 2062"
      {222.0 * kRadiansPerArcsecond, 2, 222},
      {100.0 * kRadiansPerArcsecond, 3, 48},
      {48.0 * kRadiansPerArcsecond, 3, 48},
      {1e-5, 4, 0},  // 2"
      {0.0, 4, 0},
      {-1.0, 4, 0},
      {1e25, 0, 4600},  // the "nothing computed" sentinel
  };
  for (const Case& c : kCases) {
    const int level = VSOP87PrecisionLevel(c.precision);
    EXPECT_EQ(level, c.level) << c.precision;
    EXPECT_DOUBLE_EQ(VSOP87AchievedPrecision(level), c.achievedArcseconds * 4.84813681109536e-06);
  }
}

TEST_F(VSOP87Evaluation, TimeRangesAndPowers) {
  struct RangeCase {
    double T;
    int range;
  };
  constexpr RangeCase kRanges[] = {{0.0, 0},   {1.48, 0},   {1.4899, 0}, {1.49, 1},  {1.5, 1},   {-1.5, 1},
                                   {11.85, 1}, {11.86, 2},  {-40.0, 2},  {79.0, 2}};
  for (const RangeCase& c : kRanges) EXPECT_EQ(VSOP87TimeRange(c.T), c.range) << c.T;

  struct PowerCase {
    double tau;
    int powers;
  };
  constexpr PowerCase kPowers[] = {{0.0, 6}, {6.0, 6}, {-6.5, 5}, {6.5, 5}, {7.5, 4}, {8.5, 3}, {9.5, 2}, {-9.5, 2}};
  for (const PowerCase& c : kPowers) EXPECT_EQ(VSOP87PowersUsed(c.tau), c.powers) << c.tau;
}

TEST_F(VSOP87Evaluation, SumsOnlyTheTermsBetweenStartsAndStops) {
  // Two tiny series: L0 = 1 cos(0) + 0.5 cos(tau), L1 = 0.25 cos(0); B0 = 0.1 cos(pi/2 ...).
  const double terms[] = {1.0, 0.0, 0.0, 0.5, 0.0, 1.0, 0.25, 0.0, 0.0, 0.1, 0.0, 0.0};
  SInt32 index[3][6][2] = {};
  index[0][0][0] = 0, index[0][0][1] = 2;  // L0: terms 0, 1
  index[0][1][0] = 2, index[0][1][1] = 1;  // L1: term 2
  index[2][0][0] = 3, index[2][0][1] = 1;  // R0: term 3
  Counts starts, stops;
  Fill(starts, 0);
  Fill(stops, 0);
  stops[0][0] = 1;
  double sums[3] = {};
  const double tau = 0.5;
  EXPECT_TRUE(AddVSOP87Terms(terms, index, starts, stops, tau, sums));
  EXPECT_DOUBLE_EQ(sums[0], 1.0);

  // The second term of L0, the L1 series times tau, and R0.
  starts[0][0] = 1;
  stops[0][0] = 2;
  stops[0][1] = 1;
  stops[2][0] = 1;
  EXPECT_TRUE(AddVSOP87Terms(terms, index, starts, stops, tau, sums));
  EXPECT_DOUBLE_EQ(sums[0], 1.0 + 0.5 * std::cos(tau) + 0.25 * tau);
  EXPECT_DOUBLE_EQ(sums[2], 0.1);

  // Only the radius: no longitude term added.
  Fill(starts, 0);
  Fill(stops, 0);
  stops[2][0] = 1;
  EXPECT_FALSE(AddVSOP87Terms(terms, index, starts, stops, tau, sums));
}

TEST_F(VSOP87Evaluation, BeyondSixMillenniaTheHighestPowerIsLeftOut) {
  // One term in every power of L: beyond 6 millennia tau^5 drops out.
  double terms[18];
  SInt32 index[3][6][2] = {};
  for (int p = 0; p < 6; ++p) {
    terms[3 * p] = 1.0, terms[3 * p + 1] = 0.0, terms[3 * p + 2] = 0.0;
    index[0][p][0] = p, index[0][p][1] = 1;
  }
  Counts starts, stops;
  Fill(starts, 0);
  Fill(stops, 0);
  for (int p = 0; p < 6; ++p) stops[0][p] = 1;
  double sums[3] = {};
  const double tau = 6.5;
  AddVSOP87Terms(terms, index, starts, stops, tau, sums);
  EXPECT_DOUBLE_EQ(sums[0], 1 + tau + tau * tau + std::pow(tau, 3) + std::pow(tau, 4));
}

TEST_F(VSOP87Evaluation, CompleteSeriesMatchPublishedCheckValues) {
  const VSOP87TestSeries* earth = VSOP87TestPlanet(2);
  if (earth == nullptr) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  // VSOP87D check values (Bretagnon & Francou, vsop87.chk) at JD 2451545.0 (tau = 0):
  // heliocentric L, B (radians) and R (AU), mean ecliptic and equinox of date.
  struct Case {
    int planet;
    double L, B, R;
  };
  constexpr Case kCases[] = {
      {0, 4.4293481036, -0.0527573409, 0.4664714751},
      {1, 3.1870221833, 0.0569782849, 0.7202129253},
      {2, 1.7519238681, -0.0000039656, 0.9833276819},
      {3, 6.2735389983, -0.0247779824, 1.3912076925},
      {4, 0.6334614186, -0.0205001039, 4.9653813154},
  };
  for (const Case& c : kCases) {
    const VSOP87TestSeries* s = VSOP87TestPlanet(c.planet);
    ASSERT_NE(s, nullptr);
    double sums[3];
    Evaluate(*s, 0.0, sums);
    EXPECT_NEAR(modpi2(sums[0]), c.L, 1e-10) << c.planet;
    EXPECT_NEAR(sums[1], c.B, 1e-10) << c.planet;
    EXPECT_NEAR(sums[2], c.R, 1e-10) << c.planet;
  }
}

TEST_F(VSOP87Evaluation, RefiningAddsTheMissingTermsOnly) {
  const VSOP87TestSeries* mars = VSOP87TestPlanet(3);
  if (mars == nullptr) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  for (double T : {0.237, -1.9, 7.3}) {
    const int range = VSOP87TimeRange(T);
    const double tau = T / 10.0;
    Counts starts, stopsCoarse, stopsFine;
    Fill(starts, 0);
    for (int v = 0; v < 3; ++v) {
      for (int p = 0; p < 6; ++p) {
        stopsCoarse[v][p] = mars->fStopTerms[v][range][1][p];
        stopsFine[v][p] = mars->fStopTerms[v][range][3][p];
      }
    }
    double fresh[3] = {}, refined[3] = {};
    AddVSOP87Terms(mars->fTerms.data(), mars->fSeriesIndex, starts, stopsFine, tau, fresh);
    AddVSOP87Terms(mars->fTerms.data(), mars->fSeriesIndex, starts, stopsCoarse, tau, refined);
    AddVSOP87Terms(mars->fTerms.data(), mars->fSeriesIndex, stopsCoarse, stopsFine, tau, refined);
    for (int v = 0; v < 3; ++v) EXPECT_NEAR(refined[v], fresh[v], 1e-13 * std::max(1.0, std::fabs(fresh[v])));
  }
}

TEST_F(VSOP87Evaluation, StopTablesKeepTheirPromise) {
  // The position from a level's truncated series lies within the level's allowable error
  // of the complete series, at dates in each time range.
  for (int planet = 0; planet < 8; ++planet) {
    const VSOP87TestSeries* s = VSOP87TestPlanet(planet);
    if (s == nullptr) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
    for (double T : {0.31, -1.2, 5.0, -11.0, 25.0}) {
      const double tau = T / 10.0;
      const int range = VSOP87TimeRange(T);
      double full[3];
      Evaluate(*s, tau, full);
      const TCartesian exact(TPolar(full[0], full[1], full[2]));
      for (int level = 0; level < 4; ++level) {
        Counts starts, stops;
        Fill(starts, 0);
        for (int v = 0; v < 3; ++v)
          for (int p = 0; p < 6; ++p) stops[v][p] = s->fStopTerms[v][range][level][p];
        double part[3] = {};
        AddVSOP87Terms(s->fTerms.data(), s->fSeriesIndex, starts, stops, tau, part);
        const TCartesian truncated(TPolar(part[0], part[1], part[2]));
        // The angle seen from the Sun; seen from the Earth it is larger by at most the
        // ratio of the distances, which the pipeline's precision scaling accounts for.
        EXPECT_LT(InArcseconds(SeparationAngle(exact, truncated)), TStaticVSOP87Planet::gVSOPAllowableError[level])
            << "planet " << planet << " T " << T << " level " << level;
      }
    }
  }
}
