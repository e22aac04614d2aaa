#pragma once
// Mean elements as low polynomials of the date: the semi-major axis, eccentricity,
// inclination and longitude of perihelion linear, the mean longitude and the node
// quadratic. Used for the Moon, Pluto and several moons of Saturn.

#include "time/orbits/TKeplerianElements.h"

class TSingleStageElements : public TKeplerianElements {
 public:
  TSingleStageElements();
  explicit TSingleStageElements(LStream* stream);

  OSType GetClassID() const override;  // 'KESS'
  ~TSingleStageElements() override;
  TKeplerianElements* Clone() const override;
  void WriteSelf(LStream* stream) const override;
  double GetMeanMotion(double date) override;
  void GetMeanElements(OrbitalElements& out, double date) override;
  double GetMeanLongitude(double date) override;
  double GetMaxAngularVelocity() override;
  double GetFurthestDistance() override;
  double GetMeanDistance() override;
  // Degrees to radians, once, after a set has been filled in degrees.
  virtual void ConvertToRadians();

  // One periodic term that fixed mean elements cannot follow, in W = phase + rate x (centuries
  // since the epoch): the inclination gains inclination x cos W, the node node x sin W and the
  // mean longitude longitude x sin W. Titan's and Rhea's orbits turn about their Laplace
  // planes so, in about 700 and 36 years; Hyperion's longitude librates in its resonance with
  // Titan every 640 days (Meeus, Astronomical Algorithms, chapter 46). Radians and radians per
  // century. Set from the body's identity when the elements are attached; not part of the
  // stored elements.
  struct PeriodicTerm {
    double phase = 0, rate = 0, inclination = 0, node = 0, longitude = 0;
  };
  void SetPeriodicTerm(const PeriodicTerm& term) { fTerm = term; }
  const PeriodicTerm& GetPeriodicTerm() const { return fTerm; }

  // Coefficients in the order of the record: a0 a1, e0 e1, L0 L1 L2, i0 i1, node0 node1
  // node2, varpi0 varpi1 (AU, radians, per century).
  double fA0 = 0, fA1 = 0, fE0 = 0, fE1 = 0, fL0 = 0, fL1 = 0, fL2 = 0, fI0 = 0, fI1 = 0;
  double fNode0 = 0, fNode1 = 0, fNode2 = 0, fPeri0 = 0, fPeri1 = 0;

 private:
  PeriodicTerm fTerm;
};
