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
  // The mean longitude plus the libration set below.
  double GetMeanLongitude(double date) override;  // date: Julian centuries from J2000.0

  // The libration of Mimas and Tethys in their 4:2 resonance, which mean elements cannot
  // carry: the amplitudes (radians) of sin W, sin 3W and sin 5W added to the mean longitude,
  // W = 5.095° a year since 1866.39 (Meeus, Astronomical Algorithms, chapter 46, after
  // Dourneau). Without it Mimas strays up to 44° along its orbit and Tethys 2°. Set from the
  // body's identity when the elements are attached; not part of the stored elements.
  void SetLibration(double sinW, double sin3W, double sin5W);
  bool HasLibration() const { return fLibration[0] != 0.0 || fLibration[1] != 0.0 || fLibration[2] != 0.0; }

  // Inclination and node of the intermediate plane: I0 I1 I2, N0 N1 N2.
  double fPlaneI0 = 0, fPlaneI1 = 0, fPlaneI2 = 0, fPlaneN0 = 0, fPlaneN1 = 0, fPlaneN2 = 0;

 private:
  double fLibration[3] = {0.0, 0.0, 0.0};  // radians
};
