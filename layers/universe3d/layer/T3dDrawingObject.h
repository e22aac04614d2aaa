#pragma once
// One galaxy as the 3D layer places it for one frame: where it lies from the viewer, where it
// lands in the window and how large it looks there. Copied by value into the store's
// deferred-drawing buffer for the galaxies near the viewer.

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"

struct T3dObject;

struct T3dDrawingObject {
  double fDistance = 0.0;    // from the viewer, light-years
  TCartesian fRelative;      // galaxy minus viewer, supergalactic light-years
  TCartesian fGazeDirection; // unit vector in the scene's gaze frame
  FPoint fWindowPoint;       // window pixels (vertical, horizontal)
  double fRadius = 0.0;      // apparent radius, pixels
  bool fOnScreen = false;    // the projection reached the window: fWindowPoint holds
  const T3dObject* fObject = nullptr;  // the record in its chunk, not owned
};
