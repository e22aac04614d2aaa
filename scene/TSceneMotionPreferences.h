#pragma once
// The application preferences that set how fast the sky view moves on its own: the top
// speed of an animated pan, the speed of gradual and stepped zooms, and whether centring
// on an object is animated. The application shell keeps this object in step with its
// preferences record; until it does, the factory values below stand.

#include "platform/MacTypes.h"

struct TSceneMotionPreferences {
  // Pixels per second: the top speed of a pan toward a newly locked object.
  SInt32 fPanSpeed = 200;
  // The zoom speed: a gradual zoom changes the field by 6 x this of itself per second, a
  // zoom step (key, wheel, command) by 16 x this per second of frame time. The preferences
  // refuse stored values outside [0, 1000000].
  double fZoomSpeed = 0.12;
  // Centring on an object turns the view to it gradually.
  bool fAnimatedCentring = true;
};

extern TSceneMotionPreferences gSceneMotionPreferences;
