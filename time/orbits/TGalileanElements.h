#pragma once
// The single-stage elements of Io, Europa, Ganymede and Callisto, referred to the plane
// AstroBigI (Rx(-3.10401 degrees)) of their reference frame.

#include "time/orbits/TSingleStageElements.h"

class TGalileanElements : public TSingleStageElements {
 public:
  TGalileanElements();
  explicit TGalileanElements(LStream* stream);

  OSType GetClassID() const override;  // 'KEGM'
  ~TGalileanElements() override;
  TKeplerianElements* Clone() const override;
  void GetEarthReferenceFrameMatrix(TMatrix& out, const OrbitalElements& elements,
                                    double date) override;
};
