// Reading the VSOP87D series from the astronomia package's data files.

#include "bodies/VSOP87DSource.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "bodies/TStaticVSOP87Planet.h"
#include "platform/Folders.h"
#include "tests/support/BuildFolders.h"

namespace {

using testsupport::SourcesFolder;

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Both faults of the package's files in one small module: B0 out of amplitude order,
// and L1's array holding L1, then (after a row of NaN, the lost header) L2.
constexpr const char* kFaultyModule = R"(const m = {
  L: {
    "0": [
      [1.5, 0, 0],
      [0.25, 1, 2]
    ],
    "1": [
      [0.5, 0.1, 3],
      [NaN, NaN, NaN],
      [2e-3, 0.2, 4],
      [3e-3, 0.3, 5]
    ]
  },
  B: {
    "0": [
      [1e-5, 1, 1],
      [3e-5, 2, 2],
      [2e-5, 3, 3]
    ]
  },
  R: { "0": [[1.0, 0, 0]] },
  name: "test",
  type: "D"
};
export default m;
)";

TEST(ParseVSOP87DSource, SortsEachSeriesAndStartsTheNextPowerAtANaNRow) {
  VSOP87DSeriesSet set;
  std::string error;
  ASSERT_TRUE(ParseVSOP87DSource(kFaultyModule, set, error)) << error;

  EXPECT_EQ(set.Count(0, 0), 2);
  EXPECT_EQ(set.Count(0, 1), 1);
  ASSERT_EQ(set.Count(0, 2), 2);
  EXPECT_EQ(set.fSeries[0][2][0].fA, 3e-3);  // sorted: the larger amplitude first
  EXPECT_EQ(set.fSeries[0][2][0].fC, 5.0);   // the whole term moves with its amplitude
  EXPECT_EQ(set.fSeries[0][2][1].fA, 2e-3);

  ASSERT_EQ(set.Count(1, 0), 3);
  EXPECT_EQ(set.fSeries[1][0][0].fB, 2.0);
  EXPECT_EQ(set.fSeries[1][0][1].fB, 3.0);
  EXPECT_EQ(set.fSeries[1][0][2].fB, 1.0);
  EXPECT_EQ(set.Count(2, 0), 1);
  EXPECT_EQ(set.TotalTerms(), 9);
}

