#pragma once
// Apparent magnitudes of solar-system bodies in hundredths of a magnitude, and the test
// whether a moon stands in its planet's shadow. No situation is needed.

#include "bodies/PlanetTypes.h"

class TCartesian;

// The body's magnitude cache (hundredths, 16 bits) before a magnitude is computed.
constexpr SInt16 kMagnitudeNotComputed = 32767;
// The cache of a body that has no magnitude where it stands: at the Sun's centre or at the
// viewer's place, where neither distance law nor phase angle means anything.
constexpr SInt16 kNoApparentMagnitude = -32768;
// A magnitude in hundredths as the cache's 16-bit field holds it: truncated toward zero and
// wrapped to 16 bits; beyond the 32-bit range 32766 or -32768.
SInt16 MagnitudeCacheValue(double hundredths);

// The magnitude of a major planet or Pluto seen from the Earth, from its own phase law
// (after the Astronomical Almanac's formulae): d the product of its distances from the
// Sun and the viewer (AU^2), x the phase angle in degrees / 100, s the sine of the
// viewer's latitude over Saturn's ring plane (used for Saturn only). False for a body
// without such a formula.
bool EarthViewMagnitude(PlanetID planet, double d, double x, double s, double& magnitude);

// Any other body: H + 2.5 log10(d^2 / k) magnitudes, k = (1 + cos i) / 2 the illuminated
// fraction; below k = 0.02 the value at 0.02 (a new body does not grow ever fainter).
double GeneralMagnitude(double H, double d, double cosPhase);

// A comet: H + 5 log10(viewer distance) + K log10(Sun distance), K in magnitudes per
// unit of log10.
double CometMagnitude(double H, double viewerDistance, double sunDistance, double K);

// The shadow of a planet at a moon. All lengths AU and true sizes: a body drawn enlarged
// is not eclipsed any differently. helio and parentHelio are the heliocentric positions of
// moon and planet; distance is the moon's distance from the planet.
struct ShadowGeometry {
  double fMoonRadius;
  double fParentRadius;
  double fDistance;
  double fParentShadowRange;
};
// kNoEclipse, kPenumbralEclipse, kPartialEclipse or kTotalEclipse (values of EclipseState):
// planets under 500 km, moons beyond twice the shadow's length and moons nearer the Sun
// than their planet are never eclipsed.
int ParentShadowState(const TCartesian& helio, const TCartesian& parentHelio, const ShadowGeometry& g);
// The Earth's shadow at the Moon (ParentShadowState), g holding the Earth's true radius: the
// shadow is cast by the Earth with its atmosphere, its radius widened by an 85th (Danjon's
// rule) as the eclipse canons widen it, and it lags by the light-time between the two.
int EarthShadowStateAtMoon(const TCartesian& moonHelio, const TCartesian& earthHelio, ShadowGeometry g);
// How far (AU) the moon can move before the state ParentShadowState tells could change, its
// distances from the Sun and the planet changing no faster than it moves: the least distance
// between its limbs and the shadow's edges across the shadow, and to the limits past which
// no state is judged; 0 for a planet too small to shadow.
double ParentShadowMargin(const TCartesian& helio, const TCartesian& parentHelio, const ShadowGeometry& g);
// The same for the Earth's shadow at the Moon, widened and lagged as EarthShadowStateAtMoon.
double EarthShadowMarginAtMoon(const TCartesian& moonHelio, const TCartesian& earthHelio, ShadowGeometry g);

// Where the shadow of a body in a near-circular orbit of the Sun stands, at a distance
// behind it, relative to the line from the Sun through the body now: the shadow there was
// cast light-time earlier, when the body stood a little back along its orbit (for the Earth's
// shadow at the Moon about 38 km, some 40 seconds of an eclipse). helio is the body's
// heliocentric position (AU, equatorial of date), the orbit taken in the ecliptic.
TCartesian ShadowLightTimeLag(const TCartesian& helio, double distance);
