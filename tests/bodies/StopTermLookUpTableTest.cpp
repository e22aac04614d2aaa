// The stop-term tables of the VSOP87 planets.

#include "bodies/StopTermLookUpTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/LException.h"

namespace {

void PutDouble(std::vector<UInt8>& bytes, double value) {
  const auto bits = std::bit_cast<UInt64>(value);
  for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(UInt8(bits >> shift));
}

// A term whose truncation estimate as the k-th term (from 0) of a power-0 series is the
// given number of arcseconds: A = estimate / (2 sqrt(k + 1)) radians.
double AmplitudeFor(double arcseconds, int k) { return arcseconds / (2.0 * std::sqrt(k + 1.0) * kArcsecondsPerRadian); }

struct Series {
  int coordinate, power;
  std::vector<double> amplitudes;
};

class StopTerms : public ::testing::Test {
 protected:
  void SetUp() override { TStaticVSOP87Planet::InitializeVSOPUnit(); }

  // Lays the series out one after the other and computes the tables.
  void Compute(const std::vector<Series>& series, double meanDistance) {
    std::vector<UInt8> terms;
    SInt32 next = 0;
    for (const Series& s : series) {
      fIndex[s.coordinate][s.power][0] = next;
      fIndex[s.coordinate][s.power][1] = SInt32(s.amplitudes.size());
      next += SInt32(s.amplitudes.size());
      for (double a : s.amplitudes) {
        PutDouble(terms, a);
        PutDouble(terms, 0.0);
        PutDouble(terms, 0.0);
      }
    }
    ComputeStopTermLookUpTable(fIndex, terms.data(), SInt32(terms.size()), meanDistance, fStops);
  }

  SInt32 fIndex[3][6][2] = {};
  SInt32 fStops[3][3][5][6] = {};
};

TEST_F(StopTerms, EachLevelStopsAtTheFirstTermWithinItsAllowance) {
  // Estimates of 5000", 3000", 1000", 100", 10": below 4600" from term 1, 1012" from 2,
  // 222" from 3, 48" from 4; the last level keeps the whole series.
  const double estimates[] = {5000, 3000, 1000, 100, 10};
  std::vector<double> amplitudes;
  for (int k = 0; k < 5; ++k) amplitudes.push_back(AmplitudeFor(estimates[k], k));
  Compute({{0, 0, amplitudes}}, 1.0);
  for (int span = 0; span < 3; ++span) {
    EXPECT_EQ(fStops[0][span][0][0], 1);
    EXPECT_EQ(fStops[0][span][1][0], 2);
    EXPECT_EQ(fStops[0][span][2][0], 3);
    EXPECT_EQ(fStops[0][span][3][0], 4);
    EXPECT_EQ(fStops[0][span][4][0], 5);
  }
}

TEST_F(StopTerms, OneTermCanPassSeveralLevelsAndLevelsNeverReachedKeepZero) {
  // 50" passes 4600", 1012" and 222" at term 0; nothing ever gets below 48".
  Compute({{1, 0, {AmplitudeFor(50, 0), AmplitudeFor(50, 1), AmplitudeFor(50, 2)}}}, 1.0);
  EXPECT_EQ(fStops[1][0][0][0], 0);
  EXPECT_EQ(fStops[1][0][1][0], 0);
  EXPECT_EQ(fStops[1][0][2][0], 0);
  EXPECT_EQ(fStops[1][0][3][0], 0);
  EXPECT_EQ(fStops[1][0][4][0], 3);

  // A series that never falls below the coarsest level: all but the last stay 0.
  Compute({{1, 0, {AmplitudeFor(9000, 0), AmplitudeFor(9000, 1)}}}, 1.0);
  for (int level = 0; level < 4; ++level) EXPECT_EQ(fStops[1][0][level][0], 0) << level;
  EXPECT_EQ(fStops[1][0][4][0], 2);
}

TEST_F(StopTerms, TimeSpanAndPowerScaleTheEstimate) {
  // A power-2 term of 2000" (as power 0) counts 2000 x 0.148^2 = 43.8" over 148 years,
  // 2808" over 1185 years and 32000" over 4000 years; the second term is negligible.
  Compute({{0, 2, {AmplitudeFor(2000, 0), AmplitudeFor(0.001, 1)}}}, 1.0);
  const SInt32 expected[3][5] = {{0, 0, 0, 0, 2}, {0, 1, 1, 1, 2}, {1, 1, 1, 1, 2}};
  for (int span = 0; span < 3; ++span)
    for (int level = 0; level < 5; ++level)
      EXPECT_EQ(fStops[0][span][level][2], expected[span][level]) << "span " << span << " level " << level;
}

TEST_F(StopTerms, RadiusAmplitudesCountAtThePlanetsDistance) {
  // 5000" as an angle, but 500" at 10 AU: below 1012" at once.
  const std::vector<double> amplitudes = {AmplitudeFor(5000, 0), AmplitudeFor(5000, 1) / 100.0};
  Compute({{0, 0, amplitudes}, {2, 0, amplitudes}}, 10.0);
  EXPECT_EQ(fStops[0][0][1][0], 1);
  EXPECT_EQ(fStops[2][0][1][0], 0);
}

TEST_F(StopTerms, ASeriesOutsideTheDataIsRefused) {
  SInt32 index[3][6][2] = {};
  index[0][0][0] = 1;
  index[0][0][1] = 2;  // terms 1 and 2 of a two-term block
  std::vector<UInt8> terms(48, 0);
  SInt32 stops[3][3][5][6];
  try {
    ComputeStopTermLookUpTable(index, terms.data(), SInt32(terms.size()), 1.0, stops);
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_BadPlanetRecord);
  }
}

}  // namespace
