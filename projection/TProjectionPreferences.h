#pragma once
// The application settings that the coordinate frames and the projectors read. The
// application shell keeps this object in step with its preferences file and its edition
// profile; until it does, the factory values below stand.

#include "platform/MacTypes.h"

struct TProjectionPreferences {
  // The orientation setting (4805..4809) that new localizers start with; the orientation
  // commands change it.
  SInt32 fCurrentOrientation = 4805;
  // The field of view (radians) that the larger view dimension spans at the standard zoom.
  double fStandardFieldOfView = 1.7453292519943295;  // 100 degrees
  // Whether zooming out may go past the standard field up to the projection's widest.
  bool fAllowMaximumZoomOut = false;
  // Whether wide fields near the ground keep the horizon in view.
  bool fHorizonPinning = true;
  // The altitude (degrees) at which the gaze is held when pinning is complete.
  double fPinnedAltitude = 25.0;
  // Upward offset of the gaze on a dome, as a fraction of the vertical field.
  double fDomeGazeOffset = 0.2;
  // How strongly the angular fisheye enlarges the middle of its image, 0 to 1.
  double fFishScaleEffect = 0.5;
  // The edition's answer to whether the sky may be viewed from the surface of planets;
  // when it may not, the projection centre always sits in the middle of the view.
  bool fAllowViewingFromPlanets = true;
};

extern TProjectionPreferences gProjectionPreferences;
