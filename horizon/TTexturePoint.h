#pragma once
// One corner of a panorama's textured piece: a direction on the sky (a unit vector of the
// panorama's coordinate system), its texture coordinate (t down the image from its top, s
// across it from its left, both 0..1), the window point it was last projected to and
// whether that point lies on the visible side, and its distance from the observer (AU; 0
// or less: at infinity, no parallax).

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/CoordinateSystemEnum.h"

class TProjector;

struct TTexturePoint {
  TCartesian fPosition;
  float fT = 0.0f;
  float fS = 0.0f;
  FPoint fWindow;
  bool fVisible = false;
  double fDistance = 0.0;

  // Projects the corner: the position itself, or seen from `offset` (AU, the observer's
  // displacement from the panorama's centre) when the corner has a distance.
  void CalcWindowPoint(TProjector* projector, CoordinateSystemEnum system, const TCartesian* offset);
  // The direction the corner is seen in from `offset` (null: its position).
  TCartesian SeenFrom(const TCartesian* offset) const;
};
