/*
 * Holds what the galaxy shapes share: it turns size, thickness ratio and scale into overall
 * lengths, takes the shape fractions from a parameter set and picks the concrete class for a type.
 * It also gives convex bodies their default answer that they block no line of sight.
 */
#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"

#include "foundation/geometry/TCartesian.h"
#include "layers/universe3d/galaxy_surface/TEllipticalGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/galaxy_surface/TSpiralGalacticMorphology.h"

TConvexMorphology::~TConvexMorphology() = default;

bool TConvexMorphology::SegmentIntersects(TCartesian const&, TCartesian const&) const { return false; }

TGalacticMorphology::TGalacticMorphology(double size, double thicknessRatio, signed char type,
                                         TGalacticParameterSet const* set, double scale)
    : fOverallSize(size * scale), fOverallThickness(thicknessRatio * size * scale), fType(type) {
  // The fractions are copied, so later changes to the set do not reach these members.
  if (set != nullptr) {
    fBulgeFraction = set->fBulgeFraction;
    fDiscHeightFraction = set->fDiscHeightFraction;
    fDiscBodyFraction = set->fDiscBodyFraction;
    fFirstShapeExtra = set->fFirstShapeExtra;
    fCentralAreaFraction = set->fCentralAreaFraction;
    fSecondShapeExtra = set->fSecondShapeExtra;
  }
}

// The object comes from a plain new, so the caller has to take ownership and delete it.
TGalacticMorphology* TGalacticMorphology::Make(double size, double thicknessRatio, signed char type,
                                               TGalacticParameterSet const* set, double scale) {
  if (TGalacticParameterSet::IsElliptical(type))
    return new TEllipticalGalacticMorphology(size, thicknessRatio, type, set, scale);
  return new TSpiralGalacticMorphology(size, thicknessRatio, type, set, scale);
}
