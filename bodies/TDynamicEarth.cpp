// The Earth's orientation: its rotation is the apparent sidereal time, and the true equator
// of date is its own equator.

#include "bodies/TDynamicEarth.h"

#include "bodies/BodyOrientation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

double TDynamicEarth::GetLST(double T, double longitude) const {
  TTime* time = GetTime();
  if (time == nullptr) return EarthRotationAngle(T, 0.0, longitude);
  // The frames of date are the true equator and equinox (the time's nutation matrix), so
  // the hour angle is measured from the true equinox: the mean sidereal time plus the
  // equation of the equinoxes, from the same nutation the frames use.
  return modpi2(EarthRotationAngle(T, time->GetDeltaT(), longitude) + EquationOfTheEquinoxes(*time));
}

void TDynamicEarth::CalculatePlanetMatrixFloat(TMatrix& out, double T) const {
  // The equator of date is the Earth's equator: only the rotation remains.
  out = TMatrix(GetLST(T, 0.0), TMatrix::kZAxis);
}

void TDynamicEarth::GetPlanetMatrixFloat(double T, TPolar const& place, TMatrix& out) {
  out = SurfaceFrame(place.theta, GetLST(T, place.phi), TMatrix());
}
