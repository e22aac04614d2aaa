/*
 * Supplies the element set whose orbit matrix carries the extra fixed tilt AstroBigI; the rest of
 * its behaviour is inherited.
 */
#include "time/orbits/TGalileanElements.h"

#include "foundation/geometry/TMatrix.h"

TGalileanElements::TGalileanElements() = default;
TGalileanElements::TGalileanElements(LStream* stream) : TSingleStageElements(stream) {}
OSType TGalileanElements::GetClassID() const { return 'KEGM'; }
TGalileanElements::~TGalileanElements() = default;
TKeplerianElements* TGalileanElements::Clone() const { return new TGalileanElements(*this); }

void TGalileanElements::GetEarthReferenceFrameMatrix(TMatrix& out,
                                                     const OrbitalElements& elements,
                                                     double date) {
  // Has to come first, because it overwrites out; the tilt is then multiplied onto its result.
  TKeplerianElements::GetEarthReferenceFrameMatrix(out, elements, date);
  out = out * AstroBigI;
}
