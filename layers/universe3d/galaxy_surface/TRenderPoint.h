#pragma once
// One point of a galaxy's surface as it is drawn: its texture point, its place in the
// galaxy's frame and in the view's frame, and where it lands in the window.

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "platform/MacTypes.h"

struct TRenderPoint {
  FPoint texture;        // (vertical, horizontal) in the unit square
  FPoint window;         // pixels
  TCartesian local;      // the galaxy's own frame
  TCartesian frameOffset;  // the view's frame, from the galaxy's centre
  TCartesian viewVector;   // from the observer to the point
  double distance = 0;
  UInt32 visible = 0;           // the projector put it in the window
  UInt32 windowComputed = 0;    // window, view vector, distance and visible are valid
  UInt32 positionComputed = 0;  // local and frame offset are valid
  UInt32 interpolated = 0;      // placed on a coarser neighbour's edge
};
