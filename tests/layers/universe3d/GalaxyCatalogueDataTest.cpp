// The 3D galaxy catalogue the data folder is built with (Galaxies_3D.txt, from
// stellarium-data's deep-sky catalogue) against references made without it: supergalactic
// directions of 50 galaxies from astropy's Supergalactic frame with the source's distances,
// and the galaxies counted per type and distance band over the source
// (tests/fixtures/layers/universe3d/make_galaxy_fixture.py).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "foundation/geometry/MathUtilities.h"
#include "tests/support/BuildFolders.h"

namespace {

constexpr double kH = 70.8;
const double kBandLimits[] = {1.5, 15.0, 75.0, 150.0, 300.0};  // Mpc

std::string Field(const std::string& line, size_t column, size_t width) {
  if (column - 1 >= line.size()) return {};
  std::string f = line.substr(column - 1, width);
  f.erase(0, f.find_first_not_of(' '));
  f.erase(f.find_last_not_of(' ') + 1);
  return f;
}

// The built catalogue text: the data folder the tests are given, else this build's own.
std::string CataloguePath() {
  for (const std::string& folder : {testsupport::BuiltDataFolder(), testsupport::BuildFolder() + "/data"}) {
    const std::string path = folder + "/Galaxies_3D.txt";
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

// Our own galaxy, which the builder adds to the source's: not counted against the source.
constexpr long kMilkyWay = 10000000;

std::string FixturePath(const char* name) {
  return testsupport::SourceFolder() + "/tests/fixtures/layers/universe3d/" + name;
}

struct Line {
  double l, b, velocity;
  int velocityDecimals;
  int type;
};

std::map<long, Line> ReadCatalogue(const std::string& path) {
  std::map<long, Line> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 130 || line.find("SGX") != std::string::npos) continue;
    const std::string v = Field(line, 97, 8);
    const size_t point = v.find('.');
    const std::string t = Field(line, 86, 3);
    lines[std::stol(Field(line, 1, 8))] =
        Line{std::stod(Field(line, 45, 8)), std::stod(Field(line, 54, 8)), std::stod(v),
             point == std::string::npos ? 0 : static_cast<int>(v.size() - point - 1), t.empty() ? 99 : std::stoi(t)};
  }
  return lines;
}

double SeparationArcseconds(double l1, double b1, double l2, double b2) {
  const double c = std::sin(b1 * kRadiansPerDegree) * std::sin(b2 * kRadiansPerDegree) +
                   std::cos(b1 * kRadiansPerDegree) * std::cos(b2 * kRadiansPerDegree) * std::cos((l1 - l2) * kRadiansPerDegree);
  return std::acos(std::min(1.0, c)) / kRadiansPerDegree * 3600.0;
}

TEST(GalaxyCatalogueData, DirectionsAndDistancesAgreeWithAstropy) {
  const std::string path = CataloguePath();
  if (path.empty()) GTEST_SKIP() << "the data folder has no Galaxies_3D.txt";
  const std::map<long, Line> catalogue = ReadCatalogue(path);
  EXPECT_EQ(catalogue.size(), 53829u + 1u);
  // The Milky Way: type 5, 8.2 kpc away (0.58 km/s for H = 70.8), toward the galactic centre:
  // galactic l = b = 0 is supergalactic l 185.786, b 42.310 (the frame's pole at galactic
  // l 47.37, b 6.32, its zero of longitude at galactic l 137.37, b 0).
  const auto ours = catalogue.find(kMilkyWay);
  ASSERT_NE(ours, catalogue.end());
  EXPECT_EQ(ours->second.type, 5);
  EXPECT_NEAR(ours->second.velocity / kH * 1000.0, 8.2, 0.01);
  EXPECT_LT(SeparationArcseconds(ours->second.l, ours->second.b, 185.786, 42.310), 60.0);

  std::ifstream reference(FixturePath("supergalactic_reference.tsv"));
  ASSERT_TRUE(reference.good());
  std::string row;
  int compared = 0;
  while (std::getline(reference, row)) {
    if (row.empty() || row[0] == '#') continue;
    std::istringstream fields(row);
    long number = 0;
    double l = 0;
    double b = 0;
    double kiloparsecs = 0;
    fields >> number >> l >> b >> kiloparsecs;
    const auto found = catalogue.find(number);
    ASSERT_NE(found, catalogue.end()) << number;
    const Line& line = found->second;
    EXPECT_LT(SeparationArcseconds(line.l, line.b, l, b), 2.0) << number;
    // The distance comes back from the velocity within the last digit the column keeps.
    const double tolerance = 0.5 * std::pow(10.0, -line.velocityDecimals) / kH * 1000.0 * (1 + 1e-9);
    EXPECT_NEAR(line.velocity / kH * 1000.0, kiloparsecs, tolerance + kiloparsecs * 1e-7) << number;
    ++compared;
  }
  EXPECT_EQ(compared, 50);
}

TEST(GalaxyCatalogueData, CountsPerTypeAndDistanceBandEqualTheSource) {
  const std::string path = CataloguePath();
  if (path.empty()) GTEST_SKIP() << "the data folder has no Galaxies_3D.txt";
  std::map<std::pair<int, int>, int> counted;
  for (const auto& [number, line] : ReadCatalogue(path)) {
    if (number == kMilkyWay) continue;
    const double megaparsecs = line.velocity / kH;
    int band = 0;
    while (band < 5 && megaparsecs >= kBandLimits[band]) ++band;
    ++counted[{line.type, band}];
  }
  std::map<std::pair<int, int>, int> expected;
  std::ifstream reference(FixturePath("galaxy_counts.tsv"));
  ASSERT_TRUE(reference.good());
  std::string row;
  while (std::getline(reference, row)) {
    if (row.empty() || row[0] == '#') continue;
    std::istringstream fields(row);
    int type = 0;
    int band = 0;
    int count = 0;
    fields >> type >> band >> count;
    expected[{type, band}] = count;
  }
  EXPECT_EQ(counted, expected);
}

}  // namespace
