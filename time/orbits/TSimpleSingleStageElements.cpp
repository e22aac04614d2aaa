/*
 * Keeps one orbit as fixed elements at an epoch and works out its state at other dates. Setters
 * store an input and drop a cached test of whether the orbit is an Earth satellite's;
 * GetMeanElements refills that test on demand and chooses the drag and flattening model by it. The
 * perihelion is stored as a longitude, node plus argument, and the mean anomaly as mean longitude
 * minus perihelion, so the node, the argument and the anomaly must be set in that order.
 * SetEpochDate and SetPerihelionTimeComet take Julian dates, while arguments named date are
 * centuries from 2451545.0.
 */
#include "time/orbits/TSimpleSingleStageElements.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "time/UTimeUtilities.h"
#include "time/orbits/cTle.h"

namespace {

constexpr double kGauss = 0.01720209895;                // k, radians per day
constexpr double kGaussPerCentury = 628.3066641487501;  // k * 36525
constexpr double kGaussSquaredPerCentury = 394769.2642137302;
constexpr double kEarthMass = 3.0030358117424573e-06;   // solar masses
constexpr double kSqrtEarthMass = 0.0017329269493381587;
constexpr double kEarthRadiusAu = 4.2635232519425197e-05;  // 6378.14 km
// 9.95 degrees per day in radians per century: 9.95 * 36525 * pi / 180 = 6342.94. The perigee
// factor is 4.97 converted in the same way.
constexpr double kNodeRegressionFactor = 6342.941017444742;
constexpr double kPerigeeAdvanceFactor = 3168.2831011759163;
constexpr double kParabolic = 0.99999;
// One radian per minute, about 229 revolutions per day.
constexpr double kFastestMeanMotion = 52596000.0;  // 1440 * 36525
constexpr double kSlowestMeanMotion = 1e-05;
constexpr double kLargestDecay = 13340756.25;      // 0.01 radians per day squared
constexpr double kSmallestDistance = 6.68458712405579e-08;  // 10 km
constexpr double kLargestDistance = 200000.0;
constexpr double kRevolutionsPerDaySquaredToRadiansPerCenturySquared = 8382244365.666424;
constexpr double kRevolutionsPerDayToRadiansPerCentury = 2.0 * std::numbers::pi * 36525.0;

// Kepler's third law in radians per century: mass 1 and a = 1 give 628.3, a = 4 gives an eighth of
// that, 78.5.
double EllipticMeanMotion(double mass, double a) {
  return std::sqrt(mass) * kGaussPerCentury / std::pow(a, 1.5);
}

// The rate of the parabolic anomaly in Barker's equation, 3k / sqrt(2) / q^1.5, not an angle per
// revolution; mass 1 and q = 1 give about 1332.8 per century.
double ParabolicMeanMotion(double mass, double q) {
  return std::sqrt(mass / 2.0) * 3.0 * kGaussPerCentury / std::pow(q, 1.5);
}

// Columns first..last (from 1) of a line as a string.
LStr255 Columns(const LStr255& line, int first, int last) {
  // Without this test a short line would give a count of zero or less, which wraps in UInt8:
  // length 5 and first 7 make -1, so 255.
  if (line.Length() < first) return LStr255();
  const int count = std::min<int>(last, line.Length()) - first + 1;
  return LStr255(&line[first], UInt8(count));
}

std::string ToStdString(const LStr255& s) {
  return std::string(reinterpret_cast<const char*>(&s[1]), s.Length());
}

}  // namespace

TSimpleSingleStageElements::TSimpleSingleStageElements() = default;

// Below the parabolic limit q becomes the semi-major axis: q = 1 and e = 0.5 store 2. The mean
// longitude is carried back from perihelion, where the anomaly is 0, to 2451545.0, which is epoch
// 0.
TSimpleSingleStageElements::TSimpleSingleStageElements(double e, double q, double omega,
                                                       double node, double inclination,
                                                       double perihelionDate, double mass) {
  fEccentricity = e;
  fDistance = (e < kParabolic) ? q / (1.0 - e) : q;
  fPerihelion = modpi2((omega + node) * kRadiansPerDegree);
  fDecay = 0.0;
  fMeanMotion = (e < kParabolic) ? EllipticMeanMotion(mass, fDistance)
                                 : ParabolicMeanMotion(mass, q);
  fMeanLongitude = modpi2(fPerihelion - fMeanMotion * (perihelionDate - 2451545.0) / 36525.0);
  fInclination = modpi2(inclination * kRadiansPerDegree);
  fNode = modpi2(node * kRadiansPerDegree);
}

