// The render machine's factory defaults: the dome's spherical screen, no events, no
// starball motion.

#include "app/TLumenvaultProduct.h"
#include "app/TPreferences.h"

void TLumenvaultProduct::DoFactoryDefaults(TPreferences& prefs) const {
  prefs.environmentFlag29 = false;
  prefs.askToSaveChanges = false;
  prefs.extraDrawingInMode2 = false;
  prefs.SetAllowMaxZoomOut(true);
  prefs.eventsAppulses = false;
  prefs.useDefaultOptionFile = false;
  prefs.starballSolar = false;
  prefs.showInterestingEvents = false;
  prefs.useShaders = true;
  prefs.constrainGazeToHorizon = true;
  prefs.sphericalScreen = true;
  prefs.domeLabelFlag92 = true;
  prefs.alternateStartProjection = true;
  prefs.starballSidereal = true;
  prefs.eventBrowserStartupReport = false;
  prefs.eventsMoonPhases = false;
  prefs.eventsPlanetaryMoons = false;
  prefs.eventsEclipses = false;
  prefs.eventsMeteorShowers = false;
  prefs.eventsPlanetary = false;
  prefs.starballAnnualRate = 0.0;
  prefs.starballDailyRate = 0.0;
  prefs.starballLatitudeRate = 0.0;
  prefs.starballHeadingRate = 0.0;
  prefs.starballPrecessionRate = 0.0;
  prefs.defaultGazeAltitude = 80.0;                // degrees
  prefs.inactiveFrameRateFactor = 1.0;             // a render machine never sits in the background
  prefs.standardFieldOfView = 3.351032163829113;  // 192 degrees, radians
}
