#pragma once
// The preferences of the application object that the foundation, time and body code read.
// The application shell derives its application object from this; tests and tools use it
// as it stands, with the factory values.

#include "platform/MacTypes.h"

class TApplicationBase {
 public:
  TApplicationBase();
  virtual ~TApplicationBase();

  // Delta T: 0 = Espenak-Meeus expressions, 1 = the user's value, 2 = older fits.
  UInt8 fDeltaTMode = 0;
  double fUserDeltaT = 63.8;            // seconds
  UInt8 fDefaultFlowState = 3;          // forward
  SInt32 fStepInterval = 0;             // sixtieths of a second
  double fStepScalingReference = 0.0;   // seconds
  double fCrossFadeDuration = 0.0;      // seconds

  // Display formats: 1 sexagesimal with seconds, 2 whole units with decimal minutes, 3 decimal.
  SInt32 fRAFormat = 2;
  SInt32 fDecFormat = 2;
  SInt32 fAltFormat = 2;
  SInt32 fAzimuthFormat = 5;            // 0 to 9
  UInt8 fUseParsecs = 0;                // beyond 10000 AU: parsecs instead of light-years
  double fGazeAltitude = 25.0;          // degrees

  // Labels: pointers and their extra width, fading with crowding, angled along guide lines
  // (ordinary editions), and the dome editions' flag that turns labels under their objects
  // and along guide lines.
  UInt8 fLabelArrows = 1;
  UInt8 fLabelFading = 1;
  UInt8 fLabelsOnLines = 1;
  UInt8 fDomeLabels = 0;

  // Observer locations: rate factors of the elevation controls (rising, descending), the
  // rate of location animations, and whether the home location takes the computer's time zone.
  double fElevationRaiseRate = 1.0;
  double fElevationLowerRate = 0.5;
  double fLocationAnimationRate = 1.0;
  UInt8 fAutomaticTimeZone = 1;
  // Animated changes of place: whether changes are animated at all, whether a change to
  // another body is, whether a change between two points of one body skips the climb, and
  // whether the observer moves over the surface while still climbing. The trip speed
  // factor is fLocationAnimationRate.
  UInt8 fAnimateLocationChanges = 1;
  UInt8 fAnimateToOtherBodies = 1;
  UInt8 fSkipClimbOnSameBody = 0;
  UInt8 fMoveWhileClimbing = 1;

  // Dome network: the TCP ports of the remote server and of the render machines, whether the
  // display is a spherical screen, and whether changes go live to the render machines.
  SInt32 fRemoteServerPort = 56895;
  SInt32 fRenderServerPort = 56896;
  UInt8 fSphericalScreen = 0;
  UInt8 fLiveRenderCommunication = 0;

  UInt8 fShadersOn = 1;
  UInt8 fPlanetShaderOn = 1;
  UInt8 fNormalMapOn = 1;
  UInt8 fSpecularMapOn = 1;
  UInt8 fNightLightsMapOn = 1;
  // The planet maps: perspective-correct texturing, and the night lights' brightness and the
  // distance (planet radii) within which they show.
  UInt8 fPerspectivePlanetTextures = 1;
  double fNightLightsBrightness = 0.5;
  double fNightLightsMaxDistanceInRadii = 2.5;
  UInt8 fDistanceSphereShaderOn = 1;
  // The sky's colour is shaded by its program (with fShadersOn); off, it is one plain fill.
  UInt8 fSkyColourShaderOn = 1;
  // Particle galaxies draw their points through a shader (with fShadersOn) where the
  // renderer can.
  UInt8 fParticleShaderOn = 0;
  // The all-sky image draws through its shader program (with fShadersOn); on the dome
  // editions it fades out below the field (degrees) when zoomed in.
  UInt8 fAllSkyImageShaderOn = 0;
  double fAllSkyImageFieldLimit = 1.0;
  // Developer aids: the all-sky image's key that reloads its shader sources from disk.
  UInt8 fDeveloperShaderReload = 0;

  // The fade switch: while set, on/off and brightness changes of option sets made for a
  // situation run as fading agents on it; bulk copies of option sets clear it for their
  // length (StFadeSwitchOff) so that the copied settings take effect at once.
  UInt8 fFadeSwitch = 1;
  // The overlay under the observer, and its command, only near a body's surface.
  UInt8 fOverlayOnlyLowDown = 0;
  // New views start from the stored default option files.
  UInt8 fUseDefaultOptionFile = 1;
  // The most places the list of recent locations keeps.
  SInt32 fRecentLocationsLimit = 10;
  // A document with unsaved changes asks before it closes or the program quits.
  UInt8 fAskToSaveChanges = 1;
};

// The running application; a default object with factory values until the shell installs its own.
extern TApplicationBase* gXApplication;

// Filled once by the program's entry before anything else runs.
extern UInt32 gPhysicalBytesOfRAM;
extern UInt32 gLogicalBytesOfRAM;
extern UInt8 gVMOn;

// Sets the three globals from the physical and the logical memory size in bytes: the sizes
// are clamped to 32 bits, and virtual memory counts as on when the logical size exceeds the
// physical size by more than a tenth.
void SetMemorySizes(UInt64 physicalBytes, UInt64 logicalBytes);
// Measures the memory of this machine (physical memory, and physical plus swap as the
// logical size) and sets the globals; the program's entry calls it first.
void MeasureMemorySizes();