TSimpleSingleStageElements::TSimpleSingleStageElements(LStream* stream)
    : TKeplerianElements(stream) {
  // The order is the record's layout and must stay equal to that in WriteSelf. The launch year and
  // launch date are not in the record, so a set read from a stream has -1 for both.
  for (double* v : {&fDistance, &fEccentricity, &fMeanLongitude, &fMeanMotion, &fDecay,
                    &fInclination, &fNode, &fNodeRate, &fPerihelion})
    *v = stream->ReadDouble();
  fCatalogNumber = stream->ReadInt32();
  fRevolutionNumber = stream->ReadInt32();
  fElementSet = stream->ReadInt16();
}

OSType TSimpleSingleStageElements::GetClassID() const { return 'KSSS'; }
TSimpleSingleStageElements::~TSimpleSingleStageElements() = default;
TKeplerianElements* TSimpleSingleStageElements::Clone() const {
  return new TSimpleSingleStageElements(*this);
}

// The base class part goes first because the stream constructor reads it first. The satellite
// cache is left out; a set that has been read works it out again when asked.
void TSimpleSingleStageElements::WriteSelf(LStream* stream) const {
  TKeplerianElements::WriteSelf(stream);
  for (double v : {fDistance, fEccentricity, fMeanLongitude, fMeanMotion, fDecay, fInclination,
                   fNode, fNodeRate, fPerihelion})
    stream->WriteDouble(v);
  stream->WriteInt32(fCatalogNumber);
  stream->WriteInt32(fRevolutionNumber);
  stream->WriteInt16(fElementSet);
}

// Both lines are checked before the first setter runs, so a refused pair leaves the set as it was.
// The setters then run in an order they depend on: node before argument of perihelion, that before
// mean anomaly, and eccentricity before mean motion, whose limits use it.
void TSimpleSingleStageElements::ReadNASATwoLines(const LStr255& line1, const LStr255& line2,
                                                  double qmin, double qmax, double mass) {
  if (line1.Length() != kNASALineLength || line2.Length() != line1.Length() ||
      long(Columns(line1, 1, 1)) != 1 || long(Columns(line2, 1, 1)) != 2) {
    gOS.SysBeep();
    return;
  }
  // A field that is not a number of its format would leave the set with angles that are
  // not numbers: such a pair is refused like a short line. (Column 2 may carry the 'x'
  // of a switched-off set; checksums and ranges are not judged here.) Only the fields the
  // set reads are judged: the second derivative and the drag term (columns 45-61) may hold
  // the "xxxxxxxx" that written lines carry there, and a year below 10 may be written with
  // a blank before its digit.
  std::string first = ToStdString(line1);
  first[1] = ' ';
  // The string counts from 0, so offset 44 is column 45, and the 17 characters of the filler keep
  // the line length and the later columns in place. Only this copy is altered; the values below
  // come from line1.
  first.replace(44, 17, " 00000-0  00000-0");
  if (first[18] == ' ') first[18] = '0';
  const cTle parsed("", first, ToStdString(line2));
  if (parsed.GetError() == cTle::kErrorFieldFormat) {
    gOS.SysBeep();
    return;
  }

  SetCatalogNumber(long(Columns(line1, 3, 7)));
  // Year and day are packed into one number for the conversion: year 98 and day 123.5 become
  // 98123.5.
  const double year = double(long(Columns(line1, 19, 20)));
  const double day = double(Columns(line1, 21, 32));
  SetEpochDate(UTimeUtilities::NASAEpochToJulian(year * 1000.0 + day));
  // The sign is dropped because SetDecayRate raises negative values to 0, and a set without decay
  // is not moved as an Earth satellite. A field of 0.0001 gives about 838224 radians per century
  // squared.
  if (long(Columns(line1, 63, 63)) == 0)
    SetDecayRate(std::fabs(double(Columns(line1, 34, 43))) *
                 kRevolutionsPerDaySquaredToRadiansPerCenturySquared);
  else
    SetDecayRate(0.0);
  SetElementSet(long(Columns(line1, 65, 68)));
  SetInclination(double(Columns(line2, 9, 16)) * kRadiansPerDegree);
  SetAscendingNode(double(Columns(line2, 18, 25)) * kRadiansPerDegree);
  // The field has no decimal point: 0006703 stands for 0.0006703.
  SetEccentricity(double(Columns(line2, 27, 33)) * 1e-07, qmin);
  SetArgumentOfPerihelion(double(Columns(line2, 35, 42)) * kRadiansPerDegree);
  SetMeanAnomaly(double(Columns(line2, 44, 51)) * kRadiansPerDegree);
  SetMeanMotionNASA(double(Columns(line2, 53, 63)) * kRevolutionsPerDayToRadiansPerCentury, mass,
                    qmin, qmax);
  SetEpochRevolutionNumber(long(Columns(line2, 64, 68)));
}

