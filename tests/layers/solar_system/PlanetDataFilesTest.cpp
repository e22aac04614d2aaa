// The planet data files of the built data folder: "Planets.ssd", "Planetary
// Satellites.ssd" and "Other SS Objects.ssd", read as the program reads them. Skipped when
// the data folder has not been built (the corvantis_data target).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PlanetFileFixture.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/solar_system/TPlanetDI.h"
#include "platform/Folders.h"
#include "platform/Handles.h"
#include "time/orbits/TKeplerianElements.h"
#include "tests/support/BuildFolders.h"

namespace {

using testsupport::BuiltDataFolder;

class BuiltPlanetFiles : public ::testing::Test {
 protected:
  void Load(std::initializer_list<const char*> names) {
    const std::string folder = BuiltDataFolder();
    for (const char* name : names) {
      const std::string path = folder + "/" + name;
      if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not built";
      fDI.AddFile(OpenPlanetFile(path, fsRdPerm).release());
    }
    fDI.ReadPlanetsFromDisk();
    ASSERT_TRUE(fDI.GetFileProblems().empty()) << fDI.GetFileProblems()[0];
    fRoot = fDI.GetRootPlanet();
    ASSERT_NE(fRoot, nullptr);
  }
  TStaticPlanet* Body(PlanetID id) const { return static_cast<TStaticPlanet*>(fRoot->Find(id)); }

  TPlanetDI fDI;
  TStaticPlanet* fRoot = nullptr;
};

// The bodies of the planet files: the data folder's space missions join the tree too and
// are not counted.
int CountBodies(const TFamilyObject* node) {
  int count = 1;
  for (const TFamilyObject* child : node->GetChildren())
    if (static_cast<const TStaticPlanet*>(child)->GetPlanetType() != kSpaceMissionType) count += CountBodies(child);
  return count;
}

// L, B (radians) or R (AU) from the first stops[power] terms of each series.
double Evaluate(TStaticVSOP87Planet& planet, int coordinate, double jde, const SInt32* stops) {
  const auto* terms = reinterpret_cast<const double*>(*planet.GetDataHandle());
  const double t = (jde - 2451545.0) / 365250.0;
  double sum = 0.0;
  for (int p = 5; p >= 0; --p) {
    const SInt32 first = planet.fSeriesIndex[coordinate][p][0];
    const SInt32 count = stops != nullptr ? stops[p] : planet.fSeriesIndex[coordinate][p][1];
    double series = 0.0;
    for (SInt32 k = 0; k < count; ++k) {
      const double* term = terms + 3 * (first + k);
      series += term[0] * std::cos(term[1] + term[2] * t);
    }
    sum = sum * t + series;
  }
  return sum;
}

TEST_F(BuiltPlanetFiles, BuiltInBodiesFormTheTree) {
  Load({"Planets.ssd"});
  if (IsSkipped() || HasFatalFailure()) return;  // Load skips or fails only itself
  EXPECT_EQ(fRoot->GetPlanetID(), kSunID);
  EXPECT_EQ(CountBodies(fRoot), 41);
  ASSERT_NE(Body(kMoonID), nullptr);
  EXPECT_EQ(Body(kMoonID)->GetParent(), Body(kEarthID));
  // Jupiter's moons in comparator order, by mean distance.
  std::vector<PlanetID> moons;
  for (const TFamilyObject* child : Body(9)->GetChildren()) moons.push_back(child->GetPlanetID());
  EXPECT_EQ(moons, (std::vector<PlanetID>{10, 11, 12, 13}));
}

TEST_F(BuiltPlanetFiles, VenusSeriesFromTheFileGiveMeeusExample32a) {
  Load({"Planets.ssd"});
  if (IsSkipped() || HasFatalFailure()) return;  // Load skips or fails only itself
  auto* venus = dynamic_cast<TStaticVSOP87Planet*>(Body(3));
  ASSERT_NE(venus, nullptr);
  ASSERT_NE(venus->GetDataHandle(), nullptr);
  // Meeus, Astronomical Algorithms (2nd ed.), example 32.a, 1992 December 20, 0h TD:
  // the complete VSOP87 theory gives L = 26.11412, B = -2.62060 degrees, R = 0.724602 AU.
  const double jde = 2448976.5;
  EXPECT_NEAR(std::remainder(Evaluate(*venus, 0, jde, nullptr) / kRadiansPerDegree - 26.11412, 360.0), 0.0, 1e-5);
  EXPECT_NEAR(Evaluate(*venus, 1, jde, nullptr) / kRadiansPerDegree, -2.62060, 1e-5);
  EXPECT_NEAR(Evaluate(*venus, 2, jde, nullptr), 0.724602, 1e-6);
}

TEST_F(BuiltPlanetFiles, StopTermsKeepTruncatedSeriesNearTheirLevel) {
  Load({"Planets.ssd"});
  if (IsSkipped() || HasFatalFailure()) return;  // Load skips or fails only itself
  // Within 148 years of J2000 (span 0), each level's truncation of each planet stays within
  // twice the level's allowable error of the complete series (the estimate is statistical).
  const PlanetID planets[] = {2, 3, 4, 6, 9, 17, 28, 34};
  const double dates[] = {2415020.5, 2448976.5, 2469807.5};  // 1900, 1992, 2049
  const double allowed[] = {4600, 1012, 222, 48};
  for (PlanetID id : planets) {
    auto* planet = dynamic_cast<TStaticVSOP87Planet*>(Body(id));
    ASSERT_NE(planet, nullptr) << id;
    const double distance = planet->fElements->GetMeanDistance();
    for (int level = 0; level < 4; ++level) {
      for (double jde : dates) {
        for (int c = 0; c < 3; ++c) {
          const double full = Evaluate(*planet, c, jde, nullptr);
          const double cut = Evaluate(*planet, c, jde, planet->fStopTerms[c][0][level]);
          const double error = std::fabs(std::remainder(full - cut, 2 * M_PI)) / (c == 2 ? distance : 1.0);
          EXPECT_LT(error / kArcsecond, 2 * allowed[level]) << "planet " << id << " level " << level << " coordinate " << c;
        }
      }
      // Finer levels never take fewer terms.
      for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 6; ++p) EXPECT_LE(planet->fStopTerms[c][0][level][p], planet->fStopTerms[c][0][level + 1][p]);
    }
  }
}

