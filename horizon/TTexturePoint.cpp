/*
 * Projects a panorama corner to the window, first correcting its direction for parallax if it has
 * a distance.
 */
#include "horizon/TTexturePoint.h"

#include "projection/TProjector.h"

TCartesian TTexturePoint::SeenFrom(const TCartesian* offset) const {
  if (offset == nullptr || fDistance <= 0.0) return fPosition;
  TCartesian seen = fPosition;
  // Position (1, 0, 0) at distance 2 with offset (0, 2, 0) becomes (2, 2, 0), normalized to about
  // (0.707, 0.707, 0).
  seen.x = seen.x * fDistance + offset->x;
  seen.y = seen.y * fDistance + offset->y;
  seen.z = seen.z * fDistance + offset->z;
  seen.Normalize();
  return seen;
}

void TTexturePoint::CalcWindowPoint(TProjector* projector, CoordinateSystemEnum system, const TCartesian* offset) {
  fVisible = projector->CoordSphere2Window(system, SeenFrom(offset), fWindow);
}
