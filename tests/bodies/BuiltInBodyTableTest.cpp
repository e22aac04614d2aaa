// The 41 built-in bodies: their identities, their numbers against published constants,
// and their records.
//
// Published values used here:
//   [IAU] Archinal et al., "Report of the IAU Working Group on Cartographic Coordinates
//         and Rotational Elements: 2009", Celest. Mech. Dyn. Astr. 109, 101-135 (2011):
//         radii, north poles at J2000.0 and prime-meridian rates (degrees per day).
//   [Meeus] J. Meeus, Astronomical Algorithms, 2nd ed., chapter 31 and table 47 (the
//         tropical year 365.24219 d, tropical month 27.321582 d).
//   [Periods] sidereal periods of the moons: Io 1.769138 d, Titan 15.945421 d (JPL
//         satellite mean elements); Charon 6.3872304 d (Buie et al. 2006, AJ 132, 290);
//         Dysnomia 15.774 d (Brown & Schaller 2007, Science 316, 1585); Ceres 4.60 yr.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "BodiesTestFixture.h"
#include "bodies/PlanetColours.h"
#include "bodies/PlanetRecords.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "time/orbits/TDoubleStageElements.h"
#include "time/orbits/TSingleStageElements.h"

namespace {

struct BuiltInTable : ::testing::Test {
  void SetUp() override { bodies = MakeBuiltInBodies(); }
  void TearDown() override { DeleteBuiltInBodies(bodies); }
  TStaticPlanet* Body(PlanetID id) { return FindBody(bodies, id); }
  std::vector<TStaticPlanet*> bodies;
};

TEST_F(BuiltInTable, FortyOneBodiesInOneTreeWithTheirIdentities) {
  ASSERT_EQ(bodies.size(), 41u);
  std::set<PlanetID> ids;
  std::set<std::string> names;
  for (TStaticPlanet* body : bodies) {
    ids.insert(body->GetPlanetID());
    const LStr255 name = body->GetEnglishName();
    EXPECT_GT(name.Length(), 0) << body->GetPlanetID();
    names.insert(ToStdString(name));
    EXPECT_EQ(body->fTranslatedName, nullptr);
    if (body->GetPlanetID() != kSunID) {
      ASSERT_NE(body->GetParent(), nullptr) << body->GetPlanetID();
      EXPECT_EQ(body->GetParent()->GetPlanetID(), body->GetParentID());
    }
  }
  EXPECT_EQ(ids.size(), 41u);
  EXPECT_EQ(names.size(), 41u);
  for (PlanetID unused : {14, 15, 16, 27}) EXPECT_EQ(ids.count(unused), 0u);

  struct Identity {
    PlanetID id, parent;
    PlanetType type;
    const char* name;
  };
  const Identity kSome[] = {{1, 0, kSunType, "Sun"},        {4, 1, kPlanetType, "Earth"},
                            {5, 4, kMoonType, "Moon"},      {33, 28, kMoonType, "Miranda"},
                            {29, 28, kMoonType, "Ariel"},   {37, 1, kDwarfPlanetType, "Pluto"},
                            {39, 37, kMoonType, "Hydra"},   {40, 37, kMoonType, "Nix"},
                            {43, 42, kMoonType, "Dysnomia"}, {45, 1, kDwarfPlanetType, "Makemake"}};
  for (const Identity& want : kSome) {
    TStaticPlanet* body = Body(want.id);
    ASSERT_NE(body, nullptr) << want.id;
    EXPECT_EQ(body->GetParentID(), want.parent);
    EXPECT_EQ(body->fPlanetType, want.type);
    EXPECT_EQ(body->GetEnglishName(), LStr255(want.name));
  }
  EXPECT_EQ(Body(43)->fColour, kErisRGBColour);
  EXPECT_EQ(Body(43)->fOrbitColour, kOrbitPink);
  EXPECT_EQ(Body(34)->fOrbitColour, kOrbitSkyBlue);
  EXPECT_EQ(Body(10)->fOrbitColour, kOrbitPureRed);
}

TEST_F(BuiltInTable, EachBodyHasTheElementSetOfItsTheory) {
  const std::pair<PlanetID, const char*> kSets[] = {
      {1, "KEPL"},  {2, "KEMP"},  {4, "KEMP"},  {34, "KEMP"}, {5, "KESS"},  {37, "KESS"}, {23, "KESS"},
      {26, "KESS"}, {7, "KEDS"},  {18, "KEDS"}, {32, "KEDS"}, {35, "KEDS"}, {36, "KEDS"}, {10, "KEGM"},
      {13, "KEGM"}, {38, "KSSS"}, {41, "KSSS"}, {43, "KSSS"}, {45, "KSSS"}};
  for (auto [id, classID] : kSets) {
    ASSERT_TRUE(Body(id)->fElements) << id;
    EXPECT_EQ(Body(id)->fElements->GetClassID(), FourCC(*reinterpret_cast<const char(*)[5]>(classID))) << id;
  }
}

TEST_F(BuiltInTable, RadiiAgreeWithTheIAUReport) {
  // [IAU] equatorial radii, km.
  const std::pair<PlanetID, double> kRadii[] = {{2, 2439.7},  {3, 6051.8},  {4, 6378.1366}, {5, 1737.4},
                                                {6, 3396.19}, {9, 71492.0}, {17, 60268.0},  {28, 25559.0},
                                                {34, 24764.0}};
  for (auto [id, km] : kRadii) {
    EXPECT_NEAR(Body(id)->fRadius * kKilometresPerAU, km, km * 5e-4) << id;
  }
  EXPECT_EQ(Body(1)->fRadius, kSunRadiusAU);  // 695 990 km
  // The Earth's flattening, 1 / 298.257.
  EXPECT_NEAR(Body(4)->fOblateness, 1 / 298.257, 1e-7);
}

TEST_F(BuiltInTable, PolesAgreeWithTheIAUReport) {
  struct Pole {
    PlanetID id;
    double ra, dec, raRate, decRate, tolerance;  // degrees, degrees per century
  };
  // [IAU] alpha0, delta0 at J2000.0 and their rates.
  const Pole kPoles[] = {{1, 286.13, 63.87, 0, 0, 1e-9},
                         {4, 0.0, 90.0, -0.641, -0.557, 1e-9},
                         {6, 317.68143, 52.88650, -0.1061, -0.0609, 0.003},
                         {9, 268.056595, 64.495303, -0.006499, 0.002413, 0.01},
                         {17, 40.589, 83.537, -0.036, -0.004, 0.01},
                         {34, 299.36, 43.46, 0, 0, 1e-9},
                         {3, 272.76, 67.16, 0, 0, 0.05}};
  for (const Pole& p : kPoles) {
    TStaticPlanet* body = Body(p.id);
    EXPECT_NEAR(body->fPoleRA / kRadiansPerDegree, p.ra, p.tolerance) << p.id;
    EXPECT_NEAR(body->fPoleDec / kRadiansPerDegree, p.dec, p.tolerance) << p.id;
    EXPECT_NEAR(body->fPoleRARate / kRadiansPerDegree, p.raRate, 0.005) << p.id;
    EXPECT_NEAR(body->fPoleDecRate / kRadiansPerDegree, p.decRate, 0.005) << p.id;
  }
}

TEST_F(BuiltInTable, RotationPeriodsAgreeWithTheIAUReport) {
  // Sidereal periods in hours from [IAU] prime-meridian rates: 360 / W-dot x 24.
  const std::pair<PlanetID, double> kRates[] = {{1, 14.1844},       {2, 6.1385025},   {4, 360.9856235},
                                                {6, 350.89198226},  {17, 810.7939024}, {28, -501.1600928},
                                                {5, 13.17635815}};
  for (auto [id, degreesPerDay] : kRates) {
    const double hours = std::fabs(360.0 / degreesPerDay * 24.0);
    EXPECT_NEAR(Body(id)->GetSiderealDayLength(0.0), hours, hours * 5e-6) << id;
  }
  EXPECT_LT(Body(28)->fRotationRate, 0.0);  // Uranus turns backwards
  // Eris, Dysnomia, Haumea and Makemake have no given rotation.
  for (PlanetID id : {42, 43, 44, 45}) EXPECT_EQ(Body(id)->GetSiderealDayLength(0.0), -9999.0) << id;
  EXPECT_GT(Body(41)->GetSiderealDayLength(0.0), 0.0);  // Ceres has one
}

TEST_F(BuiltInTable, OrbitalPeriodsAgreeWithPublishedValues) {
  const double kYear = 365.25;  // days
  struct Period {
    PlanetID id;
    double days, tolerance;
  };
  const Period kPeriods[] = {
      {4, 365.24219, 1e-4},      // [Meeus] tropical year: the mean longitude is of the equinox of date
      {5, 27.321582, 1e-5},      // [Meeus] tropical month
      {9, 11.8565 * kYear, 0.5}, // tropical period of Jupiter
      {10, 1.769138, 1e-5},      // [Periods]
      {23, 15.945421, 1e-3},
      {38, 6.3872304, 1e-4},
      {41, 4.60 * kYear, 3.0},
      {43, 15.774, 0.03 * 15.774},  // within 3 %: the table's mass of Eris is 3 % below today's
  };
  for (const Period& p : kPeriods) {
    EXPECT_NEAR(Body(p.id)->fElements->GetOrbitalPeriod(0.0) * kYear, p.days, p.tolerance) << p.id;
  }
}

TEST_F(BuiltInTable, BrightestMagnitudes) {
  const std::pair<PlanetID, SInt16> kBrightest[] = {{2, -142}, {9, -613}, {5, -1274}, {4, 0}, {1, -2690}};
  for (auto [id, magnitude] : kBrightest) EXPECT_EQ(Body(id)->fMeanMagnitude, magnitude) << id;
}

TEST_F(BuiltInTable, UpdateIntervalsFollowTheRatesOfTheElementSets) {
  // The rates (degrees per century) the body table lists for each body's update interval.
  const std::pair<PlanetID, double> kRates[] = {
      {2, 1.5564775},    {4, 1.7195269},        {5, 4069.01649},     {7, -2.55675},        {8, -1.09575},
      {10, -0.09052},    {18, 53.5},            {19, -2928},         {20, 4.246},          {21, 21.84},
      {23, 52.19},       {24, -1867.02},        {25, 7.853},         {26, -19.586},        {33, 642.842200816},
      {30, 4513282.15223307}, {31, 35.4718224892}, {35, 0},          {36, 0.28},           {37, -0.0367361111111}};
  for (auto [id, rate] : kRates) {
    EXPECT_NEAR(Body(id)->fUpdateInterval, CalculateUpdateTime(rate), 1e-9 * CalculateUpdateTime(rate)) << id;
  }
  EXPECT_EQ(Body(1)->fUpdateInterval, 1000000.0);
  for (PlanetID id : {38, 39, 40, 41, 42, 43, 44, 45}) EXPECT_EQ(Body(id)->fUpdateInterval, 100000.0) << id;
}

TEST(CalculateUpdateTime, HeldBetweenAThousandthAndOne) {
  EXPECT_EQ(CalculateUpdateTime(0.0), 1.0);
  EXPECT_EQ(CalculateUpdateTime(0.01), 1.0);   // 2 centuries for 0.02 degrees
  EXPECT_EQ(CalculateUpdateTime(200.0), 0.001);  // 0.0001 centuries: below the bound
  EXPECT_NEAR(CalculateUpdateTime(40.0), 0.0005, 1e-15);
  EXPECT_NEAR(CalculateUpdateTime(-40.0), 0.0005, 1e-15);
}

TEST_F(BuiltInTable, TritonsNodesAndUranusMoonsInRadians) {
  auto* triton = dynamic_cast<TDoubleStageElements*>(Body(35)->fElements.get());
  ASSERT_NE(triton, nullptr);
  EXPECT_NEAR(triton->fNode0 / kRadiansPerDegree, 180.121, 1e-9);
  EXPECT_NEAR(triton->fPeri0 / kRadiansPerDegree, 180.121, 1e-9);
  EXPECT_NEAR(triton->fPlaneN0 / kRadiansPerDegree, 28.72, 1e-9);
  // The moons of Uranus are listed in radians already and are not converted again.
  auto* miranda = dynamic_cast<TDoubleStageElements*>(Body(33)->fElements.get());
  ASSERT_NE(miranda, nullptr);
  EXPECT_EQ(miranda->fL1, 162360.584839);
  EXPECT_EQ(miranda->fPlaneI0, 1.30725160974);
  EXPECT_NEAR(miranda->GetMeanDistance() * kKilometresPerAU, 129390, 1e-6);
  // The others are converted once: Phobos' inclination of 1.1 degrees.
  auto* phobos = dynamic_cast<TDoubleStageElements*>(Body(7)->fElements.get());
  EXPECT_NEAR(phobos->fI0, 1.1 * kRadiansPerDegree, 1e-15);
}

TEST_F(BuiltInTable, SetterFilledBodiesKeepTheTablesMassesAndOrbits) {
  const std::pair<PlanetID, double> kMasses[] = {
      {41, 4.75751030333e-10}, {42, 8.04652905426e-09}, {43, 1.00581613178e-12},
      {44, 2.11221387674e-09}, {45, 2.01163226356e-09}};
  for (auto [id, mass] : kMasses) {
    EXPECT_EQ(Body(id)->fMass, mass) << id;
    EXPECT_GT(Body(id)->fShadowRange, 0.0) << id;
  }
  EXPECT_NEAR(Body(41)->fElements->GetMeanDistance(), 2.766363875319042, 1e-12);
  EXPECT_NEAR(Body(41)->fRadius * kKilometresPerAU, 476.1, 1e-9);
  // Dysnomia stays 37 370 km from Eris.
  EXPECT_NEAR(Body(43)->fElements->GetMeanDistance() * kKilometresPerAU, 37370, 1);
  EXPECT_NEAR(Body(43)->fElements->GetInclination(0.0), 142 * kRadiansPerDegree, 1e-12);
  // The pole all five share.
  EXPECT_NEAR(Body(44)->fPoleRA / kRadiansPerDegree, 299.36, 1e-12);
  EXPECT_NEAR(Body(44)->fPoleDec / kRadiansPerDegree, 41.17, 1e-12);
}

TEST(BuiltInBodyTable, VSOP87SeriesAreTakenFromTheIndexRecord) {
  PlanetIndicies indices;
  // Mars is planet 4: first terms from 500 on, counts 1 to 18.
  int first = 500;
  for (int k = 0; k < 18; ++k) {
    unsigned char* pair = indices.fBytes + 72 * 4 + 4 * k;
    pair[0] = first >> 8;
    pair[1] = first & 0xFF;
    pair[3] = k + 1;
    first += k + 1;
  }
  TStaticVSOP87Planet mars(0, 0);
  mars.FillAsMars(9, &indices);
  EXPECT_EQ(mars.fSeriesIndex[0][0][0], 0);
  EXPECT_EQ(mars.fSeriesIndex[0][0][1], 1);
  EXPECT_EQ(mars.fSeriesIndex[2][5][0], 153);  // the 1 + 2 + ... + 17 terms before it
  EXPECT_EQ(mars.fSeriesIndex[2][5][1], 18);
  EXPECT_EQ(mars.fDataLength, 24 * 171);  // 1 + 2 + ... + 18 terms
  EXPECT_EQ(mars.fDataOffset, 9 + 24 * 500);
}

TEST_F(BuiltInTable, EveryRecordRoundTripsExactly) {
  // As the builder writes them: class tag, length, record.
  const SInt8 kTags[41] = {1, 7, 7, 7, 6, 7, 0, 0, 7, 8, 8, 8, 8, 2, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 3, 0, 0, 0, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0};
  LHandleStream file;
  file.WriteInt32(41);
  for (std::size_t k = 0; k < bodies.size(); ++k) {
    EXPECT_EQ(GetPlanetClassTag(*bodies[k]), kTags[k]) << k;
    WritePlanetRecord(&file, kTags[k], *bodies[k]);
  }
  const auto written = StreamBytes(file);

  file.SetMarker(0, streamFrom_Start);
  std::vector<TPlanetRecordProblem> problems;
  auto read = ReadPlanetRecords(&file, nullptr, &problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(read.size(), 41u);
  LHandleStream again;
  again.WriteInt32(41);
  for (std::size_t k = 0; k < read.size(); ++k) {
    EXPECT_EQ(read[k]->GetEnglishName(), bodies[k]->GetEnglishName());
    const auto& readBody = *read[k];
    const auto& writtenBody = *bodies[k];
    EXPECT_EQ(typeid(readBody), typeid(writtenBody)) << k;
    WritePlanetRecord(&again, GetPlanetClassTag(*read[k]), *read[k]);
  }
  EXPECT_EQ(StreamBytes(again), written);
  for (auto* body : read) delete body;
}

}  // namespace