// The pole of a fixed element set on the J2000.0 equator.
void OrbitPole(TStaticPlanet& body, double (&pole)[3]) {
  const double i = body.fElements->GetInclination(0.0), node = body.fElements->GetAscendingNode(0.0);
  pole[0] = std::sin(i) * std::sin(node);
  pole[1] = -std::sin(i) * std::cos(node);
  pole[2] = std::cos(i);
}

double DegreesFrom(const double (&v)[3], double raDegrees, double decDegrees) {
  const double a = raDegrees * kRadiansPerDegree, d = decDegrees * kRadiansPerDegree;
  const double dot = v[0] * std::cos(d) * std::cos(a) + v[1] * std::cos(d) * std::sin(a) + v[2] * std::sin(d);
  return std::acos(std::clamp(dot, -1.0, 1.0)) / kRadiansPerDegree;
}

TEST_F(BuiltPlanetFiles, AddedMoonsGoRoundTheirPlanetsEquators) {
  Load({"Planets.ssd", "Planetary Satellites.ssd", "Other SS Objects.ssd"});
  if (IsSkipped() || HasFatalFailure()) return;  // Load skips or fails only itself
  EXPECT_EQ(CountBodies(fRoot), 41 + 37);
  struct Case {
    const char* name;
    PlanetID parent;
    double poleRA, poleDec;  // the plane they should keep to: their planet's spin
    double within;           // degrees
  };
  const Case cases[] = {
      {"Amalthea", 9, 268.057, 64.495, 1.0},  // Jupiter's pole (IAU)
      {"Metis", 9, 268.057, 64.495, 1.0},
      {"Pan", 17, 40.589, 83.537, 1.0},       // Saturn's
      {"Puck", 28, 77.311, 15.175, 1.0},      // Uranus spins about the opposite of its IAU pole
      {"Cordelia", 28, 77.311, 15.175, 2.0},
      {"Proteus", 34, 299.36, 43.46, 2.0},    // Neptune's
      {"Kerberos", 37, 132.993, -6.163, 5.0}, // Charon's orbit pole, Pluto's IAU pole
      {"Styx", 37, 132.993, -6.163, 5.0},
  };
  for (const Case& c : cases) {
    TStaticPlanet* moon = fRoot->FindByNameEnglish(LStr255(c.name), true);
    ASSERT_NE(moon, nullptr) << c.name;
    EXPECT_EQ(moon->GetParentID(), c.parent) << c.name;
    EXPECT_EQ(moon->GetPlanetType(), kMoonType);
    EXPECT_TRUE(moon->fIsUserDefined);
    EXPECT_EQ(moon->fElements->GetReferenceFrame(), TKeplerianElements::kEquatorJ2000);
    double pole[3];
    OrbitPole(*moon, pole);
    EXPECT_LT(DegreesFrom(pole, c.poleRA, c.poleDec), c.within) << c.name;
  }
  // Irregular moons keep their retrograde orbits.
  double pole[3];
  OrbitPole(*fRoot->FindByNameEnglish(LStr255("Carme"), true), pole);
  EXPECT_GT(DegreesFrom(pole, 268.057, 64.495), 90.0);
}

TEST_F(BuiltPlanetFiles, UserFilesAreFilesOfUserBodies) {
  for (const char* name : {"Planetary Satellites.ssd", "Other SS Objects.ssd"}) {
    const std::string path = BuiltDataFolder() + "/" + name;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not built";
    const std::vector<UInt8> bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4], 2) << name;  // file kind 2
    for (int i = 5; i < 9; ++i) EXPECT_EQ(bytes[i], 0);
    if (bytes.size() > 13) {
      EXPECT_EQ(bytes[13], 9);  // user records
    }
  }
  EXPECT_EQ(ReadBytes(BuiltDataFolder() + "/Other SS Objects.ssd").size(), 13u);
}

}  // namespace
