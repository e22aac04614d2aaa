/*
 * Turns an element set into the mean elements the models start from, then picks and owns the model
 * that moves the satellite. SetData does the work: it reads the fields, recovers the Brouwer mean
 * motion and axis, and builds cNoradSDP4 or cNoradSGP4 from this orbit. getPosition forwards to
 * that model, and the small getters read the set in the model's units.
 */
#include "time/orbits/cOrbit.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "time/orbits/cEci.h"
#include "time/orbits/cNoradSDP4.h"
#include "time/orbits/cNoradSGP4.h"

namespace {
constexpr double kXke = 0.07436691613317341;  // sqrt(GM), Earth radii^1.5 per minute
constexpr double kK2 = 0.0005413079;           // J2 / 2
constexpr double kEarthRadiusKm = 6378.135;
constexpr double kDeepSpacePeriod = 225.0;     // minutes
}  // namespace

// The 2000 epoch is only a start value; SetData replaces it at once.
cOrbit::cOrbit(const cTle& tle) : m_tle(tle), m_jdEpoch(2000, 1.0) { SetData(tle); }

cOrbit::~cOrbit() { delete m_pNoradModel; }

void cOrbit::SetData(const cTle& tle) {
  m_tle = tle;
  m_tle.Initialize();

  int year = int(m_tle.getField(cTle::kFieldEpochYear));
  // Two-digit years turn at 57: 56 is 2056 and 57 is 1957, as in LaunchYear.
  year += (year < 57) ? 2000 : 1900;
  m_jdEpoch = cJulian(year, m_tle.getField(cTle::kFieldEpochDay));

  m_secPeriod = -1.0;

  // Brouwer's mean motion and semi-major axis from the set's (Kozai) mean motion.
  const double n0 = MeanMotionTle();
  const double e = Eccentricity();
  const double i = Inclination();
  // Kepler's third law in Earth radii and minutes: 15.5 revolutions a day are n0 = 0.0676, which
  // gives a1 = 1.065, about 417 km up.
  const double a1 = std::pow(kXke / n0, 2.0 / 3.0);
  const double cosi = std::cos(i);
  const double temp = 1.5 * kK2 * (3.0 * cosi * cosi - 1.0) / std::pow(1.0 - e * e, 1.5);
  const double delta1 = temp / (a1 * a1);
  const double a0 = a1 * (1.0 - delta1 * (1.0 / 3.0 + delta1 * (1.0 + 134.0 / 81.0 * delta1)));
  const double delta0 = temp / (a0 * a0);
  m_rmMeanMotionRec = n0 / (1.0 + delta0);
  m_aeAxisSemiMajorRec = a0 / (1.0 - delta0);
  m_aeAxisSemiMinorRec = m_aeAxisSemiMajorRec / std::sqrt(1.0 - e * e);
  m_kmPerigeeRec = (m_aeAxisSemiMajorRec * (1.0 - e) - 1.0) * kEarthRadiusKm;

  // The old model goes before the checks, so a bad set cannot leave it answering for the previous
  // orbit.
  delete m_pNoradModel;
  m_pNoradModel = nullptr;
  // A set that gives no orbit (no mean motion, an eccentricity outside [0, 1)) gets no
  // model, and every position asked of it is refused.
  if (!(n0 > 0.0) || !std::isfinite(n0) || !(e >= 0.0 && e < 1.0) ||
      !std::isfinite(m_rmMeanMotionRec) || !(m_rmMeanMotionRec > 0.0))
    return;
  // The model's constructor receives this orbit, so the elements above have to be in place by now.
  // The test uses the recovered mean motion; 225 minutes are 6.4 revolutions a day.
  if (PeriodMinutes() >= kDeepSpacePeriod)
    m_pNoradModel = new cNoradSDP4(*this);
  else
    m_pNoradModel = new cNoradSGP4(*this);
}

bool cOrbit::getPosition(double minutes, cEci* eci) {
  if (eci == nullptr) return false;
  const bool valid = m_pNoradModel != nullptr && m_pNoradModel->getPosition(minutes, *eci);
  eci->ae2km();
  return valid;
}

double cOrbit::PeriodMinutes() const { return k2Pi / m_rmMeanMotionRec; }

int cOrbit::LaunchYear() const {
  std::string designator;
  m_tle.getField(cTle::kFieldDesignator, cTle::kUnitsNative, &designator);
  if (designator.size() < 2 || designator[0] < '0' || designator[0] > '9' ||
      designator[1] < '0' || designator[1] > '9')
    return -1;
  const int year = (designator[0] - '0') * 10 + (designator[1] - '0');
  return year <= 56 ? 2000 + year : 1900 + year;
}

double cOrbit::LaunchDate() const {
  const double revolutions = m_tle.getField(cTle::kFieldRevolutionNumber);
  const double perDay = m_tle.getField(cTle::kFieldMeanMotion);
  // 15500 revolutions at 15.5 a day put the launch 1000 days before the epoch. A mean motion of 0
  // gives an infinity or no number, which the next line turns into -1.0.
  const double date = m_jdEpoch.Date() - revolutions / perDay;
  return (date >= 0.0 && std::isfinite(date)) ? date : -1.0;
}

double cOrbit::Eccentricity() const { return m_tle.getField(cTle::kFieldEccentricity); }
double cOrbit::Inclination() const {
  return m_tle.getField(cTle::kFieldInclination, cTle::kUnitsRadians);
}
double cOrbit::RAAN() const { return m_tle.getField(cTle::kFieldNode, cTle::kUnitsRadians); }
double cOrbit::ArgPerigee() const {
  return m_tle.getField(cTle::kFieldArgumentOfPerigee, cTle::kUnitsRadians);
}
double cOrbit::MeanAnomaly() const {
  return m_tle.getField(cTle::kFieldMeanAnomaly, cTle::kUnitsRadians);
}
double cOrbit::MeanMotionTle() const {
  return m_tle.getField(cTle::kFieldMeanMotion) * k2Pi / kMinutesPerDay;
}
double cOrbit::BStar() const { return m_tle.getField(cTle::kFieldDrag); }

double cOrbit::TrustedDays() const {
  return PeriodMinutes() >= kDeepSpacePeriod ? kTrustedDaysDeepSpace : kTrustedDaysNearEarth;
}

bool cOrbit::IsTrustedAt(double julianDate) const {
  // Written so that a date that is no number is not trusted.
  return std::fabs(julianDate - m_jdEpoch.Date()) <= TrustedDays();
}
