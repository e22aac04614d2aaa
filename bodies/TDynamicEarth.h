#pragma once
// The Earth as a body of a situation: a VSOP87 planet whose rotation is the apparent
// sidereal time and whose true equator of date is the frame of the view.

#include "bodies/TDynamicVSOP87Planet.h"

class TDynamicEarth : public TDynamicVSOP87Planet {
 public:
  using TDynamicVSOP87Planet::TDynamicVSOP87Planet;
  double GetLST(double T, double longitude) const override;
  void GetPlanetMatrixFloat(double T, TPolar const& place, TMatrix& out) override;
  void CalculatePlanetMatrixFloat(TMatrix& out, double T) const override;
};
