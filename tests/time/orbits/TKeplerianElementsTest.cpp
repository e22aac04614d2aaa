// Orbital element sets: mean elements of the polynomial sets, the orbit-to-equator
// matrices, periods, stream records.

#include "foundation/geometry/MathUtilities.h"
#include "time/orbits/TKeplerianElements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/files/LHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "tests/support/Checks.h"
#include "time/TTime.h"
#include "time/orbits/TDoubleStageElements.h"
#include "time/orbits/TGalileanElements.h"
#include "time/orbits/TMajorPlanetElements.h"
#include "time/orbits/TSimpleSingleStageElements.h"
#include "time/orbits/TSingleStageElements.h"

namespace {

using testsupport::ExpectMatrixNear;

// The Moon-like single-stage set used below, filled in degrees as the built-in bodies do.
TSingleStageElements MakeSingleStage() {
  // The epoch is in Julian centuries from J2000, so a date of 1.5 lies one century after this one.
  // The distance and the eccentricity are not angles and keep their values.
  TSingleStageElements s;
  s.SetEpoch(0.5);
  s.fA0 = 0.00257;
  s.fA1 = 1e-6;
  s.fE0 = 0.0549;
  s.fE1 = 1e-5;
  s.fL0 = 218.3;
  s.fL1 = 481267.88;
  s.fL2 = -0.0015;
  s.fI0 = 5.145;
  s.fI1 = 0.001;
  s.fNode0 = 125.04;
  s.fNode1 = -1934.14;
  s.fNode2 = 0.002;
  s.fPeri0 = 83.35;
  s.fPeri1 = 4069.01;
  // Must come after the angles are filled in, since it converts the fields as they stand.
  s.ConvertToRadians();
  return s;
}

// Writes a set with its class identifier and reads it back through the class registry.
std::unique_ptr<TKeplerianElements> RoundTrip(const TKeplerianElements& set, SInt32 recordBytes) {
  // The identifier goes in front of the record because CreateFromStream wants it as an argument,
  // already read, with the stream standing at the record itself. Comparing both the length and the
  // final marker with recordBytes shows that the reader takes exactly what the writer put out.
  LHandleStream stream;
  stream.WriteInt32(SInt32(set.GetClassID()));
  set.WriteSelf(&stream);
  EXPECT_EQ(stream.GetLength(), 4 + recordBytes);
  // Writing leaves the marker at the end, so reading has to start over from the beginning.
  stream.SetMarker(0, streamFrom_Start);
  const OSType id = OSType(stream.ReadInt32());
  auto read = std::unique_ptr<TKeplerianElements>(TKeplerianElements::CreateFromStream(id, &stream));
  EXPECT_EQ(stream.GetMarker(), 4 + recordBytes);
  return read;
}

TEST(TKeplerianElements, TheSunsSetIsATinyFixedOrbit) {
  TKeplerianElements sun;
  EXPECT_EQ(sun.GetClassID(), OSType('KEPL'));
  // Dates before, at and after J2000 give the same elements, as this orbit has no rates.
  for (double date : {-100.0, 0.0, 3.7}) {
    OrbitalElements e;
    sun.GetMeanElements(e, date);
    EXPECT_EQ(e.fSemiMajorAxis, 0.001);
    EXPECT_EQ(e.fEccentricity, 0.0);
    EXPECT_EQ(e.fInclination, 0.0);
    EXPECT_EQ(e.fAscendingNode, 0.0);
    EXPECT_EQ(e.fLongitudeOfPerihelion, 0.0);
    EXPECT_EQ(sun.GetInclination(date), 0.0);
    EXPECT_EQ(sun.GetMeanAnomaly(date), 0.0);
  }
  // The base class accepts these calls but keeps nothing: the catalog number and the decay rate
  // still read as 0 below.
  sun.SetInclination(1.0);
  sun.SetCatalogNumber(5);
  sun.SetDecayRate(3.0);
  EXPECT_EQ(sun.GetCatalogNumber(), 0);
  EXPECT_EQ(sun.GetDecayRate(), 0.0);
  EXPECT_EQ(sun.GetLaunchYear(), -1);
  EXPECT_EQ(sun.GetCalculatedLaunchDate(), -1.0);
  // The furthest distance follows the 0.001 orbit, while the mean distance is reported as 0.
  EXPECT_EQ(sun.GetFurthestDistance(), 0.001);
  EXPECT_EQ(sun.GetMeanDistance(), 0.0);
  EXPECT_EQ(sun.GetEpochDate(), 2451545.0);
  EXPECT_EQ(TKeplerianElements::kNASALineLength, 69);

  // One century before J2000, which GetEpochDate gives back as 36525 days less than 2451545.0.
  sun.SetEpoch(-1.0);
  sun.SetReferenceFrame(TKeplerianElements::kEquatorJ2000);
  auto copy = RoundTrip(sun, 9);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetEpochDate(), 2451545.0 - 36525.0);
  EXPECT_EQ(copy->GetReferenceFrame(), TKeplerianElements::kEquatorJ2000);
}

