/*
 * Evaluates a planet's mean elements from polynomials in the centuries since the set's epoch.
 * Position at a date comes from GetMeanElements together with GetMeanLongitude, while the extreme
 * speed and distances use the constant terms alone. Coefficients given in degrees must go through
 * ConvertToRadians once before any of this.
 */
#include "time/orbits/TMajorPlanetElements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/files/LStream.h"

namespace {
double Cubic(const double (&c)[4], double x) { return c[0] + x * (c[1] + x * (c[2] + x * c[3])); }
}  // namespace

TMajorPlanetElements::TMajorPlanetElements() = default;

TMajorPlanetElements::TMajorPlanetElements(LStream* stream) : TKeplerianElements(stream) {
  for (double& v : fA) v = stream->ReadDouble();
  // The record holds three doubles for fA and then nine groups of four. WriteSelf lists the groups
  // in the same order, and the two lists must change together.
  for (double* group : {fE, fL, fL2nd, fI, fI2nd, fPeri, fPeri2nd, fNode, fNode2nd})
    for (int k = 0; k < 4; ++k) group[k] = stream->ReadDouble();
}

OSType TMajorPlanetElements::GetClassID() const { return 'KEMP'; }
TMajorPlanetElements::~TMajorPlanetElements() = default;
TKeplerianElements* TMajorPlanetElements::Clone() const {
  return new TMajorPlanetElements(*this);
}

void TMajorPlanetElements::WriteSelf(LStream* stream) const {
  TKeplerianElements::WriteSelf(stream);
  for (double v : fA) stream->WriteDouble(v);
  for (const double* group : {fE, fL, fL2nd, fI, fI2nd, fPeri, fPeri2nd, fNode, fNode2nd})
    for (int k = 0; k < 4; ++k) stream->WriteDouble(group[k]);
}

double TMajorPlanetElements::GetMeanMotion(double date) {
  const double dt = date - fEpoch;
  return fL[1] + fL[2] * dt + fL[3] * dt * dt;
}

void TMajorPlanetElements::GetMeanElements(OrbitalElements& out, double date) {
  // The limit applies to the date and not to the difference: with an epoch of 0, a date of 100 is
  // evaluated at dt = 80.
  const double dt = std::clamp(date, -80.0, 80.0) - fEpoch;
  out.fSemiMajorAxis = fA[0] + dt * (fA[1] + dt * fA[2]);
  out.fEccentricity = Cubic(fE, dt);
  out.fInclination = Cubic(fI, dt);
  out.fLongitudeOfPerihelion = Cubic(fPeri, dt);
  out.fAscendingNode = Cubic(fNode, dt);
  out.fMeanLongitude = 0.0;
}

// Neither limited nor reduced to one turn, which GetOrbitalPeriod needs for its difference.
double TMajorPlanetElements::GetMeanLongitude(double date) { return Cubic(fL, date - fEpoch); }

double TMajorPlanetElements::GetMaxAngularVelocity() {
  // The speed at perihelion is the mean motion times sqrt(1 - e²) / (1 - e)², rearranged here; an
  // eccentricity of 0.2 gives a factor of about 1.53. It holds only for eccentricities below 1.
  return fL[1] * std::sqrt((1.0 + fE[0]) / (1.0 - fE[0])) / (1.0 - fE[0]);
}

double TMajorPlanetElements::GetFurthestDistance() { return (1.0 + fE[0]) * fA[0]; }

double TMajorPlanetElements::GetMeanDistance() { return fA[0]; }

void TMajorPlanetElements::ConvertToRadians() {
  constexpr double k = std::numbers::pi / 180.0;
  // fA and fE are left out because they are not angles. A second call would scale the angles
  // again.
  for (double* group : {fL, fL2nd, fI, fI2nd, fPeri, fPeri2nd, fNode, fNode2nd})
    for (int i = 0; i < 4; ++i) group[i] *= k;
}
