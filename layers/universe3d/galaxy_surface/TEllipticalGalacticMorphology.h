#pragma once
// An elliptical galaxy's surface: the texture disc becomes a spherical cap of angular radius
// (bulge fraction x 90 degrees) on each side, flattened by the disc height fraction.

#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"

class TEllipticalGalacticMorphology : public TGalacticMorphology {
 public:
  TEllipticalGalacticMorphology(double size, double thicknessRatio, signed char type, TGalacticParameterSet const* set,
                                double scale);
  void TextureToXYZ(FPoint const& t, WhichHalf half, TCartesian& out) const override;
  bool PointInsideMorpholgy(TCartesian const& p) const override;

 private:
  double fC;  // cos(bulge fraction x pi/2)
  double fK;  // 1 / sin(bulge fraction x pi/2)
};
