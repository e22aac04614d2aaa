#pragma once
// The shape of one galaxy for one drawing pass, from its size and its type's parameter set:
// a spiral (a thin disc with a bulge) or an elliptical (a flattened spherical cap on each
// side). Sizes are in the caller's units (the galaxy's size times a scale).

#include "layers/universe3d/galaxy_surface/TConvexMorphology.h"
#include "platform/MacTypes.h"

class TGalacticParameterSet;

class TGalacticMorphology : public TConvexMorphology {
 public:
  TGalacticMorphology(double size, double thicknessRatio, signed char type, TGalacticParameterSet const* set,
                      double scale);
  double GetOverallSize() const override { return fOverallSize; }
  double GetOverallThickness() const override { return fOverallThickness; }
  double GetCentralAreaFraction() const override { return fCentralAreaFraction; }
  signed char GetType() const { return fType; }

  // A spiral for types -2 and above (and 99), an elliptical below; the caller owns it.
  static TGalacticMorphology* Make(double size, double thicknessRatio, signed char type,
                                   TGalacticParameterSet const* set, double scale);

 protected:
  double fOverallSize;
  double fOverallThickness;
  signed char fType;
  double fBulgeFraction = 0.3;
  double fDiscHeightFraction = 0.2;
  double fDiscBodyFraction = 0.7;
  double fFirstShapeExtra = 0;
  double fCentralAreaFraction = 0.5;
  double fSecondShapeExtra = 1.0;
};
