// The Earth's orientation: its rotation is the sidereal time, and the equator of date is
// its own equator.

#include "bodies/TDynamicEarth.h"

#include "bodies/BodyOrientation.h"
#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

double TDynamicEarth::GetLST(double T, double longitude) const {
  TTime* time = GetTime();
  return EarthRotationAngle(T, time != nullptr ? time->GetDeltaT() : 0.0, longitude);
}

void TDynamicEarth::CalculatePlanetMatrixFloat(TMatrix& out, double T) const {
  // The equator of date is the Earth's equator: only the rotation remains.
  out = TMatrix(GetLST(T, 0.0), TMatrix::kZAxis);
}

void TDynamicEarth::GetPlanetMatrixFloat(double T, TPolar const& place, TMatrix& out) {
  out = SurfaceFrame(place.theta, GetLST(T, place.phi), TMatrix());
}
