#pragma once
// A spiral galaxy's surface: over the disc of diameter S, a height that rises from 0 at the
// rim through the disc's height fraction to T/2 at the centre, where the bulge adds the rest;
// the lower half mirrors it.

#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"

class TSpiralGalacticMorphology : public TGalacticMorphology {
 public:
  using TGalacticMorphology::TGalacticMorphology;
  void TextureToXYZ(FPoint const& t, WhichHalf half, TCartesian& out) const override;
  bool PointInsideMorpholgy(TCartesian const& p) const override;
  void TextureToXY(FPoint const& t, double& x, double& y) const;
  double EvaluateZ(double x, double y, WhichHalf half) const;
};