TEST(TSingleStageElements, MeanElementsAndLongitude) {
  TSingleStageElements s = MakeSingleStage();
  const double d = kPi / 180.0;
  OrbitalElements e;
  s.GetMeanElements(e, 1.5);  // dt = 1 century
  EXPECT_DOUBLE_EQ(e.fSemiMajorAxis, 0.00257 + 1e-6);
  EXPECT_DOUBLE_EQ(e.fEccentricity, 0.0549 + 1e-5);
  EXPECT_NEAR(e.fInclination, (5.145 + 0.001) * d, 1e-15);
  EXPECT_NEAR(e.fAscendingNode, (125.04 - 1934.14 + 0.002) * d, 1e-12);
  EXPECT_NEAR(e.fLongitudeOfPerihelion, (83.35 + 4069.01) * d, 1e-12);
  // GetMeanElements does not deliver the mean longitude; it has to be asked for with
  // GetMeanLongitude.
  EXPECT_EQ(e.fMeanLongitude, 0.0);
  // Here dt = 2, so the longitude is 962754.054 degrees, and it is not reduced to one turn.
  EXPECT_NEAR(s.GetMeanLongitude(2.5), (218.3 + 481267.88 * 2 - 0.0015 * 4) * d, 1e-9);
  // The motion is the average rate since the epoch, fL1 + fL2 * dt, so that fL0 plus motion times
  // dt gives the mean longitude again.
  EXPECT_NEAR(s.GetMeanMotion(2.5), (481267.88 - 0.0015 * 2) * d, 1e-9);
  // The mean elements stop at 80 centuries; the mean longitude does not.
  OrbitalElements far, limit;
  s.GetMeanElements(far, 500.0);
  s.GetMeanElements(limit, 80.0);
  EXPECT_EQ(far.fAscendingNode, limit.fAscendingNode);
  EXPECT_NE(s.GetMeanLongitude(500.0), s.GetMeanLongitude(80.0));

  // Base getters from the mean elements.
  EXPECT_NEAR(s.GetPerihelionDistance(1.5), (1 - e.fEccentricity) * e.fSemiMajorAxis, 1e-18);
  // The getter reduces the node to a positive angle: -1809.098 degrees leaves -9.098 after whole
  // turns, and one more turn makes it 350.902.
  EXPECT_NEAR(s.GetAscendingNode(1.5), std::fmod(e.fAscendingNode, 2 * kPi) + 2 * kPi, 1e-12);
  const double m = s.GetMeanAnomaly(1.5);
  EXPECT_GE(m, 0.0);
  EXPECT_LT(m, 2 * kPi);
  // The anomaly is reduced to one turn and the difference of longitudes is not, so they are
  // compared apart from whole turns.
  EXPECT_NEAR(std::remainder(m - (s.GetMeanLongitude(1.5) - e.fLongitudeOfPerihelion), 2 * kPi),
              0.0, 1e-9);
  // Both distances use the values at the epoch, without the rates fA1 and fE1.
  EXPECT_DOUBLE_EQ(s.GetFurthestDistance(), (1 + 0.0549) * 0.00257);
  EXPECT_DOUBLE_EQ(s.GetMeanDistance(), 0.00257);
  // This is the angular speed at perihelion, n * sqrt((1 + e) / (1 - e)) / (1 - e), with e =
  // 0.0549 from the epoch.
  EXPECT_NEAR(s.GetMaxAngularVelocity(),
              481267.88 * d * std::sqrt(1.0549 / 0.9451) / 0.9451, 1e-9);
}

