// The Sun as a body of a situation: the origin of positions, its magnitude, and its eclipse
// state.

#include "bodies/TDynamicSunPlanet.h"

#include <cmath>

#include "bodies/PlanetMagnitude.h"
#include "bodies/SolarEclipseGeometry.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"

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

// The eclipse the Moon's shadow makes on the Earth now, from heliocentric positions and
// true radii (SolarEclipseState); centralPoint receives where the shadow's axis meets the
// ground, in the Earth's body-fixed frame.
EclipseState TDynamicSunPlanet::GetEclipseState(TPolar& centralPoint) {
  ValidatePlanetLocation(0.0);
  TDynamicPlanet* moon = FindPlanet(kMoonID);
  TDynamicPlanet* earth = FindPlanet(kEarthID);
  if (moon == nullptr || earth == nullptr) {
    fEclipseState = kNoEclipse;
    return fEclipseState;
  }
  const bool reaches = moon->ShadowReachesParent();
  moon->ValidatePlanetLocation(0.0);
  earth->ValidatePlanetLocation(0.0);
  TCartesian hit;  // relative to the Earth's centre
  bool axisMeetsEarth = false;
  const EclipseState state = EclipseState(SolarEclipseState(earth->fSunPlanetVector, moon->fSunPlanetVector, reaches,
                                                            earth->GetRealRadius(), moon->GetRealRadius(), &hit,
                                                            &axisMeetsEarth));
  if (axisMeetsEarth) {
    earth->ConfirmPlanetMatrix(earth->fComputedTime);
    TCartesian bodyFixed;
    bodyFixed.InverseMatrixTimesVector(earth->fSurfaceMatrix, hit);
    centralPoint = TPolar(bodyFixed);
  }
  fEclipseState = state;
  return fEclipseState;
}
