#pragma once
// What the geometry needs of a projector: mapping a direction of a coordinate system to a
// point of the view's window. The sky view's projector implements it; the geometry knows
// nothing else of projections.

#include "foundation/geometry/CoordinateSystemEnum.h"

class TCartesian;
struct FPoint;

class TSphereWindowMapper {
 public:
  virtual ~TSphereWindowMapper() = default;

  // Maps the unit vector `direction`, given in `system`, to a window point in pixels
  // (v downward, h to the right). The point is written even when the direction is not
  // visible; the result tells whether it is.
  virtual bool MapCoordSphere2Window(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out) = 0;
};