// ---- Setters -----------------------------------------------------------------------------

void TSimpleSingleStageElements::SetInclination(double i) {
  fInclination = modpi2(i);
  Invalidate();
}

// Uses the stored perihelion, so a later change of the perihelion alone changes the anomaly too.
void TSimpleSingleStageElements::SetMeanAnomaly(double m) {
  fMeanLongitude = modpi2(m + fPerihelion);
  Invalidate();
}

// The limits are centuries from 2000, roughly the years -2716 and 12000. A date that is not a
// number passes through the clamp, and EpochOrZero then reads it as 0.
void TSimpleSingleStageElements::SetEpochDate(double jd) {
  fEpoch = std::clamp((jd - 2451545.0) / 36525.0, -47.16, 100.0);
  Invalidate();
}

void TSimpleSingleStageElements::SetEccentricity(double e, double qmin) {
  e = std::clamp(e, 0.0, kParabolic);
  const double highest = std::clamp(1.0 - qmin / fDistance, 0.0, 1.2);
  fEccentricity = std::clamp(e, 0.0, highest);
  Invalidate();
}

// The longitude of perihelion stays, so the argument of perihelion shifts by the opposite amount;
// SetAscendingNodeMoon is the variant that holds the argument. A stored node rate is cleared.
void TSimpleSingleStageElements::SetAscendingNode(double node) {
  fNode = modpi2(node);
  fNodeRate = 0.0;
  Invalidate();
}

void TSimpleSingleStageElements::SetArgumentOfPerihelion(double omega) {
  if (std::isnan(omega)) omega = 0.0;
  fPerihelion = modpi2(omega + fNode);
  Invalidate();
}

// The limits on perihelion distance become limits on a, then on the motion, and the larger
// distance gives the slower one. The distance is then derived from the limited motion, so the two
// still obey Kepler's third law: 15.5 revolutions per day around the Earth give about 4.54e-05 AU.
void TSimpleSingleStageElements::SetMeanMotionNASA(double n, double mass, double qmin,
                                                   double qmax) {
  const double slowest = EllipticMeanMotion(mass, qmax / (1.0 - fEccentricity));
  const double fastest = EllipticMeanMotion(mass, qmin / (1.0 - fEccentricity));
  // With n as the second argument of std::min, an n that is not a number yields the fastest
  // motion.
  n = std::max(slowest, std::min(fastest, n));
  n = std::clamp(n, kSlowestMeanMotion, kFastestMeanMotion);
  fMeanMotion = n;
  fDistance = std::pow(kGaussPerCentury * std::sqrt(mass) / n, 2.0 / 3.0);
  Invalidate();
}

// A new distance changes the mean motion and would move the body at the given date, so its
// longitude there is read first and restored afterwards.
void TSimpleSingleStageElements::SetMeanDistanceMoon(double a, double mass, double date,
                                                     double qmin, double qmax) {
  const double L = GetMeanLongitude(date);
  SetMeanDistance(a, mass, qmin, qmax);
  SetMeanLongitudeMoon(L, date);
}

void TSimpleSingleStageElements::SetMeanDistance(double a, double mass, double qmin,
                                                 double qmax) {
  if (!IsParabolic()) {
    // The limits are perihelion distances, so they are divided by 1 - e: with e = 0.5, limits of 1
    // and 10 hold a between 2 and 20.
    fDistance = std::max(qmin / (1.0 - fEccentricity),
                         std::min(qmax / (1.0 - fEccentricity), a));
    fMeanMotion = EllipticMeanMotion(mass, fDistance);
  } else {
    // The distance is the perihelion distance here: the limits apply to it directly
    // (1 - e is 0 or below).
    fDistance = std::max(qmin, std::min(qmax, a));
    fMeanMotion = ParabolicMeanMotion(mass, fDistance);
  }
  fMeanMotion = std::clamp(fMeanMotion, kSlowestMeanMotion, kFastestMeanMotion);
  Invalidate();
}

