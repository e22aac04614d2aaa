// Body orientation: the Earth's sidereal angle against Meeus's examples and ERFA, the
// rotation of a body with a pole and prime meridian, local frames, the point below a body,
// the viewer's height and the distance to the horizon.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/BodyOrientation.h"
#include "bodies/TDynamicEarth.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "tests/support/BuildFolders.h"
#include "time/TTime.h"

namespace {

constexpr double kDay = 1.0 / 36525.0;  // centuries

// A body held at a fixed position relative to its parent (AU, equator of date).
class PlacedBody : public TDynamicPlanet {
 public:
  PlacedBody(TStaticPlanet* s, FakeSituation& situation, TCartesian where)
      : TDynamicPlanet(s, s->GetPlanetID(), s->GetParentID(), situation.AsSituation()), fWhere(where) {}
  void CalculateNaturalPosition() override { fNaturalPosition = TPolar(fWhere); }
  TCartesian fWhere;
};

// Degrees of a GMST given as hours, minutes, seconds.
double Hours(double h, double m, double s) { return (h + m / 60.0 + s / 3600.0) * 15.0; }

class Orientation : public testing::Test {
 protected:
  TStaticPlanet* Describe(PlanetID id, PlanetID parent, double radiusAU, double flattening = 0.0) {
    TStaticPlanet* s = fStatics.Make(id, parent, id == kEarthID ? kPlanetType : kMoonType, radiusAU);
    s->fOblateness = flattening;
    return s;
  }

  FakeSituation fSituation;
  StaticBodies fStatics;
};

}  // namespace

TEST(EarthRotation, MeeusExamples) {
  // Meeus, Astronomical Algorithms, example 12.a: 1987 April 10, 0h UT, mean sidereal time
  // 13h 10m 46.3668s; example 12.b: 19h 21m 00s UT the same day, 8h 34m 57.0896s. The
  // universal time is the dynamical time less delta T, whatever delta T is.
  const double deltaT = 55.9 / 86400.0;
  const double ut0 = (2446895.5 - 2451545.0) / 36525.0;
  EXPECT_NEAR(EarthRotationAngle(ut0 + deltaT / 36525.0, deltaT, 0.0) * kDegreesPerRadian, Hours(13, 10, 46.3668),
              1e-6);
  const double ut1 = (2446896.30625 - 2451545.0) / 36525.0;
  EXPECT_NEAR(EarthRotationAngle(ut1 + deltaT / 36525.0, deltaT, 0.0) * kDegreesPerRadian, Hours(8, 34, 57.0896),
              1e-5);
}

