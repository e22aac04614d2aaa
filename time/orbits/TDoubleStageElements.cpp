/*
 * Adds a second, slowly moving plane to the single-stage elements: the orbit is placed on an
 * intermediate plane, and that plane on the reference frame. An optional libration is added to the
 * mean longitude.
 */
#include "time/orbits/TDoubleStageElements.h"

#include <cmath>
#include <numbers>

#include "foundation/files/LStream.h"
#include "foundation/geometry/TMatrix.h"

TDoubleStageElements::TDoubleStageElements() = default;

// The base constructor consumes its part of the record first; the six plane values follow in the
// order WriteSelf puts them.
TDoubleStageElements::TDoubleStageElements(LStream* stream) : TSingleStageElements(stream) {
  for (double* v : {&fPlaneI0, &fPlaneI1, &fPlaneI2, &fPlaneN0, &fPlaneN1, &fPlaneN2})
    *v = stream->ReadDouble();
}

OSType TDoubleStageElements::GetClassID() const { return 'KEDS'; }
TDoubleStageElements::~TDoubleStageElements() = default;
TKeplerianElements* TDoubleStageElements::Clone() const {
  return new TDoubleStageElements(*this);
}

void TDoubleStageElements::WriteSelf(LStream* stream) const {
  TSingleStageElements::WriteSelf(stream);
  for (double v : {fPlaneI0, fPlaneI1, fPlaneI2, fPlaneN0, fPlaneN1, fPlaneN2})
    stream->WriteDouble(v);
}

void TDoubleStageElements::GetEarthReferenceFrameMatrix(TMatrix& out,
                                                        const OrbitalElements& elements,
                                                        double date) {
  const double dt = date - fEpoch;
  const double planeI = fPlaneI0 + dt * (fPlaneI1 + dt * fPlaneI2);
  const double planeN = fPlaneN0 + dt * (fPlaneN1 + dt * fPlaneN2);
  const double omega = elements.fLongitudeOfPerihelion - elements.fAscendingNode;
  // The rightmost turn acts first. The middle turn covers the arc along the intermediate plane:
  // with planeN 10° and the node at 35° it is -25°. If planeI is 0, the turns about z add up to
  // the plain node.
  out = TMatrix(-planeN, TMatrix::kZAxis) * TMatrix(-planeI, TMatrix::kXAxis) *
        TMatrix(planeN - elements.fAscendingNode, TMatrix::kZAxis) *
        TMatrix(-elements.fInclination, TMatrix::kXAxis) * TMatrix(-omega, TMatrix::kZAxis);
}

void TDoubleStageElements::ConvertToRadians() {
  TSingleStageElements::ConvertToRadians();
  constexpr double k = std::numbers::pi / 180.0;
  // The rates are scaled along with the constants. fLibration is left alone because it is set in
  // radians.
  for (double* v : {&fPlaneI0, &fPlaneI1, &fPlaneI2, &fPlaneN0, &fPlaneN1, &fPlaneN2}) *v *= k;
}

double TDoubleStageElements::GetMeanLongitude(double date) {
  const double mean = TSingleStageElements::GetMeanLongitude(date);
  if (!HasLibration()) return mean;
  constexpr double kDegree = std::numbers::pi / 180.0;
  // Besselian-style years of Meeus's t3: (JD - 2433282.423) / 365.25 + 1950.
  const double jd = date * 36525.0 + 2451545.0;
  const double years = (jd - 2433282.423) / 365.25 + 1950.0;
  // At date 0, years is about 2000.0002, which makes w about 680.74°, or 320.74° past a full turn.
  const double w = 5.095 * kDegree * (years - 1866.39);
  return mean + fLibration[0] * std::sin(w) + fLibration[1] * std::sin(3.0 * w) + fLibration[2] * std::sin(5.0 * w);
}

void TDoubleStageElements::SetLibration(double sinW, double sin3W, double sin5W) {
  fLibration[0] = sinW;
  fLibration[1] = sin3W;
  fLibration[2] = sin5W;
}
