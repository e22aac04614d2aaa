/*
 * Computes the angles, points and matrices that orient a rotating, possibly flattened body and a
 * viewer on it. Angles go in and out in radians, times are in centuries and lengths in AU, except
 * the viewer's height in metres. The functions keep no state and, apart from the TTime overload
 * that forwards to its namesake, do not call one another.
 */
#include "bodies/BodyOrientation.h"

#include <cmath>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

namespace {

constexpr double kCenturiesPerDay = 2.7378507871321012e-05;
constexpr double kHundredMetresAU = 6.684587124055794e-10;
constexpr double kLowestViewerMetres = 5.0;
constexpr double kRadiansPerArcsecond = 4.84813681109536e-06;

}  // namespace

// The Earth's turning follows UT, so deltaT is taken off T first. The polynomial is in degrees and
// is converted before the longitude, already in radians, is added.
double EarthRotationAngle(double T, double deltaTDays, double longitude) {
  const double t = T - deltaTDays * kCenturiesPerDay;  // centuries of UT
  // 13185000.77005374 = 360.98564736629 x 36525; 2.583311805734952e-8 = 1/38710000.
  const double theta0 =
      280.46061837 + 13185000.77005374 * t + 0.000387933 * t * t - 2.583311805734952e-08 * t * t * t;
  return modpi2(theta0 * kRadiansPerDegree + longitude);
}

double EquationOfTheEquinoxes(double T, double nutationInLongitude, double meanObliquity) {
  // Mean longitude of the Moon's ascending node on the ecliptic (degrees; the argument of
  // the principal nutation term).
  const double omega =
      (125.0445222 + (-1934.1362608 + (0.00207833 + 0.00000222 * T) * T) * T) * kRadiansPerDegree;
  // These coefficients are arcseconds; the conversion puts them in the radians of the nutation
  // term they are added to.
  const double complementary = (0.00264 * std::sin(omega) + 0.000063 * std::sin(2.0 * omega)) * kRadiansPerArcsecond;
  return nutationInLongitude * std::cos(meanObliquity) + complementary;
}

double EquationOfTheEquinoxes(TTime& time) {
  return EquationOfTheEquinoxes(time.GetDecimalCenturies(), time.GetNutationInLongitude(), time.GetMeanObliquity());
}

double BodyRotationAngle(double T, double ratePerCentury, double primeMeridian, double longitude) {
  return modpi2(T * ratePerCentury + primeMeridian + longitude);
}

void PlaceOnEllipsoid(TCartesian& p, double flattening) {
  // Written as a negation so that a NaN flattening also leaves the point unchanged.
  if (!(flattening > 0.0)) return;
  const TPolar polar(p);
  const double sinPhi = std::sin(polar.theta), cosPhi = std::cos(polar.theta);
  // s = sqrt(1 - e^2 sin^2 phi), with e^2 = f (2 - f) and (1 - f)^2 = 1 - e^2.
  const double s = std::sqrt(1.0 + (flattening - 2.0) * flattening * sinPhi * sinPhi);
  // The incoming point's radius serves as the equatorial radius and its theta as the geodetic
  // latitude. At the pole with flattening 0.1, s is 0.9 and the height becomes 0.81 / 0.9 = 0.9 of
  // the radius.
  const double rho = polar.radius;
  const double oneMinusF = 1.0 - flattening;
  p = TCartesian(rho * cosPhi * std::cos(polar.phi) / s, rho * cosPhi * std::sin(polar.phi) / s,
                 rho * oneMinusF * oneMinusF * sinPhi / s);
}

double HorizonDistance(double radiusAU, double flattening, double heightMetres) {
  // Below 5 m, and for a NaN height, a fixed 100 m stands in, so the distance never shrinks to
  // zero.
  if (!(heightMetres >= kLowestViewerMetres)) return kHundredMetresAU;
  const double D = radiusAU + heightMetres * kAUPerMetre;
  // The root is the tangent's length to a sphere: for a radius of 6378137 m and a height of 100 m,
  // about 35.7 km. The factor lengthens it for flattening and is 1 on a sphere.
  return std::sqrt(D * D - radiusAU * radiusAU) * (1.0 + radiusAU * flattening / D);
}

// Rotations do not commute, so the order of the factors matters. At latitude kHalfPi the turn
// about y vanishes.
TMatrix SurfaceFrame(double latitude, double longitudeAngle, const TMatrix& toBody) {
  return k180RotationMatrix * TMatrix(latitude - kHalfPi, TMatrix::kYAxis) *
         TMatrix(longitudeAngle, TMatrix::kZAxis) * toBody;
}
