/*
 * Builds the rotation between the view's coordinate system and the galaxy's own frame once, in the
 * constructor, and then uses it to turn vectors either way. Projection starts from a point's
 * offset from the galaxy's centre, already turned into the view's system, adds the galaxy's offset
 * from the observer and hands the resulting unit direction to the projector.
 */
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"

#include <cmath>

#include "foundation/geometry/TPolar.h"
#include "layers/universe3d/galaxy_surface/TConvexMorphology.h"
#include "layers/universe3d/galaxy_surface/TRenderPoint.h"
#include "projection/TProjector.h"

namespace {

// Rotations in the program's row form.
TMatrix Rz(double q) {
  const double c = std::cos(q), s = std::sin(q);
  return TMatrix(c, s, 0, -s, c, 0, 0, 0, 1);
}
TMatrix Rx(double q) {
  const double c = std::cos(q), s = std::sin(q);
  return TMatrix(1, 0, 0, 0, c, s, 0, -s, c);
}

}  // namespace

TConvexGeometry::TConvexGeometry(TProjector* projector, CoordinateSystemEnum system, TCartesian const& observer,
                                 TCartesian const& galaxy, TCartesian const& axis, double positionAngle,
                                 TConvexMorphology const* morphology)
    : fMorphology(morphology), fObserver(observer), fGalaxy(galaxy), fProjector(projector), fSystem(system) {
  fGalaxyOffset = galaxy - observer;
  fDistance = fGalaxyOffset.GetLength();
  const TPolar polar(axis);
  // L turns the axis into z and then turns the galaxy about it by its position angle.
  const TMatrix L = Rz(positionAngle) * Rx(M_PI / 2 - polar.theta) * Rz(polar.phi + M_PI / 2);
  fToLocal = L;
  // The inverse of a rotation is its transpose, so the way back needs no general matrix inversion.
  fOrientation.AssignTranspose(L);
  // The observer is tested relative to the galaxy's centre and in its frame, the only frame the
  // morphology knows.
  fObserverInside = morphology != nullptr && morphology->PointInsideMorpholgy(L * (observer - galaxy));
}

void TConvexGeometry::ConvertCoordSysToLocal(TCartesian& v) const { v = fToLocal * v; }

void TConvexGeometry::ConvertLocalToCoordSys(TCartesian& v) const { v = fOrientation * v; }

bool TConvexGeometry::ObjectXYZ2Window(TRenderPoint& point) const {
  point.viewVector = fGalaxyOffset + point.frameOffset;
  point.distance = point.viewVector.GetLength();
  TCartesian unit = point.viewVector;
  // At distance zero the vector stays zero instead of being divided by zero.
  if (point.distance > 0) unit.MultByFactor(1.0 / point.distance);
  point.visible = fProjector != nullptr && fProjector->CoordSphere2Window(fSystem, unit, point.window) ? 1 : 0;
  point.windowComputed = 1;
  return point.visible != 0;
}
