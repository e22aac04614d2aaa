// The simple element set of asteroids, comets and Earth satellites: setters and their
// limits, the parabolic branch, the Earth-satellite motion, two-line elements, records.

#include "foundation/geometry/MathUtilities.h"
#include "time/orbits/TSimpleSingleStageElements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr double kEarthMass = 3.0030358117424573e-06;  // solar masses
constexpr double kEarthRadiusAu = 6378.14 / 149597870.66;

const char* const kIss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char* const kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

TSimpleSingleStageElements IssElements() {
  TSimpleSingleStageElements s;
  s.ReadNASATwoLines(LStr255(kIss1), LStr255(kIss2), kEarthRadiusAu, 1.0, kEarthMass);
  return s;
}

TEST(TSimpleSingleStageElements, ReadsTwoLineElements) {
  TSimpleSingleStageElements s = IssElements();
  EXPECT_EQ(s.GetCatalogNumber(), 25544);
  EXPECT_EQ(s.GetElementSet(), 292);
  EXPECT_EQ(s.GetEpochRevolutionNumber(), 56353);
  // 2008 day 264.51782528, moved by 64 s.
  EXPECT_NEAR(s.GetEpochDate(), 2454730.01782528 + 64.0 / 86400.0, 1e-8);
  EXPECT_NEAR(s.GetInclination(0), 51.6416 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(s.GetAscendingNode(0), 247.4627 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(s.GetEccentricity(0), 0.0006703, 1e-15);
  EXPECT_NEAR(s.GetArgumentOfPerihelion(0), 130.5360 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(s.GetMeanAnomaly(0.0), 325.0288 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(s.GetMeanMotion(s.GetEpoch()), 15.72125391 * 2 * kPi * 36525, 1e-6);
  // The sign of the first derivative is dropped.
  EXPECT_NEAR(s.GetDecayRate(), 0.00002182 * 8382244365.666424, 1e-6);
  // Kepler's third law around the Earth: about 6731 km.
  EXPECT_NEAR(s.GetMeanDistance() * 149597870.66, 6731.0, 3.0);
  EXPECT_TRUE(s.IsEarthSatellite());
  EXPECT_EQ(s.GetReferenceFrame(), 0);  // the satellite reader sets 5 itself
}

TEST(TSimpleSingleStageElements, TwoLineQuirks) {
  // An ephemeris type other than 0 leaves no decay.
  std::string line1 = kIss1;
  line1[62] = '2';
  TSimpleSingleStageElements s;
  s.ReadNASATwoLines(LStr255(line1.c_str()), LStr255(kIss2), kEarthRadiusAu, 1.0, kEarthMass);
  EXPECT_EQ(s.GetDecayRate(), 0.0);
  // The eccentricity field 0001234 is 0.0001234.
  std::string line2 = kIss2;
  line2.replace(26, 7, "0001234");
  s.ReadNASATwoLines(LStr255(kIss1), LStr255(line2.c_str()), kEarthRadiusAu, 1.0, kEarthMass);
  EXPECT_NEAR(s.GetEccentricity(0), 0.0001234, 1e-16);
}

TEST(TSimpleSingleStageElements, TakesLinesWithPlaceholdersInTheFieldsItDoesNotRead) {
  // Lines as the orbit editor writes them: "xxxxxxxx" for the designator, the second
  // derivative and the drag term, and a blank before a year below 10.
  std::string line1 = kIss1;
  line1.replace(9, 8, "xxxxxxxx");
  line1.replace(44, 8, "xxxxxxxx");
  line1.replace(53, 8, "xxxxxxxx");
  line1[18] = ' ';
  TSimpleSingleStageElements s;
  s.ReadNASATwoLines(LStr255(line1.c_str()), LStr255(kIss2), kEarthRadiusAu, 1.0, kEarthMass);
  EXPECT_EQ(s.GetCatalogNumber(), 25544);
  EXPECT_NEAR(s.GetEpochDate(), 2454730.01782528 + 64.0 / 86400.0, 1e-8);
  EXPECT_NEAR(s.GetInclination(0), 51.6416 * kRadiansPerDegree, 1e-12);
}

TEST(TSimpleSingleStageElements, RefusedLinesLeaveTheSetAsItWas) {
  const std::string good1 = kIss1, good2 = kIss2;
  std::string garbled = good2;
  garbled[11] = 'x';  // the inclination is no longer a number
  struct Case {
    std::string line1, line2;
  };
  const Case cases[] = {
      {good1.substr(0, 68), good2.substr(0, 68)},  // 68 characters
      {good1 + " ", good2 + " "},                  // 70 characters
      {good1, good2.substr(0, 68)},                // the second shorter
      {good2, good1},                              // lines begin with 2 and 1
      {good1, garbled},
  };
  for (const Case& c : cases) {
    TSimpleSingleStageElements s;
    s.ReadNASATwoLines(LStr255(c.line1.c_str()), LStr255(c.line2.c_str()), kEarthRadiusAu, 1.0,
                       kEarthMass);
    EXPECT_EQ(s.GetCatalogNumber(), 0) << c.line1;
    EXPECT_EQ(s.GetMeanDistance(), 1.0);
    EXPECT_EQ(s.GetInclination(0), 0.0);
  }
}

TEST(TSimpleSingleStageElements, EarthSatelliteNodeAndPerigeeMove) {
  TSimpleSingleStageElements s = IssElements();
  const double epoch = s.GetEpoch();
  const double oneDay = 1.0 / 36525.0;
  OrbitalElements now, later;
  s.GetMeanElements(now, epoch);
  s.GetMeanElements(later, epoch + oneDay);
  // The ISS's node regresses by about 5 degrees a day (J2; Vallado, Fundamentals of
  // Astrodynamics, ch. 9), its perigee advances by about 3.7 degrees a day.
  const double nodeRate = std::remainder(later.fAscendingNode - now.fAscendingNode, 2 * kPi);
  EXPECT_NEAR(nodeRate / kRadiansPerDegree, -5.0, 0.3);
  const double omegaNow = now.fLongitudeOfPerihelion - now.fAscendingNode;
  const double omegaLater = later.fLongitudeOfPerihelion - later.fAscendingNode;
  EXPECT_NEAR(std::remainder(omegaLater - omegaNow, 2 * kPi) / kRadiansPerDegree, 3.7, 0.3);
  // Drag: the orbit shrinks as the mean motion grows.
  OrbitalElements month;
  s.GetMeanElements(month, epoch + 30 * oneDay);
  EXPECT_LT(month.fSemiMajorAxis, now.fSemiMajorAxis);
  EXPECT_GT(month.fSemiMajorAxis, 0.8 * s.GetMeanDistance());

  // Without decay a set is never moved as a satellite, whatever its mean motion.
  s.SetDecayRate(0.0);
  EXPECT_FALSE(s.IsEarthSatellite());
  s.GetMeanElements(later, epoch + oneDay);
  EXPECT_DOUBLE_EQ(later.fAscendingNode, s.GetAscendingNode(0));
  // Nor a set around the Sun.
  TSimpleSingleStageElements asteroid;
  asteroid.SetMeanDistance(2.7, 1.0, 0.0, 100.0);
  asteroid.SetDecayRate(1.0);
  EXPECT_FALSE(asteroid.IsEarthSatellite());
}

TEST(TSimpleSingleStageElements, SetterLimits) {
  TSimpleSingleStageElements s;
  s.SetElementSet(12000);
  EXPECT_EQ(s.GetElementSet(), 9999);
  s.SetCatalogNumber(-5);
  EXPECT_EQ(s.GetCatalogNumber(), 0);
  s.SetCatalogNumber(123456);
  EXPECT_EQ(s.GetCatalogNumber(), 99999);
  s.SetEpochRevolutionNumber(100000);
  EXPECT_EQ(s.GetEpochRevolutionNumber(), 99999);
  s.SetDecayRate(-1.0);
  EXPECT_EQ(s.GetDecayRate(), 0.0);
  s.SetDecayRate(std::nan(""));
  EXPECT_EQ(s.GetDecayRate(), 6670378.125);
  s.SetDecayRate(1e20);
  EXPECT_EQ(s.GetDecayRate(), 13340756.25);
  s.SetEpochDate(0.0);
  EXPECT_NEAR(s.GetEpoch(), -47.16, 1e-12);
  s.SetEpochDate(1e9);
  EXPECT_EQ(s.GetEpoch(), 100.0);

  // e limited so that the perihelion stays above qmin: 0.75 of the distance gives 0.25.
  TSimpleSingleStageElements t;
  t.SetMeanDistance(2.0, 1.0, 0.0, 100.0);
  t.SetEccentricity(0.5, 1.5);
  EXPECT_DOUBLE_EQ(t.GetEccentricity(0), 0.25);
  t.SetEccentricity(1.5, 0.0);
  EXPECT_DOUBLE_EQ(t.GetEccentricity(0), 0.99999);
  t.SetEccentricity(-0.2, 0.0);
  EXPECT_EQ(t.GetEccentricity(0), 0.0);

  // A NaN argument of perihelion is taken as 0.
  t.SetAscendingNode(1.0);
  t.SetArgumentOfPerihelion(std::nan(""));
  EXPECT_DOUBLE_EQ(t.GetArgumentOfPerihelion(0), 0.0);
  // Setting the node turns the argument of perihelion, not the longitude of perihelion.
  t.SetArgumentOfPerihelion(0.5);
  t.SetAscendingNode(2.0);
  EXPECT_DOUBLE_EQ(t.GetArgumentOfPerihelion(0), 2 * kPi - 0.5);  // varpi 1.5 - node 2.0
}

TEST(TSimpleSingleStageElements, ChangingTheEpochKeepsTheMeanLongitudeAtIt) {
  TSimpleSingleStageElements s;
  s.SetMeanDistance(2.5, 1.0, 0.0, 100.0);
  s.SetMeanAnomaly(1.0);
  const double before = s.GetMeanLongitude(s.GetEpoch());
  s.SetEpochDate(2460000.5);
  EXPECT_DOUBLE_EQ(s.GetMeanLongitude(s.GetEpoch()), before);
}

TEST(TSimpleSingleStageElements, ParabolicBranchFromEccentricity099999) {
  TSimpleSingleStageElements s;
  s.SetMeanDistance(3.0, 1.0, 0.0, 100.0);
  s.SetEccentricity(0.99999, 0.0);
  ASSERT_EQ(s.GetEccentricity(0), 0.99999);
  // Distances: the stored distance is the perihelion distance.
  EXPECT_EQ(s.GetPerihelionDistance(0), 3.0);
  EXPECT_EQ(s.GetFurthestDistance(), 3000.0);
  s.SetMeanDistance(2.0, 1.0, 0.0, 100.0);
  EXPECT_EQ(s.GetMeanDistance(), 2.0);
  // Parabolic mean motion: 3 k sqrt(mass / 2) / q^1.5, per century.
  EXPECT_NEAR(s.GetMeanMotion(s.GetEpoch()),
              3.0 * 628.3066641487501 * std::sqrt(0.5) / std::pow(2.0, 1.5), 1e-9);
  // At exactly 0.99999 the set is near-parabolic, and its solver takes the
  // mean anomaly unreduced: reducing it would move the body to another place on its path.
  EXPECT_GT(std::fabs(s.GetMeanAnomaly(OrbitalElements(), 7.0)), 2 * kPi);
  // Below it, the anomaly is reduced.
  s.SetEccentricity(0.5, 0.0);
  const double m = s.GetMeanAnomaly(OrbitalElements(), 7.0);
  EXPECT_GE(m, 0.0);
  EXPECT_LT(m, 2 * kPi);
  // Above it, not.
  s.SetEccentricityComet(1.05, 1.0, 0.0);
  EXPECT_EQ(s.GetEccentricity(0), 1.05);
  EXPECT_GT(std::fabs(s.GetMeanAnomaly(OrbitalElements(), 7.0)), 2 * kPi);
  // The distance limits apply to the perihelion distance of an open orbit.
  s.SetMeanDistance(5.0, 1.0, 0.1, 3.0);
  EXPECT_EQ(s.GetMeanDistance(), 3.0);
  EXPECT_TRUE(std::isfinite(s.GetMeanMotion(0.0)));
  EXPECT_EQ(s.GetOrbitalPeriod(0.0), -999.0);
}

TEST(TSimpleSingleStageElements, CometFromItsPerihelion) {
  // 1P/Halley, perihelion 1986 February 9.46 (Yeomans and Kiang's elements, 1981).
  TSimpleSingleStageElements halley(0.967276, 0.587104, 111.8657, 58.8601, 162.2422,
                                    2446470.96, 1.0);
  EXPECT_NEAR(halley.GetMeanDistance(), 0.587104 / (1 - 0.967276), 1e-12);
  EXPECT_NEAR(halley.GetPerihelionTime(0.0), 2446470.96, 1e-6);
  EXPECT_NEAR(halley.GetOrbitalPeriod(0.0), 76.0, 0.2);  // years
  EXPECT_NEAR(halley.GetInclination(0), 162.2422 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(halley.GetArgumentOfPerihelion(0), 111.8657 * kRadiansPerDegree, 1e-12);
  // At perihelion the mean anomaly is 0.
  const double atPerihelion = (2446470.96 - 2451545.0) / 36525.0;
  EXPECT_NEAR(std::remainder(halley.GetMeanAnomaly(OrbitalElements(), atPerihelion), 2 * kPi),
              0.0, 1e-9);

  // Moving the perihelion time moves the body along its orbit.
  halley.SetPerihelionTimeComet(2461000.5);
  EXPECT_NEAR(halley.GetPerihelionTime(0.0), 2461000.5, 1e-6);

  // The comet setters keep the perihelion distance and the mean longitude at the date.
  const double date = -0.1;
  const double q = halley.GetPerihelionDistance(date);
  const double L = std::remainder(halley.GetMeanLongitude(date), 2 * kPi);
  halley.SetEccentricityComet(0.9, 1.0, date);
  EXPECT_NEAR(halley.GetPerihelionDistance(date), q, 1e-12);
  EXPECT_NEAR(std::remainder(halley.GetMeanLongitude(date) - L, 2 * kPi), 0.0, 1e-9);
  halley.SetPerihelionDistanceComet(1.2, 1.0, date);
  EXPECT_NEAR(halley.GetPerihelionDistance(date), 1.2, 1e-12);
  EXPECT_NEAR(std::remainder(halley.GetMeanLongitude(date) - L, 2 * kPi), 0.0, 1e-9);
  halley.SetPerihelionDistanceComet(0.0, 1.0, date);  // at least 10 km
  EXPECT_NEAR(halley.GetMeanDistance(), 6.68458712405579e-08, 1e-20);
}

TEST(TSimpleSingleStageElements, MoonSettersKeepThePlaceInTheOrbit) {
  TSimpleSingleStageElements s;
  s.SetMeanDistance(2.0, 1.0, 0.0, 100.0);
  s.SetEccentricity(0.2, 0.0);
  s.SetAscendingNode(0.3);
  s.SetArgumentOfPerihelion(0.4);
  s.SetMeanAnomaly(0.5);
  // The argument of perihelion moves; the mean anomaly at the epoch stays.
  s.SetArgumentOfPerihelionMoon(1.4);
  EXPECT_NEAR(s.GetMeanAnomaly(0.0), 0.5, 1e-12);
  EXPECT_NEAR(s.GetArgumentOfPerihelion(0), 1.4, 1e-12);
  // The node moves; the argument of perihelion stays.
  s.SetAscendingNodeMoon(2.3);
  EXPECT_NEAR(s.GetAscendingNode(0), 2.3, 1e-12);
  EXPECT_NEAR(s.GetArgumentOfPerihelion(0), 1.4, 1e-12);
  // The distance moves; the mean longitude at the date stays.
  const double date = 3.0;
  const double L = std::remainder(s.GetMeanLongitude(date), 2 * kPi);
  s.SetMeanDistanceMoon(3.0, 1.0, date, 0.0, 100.0);
  EXPECT_EQ(s.GetMeanDistance(), 3.0);
  EXPECT_NEAR(std::remainder(s.GetMeanLongitude(date) - L, 2 * kPi), 0.0, 1e-9);
  // The mean longitude at a date is set directly.
  s.SetMeanLongitudeMoon(1.0, date);
  EXPECT_NEAR(std::remainder(s.GetMeanLongitude(date) - 1.0, 2 * kPi), 0.0, 1e-9);
}

TEST(TSimpleSingleStageElements, MeanMotionFromTwoLinesIsLimitedByTheDistances) {
  TSimpleSingleStageElements s;
  // A mean motion that would put the orbit inside qmin is brought out to it.
  s.SetMeanMotionNASA(1e7, kEarthMass, kEarthRadiusAu, 1.0);
  EXPECT_NEAR(s.GetMeanDistance(), kEarthRadiusAu, 1e-12);
  s.SetMeanMotionNASA(1e-12, kEarthMass, kEarthRadiusAu, 0.01);
  EXPECT_NEAR(s.GetMeanDistance(), 0.01, 1e-9);
}

TEST(TSimpleSingleStageElements, StreamRecord) {
  TSimpleSingleStageElements s = IssElements();
  s.SetLaunchYear(1998);
  s.SetCalculatedLaunchDate(2451133.5);
  s.SetReferenceFrame(5);
  LHandleStream stream;
  s.WriteSelf(&stream);
  EXPECT_EQ(stream.GetLength(), 91);
  stream.SetMarker(0, streamFrom_Start);
  TSimpleSingleStageElements read(&stream);
  EXPECT_EQ(read.GetCatalogNumber(), 25544);
  EXPECT_EQ(read.GetElementSet(), 292);
  EXPECT_EQ(read.GetEpochRevolutionNumber(), 56353);
  EXPECT_EQ(read.GetReferenceFrame(), 5);
  EXPECT_EQ(read.GetMeanLongitude(1.0), s.GetMeanLongitude(1.0));
  EXPECT_EQ(read.GetDecayRate(), s.GetDecayRate());
  // Launch year and date are not kept.
  EXPECT_EQ(read.GetLaunchYear(), -1);
  EXPECT_EQ(read.GetCalculatedLaunchDate(), -1.0);
  std::unique_ptr<TKeplerianElements> clone(read.Clone());
  EXPECT_EQ(clone->GetClassID(), OSType('KSSS'));
  EXPECT_EQ(clone->GetCatalogNumber(), 25544);
}

TEST(TSimpleSingleStageElements, ConvertToRadiansLeavesTheDecay) {
  TSimpleSingleStageElements s(0.1, 1.0, 0.0, 0.0, 0.0, 2451545.0, 1.0);
  s.SetDecayRate(180.0);
  const double n = s.GetMeanMotion(0.0);
  s.ConvertToRadians();
  EXPECT_EQ(s.GetDecayRate(), 180.0);
  EXPECT_NEAR(s.GetMeanMotion(0.0), n * kRadiansPerDegree + 180.0 * 0.0, 1e-12);
}

}  // namespace
