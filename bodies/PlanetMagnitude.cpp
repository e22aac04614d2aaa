/*
 * Computes magnitudes in hundredths and judges from heliocentric positions how a moon stands in
 * its planet's shadow. ParentShadowState gives the eclipse state and ParentShadowMargin the
 * distance to its nearest change; both build the same geometry, so a change to one must be matched
 * in the other. The Earth variants widen the radius and shift the Earth by ShadowLightTimeLag,
 * then pass on to those two. No state is kept between calls.
 */
#include "bodies/PlanetMagnitude.h"

#include <cmath>

#include "foundation/geometry/TCartesian.h"

namespace {

constexpr double kNewMoonFraction = 0.02;
constexpr double kNewMoonExcess = 424.742;  // 250 log10(1 / 0.02), hundredths
constexpr double kEarthShadowWidening = 1.0 + 1.0 / 85.0;
constexpr double kSmallestShadowingRadius = 3.3422935620278952e-06;  // 500 km in AU

// The values of EclipseState.
constexpr int kNone = 0, kPenumbral = 1, kPartial = 2, kTotal = 3;

}  // namespace

SInt16 MagnitudeCacheValue(double hundredths) {
  // The negated test also catches NaN, which becomes -32768, the value for no magnitude. The upper
  // answer stops at 32766 because 32767 means not yet computed.
  if (!(std::fabs(hundredths) < 2147483647.0)) return hundredths > 0.0 ? 32766 : -32768;
  return SInt16(UInt16(UInt32(SInt32(hundredths)) & 0xFFFF));
}

bool EarthViewMagnitude(PlanetID planet, double d, double x, double s, double& magnitude) {
  // In hundredths like the bases, while the phase polynomials are in magnitudes and are scaled by
  // 100 at the end. Jupiter with d = 21.84 and x = 0 gives -940 + 669.6, about -270.
  const double distanceTerm = 500.0 * std::log10(d);
  double phaseTerm;
  double base;
  switch (planet) {
    case 2: base = -42, phaseTerm = 3.8 * x - 2.73 * x * x + 2.0 * x * x * x; break;   // Mercury
    case 3: base = -440, phaseTerm = 0.09 * x + 2.39 * x * x - 0.65 * x * x * x; break;  // Venus
    case 6: base = -152, phaseTerm = 1.6 * x; break;                                     // Mars
    case 9: base = -940, phaseTerm = 0.5 * x; break;                                     // Jupiter
    case 17: base = -888, phaseTerm = 4.4 * x - 2.6 * s + 1.25 * s * s; break;           // Saturn, rings
    case 28: base = -719, phaseTerm = 0.28 * x; break;                                   // Uranus
    case 34: base = -687, phaseTerm = 0.0; break;                                        // Neptune
    case 37: base = -101, phaseTerm = 4.1 * x; break;                                    // Pluto
    default: return false;
  }
  magnitude = base + distanceTerm + 100.0 * phaseTerm;
  return true;
}

double GeneralMagnitude(double H, double d, double cosPhase) {
  const double k = (1.0 + cosPhase) / 2.0;
  // The two branches meet at k = 0.02, and the split keeps k = 0 out of the division.
  if (k >= kNewMoonFraction) return H + 250.0 * std::log10(d * d / k);
  return H + 500.0 * std::log10(d) + kNewMoonExcess;
}

double CometMagnitude(double H, double viewerDistance, double sunDistance, double K) {
  return H + 500.0 * std::log10(viewerDistance) + 100.0 * K * std::log10(sunDistance);
}

int ParentShadowState(const TCartesian& helio, const TCartesian& parentHelio, const ShadowGeometry& g) {
  const double Rp = g.fParentRadius;
  // The rejecting tests are negated so that a NaN, such as q when the planet's Sun distance is
  // zero, ends as kNone.
  if (!(Rp > kSmallestShadowingRadius)) return kNone;
  const double R = g.fDistance;
  if (!(R < 2.0 * g.fParentShadowRange)) return kNone;
  const double r = helio.GetLength();
  const double rP = parentHelio.GetLength();
  if (!(r > rP)) return kNone;

  const double rho = g.fMoonRadius;
  // The moon's distance from the line through the Sun and the planet.
  TCartesian cross;
  cross.AssignCrossProduct(helio, parentHelio);
  const double q = cross.GetLength() / rP;
  const double sunRadius = kSunRadiusAU;

  if (!(q - rho < R * (sunRadius + Rp + rho) / rP + Rp)) return kNone;
  // Within the penumbra; the umbra's radius at the moon's distance from the Sun:
  const double u = sunRadius - r * (sunRadius - Rp) / rP;
  // u falls linearly from the Sun's radius at r = 0 to Rp at r = rP, and is negative past the
  // umbra's tip. With rP = 1, Rp = 4.26e-5 and r = 1.00257 it is about 3.1e-5 AU. The near limb
  // inside u makes the eclipse at least partial, the far limb too makes it total.
  if (!(q - rho < u)) return kPenumbral;
  return q + rho < u ? kTotal : kPartial;
}

