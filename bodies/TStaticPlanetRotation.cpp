// Rotation constants and shadow geometry of a body description.

#include <algorithm>
#include <cmath>

#include "time/TTime.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"

namespace {

constexpr double kHoursPerYear = 8766.0;

// The closest distance of a body to its parent: 2a - (greatest distance).
double ClosestDistance(TKeplerianElements& elements) {
  return 2.0 * elements.GetMeanDistance() - elements.GetFurthestDistance();
}

double OrbitalPeriodYears(const TStaticPlanet* body, double T) {
  return body->fElements ? body->fElements->GetOrbitalPeriod(T) : kNoOrbitalPeriod;
}

}  // namespace

void TStaticPlanet::GetPoleLocation(TPolar& pole, double T) const {
  pole.phi = fPoleRA + T * fPoleRARate;
  pole.theta = fPoleDec + T * fPoleDecRate;
  pole.radius = 1.0;
}

double TStaticPlanet::GetSiderealDayLength(double T) const {
  const double rate = GetPrimeMerdianRateWithCorrection(T);
  if (rate == kNoRotationRate) return kNoRotationRate;
  return std::fabs(24.0 / (rate / k2Pi / 36525.0));
}

double TStaticPlanet::GetSolarDayLength(double T) const {
  const double sidereal = GetSiderealDayLength(T);
  if (sidereal == kNoRotationRate) return kNoRotationRate;
  const double sense = fRotationRate < 0.0 ? -1.0 : 1.0;
  auto* parent = dynamic_cast<const TStaticPlanet*>(fParent);
  if (parent == nullptr) return 0.0;

  if (parent->GetPlanetID() == kSunID) {
    const double period = OrbitalPeriodYears(this, T);
    if (period == kNoOrbitalPeriod || period <= 0.0) return kNoOrbitalPeriod;
    const double year = period * kHoursPerYear;
    const double x = year / sidereal - sense;
    if (std::fabs(x) < 1e-9) return kNoOrbitalPeriod;
    return std::fabs(year / x);
  }
  auto* grandParent = dynamic_cast<const TStaticPlanet*>(parent->GetParent());
  if (grandParent != nullptr && grandParent->GetPlanetID() == kSunID) {
    // A moon of a planet: its day against the Sun follows the planet's year. A moon that
    // turns more slowly than its planet goes round the Sun has no such day.
    const double period = OrbitalPeriodYears(parent, T);
    if (period == kNoOrbitalPeriod || period <= 0.0) return kNoOrbitalPeriod;
    const double year = period * kHoursPerYear;
    const double x = year / sidereal - sense;
    if (x < 1e-9) return kNoOrbitalPeriod;
    return year / x;
  }
  return 0.0;
}

void TStaticPlanet::SetRotationToFaceParent(TTime* time) {
  if (time == nullptr || !fElements) return;
  const double T = time->GetDynamicDecimalCenturies();
  const double period = fElements->GetOrbitalPeriod(T);
  // 2 pi x 36525 over the period in days: radians per century.
  fRotationRate = (period == kNoOrbitalPeriod || period <= 0.0) ? 0.0
                                                                 : 229493.3433447344 / (period * 365.25);

  OrbitalElements mean;
  fElements->GetMeanElements(mean, T);
  TMatrix orbitToEquator;
  fElements->GetOrbit2EquatorialMatrix(orbitToEquator, time, mean, T,
                                       dynamic_cast<const TStaticPlanet*>(fParent));
  TMatrix precession;
  time->GetPrecessMatrixFloat(precession, true);  // equator of date to J2000
  TMatrix product;
  product.AssignProduct(precession, orbitToEquator);

  const TCartesian orbitPole = product * TCartesian(0.0, 0.0, 1.0);
  const TPolar pole(orbitPole);
  fPoleRA = modpi2(pole.phi);
  fPoleDec = std::clamp(pole.theta, -kHalfPi, kHalfPi);
}

void TStaticPlanet::SetRadius(double radiusAU) {
  double mass;
  if (radiusAU < kAUPerMetre) {
    radiusAU = kAUPerMetre;
    mass = 2.966146675688995e-27;
  } else {
    // A body of the Sun's mean density: the Sun's diameter cubed is 8.056e-7 AU^3.
    const double diameter = 2.0 * radiusAU;
    mass = diameter * diameter * diameter / 8.056030989265921e-07;
  }
  if (radiusAU >= fFamilyExtent || fFamilyExtent == fRadius) fFamilyExtent = radiusAU;
  fRadius = radiusAU;
  fMass = mass;
  SetUpShadowRange();
  BroadcastMessage(TMessage(msg_PlanetRadiusChanged));
}

void TStaticPlanet::SetUpShadowRange() {
  // The body's distance from the Sun that sets the length of the cone: the largest of the
  // closest distances of the body and of its ancestors below the Sun to their parents.
  double closest = 0.0;
  if (fPlanetID != kSunID) {
    for (const TFamilyObject* node = this; node != nullptr; node = node->GetParent()) {
      if (node->GetPlanetID() == kSunID) break;
      auto* body = dynamic_cast<const TStaticPlanet*>(node);
      if (body != nullptr && body->fElements) closest = std::max(closest, ClosestDistance(*body->fElements));
    }
  }
  fShadowRange = 1.1 * fRadius * closest / (kSunRadiusAU - fRadius + 1e-6);
}

void TStaticPlanet::OrbitalElementsChanged() {
  if (!fElements) return;
  fMinLightTime = ClosestDistance(*fElements) * kLightTimePerAU;
  fMaxAngularVelocity = fElements->GetMaxAngularVelocity();
  SetUpShadowRange();
  BroadcastMessage(TMessage(msg_PlanetElementsChanged));
}

bool TStaticPlanet::IsPrimaryMoon() const {
  if (fPlanetType != kMoonType) return false;
  auto* parent = dynamic_cast<const TStaticPlanet*>(fParent);
  if (parent == nullptr) return false;
  if (parent->GetChildren().size() <= 5) return true;
  return parent->GetRealRadius() < 300.0 * GetRealRadius();
}
