// The Beaconry edition's factory defaults: an overhead sky that starts at once.

#include "app/TBeaconryProduct.h"
#include "app/TPreferences.h"

void TBeaconryProduct::DoFactoryDefaults(TPreferences& prefs) const {
  prefs.environmentFlag29 = false;
  prefs.askToSaveChanges = false;
  prefs.extraDrawingInMode2 = false;
  prefs.SetAllowMaxZoomOut(true);
  prefs.eventBrowserStartupReport = false;
  prefs.sphericalScreen = false;
  prefs.alternateStartProjection = false;
  prefs.animateLocationSetting = false;
  prefs.constrainGazeToHorizon = true;
  prefs.locationChangeFlagB = false;
  prefs.fadeLayers = false;
  prefs.showInterestingEvents = false;
  prefs.timeFlowMode = 2;
  prefs.standardFieldOfView = 1.5707963267948966;  // 90 degrees, radians
  prefs.defaultGazeAltitude = 90.0;                 // degrees
  prefs.transitionDuration = 0.0;                   // seconds
}