// Turns the orbit in its plane and carries the body with it. The saved difference is the anomaly
// with its sign reversed, so subtracting it restores the anomaly: perihelion 30 and longitude 50
// degrees save -20, and a new perihelion of 100 gives longitude 120.
void TSimpleSingleStageElements::SetArgumentOfPerihelionMoon(double omega) {
  if (std::isnan(omega)) omega = 0.0;
  const double meanAnomalyAtEpoch = fPerihelion - fMeanLongitude;
  fPerihelion = modpi2(omega + fNode);
  fMeanLongitude = modpi2(fPerihelion - meanAnomalyAtEpoch);
  Invalidate();
}

void TSimpleSingleStageElements::SetAscendingNodeMoon(double node) {
  // Must be read before fNode changes, since the argument is the difference of perihelion and
  // node.
  const double omega = GetArgumentOfPerihelion(0.0);
  fNode = modpi2(node);
  fNodeRate = 0.0;
  SetArgumentOfPerihelion(omega);
}

// Shifts the epoch longitude by the gap found at the date, which works because GetMeanLongitude
// adds the epoch value unscaled. Whole turns drop out: a wanted 10 degrees against 350 shifts by
// -340, which is 20 after reduction.
void TSimpleSingleStageElements::SetMeanLongitudeMoon(double L, double date) {
  double shift = modpi2(L) - GetMeanLongitude(date);
  if (std::isnan(shift)) shift = 0.0;
  fMeanLongitude = modpi2(fMeanLongitude + shift);
  Invalidate();
}

void TSimpleSingleStageElements::SetPerihelionDistanceComet(double q, double mass, double date) {
  // Read before the distance and motion change, so that the body can be put back at the same
  // longitude for this date.
  const double L = GetMeanLongitude(date);
  if (!IsParabolic()) {
    // A distance of 0 would make the mean motion infinite.
    fDistance = (q == 0.0) ? kSmallestDistance : q / (1.0 - fEccentricity);
    fMeanMotion = EllipticMeanMotion(mass, fDistance);
  } else {
    fDistance = q;
    fMeanMotion = ParabolicMeanMotion(mass, q);
  }
  // A negative distance has no real power of 1.5; without this the result would spread into the
  // mean longitude.
  if (std::isnan(fMeanMotion)) fMeanMotion = 1.0;
  fDistance = std::clamp(fDistance, kSmallestDistance, kLargestDistance);
  SetMeanLongitudeComet(L, date);
}

// The perihelion distance is read under the old eccentricity and applied under the new one: a = 2
// with e = 0.5 has q = 1, and e = 0.75 then gives a = 4. This also converts fDistance between its
// two meanings when e crosses the parabolic limit.
void TSimpleSingleStageElements::SetEccentricityComet(double e, double mass, double date) {
  const double L = GetMeanLongitude(date);
  const double q = GetPerihelionDistance(date);
  fEccentricity = std::clamp(e, 0.0, 1.2);
  SetPerihelionDistanceComet(q, mass, date);
  SetMeanLongitudeComet(L, date);
}

void TSimpleSingleStageElements::SetMeanLongitudeComet(double L, double date) {
  SetMeanLongitudeMoon(L, date);
}

// Chooses the epoch longitude that makes the anomaly 0 at the given time, leaving the decay out.
// On the parabolic branch whole turns are kept, because the motion does not repeat and removing
// one would move the passage.
void TSimpleSingleStageElements::SetPerihelionTimeComet(double jd) {
  const double t = std::clamp((jd - 2451545.0) / 36525.0, -47.16, 100.0);
  fMeanLongitude = fPerihelion + fMeanMotion * (EpochOrZero() - t);
  if (fEccentricity < kParabolic) fMeanLongitude = modpi2(fMeanLongitude);
  Invalidate();
}

void TSimpleSingleStageElements::SetArgumentOfPerihelionComet(double omega) {
  SetArgumentOfPerihelionMoon(omega);
}

// A value that is not a number becomes the middle of the range, and a negative one becomes 0,
// which switches the satellite model off.
void TSimpleSingleStageElements::SetDecayRate(double decay) {
  if (std::isnan(decay)) decay = kLargestDecay / 2.0;
  fDecay = std::clamp(decay, 0.0, kLargestDecay);
  Invalidate();
}

