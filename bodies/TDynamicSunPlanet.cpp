// The Sun as a body of a situation: the origin of positions, its magnitude, and its eclipse
// state.

#include "bodies/TDynamicSunPlanet.h"

#include <cmath>

#include "bodies/PlanetMagnitude.h"
#include "bodies/TStaticPlanet.h"

namespace {

constexpr double kFaintestSun = 200.0;  // hundredths: the Sun is never fainter than +2.00

}  // namespace

void TDynamicSunPlanet::UpdatePosition(double) {
  fComputedTime = fRequestedTime;
  fDrawFrame = -1;
  f3DDrawFrame = -1;
  fMotherPlanetVector = TCartesian();
  fNaturalPosition = TPolar(0.0, 0.0, 0.0);
  fRequestedPrecision = 0.0;
  fAchievedPrecision = 0.0;
}

SInt32 TDynamicSunPlanet::GetApparentMagnitude(EclipseState& state) {
  ValidatePlanetLocation(0.0);
  TPolar sunDisk;
  fEclipseState = GetEclipseState(sunDisk);
  state = fEclipseState;
  if (fMagnitudeCache == kMagnitudeNotComputed) {
    const double H = fStaticPlanet != nullptr ? fStaticPlanet->fMagnitude : -2674.0;
    fMagnitudeCache = MagnitudeCacheValue(std::fmin(kFaintestSun, H + 500.0 * std::log10(fViewerDistance)));
  }
  return fMagnitudeCache;
}

// The solar eclipse state comes from the shadow drawing, which finds the bodies that
// cover the Sun's disk; without it the Sun is never eclipsed.
EclipseState TDynamicSunPlanet::GetEclipseState(TPolar&) { return kNoEclipse; }
