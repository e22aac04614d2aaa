// Apparent magnitude, eclipse state and illuminated fraction of a body, computed once per
// viewer vector and cached in fMagnitudeCache.

#include <cmath>

#include "bodies/PlanetMagnitude.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "time/TTime.h"

namespace {

// Selects the one body whose magnitude needs the tilt of its rings.
constexpr PlanetID kSaturnID = 17;
constexpr PlanetID kLastBuiltInID = 37;         // Pluto: bodies with Earth-view formulas lie below
constexpr double kHighestEarthViewer = 1e7;     // metres: above this the Earth formulas stop

// |sin B|, B the viewer's latitude over Saturn's equator (and ring plane).
double SaturnRingTilt(TDynamicPlanet& saturn) {
  // The starting value is the J2000 pole, which stays in use when there is no static body to
  // supply its own.
  TPolar pole(0.0, kHalfPi, 1.0);
  TTime* time = saturn.GetTime();
  const double T = time != nullptr ? time->GetDynamicDecimalCenturies() : saturn.fComputedTime;
  if (saturn.fStaticPlanet != nullptr) saturn.fStaticPlanet->GetPoleLocation(pole, T);
  // Back to unit length, whatever the lookup stored, because the cross product below is read as a
  // sine.
  pole.radius = 1.0;
  const TCartesian poleJ2000(pole);
  TCartesian poleOfDate;
  if (saturn.fLocalizer != nullptr) {
    saturn.fLocalizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kJNowCoordinates, poleJ2000, poleOfDate);
  } else {
    TMatrix precession;
    if (time != nullptr) time->GetPrecessMatrixFloat(precession, false);
    poleOfDate = precession * poleJ2000;
  }
  // Turned round to point from Saturn to the viewer.
  TCartesian u = -saturn.fViewerPlanetVector;
  u.Normalize();
  TCartesian cross;
  cross.AssignCrossProduct(poleOfDate, u);
  // For unit vectors the length is the sine of the angle between pole and viewer. At 63 degrees it
  // is 0.891, asin gives 63 back, and the result is sin 27 = 0.454. An angle of 117 degrees gives
  // the same, so north and south do not matter. The limit keeps rounding from pushing asin out of
  // range.
  const double sine = std::fmin(1.0, cross.GetLength());
  return std::fabs(std::sin(kHalfPi - std::asin(sine)));
}

}  // namespace

SInt32 TDynamicPlanet::GetApparentMagnitude(EclipseState& state) {
  ValidatePlanetLocation(0.0);
  // The eclipse state is cached along with the magnitude, so both returned values come from the
  // same computation.
  if (fMagnitudeCache != kMagnitudeNotComputed) {
    state = fEclipseState;
    return fMagnitudeCache;
  }
  state = kNoEclipse;
  // Cleared before the early return and the branches below, which mostly do not set it.
  fEclipseState = kNoEclipse;

  const double r = fSunPlanetVector.GetLength();
  const double delta = fViewerDistance;
  const double H = fStaticPlanet != nullptr ? fStaticPlanet->fMagnitude : 0.0;
  // A zero distance from the Sun or the viewer leaves no usable formula. The result is cached too,
  // so it is not worked out again.
  if (!(r > 0.0) || !(delta > 0.0)) {
    fMagnitudeCache = kNoApparentMagnitude;
    state = fEclipseState;
    return fMagnitudeCache;
  }
  double m;
  if (GetPlanetType() == kCometType) {
    m = CometMagnitude(H, delta, r, fStaticPlanet != nullptr ? fStaticPlanet->fCometK : 0.0);
  } else {
    const double d = r * delta;
    const double cosine = d > 0.0 ? (fViewerPlanetVector * fSunPlanetVector) / d : 1.0;
    const double cosPhase = std::fmax(-1.0, std::fmin(1.0, cosine));
    // The phase angle in hundreds of degrees: 50 degrees gives 0.5. The cosine was limited first,
    // as rounding could take it just past 1.
    const double x = std::acos(cosPhase) * kDegreesPerRadian / 100.0;

    TPlanetObserver* observer = fPlanetSituation != nullptr ? fPlanetSituation->GetObserver() : nullptr;
    const bool fromEarth = observer != nullptr && observer->IsEarth() && fPlanetID <= kLastBuiltInID &&
                           observer->GetElevation() < kHighestEarthViewer;
    const double s = fromEarth && fPlanetID == kSaturnID ? SaturnRingTilt(*this) : 0.0;
    // The general formula also serves when EarthViewMagnitude returns false. The shadow test sits
    // inside this branch, so bodies with an Earth-view result skip it.
    if (!fromEarth || !EarthViewMagnitude(fPlanetID, d, x, s, m)) {
      m = GeneralMagnitude(H, d, cosPhase);

      // A moon of a planet may stand in the planet's shadow. Judged on true sizes: an
      // enlargement made for drawing changes no eclipse.
      TDynamicPlanet* parent = GetParentPlanet();
      TDynamicPlanet* grandParent = parent != nullptr ? parent->GetParentPlanet() : nullptr;
      // True for moons of planets only: a planet's parent is the Sun itself, which is one step too
      // early.
      if (grandParent != nullptr && grandParent->GetPlanetID() == kSunID) {
        const ShadowGeometry g{GetRealRadius(), parent->GetRealRadius(), fNaturalPosition.radius,
                               parent->fStaticPlanet != nullptr ? parent->fStaticPlanet->fShadowRange : 0.0};
        fEclipseState = EclipseState(parent->GetPlanetID() == kEarthID
                                         ? EarthShadowStateAtMoon(fSunPlanetVector, parent->fSunPlanetVector, g)
                                         : ParentShadowState(fSunPlanetVector, parent->fSunPlanetVector, g));
        if (fEclipseState == kPartialEclipse || fEclipseState == kTotalEclipse) m += 400.0;  // four magnitudes
      }
    }
  }
  // A result that is not finite is stored as "no magnitude", so it never reaches the integer
  // conversion.
  fMagnitudeCache = std::isfinite(m) ? MagnitudeCacheValue(m) : kNoApparentMagnitude;
  state = fEclipseState;
  return fMagnitudeCache;
}

double TDynamicPlanet::GetPercentIllumination() {
  TCartesian s;
  GetSunPlanetVector(s);
  const double d = s.GetLength() * fViewerDistance;
  // With no distance to divide by, the body counts as fully lit.
  if (!(d > 0.0)) return 100.0;
  // Half of one plus the cosine of the phase angle, in percent: 0 degrees gives 100, 60 gives 75,
  // 90 gives 50 and 180 gives 0.
  const double percent = 50.0 * (1.0 + (fViewerPlanetVector * s) / d);
  return std::fmax(0.0, std::fmin(100.0, percent));
}
