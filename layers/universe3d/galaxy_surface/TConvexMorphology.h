#pragma once
// A closed, convex-looking body that the convex hull drawer can draw: it maps a point of the
// unit texture square, for its upper or lower half, to a point of its own frame, and tells
// whether a point lies inside it. Lengths are in the units of the caller's positions.

#include "foundation/geometry/FPoint.h"
#include "layers/universe3d/galaxy_surface/WhichHalf.h"

class TCartesian;

class TConvexMorphology {
 public:
  virtual ~TConvexMorphology();
  // Texture points are (vertical, horizontal) in [0, 1] x [0, 1].
  virtual void TextureToXYZ(FPoint const& t, WhichHalf half, TCartesian& out) const = 0;
  virtual bool PointInsideMorpholgy(TCartesian const& p) const = 0;
  virtual double GetOverallSize() const = 0;
  virtual double GetOverallThickness() const = 0;
  // Whether the segment between two points passes through the body; no morphology of a
  // galaxy hides anything.
  virtual bool SegmentIntersects(TCartesian const& a, TCartesian const& b) const;
  virtual double GetCentralAreaFraction() const = 0;
};