TEST(EarthRotation, AtJ2000AndAtALongitude) {
  EXPECT_NEAR(EarthRotationAngle(0.0, 0.0, 0.0), 280.46061837 * kRadiansPerDegree, 1e-12);
  // East longitude adds; the result stays in one turn.
  EXPECT_NEAR(EarthRotationAngle(0.0, 0.0, 100.0 * kRadiansPerDegree), 20.46061837 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(EarthRotationAngle(0.0, 0.0, -281.0 * kRadiansPerDegree), (359.46061837) * kRadiansPerDegree, 1e-12);
}

TEST(BodyRotation, ZeroRateKeepsTheMeridian) {
  for (double T : {-50.0, 0.0, 3.7}) EXPECT_NEAR(BodyRotationAngle(T, 0.0, 1.25, 0.5), 1.75, 1e-15);
  EXPECT_NEAR(BodyRotationAngle(2.0, 1.0, 0.0, 0.0), 2.0, 1e-15);
  EXPECT_NEAR(BodyRotationAngle(-1.0, 1.0, 0.0, 0.0), k2Pi - 1.0, 1e-15);
}

TEST(Horizon, LowViewersAndSpheres) {
  const double r = 4.26e-05;
  EXPECT_EQ(HorizonDistance(r, 0.003, 4.9), 6.684587124055794e-10);  // 100 m
  const double D = r + 5.0 * 6.684587124055793e-12;
  EXPECT_DOUBLE_EQ(HorizonDistance(r, 0.0, 5.0), std::sqrt(D * D - r * r));
  // 1000 km above a flattened body: the sphere's tangent lengthened by r f / D.
  const double D2 = r + 1e6 * 6.684587124055793e-12;
  EXPECT_DOUBLE_EQ(HorizonDistance(r, 0.1, 1e6), std::sqrt(D2 * D2 - r * r) * (1.0 + r * 0.1 / D2));
}

TEST(Ellipsoid, GeodeticLatitudeOnTheSurface) {
  const double f = 1.0 / 298.257;
  // On the equator and at the pole the ellipsoid's radii; flattening 0 changes nothing.
  TCartesian equator(2.0, 0.0, 0.0);
  PlaceOnEllipsoid(equator, f);
  EXPECT_NEAR(equator.GetLength(), 2.0, 1e-15);
  TCartesian pole(0.0, 0.0, 2.0);
  PlaceOnEllipsoid(pole, f);
  EXPECT_NEAR(pole.z, 2.0 * (1.0 - f), 1e-15);
  TCartesian any(1.0, 2.0, 3.0);
  PlaceOnEllipsoid(any, 0.0);
  EXPECT_EQ(any.z, 3.0);
  // At geodetic latitude 45 degrees the point lies on the ellipse x^2/a^2 + z^2/b^2 = 1.
  TCartesian mid(TPolar(0.3, 0.25 * kPi, 1.0));
  PlaceOnEllipsoid(mid, f);
  const double b = 1.0 - f;
  EXPECT_NEAR((mid.x * mid.x + mid.y * mid.y) + mid.z * mid.z / (b * b), 1.0, 1e-14);
}

namespace {

// Greenwich sidereal times from ERFA (tests/fixtures/bodies/erfa_sidereal_time.txt, made by
// make_erfa_sidereal_time.py there): Julian date UT1, then gmst82, gst94 and gst06a.
struct ErfaSiderealTime {
  double julianDateUT, mean, apparent1994, apparent2006;
};

std::vector<ErfaSiderealTime> LoadErfaSiderealTimes() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/bodies/erfa_sidereal_time.txt");
  std::vector<ErfaSiderealTime> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    ErfaSiderealTime r{};
    std::istringstream(line) >> r.julianDateUT >> r.mean >> r.apparent1994 >> r.apparent2006;
    rows.push_back(r);
  }
  return rows;
}

double ArcsecondsApart(double a, double b) { return std::fabs(std::remainder(a - b, k2Pi)) * kDegreesPerRadian * 3600.0; }

}  // namespace

TEST_F(Orientation, EarthMeridianIsTheApparentSiderealTime) {
  // The frames of date are the true equator and equinox, so the Earth turns by the apparent
  // sidereal time: the IAU 1982 mean time plus the equation of the equinoxes of the 1980
  // nutation, which is SOFA's gst94, and within 0.3" of the IAU 2006 apparent time within a
  // century of J2000. The mean time alone is off by up to 16". The time's delta T goes out
  // again: the angle is a function of universal time. What remains against gst94 (0.15 mas
  // at J2000, 5 mas in the year 1000) is the rounding of dates carried in centuries.
  TDynamicEarth earth(Describe(kEarthID, kSunID, 4.26e-05), kEarthID, kSunID, fSituation.AsSituation());
  const std::vector<ErfaSiderealTime> rows = LoadErfaSiderealTimes();
  ASSERT_GE(rows.size(), 10u);
  for (const ErfaSiderealTime& r : rows) {
    fSituation.fTime.SetJulianDirect(r.julianDateUT, false);
    const double T = fSituation.fTime.GetDynamicDecimalCenturies();
    const double lst = earth.GetLST(T, 0.0);
    EXPECT_LT(ArcsecondsApart(lst, r.apparent1994), 0.01) << std::setprecision(12) << r.julianDateUT;
    if (std::fabs(r.julianDateUT - 2451545.0) < 36525.0) {
      EXPECT_LT(ArcsecondsApart(lst, r.apparent2006), 0.3) << std::setprecision(12) << r.julianDateUT;
    }
    EXPECT_LT(ArcsecondsApart(EarthRotationAngle(T, fSituation.fTime.GetDeltaT(), 0.0), r.mean), 0.01)
        << std::setprecision(12) << r.julianDateUT;
    // East longitude adds, within one turn.
    EXPECT_NEAR(std::remainder(earth.GetLST(T, 2.0) - lst - 2.0, k2Pi), 0.0, 1e-9);
    EXPECT_GE(earth.GetLST(T, 6.0), 0.0);
    EXPECT_LT(earth.GetLST(T, 6.0), k2Pi);
  }
  // The body matrix is the rotation about the pole of date by that angle.
  fSituation.fTime.SetJulianDirect(2451545.0, false);
  TMatrix m;
  earth.CalculatePlanetMatrixFloat(m, 0.0);
  EXPECT_TRUE(m.IsTheSameOrAlmostTheSameMatrix(TMatrix(earth.GetLST(0.0, 0.0), TMatrix::kZAxis)));
}