void TSimpleSingleStageElements::SetCatalogNumber(long n) {
  fCatalogNumber = SInt32(std::clamp(n, 0L, 99999L));
  Invalidate();
}

void TSimpleSingleStageElements::SetEpochRevolutionNumber(long n) {
  fRevolutionNumber = SInt32(std::clamp(n, 0L, 99999L));
  Invalidate();
}

// The limit is four digits, which also fits the 16-bit field.
void TSimpleSingleStageElements::SetElementSet(long n) {
  fElementSet = SInt16(std::clamp(n, 0L, 9999L));
  Invalidate();
}

void TSimpleSingleStageElements::SetLaunchYear(long year) {
  fLaunchYear = SInt32(year);
  Invalidate();
}

long TSimpleSingleStageElements::GetLaunchYear() const { return fLaunchYear; }

void TSimpleSingleStageElements::SetCalculatedLaunchDate(double jd) {
  fLaunchDate = jd;
  Invalidate();
}

double TSimpleSingleStageElements::GetCalculatedLaunchDate() const { return fLaunchDate; }

// ---- Getters -----------------------------------------------------------------------------

double TSimpleSingleStageElements::EpochOrZero() const {
  return std::isnan(fEpoch) ? 0.0 : fEpoch;
}

bool TSimpleSingleStageElements::IsParabolic() const { return fEccentricity >= kParabolic; }

// Ignores the date and gives the anomaly at the epoch; the overload that takes OrbitalElements
// moves it to a date.
double TSimpleSingleStageElements::GetMeanAnomaly(double) {
  return modpi2(fMeanLongitude - fPerihelion);
}

// The inverse of SetPerihelionTimeComet, again without decay. With a motion of 628.3 and a
// longitude pi past perihelion, the passage lies 0.005 centuries, about 182.6 days, before the
// epoch.
double TSimpleSingleStageElements::GetPerihelionTime(double) {
  return 2451545.0 + 36525.0 * (EpochOrZero() + (fPerihelion - fMeanLongitude) / fMeanMotion);
}

double TSimpleSingleStageElements::GetInclination(double) { return fInclination; }
double TSimpleSingleStageElements::GetAscendingNode(double) { return modpi2(fNode); }
double TSimpleSingleStageElements::GetArgumentOfPerihelion(double) {
  return modpi2(fPerihelion - fNode);
}

double TSimpleSingleStageElements::GetPerihelionDistance(double) {
  return IsParabolic() ? fDistance : (1.0 - fEccentricity) * fDistance;
}

double TSimpleSingleStageElements::GetEccentricity(double) { return fEccentricity; }

double TSimpleSingleStageElements::GetMeanMotion(double date) {
  return fMeanMotion + fDecay * (date - EpochOrZero());
}

double TSimpleSingleStageElements::GetDecayRate() const { return fDecay; }
long TSimpleSingleStageElements::GetElementSet() const { return fElementSet; }
long TSimpleSingleStageElements::GetEpochRevolutionNumber() const { return fRevolutionNumber; }
long TSimpleSingleStageElements::GetCatalogNumber() const { return fCatalogNumber; }

// Since fDecay is half the rate of change, n is the average motion over dt and n * dt includes the
// full quadratic term. The clamp bounds that motion for dates far from the epoch.
double TSimpleSingleStageElements::GetMeanAnomaly(const OrbitalElements&, double date) {
  const double dt = date - EpochOrZero();
  const double n = std::clamp(fMeanMotion + fDecay * dt, -kFastestMeanMotion, kFastestMeanMotion);
  const double m = (fMeanLongitude - fPerihelion) + n * dt;
  // Near-parabolic orbits (IsParabolic) keep the unreduced anomaly their solver expects.
  return fEccentricity < kParabolic ? modpi2(m) : m;
}

// The result is not reduced to one turn; SetMeanLongitudeMoon reduces what it derives from it.
double TSimpleSingleStageElements::GetMeanLongitude(double date) {
  const double dt = date - EpochOrZero();
  const double n = std::clamp(fMeanMotion + fDecay * dt, -kFastestMeanMotion, kFastestMeanMotion);
  return fMeanLongitude + n * dt;
}

