#pragma once
// The application preferences that the sky view reads: its frame rate, the view a new or
// reset scene starts with, and the switches of what is drawn around every frame. The
// application shell keeps this object in step with its preferences record; until it does,
// the factory values below stand.

#include "platform/MacTypes.h"

struct TScenePreferences {
  // The user's own frame rate (frames a second) and whether it is used; the edition's
  // UsesSpecificFrameRate is the factory value of the switch.
  bool fUseSpecificFrameRate = false;
  double fFrameRate = 60.0;
  // The frame rate is multiplied by this while the application is in the background.
  double fBackgroundFrameRateFactor = 0.2;

  // A new scene starts with the angular fisheye (4817) when set, else flat (4802).
  bool fFisheyeProjection = false;
  // The mirror mode of new and reset scenes: 5809 left-right, 5810 top-bottom, 5811 both,
  // 5812 none.
  SInt32 fDefaultFlip = 5812;
  // The mouse tool a scene remembers until it is first made active.
  UInt8 fDefaultTool = 9;
  // The gaze of the home view (and of a total reset), degrees.
  double fHomeGazeAltitude = 25.0;
  double fHomeGazeAzimuth = 180.0;

  // Around every frame: the logo, the zenith and nadir references of animation frames, the
  // scene's media (a word; 0 switches it off), the interesting-events dialog at start-up.
  bool fLogoOnEveryFrame = false;
  bool fZenithNadirRefs = false;
  SInt32 fSceneMedia = 1;
  bool fShowInterestingEventsAtStart = true;
  // The info panel refreshes itself when the time changes (message 'refA' sets it).
  bool fInfoPanelAutoRefresh = true;

  // What the scene's commands read: the side panels open and close animated; a movie's
  // preferred size (pixels); catalogue chunks missing on disk are downloaded when drawn.
  bool fAnimatePanels = true;
  SInt16 fMovieWidth = 400;
  SInt16 fMovieHeight = 240;
  // The quality level of exported QuickTime VR panoramas.
  SInt32 fPanoramaQualityLevel = 2;
  // The quality level of object movies and the tilts of their first and last rows (degrees).
  SInt32 fObjectQualityLevel = 2;
  double fObjectLowestTilt = -80.0;
  double fObjectHighestTilt = 80.0;
  bool fDownloadMissingChunks = false;
  // A written movie, panorama or object movie is opened with its application afterwards.
  bool fOpenMovieAfterRecording = true;
  // The compression settings shown before a movie is recorded open on Photo-JPEG at high
  // quality; off, they open on the settings the user chose last.
  bool fMovieSettingsOpenOnJPEG = true;

  // The colour of what the mouse trackers draw over the sky (the zoom box's sizes).
  RGBColor fTrackingColour{0xDDDD, 0x0000, 0x0000};

  // The grabber and the separation tool redraw on every tick, moved or not.
  bool fContinuousTracking = false;
};

extern TScenePreferences gScenePreferences;