TEST_F(Orientation, BodyMatrixPutsThePoleOnZAndTheMeridianAtW) {
  TStaticPlanet* s = Describe(500, kSunID, 1e-5);
  s->fPoleRA = 1.1;
  s->fPoleDec = 0.4;
  s->fPrimeMeridian = 0.7;
  s->fRotationRate = 200.0;
  TDynamicPlanet body(s, 500, kSunID, fSituation.AsSituation());
  const double T = 0.25;
  fSituation.fTime.SetJulianDirect(2451545.0 + T * 36525.0, false);
  TMatrix m;
  body.CalculatePlanetMatrixFloat(m, T);
  TMatrix precession;  // J2000 to the equator of date
  fSituation.fTime.GetPrecessMatrixFloat(precession, false);
  const TCartesian pole = precession * TCartesian(TPolar(1.1, 0.4, 1.0));
  const TCartesian z = m * pole;
  EXPECT_NEAR(z.z, 1.0, 1e-12);
  // The prime meridian lies W east of the ascending node of the body's equator on the
  // J2000 equator (at a right ascension 90 degrees more than the pole's).
  const TCartesian node = precession * TCartesian(TPolar(1.1 + kHalfPi, 0.0, 1.0));
  const double W = modpi2(0.7 + 200.0 * T);
  EXPECT_NEAR(body.GetLST(T, 0.0), W, 1e-12);
  const TCartesian n = m * node;
  EXPECT_NEAR(n.x, std::cos(W), 1e-12);
  EXPECT_NEAR(n.y, -std::sin(W), 1e-12);
}

TEST_F(Orientation, LocalFrameHasTheZenithOnZ) {
  TDynamicEarth earth(Describe(kEarthID, kSunID, 4.26e-05), kEarthID, kSunID, fSituation.AsSituation());
  TStaticPlanet* s = Describe(501, kSunID, 1e-5);
  s->fPoleRA = 0.3;
  s->fPoleDec = 1.0;
  s->fRotationRate = 50.0;
  TDynamicPlanet body(s, 501, kSunID, fSituation.AsSituation());
  const double T = 0.1;
  const TPolar place(0.9, -0.6, 1.0);
  for (TDynamicPlanet* b : {static_cast<TDynamicPlanet*>(&earth), &body}) {
    TMatrix local;
    b->GetPlanetMatrixFloat(T, place, local);
    // The place's outward direction in the equator of date, from the body-fixed frame.
    TMatrix toBody;
    b->CalculatePlanetMatrixFloat(toBody, T);
    TCartesian up;
    up.InverseMatrixTimesVector(toBody, TCartesian(place));
    const TCartesian zenith = local * up;
    EXPECT_NEAR(zenith.z, 1.0, 1e-12);
  }
  // The place (0, pi/2) gives R180 times the body matrix.
  TMatrix top, toBody;
  body.GetPlanetMatrixFloat(T, TPolar(0.0, kHalfPi, 1.0), top);
  body.CalculatePlanetMatrixFloat(toBody, T);
  EXPECT_TRUE(top.IsTheSameOrAlmostTheSameMatrix(k180RotationMatrix * toBody));
}