void TSimpleSingleStageElements::FillSatelliteCache() {
  fEarthSatellite = false;
  fNodeRegression = 0.0;
  fPerigeeAdvance = 0.0;
  if (fDecay != 0.0 && fEccentricity < kParabolic) {
    // Kepler's third law gives the central mass of the orbit.
    const double mass =
        fDistance * fDistance * fDistance * fMeanMotion * fMeanMotion / kGaussSquaredPerCentury;
    // A match within one percent counts as the Earth. The orbit of 15.5 revolutions per day gives
    // about 3.003e-06 solar masses and passes, while one around the Sun gives about 1.
    fEarthSatellite = std::fabs(mass - kEarthMass) / kEarthMass < 0.01;
  }
  if (fEarthSatellite) {
    // Secular J2 rates: the node regresses and the perigee advances (9.95 and 4.97
    // degrees per day at the Earth's surface on an equatorial circular orbit).
    const double f = std::pow(kEarthRadiusAu / fDistance, 3.5);
    const double oneMinusE2 = 1.0 - fEccentricity * fEccentricity;
    const double g = 1.0 / (oneMinusE2 * oneMinusE2);
    const double c = std::cos(fInclination);
    // Beyond 90 degrees of inclination the cosine is negative and the node advances instead. The
    // perigee term changes sign where 5 cos^2 i = 1, near 63.4 degrees.
    fNodeRegression = kNodeRegressionFactor * f * c * g;
    fPerigeeAdvance = kPerigeeAdvanceFactor * f * (5.0 * c * c - 1.0) * g;
  }
  fCacheValid = true;
}

// A setter that changes distance, motion, decay, eccentricity or inclination must call Invalidate,
// or the old answer and the old rates stay in use.
bool TSimpleSingleStageElements::IsEarthSatellite() {
  if (!fCacheValid) FillSatelliteCache();
  return fEarthSatellite;
}

// Limits the date to 80 centuries either side of 2000. The mean longitude is returned as 0 here;
// GetMeanLongitude supplies it.
void TSimpleSingleStageElements::GetMeanElements(OrbitalElements& out, double date) {
  const double dt = std::clamp(date, -80.0, 80.0) - EpochOrZero();
  out.fSemiMajorAxis = fDistance;
  out.fEccentricity = fEccentricity;
  out.fInclination = fInclination;
  out.fLongitudeOfPerihelion = fPerihelion;
  out.fAscendingNode = fNode + fNodeRate * dt;
  out.fMeanLongitude = 0.0;
  // This call also fills the node and perigee rates used below, so it has to come before them.
  if (!IsEarthSatellite()) return;

  // Drag shrinks the orbit: the mean motion grows with the decay, the semi-major axis
  // follows by Kepler's third law, each within bounds.
  double n = fMeanMotion + fDecay * dt;
  // The test for a positive motion keeps the lower bound below the upper one, as std::clamp
  // requires.
  if (fMeanMotion > 0.0) n = std::clamp(n, 0.5 * fMeanMotion, 1.1 * fMeanMotion);
  const double a = std::pow(kGaussPerCentury * kSqrtEarthMass / n, 2.0 / 3.0);
  out.fSemiMajorAxis = std::clamp(a, 0.8 * fDistance, 1.1 * fDistance);
  out.fAscendingNode = modpi2(fNode - fNodeRegression * dt);
  // The argument of perigee is advanced first and then added to the node already moved above, so
  // the longitude follows both motions.
  out.fLongitudeOfPerihelion =
      modpi2(modpi2(fPerihelion - fNode) + fPerigeeAdvance * dt + out.fAscendingNode);
}

// The speed at perihelion, where it is greatest: e = 0.5 gives 3.46 times the mean motion. Capping
// e keeps the divisor above 0 on the parabolic branch.
double TSimpleSingleStageElements::GetMaxAngularVelocity() {
  const double e = std::min(fEccentricity, kParabolic);
  return fMeanMotion * std::sqrt((1.0 + e) / (1.0 - e)) / (1.0 - e);
}

// An open orbit has no aphelion, so a thousand perihelion distances serve as its bound.
double TSimpleSingleStageElements::GetFurthestDistance() {
  return IsParabolic() ? 1000.0 * GetPerihelionDistance(0.0)
                       : (1.0 + fEccentricity) * fDistance;
}

double TSimpleSingleStageElements::GetMeanDistance() { return fDistance; }

// Each call scales the values again, so it must run once per set filled in degrees. The decay is
// left as it is.
void TSimpleSingleStageElements::ConvertToRadians() {
  for (double* v : {&fMeanLongitude, &fMeanMotion, &fInclination, &fNode, &fNodeRate,
                    &fPerihelion})
    *v *= kRadiansPerDegree;
  Invalidate();
}
