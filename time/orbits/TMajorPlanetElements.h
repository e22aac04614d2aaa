#pragma once
// Mean elements of a major planet as polynomials of the date: the semi-major axis
// quadratic, the eccentricity, mean longitude, inclination, longitude of perihelion and
// node cubic. Each angle carries a second polynomial that is stored, copied, converted
// and written but not computed with.

#include "time/orbits/TKeplerianElements.h"

class TMajorPlanetElements : public TKeplerianElements {
 public:
  TMajorPlanetElements();
  explicit TMajorPlanetElements(LStream* stream);

  OSType GetClassID() const override;  // 'KEMP'
  ~TMajorPlanetElements() override;
  TKeplerianElements* Clone() const override;
  void WriteSelf(LStream* stream) const override;
  double GetMeanMotion(double date) override;
  void GetMeanElements(OrbitalElements& out, double date) override;
  double GetMeanLongitude(double date) override;
  double GetMaxAngularVelocity() override;
  double GetFurthestDistance() override;
  double GetMeanDistance() override;
  virtual void ConvertToRadians();

  // Lowest power first, in the order of the record.
  double fA[3] = {};
  double fE[4] = {};
  double fL[4] = {}, fL2nd[4] = {};
  double fI[4] = {}, fI2nd[4] = {};
  double fPeri[4] = {}, fPeri2nd[4] = {};
  double fNode[4] = {}, fNode2nd[4] = {};
};