TEST(TSingleStageElements, PeriodFromTheMeanLongitude) {
  TSingleStageElements s = MakeSingleStage();
  // 481267.88 degrees a century: 27.32 days.
  EXPECT_NEAR(s.GetOrbitalPeriod(0.0) * 365.25, 27.3217, 0.001);
  // A mean longitude that runs backwards gives no usable period, and the fixed value 50000 is
  // returned instead.
  s.fL1 = -s.fL1;
  EXPECT_EQ(s.GetOrbitalPeriod(0.0), 50000.0);
  // fL1 is still negative here, so the result -999 also shows that an eccentricity this close to 1
  // is decided before the sign of the motion. Clearing fE1 keeps the eccentricity at this value
  // whatever the date.
  s.fE0 = 0.999999999;
  s.fE1 = 0.0;
  EXPECT_EQ(s.GetOrbitalPeriod(0.0), -999.0);
}

TEST(TSingleStageElements, StreamRecordAndClone) {
  const TSingleStageElements s = MakeSingleStage();
  // 112 bytes more than the base record of 9, the room of fourteen 8-byte doubles, as many as
  // MakeSingleStage fills.
  auto read = RoundTrip(s, 121);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetClassID(), OSType('KESS'));
  EXPECT_EQ(read->GetMeanLongitude(3.0), const_cast<TSingleStageElements&>(s).GetMeanLongitude(3.0));
  std::unique_ptr<TKeplerianElements> clone(s.Clone());
  EXPECT_EQ(clone->GetClassID(), OSType('KESS'));
  EXPECT_EQ(clone->GetMeanDistance(), 0.00257);
}

TEST(TDoubleStageElements, IntermediatePlane) {
  TDoubleStageElements s;
  s.fI0 = 0.3;
  s.fNode0 = 1.1;
  s.fPeri0 = 2.0;
  OrbitalElements e;
  s.GetMeanElements(e, 0.0);
  TKeplerianElements plain;
  TMatrix withPlane, without;
  // A plane of no inclination changes nothing.
  s.fPlaneN0 = 0.7;
  s.GetEarthReferenceFrameMatrix(withPlane, e, 0.0);
  plain.GetEarthReferenceFrameMatrix(without, e, 0.0);
  ExpectMatrixNear(withPlane, without, 1e-15);
  // An orbit lying in the plane has the plane's pole: (sin I sin N, -sin I cos N, cos I).
  s.fI0 = 0.0;
  s.fPlaneI0 = 0.4;
  s.fPlaneI1 = 0.1;   // per century: I = 0.5 at dt = 1
  s.fPlaneN0 = 0.7;
  s.fPlaneN2 = 0.05;  // N = 0.75 at dt = 1
  s.GetMeanElements(e, 1.0);
  s.GetEarthReferenceFrameMatrix(withPlane, e, 1.0);
  EXPECT_NEAR(withPlane.m02, std::sin(0.5) * std::sin(0.75), 1e-15);
  EXPECT_NEAR(withPlane.m12, -std::sin(0.5) * std::cos(0.75), 1e-15);
  EXPECT_NEAR(withPlane.m22, std::cos(0.5), 1e-15);

  // 48 bytes longer than the record of TSingleStageElements, for the intermediate plane.
  auto read = RoundTrip(s, 169);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetClassID(), OSType('KEDS'));
  TMatrix again;
  read->GetEarthReferenceFrameMatrix(again, e, 1.0);
  ExpectMatrixNear(again, withPlane, 0.0);

  // Done last because the conversion would also scale the angles above, which are already in
  // radians.
  s.fPlaneN1 = 180.0;
  s.ConvertToRadians();
  EXPECT_DOUBLE_EQ(s.fPlaneN1, kPi);
}

