// The position pipeline of the series bodies: within one time a finer precision only adds the
// missing terms; far from J2000 the mean elements take over.

#include "bodies/TDynamicDataPlanet.h"

#include <cmath>

#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

void TDynamicDataPlanet::UpdatePosition(double precision) {
  // Far from J2000 the series diverge: the mean elements take over.
  if (std::fabs(fRequestedTime) > kSeriesTimeLimit) {
    RecalculateKeplerianPosition(precision);
    return;
  }
  fRequestedPrecision = precision;
  if (fRequestedTime == fComputedTime) {
    if (precision >= fAchievedPrecision) return;
    UpgradeStarts();
  } else {
    fComputedTime = fRequestedTime;
    fDrawFrame = -1;
    f3DDrawFrame = -1;
    fRequestedPrecision = kNothingComputed;
    fAchievedPrecision = kNothingComputed;
    fNaturalPosition = TPolar(0.0, 0.0, 0.0);
    ResetStarts();
  }
  AssignStops(precision);
  CalculateNaturalPosition();
  NaturalToEquatorial();
}

void TDynamicDataPlanet::NaturalToEquatorial() {
  // Ecliptic and equinox of date -> true equator of date.
  const TCartesian ecliptic(fNaturalPosition);
  TMatrix eclipticToEquatorial;
  if (TTime* time = GetTime()) time->GetEclipticMatrixFloat(eclipticToEquatorial);
  fMotherPlanetVector.MatrixTimesVector(eclipticToEquatorial, ecliptic);
}
