#include "tools/ProgramSun.h"

#include <cmath>

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"

namespace {

constexpr double kDaysPerMillennium = 365250.0;
constexpr double kObliquityJ2000 = 23.4392911 * kRadiansPerDegree;  // IAU 1976
constexpr double kMeanDailyMotion = 0.9856473;                      // degrees a day

}  // namespace

double ProgramSun::Longitude(double julianDate) {
  fTime.SetJulianDirect(julianDate, false);
  const double tau = (julianDate + fTime.GetDeltaT() - kJ2000) / kDaysPerMillennium;
  double lbr[VSOP87DSeriesSet::kCoordinates] = {};
  for (int coordinate = 0; coordinate < VSOP87DSeriesSet::kCoordinates; ++coordinate) {
    double power = 1.0;
    for (int p = 0; p < VSOP87DSeriesSet::kPowers; ++p, power *= tau) {
      double sum = 0.0;
      for (const VSOP87DTerm& term : fEarth.fSeries[coordinate][p]) sum += term.fA * std::cos(term.fB + term.fC * tau);
      lbr[coordinate] += sum * power;
    }
  }
  // The Sun seen from the Earth: the Earth's heliocentric vector reversed, on the ecliptic
  // of date; then the true equator of date, J2000.0's equator and its ecliptic.
  const double l = lbr[0], b = lbr[1], r = lbr[2];
  const TCartesian sun(-r * std::cos(b) * std::cos(l), -r * std::cos(b) * std::sin(l), -r * std::sin(b));
  TMatrix ecliptic, precession;
  fTime.GetEclipticMatrixFloat(ecliptic);
  fTime.GetPrecessMatrixFloat(precession, true);
  const TCartesian equatorial = precession * (ecliptic * sun);
  const double y = equatorial.y * std::cos(kObliquityJ2000) + equatorial.z * std::sin(kObliquityJ2000);
  const double longitude = std::atan2(y, equatorial.x) * kDegreesPerRadian;
  return longitude < 0.0 ? longitude + 360.0 : longitude;
}

double ProgramSun::Moment(double longitude, double near) {
  // Newton's steps on the mean motion, the difference taken the short way round.
  double jd = near;
  for (int step = 0; step < 30; ++step) {
    const double difference = std::remainder(longitude - Longitude(jd), 360.0);
    jd += difference / kMeanDailyMotion;
    if (std::fabs(difference) < 1e-7) break;
  }
  return jd;
}