double ParentShadowMargin(const TCartesian& helio, const TCartesian& parentHelio, const ShadowGeometry& g) {
  const double Rp = g.fParentRadius;
  if (!(Rp > kSmallestShadowingRadius)) return 0.0;
  const double R = g.fDistance;
  const double r = helio.GetLength();
  const double rP = parentHelio.GetLength();
  if (!(rP > 0.0)) return 0.0;
  const double rho = g.fMoonRadius;
  TCartesian cross;
  cross.AssignCrossProduct(helio, parentHelio);
  const double q = cross.GetLength() / rP;
  const double sunRadius = kSunRadiusAU;
  const double penumbra = R * (sunRadius + Rp + rho) / rP + Rp;
  const double u = sunRadius - r * (sunRadius - Rp) / rP;
  // These are the limits ParentShadowState compares the moon's position with: range, Sun distance,
  // penumbra, then near and far limb against the umbra.
  const double margins[] = {std::fabs(2.0 * g.fParentShadowRange - R), std::fabs(r - rP), std::fabs(q - rho - penumbra),
                            std::fabs(q - rho - u), std::fabs(q + rho - u)};
  double least = margins[0];
  for (double m : margins)
    if (!(m >= least)) least = m;
  // The penumbra widens and the umbra narrows by some thousandths of the moon's motion along
  // the shadow.
  least /= 1.0 + (2.0 * sunRadius + rho) / rP;
  return std::isnan(least) ? 0.0 : least;
}

double EarthShadowMarginAtMoon(const TCartesian& moonHelio, const TCartesian& earthHelio, ShadowGeometry g) {
  g.fParentRadius *= kEarthShadowWidening;
  const TCartesian lag = ShadowLightTimeLag(earthHelio, g.fDistance);
  return ParentShadowMargin(moonHelio, TCartesian(earthHelio.x + lag.x, earthHelio.y + lag.y, earthHelio.z + lag.z), g);
}

int EarthShadowStateAtMoon(const TCartesian& moonHelio, const TCartesian& earthHelio, ShadowGeometry g) {
  // g is a copy, so the caller's true radius is untouched. EarthShadowMarginAtMoon must apply the
  // same widening and lag, or its margin would belong to another shadow.
  g.fParentRadius *= kEarthShadowWidening;
  const TCartesian lag = ShadowLightTimeLag(earthHelio, g.fDistance);
  return ParentShadowState(moonHelio, TCartesian(earthHelio.x + lag.x, earthHelio.y + lag.y, earthHelio.z + lag.z), g);
}

TCartesian ShadowLightTimeLag(const TCartesian& helio, double distance) {
  constexpr double kLightDaysPerAU = 0.005775518331436995;  // 499.005 s
  constexpr double kGaussK = 0.01720209895;                 // AU^1.5 per day: sqrt(GM of the Sun)
  constexpr double kObliquity = 0.40909280422232897;        // 23.4393 degrees
  const double r = helio.GetLength();
  if (!(r > 0.0)) return TCartesian(0.0, 0.0, 0.0);
  // Prograde about the ecliptic's north pole, at the circular speed.
  const TCartesian pole(0.0, -std::sin(kObliquity), std::cos(kObliquity));
  TCartesian along;
  along.AssignCrossProduct(pole, helio);
  const double length = along.GetLength();
  // A position along the ecliptic pole gives no direction of motion.
  if (!(length > 0.0)) return TCartesian(0.0, 0.0, 0.0);
  // Orbital speed in AU per day times light-time in days; dividing by length makes along a unit
  // vector. At r = 1 and distance 0.00257 the step is about 2.55e-7 AU.
  const double back = kGaussK / std::sqrt(r) * distance * kLightDaysPerAU / length;
  return TCartesian(-along.x * back, -along.y * back, -along.z * back);
}