TEST(ParseVSOP87DSource, RefusesWhatCannotBeASeries) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"a NaN row opening power 6", R"(const m = { L: { "5": [[1, 0, 0], [NaN, NaN, NaN], [1, 1, 1]] }, B: {}, R: {} })"},
      {"a power opened by NaN and given again",
       R"(const m = { L: { "0": [[1, 0, 0], [NaN, NaN, NaN], [1, 1, 1]], "1": [[1, 0, 0]] }, B: {}, R: {} })"},
      {"a row with one NaN", R"(const m = { L: { "0": [[1, NaN, 0]] }, B: {}, R: {} })"},
      {"a row of two numbers", R"(const m = { L: { "0": [[1, 0]] }, B: {}, R: {} })"},
      {"a negative amplitude", R"(const m = { L: { "0": [[-1, 0, 0]] }, B: {}, R: {} })"},
      {"a power that is no number", R"(const m = { L: { "x": [[1, 0, 0]] }, B: {}, R: {} })"},
      {"a missing coordinate", R"(const m = { L: {}, B: {} })"},
      {"a cut file", R"(const m = { L: { "0": [[1, 0, 0], )"},
      {"no data object", "export default 3;"},
      {"a number that is not one", R"(const m = { L: { "0": [[1.2.3, 0, 0]] }, B: {}, R: {} })"},
  };
  for (const Case& c : cases) {
    VSOP87DSeriesSet set;
    std::string error;
    EXPECT_FALSE(ParseVSOP87DSource(c.text, set, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// The term counts of the published VSOP87D files: Bretagnon & Francou 1988 (Astron.
// Astrophys. 202, 309), the "*T**p n TERMS" line heading each series of VSOP87D.mer to
// VSOP87D.nep. Uranus and Neptune have no R5, nor Earth and Uranus a B5; Uranus' L5,
// Neptune's L4, L5, B4 and B5 are the series whose headers the package lost.
constexpr int kPublished[kVSOP87Planets][3][6] = {
    {{1380, 839, 395, 153, 28, 13}, {818, 494, 230, 53, 15, 10}, {1215, 711, 326, 119, 18, 10}},  // Mercury
    {{367, 215, 70, 9, 5, 5}, {210, 133, 59, 15, 5, 4}, {330, 180, 63, 7, 3, 2}},                 // Venus
    {{559, 341, 142, 22, 11, 5}, {184, 99, 49, 11, 5, 0}, {526, 292, 139, 27, 10, 3}},            // Earth
    {{1217, 686, 310, 129, 36, 15}, {441, 287, 130, 41, 11, 5}, {1118, 596, 313, 111, 28, 9}},    // Mars
    {{760, 369, 191, 109, 45, 10}, {249, 141, 81, 42, 12, 5}, {745, 381, 190, 98, 46, 9}},        // Jupiter
    {{1152, 642, 321, 148, 68, 27}, {500, 260, 111, 58, 26, 11}, {1205, 639, 342, 157, 64, 28}},  // Saturn
    {{947, 426, 151, 46, 7, 1}, {283, 154, 60, 16, 2, 0}, {1124, 514, 192, 55, 11, 0}},           // Uranus
    {{423, 183, 57, 15, 2, 1}, {172, 82, 25, 9, 1, 1}, {607, 250, 72, 22, 7, 0}},                 // Neptune
};

class PackageSeries : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = SourcesFolder() + "/astronomia/package/data/";
    for (int planet = 0; planet < kVSOP87Planets; ++planet) {
      std::string text, error;
      if (!ReadFile(folder + kVSOP87DSourceFileNames[planet], text))
        GTEST_SKIP() << "the astronomia package is not unpacked under " << SourcesFolder();
      ASSERT_TRUE(ParseVSOP87DSource(text, fPlanets[planet], error)) << kVSOP87DSourceFileNames[planet] << ": " << error;
    }
  }
  VSOP87DSeriesSet fPlanets[kVSOP87Planets];
};

TEST_F(PackageSeries, EverySeriesHasThePublishedTermCountAndIsSorted) {
  for (int planet = 0; planet < kVSOP87Planets; ++planet) {
    std::string error;
    EXPECT_TRUE(CheckVSOP87DTermCounts(planet, fPlanets[planet], error)) << kVSOP87DSourceFileNames[planet] << ": " << error;
    for (int c = 0; c < 3; ++c) {
      for (int p = 0; p < 6; ++p) {
        const auto& series = fPlanets[planet].fSeries[c][p];
        EXPECT_EQ(int(series.size()), kPublished[planet][c][p]) << kVSOP87DSourceFileNames[planet] << " " << c << p;
        for (size_t k = 1; k < series.size(); ++k) ASSERT_GE(series[k - 1].fA, series[k].fA);
      }
    }
  }
}

TEST_F(PackageSeries, CountCheckNamesTheSeriesThatDiffers) {
  VSOP87DSeriesSet uranus = fPlanets[6];
  uranus.fSeries[0][4].push_back(uranus.fSeries[0][5].back());  // L5's term left in L4
  uranus.fSeries[0][5].clear();
  std::string error;
  EXPECT_FALSE(CheckVSOP87DTermCounts(6, uranus, error));
  EXPECT_NE(error.find("L4"), std::string::npos) << error;
}

// sum over powers of t^p sum A cos(B + C t), t in Julian millennia from J2000.0.
double Evaluate(const VSOP87DSeriesSet& set, int coordinate, double jde) {
  const double t = (jde - 2451545.0) / 365250.0;
  double sum = 0.0;
  for (int p = 5; p >= 0; --p) {
    double series = 0.0;
    for (const VSOP87DTerm& term : set.fSeries[coordinate][p]) series += term.fA * std::cos(term.fB + term.fC * t);
    sum = sum * t + series;
  }
  return sum;
}

TEST_F(PackageSeries, VenusAtMeeusExample32a) {
  // Meeus, Astronomical Algorithms (2nd ed.), example 32.a: Venus on 1992 December 20,
  // 0h TD (JDE 2448976.5). The example's abridged series give L = 26.11428 degrees,
  // B = -2.62070 degrees, R = 0.724603 AU; the complete VSOP87 theory, as the example
  // quotes it, L = 26.11412, B = -2.62060, R = 0.724602.
  const double jde = 2448976.5;
  const VSOP87DSeriesSet& venus = fPlanets[1];
  double l = std::fmod(Evaluate(venus, 0, jde) * 180.0 / M_PI, 360.0);
  if (l < 0) l += 360.0;
  const double b = Evaluate(venus, 1, jde) * 180.0 / M_PI;
  const double r = Evaluate(venus, 2, jde);
  EXPECT_NEAR(l, 26.11412, 1e-5);
  EXPECT_NEAR(b, -2.62060, 1e-5);
  EXPECT_NEAR(r, 0.724602, 1e-6);
  EXPECT_NEAR(l, 26.11428, 2e-4);
  EXPECT_NEAR(b, -2.62070, 2e-4);
  EXPECT_NEAR(r, 0.724603, 2e-6);
}

double BigEndianDouble(const UInt8* p) {
  UInt64 bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
  return std::bit_cast<double>(bits);
}

TEST_F(PackageSeries, InputsLocateEverySeriesInTheTermData) {
  PlanetIndicies indices;
  std::vector<UInt8> terms;
  MakeVSOP87Inputs(fPlanets, indices, terms);

  long total = 0;
  for (const auto& planet : fPlanets) total += planet.TotalTerms();
  ASSERT_EQ(long(terms.size()), 24 * total);
  long expectedFirst = 0;
  for (int planet = 0; planet < kVSOP87Planets; ++planet) {
    for (int c = 0; c < 3; ++c) {
      for (int p = 0; p < 6; ++p) {
        const auto& series = fPlanets[planet].fSeries[c][p];
        ASSERT_EQ(indices.First(planet + 1, c, p), expectedFirst);
        ASSERT_EQ(indices.Count(planet + 1, c, p), long(series.size()));
        if (!series.empty()) {
          const UInt8* term = terms.data() + 24 * expectedFirst;
          EXPECT_EQ(BigEndianDouble(term), series[0].fA);
          EXPECT_EQ(BigEndianDouble(term + 8), series[0].fB);
          EXPECT_EQ(BigEndianDouble(term + 16), series[0].fC);
        }
        expectedFirst += long(series.size());
      }
    }
  }
  // Block 0 is not a planet's.
  for (int i = 0; i < 72; ++i) EXPECT_EQ(indices.fBytes[i], 0);
}

}  // namespace
