// The Sun as a body of a situation: the origin of positions, its magnitude, and its eclipse
// state.

#include "bodies/TDynamicSunPlanet.h"

#include <cmath>

#include "bodies/PlanetMagnitude.h"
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
// true radii: partial while any of its shadow falls on the Earth; total or annular once the
// umbral cone (or its continuation beyond the tip) reaches the Earth, told apart by where the
// shadow's axis meets the ground: nearer the Moon than the umbra's tip is total, farther
// annular, missing the Earth total (a shadow cone that grazes the Earth).
EclipseState TDynamicSunPlanet::GetEclipseState(TPolar& centralPoint) {
  ValidatePlanetLocation(0.0);
  TDynamicPlanet* moon = FindPlanet(kMoonID);
  TDynamicPlanet* earth = FindPlanet(kEarthID);
  if (moon == nullptr || earth == nullptr) {
    fEclipseState = kNoEclipse;
    return fEclipseState;
  }
  EclipseState state = moon->ShadowReachesParent() ? kPartialEclipse : kNoEclipse;
  moon->ValidatePlanetLocation(0.0);
  earth->ValidatePlanetLocation(0.0);
  const TCartesian e = earth->fSunPlanetVector;
  // The shadow reaching the Earth now was cast by the Moon light-time earlier.
  TCartesian m = moon->fSunPlanetVector;
  const TCartesian lag = ShadowLightTimeLag(m, TCartesian(e.x - m.x, e.y - m.y, e.z - m.z).GetLength());
  m = TCartesian(m.x + lag.x, m.y + lag.y, m.z + lag.z);
  const double moonDistance = m.GetLength();
  const double earthDistance = e.GetLength();
  const double Rm = moon->GetRealRadius();
  const double Re = earth->GetRealRadius();
  const double Rs = kSunRadiusAU;
  if (state != kNoEclipse && moonDistance > 0.0 && earthDistance > 0.0 && Rs > Rm) {
    TCartesian cross;
    cross.AssignCrossProduct(e, m);
    const double sine = cross.GetLength() / (moonDistance * earthDistance);
    const double gap = earthDistance * sine - Re;
    const double umbra = Rs - earthDistance * (Rs - Rm) / moonDistance;
    if (umbra > gap) {
      const TCartesian axis(m.x / moonDistance, m.y / moonDistance, m.z / moonDistance);
      TCartesian hit;  // relative to the Earth's centre
      if (!TCartesian::RaySphereIntersection(m, axis, Re, e, hit, kNearSide)) {
        state = kTotalEclipse;
      } else {
        earth->ConfirmPlanetMatrix(earth->fComputedTime);
        TCartesian bodyFixed;
        bodyFixed.InverseMatrixTimesVector(earth->fSurfaceMatrix, hit);
        centralPoint = TPolar(bodyFixed);
        const TCartesian ground(e.x + hit.x - m.x, e.y + hit.y - m.y, e.z + hit.z - m.z);
        const double umbraLength = moonDistance * Rm / (Rs - Rm);
        state = ground.GetLength() > umbraLength ? kAnnularEclipse : kTotalEclipse;
      }
    }
  }
  fEclipseState = state;
  return fEclipseState;
}
