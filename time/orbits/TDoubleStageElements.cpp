#include "time/orbits/TDoubleStageElements.h"

#include <numbers>

#include "foundation/files/LStream.h"
#include "foundation/geometry/TMatrix.h"

TDoubleStageElements::TDoubleStageElements() = default;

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
  out = TMatrix(-planeN, TMatrix::kZAxis) * TMatrix(-planeI, TMatrix::kXAxis) *
        TMatrix(planeN - elements.fAscendingNode, TMatrix::kZAxis) *
        TMatrix(-elements.fInclination, TMatrix::kXAxis) * TMatrix(-omega, TMatrix::kZAxis);
}

void TDoubleStageElements::ConvertToRadians() {
  TSingleStageElements::ConvertToRadians();
  constexpr double k = std::numbers::pi / 180.0;
  for (double* v : {&fPlaneI0, &fPlaneI1, &fPlaneI2, &fPlaneN0, &fPlaneN1, &fPlaneN2}) *v *= k;
}
