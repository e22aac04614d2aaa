// Two-body positions of the bodies with orbital elements (comets, asteroids, most moons,
// satellites away from their two-line epoch, the series planets far from J2000): the lazy
// refresh of the mean elements and the orbit-plane rotation, and the natural position in
// the orbit plane (x towards pericentre, z along the orbit's pole).

#include <algorithm>
#include <cmath>

#include "bodies/KeplerianOrbit.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"

namespace {

constexpr double kOrientationLimit = 80.0;  // centuries: orbits are oriented within this span
// The orbit matrix also carries the precession from the elements' equinox to the date, which
// moves 1.4 degrees a century however slowly the elements turn: it is made again at least
// every 1e-4 centuries (3.65 days, 0.5" of precession).
constexpr double kPrecessionStep = 1e-4;

// The description of the body the orbit is referred to: the description's own parent, or
// the description of the per-situation parent.
const TOrbitParent* OrbitParent(const TDynamicPlanet& body) {
  if (auto* parent = dynamic_cast<TStaticPlanet*>(body.fStaticPlanet->GetParent())) return parent;
  if (TDynamicPlanet* parent = body.GetParentPlanet()) return parent->fStaticPlanet;
  return TStaticPlanet::FindStaticPlanet(body.GetParentID());
}

// Recomputes the mean elements and orbit matrix when T has moved by a hundredth of the
// interval (years, so a hundredth is centuries), or by the precession step, since they were
// made; the orientation is always that of a time within 80 centuries of J2000.
void RefreshMeanElements(TDynamicPlanet& body, double intervalYears, double T) {
  if (!(std::fabs(body.fOrbitMatrixTime - T) >= std::min(intervalYears * 0.01, kPrecessionStep))) return;
  body.fOrbitMatrixTime = T;
  if (body.fStaticPlanet == nullptr || body.fStaticPlanet->fElements == nullptr) return;
  TTime* time = body.GetTime();
  if (time == nullptr) return;
  const double clamped = std::clamp(T, -kOrientationLimit, kOrientationLimit);
  TKeplerianElements& elements = *body.fStaticPlanet->fElements;
  elements.GetMeanElements(body.fMeanElements, clamped);
  elements.GetOrbit2EquatorialMatrix(body.fOrbitMatrix, time, body.fMeanElements, clamped, OrbitParent(body));
}

double StaticInterval(const TDynamicPlanet& body) {
  return body.fStaticPlanet != nullptr ? body.fStaticPlanet->fUpdateInterval : 0.0;
}

}  // namespace

void TDynamicPlanet::GetPlanetOrbitToEquatorialMatrix(TMatrix& out, double T) {
  RefreshMeanElements(*this, StaticInterval(*this), T);
  out = fOrbitMatrix;
}

void TDynamicPlanet::ConfirmMeanElements(double intervalYears, double T) {
  RefreshMeanElements(*this, intervalYears, T);
}

void TDynamicPlanet::CalculateNaturalPosition() {
  const double T = fComputedTime;
  RefreshMeanElements(*this, StaticInterval(*this), T);
  // Without an element set there is nothing to solve: the body stays at its parent.
  if (fStaticPlanet == nullptr || fStaticPlanet->fElements == nullptr) return;

  const double M = fStaticPlanet->fElements->GetMeanAnomaly(fMeanElements, T);
  const double e = fMeanElements.fEccentricity;
  if (e >= kNearParabolicEccentricity) {
    // The first element is the pericentre distance q for these orbits.
    fNaturalPosition = NearParabolicPosition(M, e, fMeanElements.fSemiMajorAxis);
  } else {
    SolveKeplersEquation(M, e);
  }
}

void TDynamicPlanet::SolveKeplersEquation(double M, double e) {
  fAchievedPrecision = kKeplerTolerance;
  fNaturalPosition = SolveKeplerEllipse(M, e, fMeanElements.fSemiMajorAxis);
}

double TDynamicPlanet::NearParabola(double W, double e) { return NearParabolaTrueAnomaly(W, e); }