TEST_F(Orientation, PointBelowAMoon) {
  const double R = 4.26e-05;
  auto* earth = new TDynamicEarth(Describe(kEarthID, 0, R), kEarthID, 0, fSituation.AsSituation());
  fSituation.fTime.SetJulianDirect(2451545.0, false);
  const double T = fSituation.fTime.GetDynamicDecimalCenturies();
  // Above the north pole: latitude 90 degrees at any longitude.
  auto* overPole = new PlacedBody(Describe(600, kEarthID, 1e-6), fSituation, TCartesian(0.0, 0.0, 10 * R));
  overPole->SetParent(earth);
  TPolar below;
  double height = 0.0;
  overPole->CalculateCurrentLatLongOverParent(below, height);
  EXPECT_NEAR(below.theta, kHalfPi, 1e-12);
  EXPECT_NEAR(height, 9.0 * R * 149597870660.0, 1e-3);
  // Over right ascension LST + 30 degrees, declination 20: longitude 30 east, latitude 20.
  const double lst = earth->GetLST(T, 0.0);
  auto* placed = new PlacedBody(Describe(601, kEarthID, 1e-6), fSituation,
                                TCartesian(TPolar(lst + 30.0 * kRadiansPerDegree, 20.0 * kRadiansPerDegree, 3 * R)));
  placed->SetParent(earth);
  earth->fSurfaceMatrixTime = T;  // drawn for the current time
  placed->CalculateCurrentLatLongOverParent(below, height);
  EXPECT_NEAR(below.phi * kDegreesPerRadian, 30.0, 1e-6);
  EXPECT_NEAR(below.theta * kDegreesPerRadian, 20.0, 1e-9);
  EXPECT_EQ(below.radius, 1.0);
  delete earth;
}

TEST_F(Orientation, NoParentMeansNoPoint) {
  TDynamicPlanet lone(Describe(700, 0, 1e-5), 700, 0, fSituation.AsSituation());
  TPolar below(1.0, 1.0, 5.0);
  double height = 7.0;
  lone.CalculateCurrentLatLongOverParent(below, height);
  EXPECT_EQ(below.phi, 0.0);
  EXPECT_EQ(below.theta, 0.0);
  EXPECT_EQ(height, 0.0);
}

TEST_F(Orientation, ViewerHeightNearAndFar) {
  const double R = 4.26e-05, f = 0.00335;
  TDynamicEarth earth(Describe(kEarthID, kSunID, R, f), kEarthID, kSunID, fSituation.AsSituation());
  fSituation.fObserver.fPlanetID = 6;  // the viewer is not on this body
  const double metres = 149597870660.0;
  // 11 radii away: from the spherical radius.
  earth.fViewerDistance = 11.0 * R;
  earth.fViewerPlanetVector = TCartesian(11.0 * R, 0.0, 0.0);
  EXPECT_NEAR(earth.GetElevationOfViewerMetres(), 10.0 * R * metres, 1e-3);
  // 9 radii above the pole: from the flattened surface, R (1 - f) below.
  earth.fViewerDistance = 9.0 * R;
  earth.fViewerPlanetVector = TCartesian(0.0, 0.0, -9.0 * R);
  EXPECT_NEAR(earth.GetElevationOfViewerMetres(), (9.0 * R - R * (1.0 - f)) * metres, 1e-3);
  // ... and above the equator the equatorial radius.
  earth.fViewerPlanetVector = TCartesian(0.0, -9.0 * R, 0.0);
  EXPECT_NEAR(earth.GetElevationOfViewerMetres(), 8.0 * R * metres, 1e-3);
  // On the body itself: the location's elevation.
  fSituation.fObserver.fPlanetID = kEarthID;
  fSituation.fObserver.fElevation = 1234.5;
  EXPECT_EQ(earth.GetElevationOfViewerMetres(), 1234.5);
  EXPECT_EQ(earth.GetFurthest(4.0), 6.684587124055794e-10);
}
