/*
 * Evaluates polynomial elements at a date given in centuries, on the same scale as fEpoch.
 * GetMeanElements gives the shape and orientation and leaves the mean longitude at 0, which
 * GetMeanLongitude supplies; both add the optional periodic term with the same phase.
 */
#include "time/orbits/TSingleStageElements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/files/LStream.h"

TSingleStageElements::TSingleStageElements() = default;

TSingleStageElements::TSingleStageElements(LStream* stream) : TKeplerianElements(stream) {
  // This order is the record's layout and must match WriteSelf. The periodic term is not read and
  // has to be set again.
  for (double* v : {&fA0, &fA1, &fE0, &fE1, &fL0, &fL1, &fL2, &fI0, &fI1, &fNode0, &fNode1,
                    &fNode2, &fPeri0, &fPeri1})
    *v = stream->ReadDouble();
}

OSType TSingleStageElements::GetClassID() const { return 'KESS'; }

TSingleStageElements::~TSingleStageElements() = default;

TKeplerianElements* TSingleStageElements::Clone() const { return new TSingleStageElements(*this); }

void TSingleStageElements::WriteSelf(LStream* stream) const {
  TKeplerianElements::WriteSelf(stream);
  for (double v : {fA0, fA1, fE0, fE1, fL0, fL1, fL2, fI0, fI1, fNode0, fNode1, fNode2, fPeri0,
                   fPeri1})
    stream->WriteDouble(v);
}

double TSingleStageElements::GetMeanMotion(double date) {
  return fL1 + fL2 * (date - fEpoch);
}

void TSingleStageElements::GetMeanElements(OrbitalElements& out, double date) {
  // The clamp keeps the polynomials from running away at remote dates.
  const double dt = std::clamp(date, -80.0, 80.0) - fEpoch;
  out.fSemiMajorAxis = fA0 + fA1 * dt;
  out.fEccentricity = fE0 + fE1 * dt;
  out.fInclination = fI0 + fI1 * dt;
  out.fLongitudeOfPerihelion = fPeri0 + fPeri1 * dt;
  out.fAscendingNode = fNode0 + dt * (fNode1 + dt * fNode2);
  out.fMeanLongitude = 0.0;
  // A rate of 0 means that no term has been set.
  if (fTerm.rate != 0.0) {
    const double w = fTerm.phase + fTerm.rate * dt;
    out.fInclination += fTerm.inclination * std::cos(w);
    out.fAscendingNode += fTerm.node * std::sin(w);
  }
}

double TSingleStageElements::GetMeanLongitude(double date) {
  const double dt = date - fEpoch;
  const double mean = fL0 + dt * (fL1 + dt * fL2);
  if (fTerm.rate == 0.0) return mean;
  return mean + fTerm.longitude * std::sin(fTerm.phase + fTerm.rate * dt);
}

// The speed at perihelion, from the epoch's eccentricity, which must be below 1.
double TSingleStageElements::GetMaxAngularVelocity() {
  return fL1 * std::sqrt((1.0 + fE0) / (1.0 - fE0)) / (1.0 - fE0);
}

double TSingleStageElements::GetFurthestDistance() { return (1.0 + fE0) * fA0; }

double TSingleStageElements::GetMeanDistance() { return fA0; }

// A second call would scale the angles twice.
void TSingleStageElements::ConvertToRadians() {
  constexpr double k = std::numbers::pi / 180.0;
  for (double* v : {&fL0, &fL1, &fL2, &fI0, &fI1, &fNode0, &fNode1, &fNode2, &fPeri0, &fPeri1})
    *v *= k;
}