TEST(TGalileanElements, ReferredToAstroBigI) {
  TGalileanElements s;
  s.fI0 = 0.2;
  s.fNode0 = 0.3;
  s.fPeri0 = 0.9;
  OrbitalElements e;
  s.GetMeanElements(e, 0.0);
  TMatrix galilean, base;
  s.GetEarthReferenceFrameMatrix(galilean, e, 0.0);
  TKeplerianElements().GetEarthReferenceFrameMatrix(base, e, 0.0);
  // The turn about the x axis stands on the right, so it acts on a vector of the orbit before the
  // base matrix does.
  ExpectMatrixNear(galilean, base * TMatrix(-3.10401 * kPi / 180.0, TMatrix::kXAxis), 1e-15);
  EXPECT_EQ(RoundTrip(s, 121)->GetClassID(), OSType('KEGM'));
}

TEST(TMajorPlanetElements, CubicElements) {
  // The index is the power of the time: at dt = 2 the semi-major axis is fA[0] + 2 * fA[1] + 4 *
  // fA[2], and fE[3] counts 8 times.
  TMajorPlanetElements s;
  s.fA[0] = 1.00000011;
  s.fA[1] = -0.00000005;
  s.fA[2] = 1e-9;
  s.fE[0] = 0.01671022;
  s.fE[1] = -0.00003804;
  s.fE[3] = 1e-8;
  s.fL[0] = 100.46435;
  s.fL[1] = 35999.3728;
  s.fL[2] = 0.0003;
  s.fL[3] = 1e-6;
  s.fL2nd[0] = 7.0;
  s.fI[0] = 0.00005;
  s.fPeri[0] = 102.94719;
  s.fPeri[1] = 0.3225;
  s.fNode[0] = -11.26064;
  s.fNode[1] = -0.24124;
  s.ConvertToRadians();
  const double d = kPi / 180.0;
  EXPECT_DOUBLE_EQ(s.fA[0], 1.00000011);  // distances are not angles
  EXPECT_DOUBLE_EQ(s.fE[1], -0.00003804);
  EXPECT_DOUBLE_EQ(s.fL2nd[0], 7.0 * d);  // the second sets are converted too

  OrbitalElements e;
  s.GetMeanElements(e, 2.0);
  EXPECT_NEAR(e.fSemiMajorAxis, 1.00000011 - 0.0000001 + 4e-9, 1e-15);
  EXPECT_NEAR(e.fEccentricity, 0.01671022 - 0.00007608 + 8e-8, 1e-15);
  EXPECT_NEAR(e.fLongitudeOfPerihelion, (102.94719 + 0.645) * d, 1e-12);
  // The 7 degrees in fL2nd do not enter at this date.
  EXPECT_NEAR(s.GetMeanLongitude(2.0), (100.46435 + 71998.7456 + 0.0012 + 8e-6) * d, 1e-9);
  // Again the average rate since the epoch: 0.0003 * 2 = 0.0006 and 1e-6 * 4 = 4e-6 are added to
  // fL[1].
  EXPECT_NEAR(s.GetMeanMotion(2.0), (35999.3728 + 0.0006 + 4e-6) * d, 1e-10);
  EXPECT_NEAR(s.GetOrbitalPeriod(0.0), 1.0000, 0.0001);  // a year

  auto read = RoundTrip(s, 321);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetClassID(), OSType('KEMP'));
  EXPECT_EQ(read->GetMeanLongitude(1.0), s.GetMeanLongitude(1.0));
  EXPECT_EQ(static_cast<TMajorPlanetElements*>(read.get())->fL2nd[0], 7.0 * d);
  // An unknown identifier gives null, and the null stream is no hindrance.
  EXPECT_EQ(TKeplerianElements::CreateFromStream('XXXX', nullptr), nullptr);
}

// A parent whose pole is given.
class PoleParent : public TOrbitParent {
 public:
  PoleParent(double ra, double dec) : fRa(ra), fDec(dec) {}
  // The date is ignored, so the expected pole can be worked out by hand.
  void GetPoleLocation(TPolar& out, double) const override { out = TPolar(fRa, fDec, 1.0); }
  double fRa, fDec;
};

