#pragma once
// Where one galaxy stands for one frame: its morphology, the observer's and the galaxy's
// positions in the view's coordinate system (in the morphology's units), and the rotation
// from the galaxy's frame (its axis along z, turned by its position angle) into that system;
// it projects surface points into the window.

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"

class TConvexMorphology;
class TProjector;
struct TRenderPoint;

class TConvexGeometry {
 public:
  TConvexGeometry(TProjector* projector, CoordinateSystemEnum system, TCartesian const& observer,
                  TCartesian const& galaxy, TCartesian const& axis, double positionAngle,
                  TConvexMorphology const* morphology);

  void ConvertCoordSysToLocal(TCartesian& v) const;
  void ConvertLocalToCoordSys(TCartesian& v) const;
  // Fills the point's view vector, distance, window point and flags from its frame offset;
  // whether it lands in the window.
  bool ObjectXYZ2Window(TRenderPoint& point) const;

  TConvexMorphology const* fMorphology;
  TCartesian fObserver;
  TCartesian fGalaxy;
  TCartesian fGalaxyOffset;  // galaxy - observer
  TMatrix fOrientation;      // galaxy frame to the coordinate system
  TMatrix fToLocal;          // its transpose
  double fDistance;
  bool fObserverInside;
  TProjector* fProjector;
  CoordinateSystemEnum fSystem;
};
