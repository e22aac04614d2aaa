// Star positions and photometry of THTStar: proper motion, the view from an observer away
// from the Sun, absolute magnitude and B-V.

#include <cmath>

#include "foundation/geometry/TCartesian.h"
#include "layers/stars/THTStar.h"

void THTStar::GetLocalFrame(TCartesian const& u, TCartesian& east, TCartesian& north) {
  const double r = std::sqrt(std::fabs(1.0 - u.z * u.z));
  if (r > 0.0) {
    east = TCartesian(-u.y / r, u.x / r, 0.0);
    north = TCartesian(-u.x * u.z / r, -u.y * u.z / r, r);
  } else {
    east = TCartesian(0.0, 1.0, 0.0);
    north = TCartesian(-u.z, 0.0, 0.0);
  }
}

void THTStar::GetProperMotionVector(TCartesian const& direction, long rawRA, long rawDec, TCartesian& vector) {
  TCartesian east, north;
  GetLocalFrame(direction, east, north);
  const double ra = kProperMotionUnit * rawRA;
  const double dec = kProperMotionUnit * rawDec;
  vector = TCartesian(ra * east.x + dec * north.x, ra * east.y + dec * north.y, ra * east.z + dec * north.z);
}

void THTStar::GetXYZProperMotion(TCartesian& direction, long threshold, double centuries) const {
  // The stored words are a unit vector only to 2^-31; near a pole the local frame needs it whole.
  GetXYZFloat(direction);
  direction.Normalize();
  if (GetProperMotionSum() <= threshold) return;
  // Radians per 100 mas: the raw values in mas a year times 100 years a century.
  const double k = centuries * 4.84813681109536e-7;
  TCartesian motion;
  GetProperMotionVector(direction, GetProperMotionRA(), GetProperMotionDec(), motion);
  direction = TCartesian(direction.x + k * motion.x, direction.y + k * motion.y, direction.z + k * motion.z);
  direction.Normalize();
}

void THTStar::GetXYZWithRespectToObserver(TCartesian& direction, TCartesian const& observer, double observerDistance,
                                          long& magnitude, TCartesian& position, double& distance) const {
  const long raw = GetParallaxRaw();
  const double d = raw != 0 ? 20000.0 / raw : 20000.0;  // parsecs
  TCartesian u;
  GetXYZFloat(u);
  u.Normalize();
  position = TCartesian(d * u.x, d * u.y, d * u.z);
  TCartesian relative(position.x - observer.x, position.y - observer.y, position.z - observer.z);
  distance = relative.GetLength();
  direction = distance > 0.0 ? TCartesian(relative.x / distance, relative.y / distance, relative.z / distance)
                             : TCartesian(0.0, 0.0, 1.0);
  // Five times the base-10 logarithm of D / d, in hundredths, by four terms of the series of
  // the natural logarithm about 1, held within -3.50 and +1.00 magnitudes.
  const double q = distance / d;
  long change;
  if (q < 0.199526231497) {
    change = -350;
  } else if (q > 1.58489319246) {
    change = 100;
  } else {
    const double x = q - 1.0;
    change = static_cast<long>(217.1472409515 * x * (1.0 - x / 2.0 + x * x / 3.0 - x * x * x / 4.0));
  }
  magnitude += change;
  if (d < observerDistance) magnitude = static_cast<long>((distance - observerDistance) / d * 150.0 + magnitude);
}

bool THTStar::GetAbsoluteMagnitude(double& absolute) const {
  absolute = 0.0;
  const double p = GetParallaxRaw() * kParallaxUnit;  // mas
  if (p == 0.0 || !IsParallaxKnown()) return false;
  absolute = GetMagnitude() * 0.01 + 5.0 * std::log10(p) - 10.0;
  return true;
}

double THTStar::GetBMinusV(bool& known) const {
  const SInt16 word = GetBVWord();
  known = word != kUnknownBV;
  return known ? word * 0.001 : 0.0;
}