// Kept outside the handler so that the test can reset it and read it between calls.
int sAlerts = 0;
SInt32 CountAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16,
                  LWindow*) {
  ++sAlerts;
  return UAskUser::kStandardButtonAnswer;
}

TEST(TKeplerianElements, OrbitToEquatorByReferenceFrame) {
  TTime time;
  // This date is about 0.23 centuries after J2000, the value passed as the date below.
  time.SetJulianDirect(2460000.5, true);
  TMatrix toDate, ecliptic;
  time.GetPrecessMatrixFloat(toDate, false);
  time.GetEclipticMatrixFloat(ecliptic);

  TSingleStageElements s;
  s.fI0 = 0.4;
  s.fNode0 = 1.2;
  s.fPeri0 = 2.5;
  OrbitalElements e;
  s.GetMeanElements(e, 0.23);
  TMatrix plane;
  s.GetEarthReferenceFrameMatrix(plane, e, 0.23);

  struct Case {
    SInt8 code;
    TMatrix expected;
  };
  // Read the products from the right: the orbit's plane is first taken to its reference frame,
  // then to the J2000 equator, then to the equator of date. Code 4 needs no precession because the
  // ecliptic matrix is already that of the date, and code 5 uses the plane as it is. None of these
  // needs a parent, hence the null pointer.
  const Case cases[] = {
      {0, toDate * gEclipticToEquatorialJ2000Float * plane},
      {1, toDate * gJ1950EquatorialToJ2000EquatorialFloat * gEclipticToEquatorialJ1950Float * plane},
      {2, toDate * plane},
      {3, toDate * gJ1950EquatorialToJ2000EquatorialFloat * plane},
      {4, ecliptic * plane},
      {5, plane},
  };
  for (const Case& c : cases) {
    s.SetReferenceFrame(c.code);
    TMatrix out;
    s.GetOrbit2EquatorialMatrix(out, &time, e, 0.23, nullptr);
    ExpectMatrixNear(out, c.expected, 1e-15) << int(c.code);
  }

  // On the parent's equator: an orbit of no inclination has the parent's pole, seen in
  // the equator of date.
  const double ra = 0.7, dec = 1.1;
  PoleParent parent(ra, dec);
  TSingleStageElements flat;
  flat.SetReferenceFrame(TKeplerianElements::kParentEquator);
  OrbitalElements none;
  flat.GetMeanElements(none, 0.23);
  TMatrix out;
  flat.GetOrbit2EquatorialMatrix(out, &time, none, 0.23, &parent);
  // The unit vector towards the pole, which toDate then carries from J2000 to the date by hand.
  const double pole[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
  const double expected[3] = {
      toDate.m00 * pole[0] + toDate.m01 * pole[1] + toDate.m02 * pole[2],
      toDate.m10 * pole[0] + toDate.m11 * pole[1] + toDate.m12 * pole[2],
      toDate.m20 * pole[0] + toDate.m21 * pole[1] + toDate.m22 * pole[2]};
  EXPECT_NEAR(out.m02, expected[0], 1e-12);
  EXPECT_NEAR(out.m12, expected[1], 1e-12);
  EXPECT_NEAR(out.m22, expected[2], 1e-12);

  // An unknown code becomes the ecliptic of date for good, and the user is told once.
  UAskUser::SetAskUserProc(CountAlert);
  sAlerts = 0;
  // The first call replaces the code 9 in the set itself, so the second finds a known code and
  // raises no further alert.
  s.SetReferenceFrame(9);
  s.GetOrbit2EquatorialMatrix(out, &time, e, 0.23, nullptr);
  EXPECT_EQ(sAlerts, 1);
  EXPECT_EQ(s.GetReferenceFrame(), TKeplerianElements::kEclipticOfDate);
  ExpectMatrixNear(out, ecliptic * plane, 1e-15);
  s.GetOrbit2EquatorialMatrix(out, &time, e, 0.23, nullptr);
  EXPECT_EQ(sAlerts, 1);
  // The handler is shared, so it is taken out again before other tests run.
  UAskUser::SetAskUserProc(nullptr);
}

}  // namespace
