#pragma once
// Single-stage elements referred to an intermediate plane (a moon's Laplace plane) whose
// inclination and node are quadratic in the date.

#include "time/orbits/TSingleStageElements.h"

class TDoubleStageElements : public TSingleStageElements {
 public:
  TDoubleStageElements();
  explicit TDoubleStageElements(LStream* stream);

  OSType GetClassID() const override;  // 'KEDS'
  ~TDoubleStageElements() override;
  TKeplerianElements* Clone() const override;
  void WriteSelf(LStream* stream) const override;
  // The orbit's node is counted along the reference plane to the node of the
  // intermediate plane and from there along the intermediate plane.
  void GetEarthReferenceFrameMatrix(TMatrix& out, const OrbitalElements& elements,
                                    double date) override;
  void ConvertToRadians() override;

  // Inclination and node of the intermediate plane: I0 I1 I2, N0 N1 N2.
  double fPlaneI0 = 0, fPlaneI1 = 0, fPlaneI2 = 0, fPlaneN0 = 0, fPlaneN1 = 0, fPlaneN2 = 0;
};
