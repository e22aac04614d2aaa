// The dome controller's factory defaults.

#include "app/TDriftmarkProduct.h"
#include "app/TPreferences.h"

// Sets only the fields that differ, so the record must already hold the general factory values.
// Derived editions call this first and then overwrite some fields: TDriftletProduct changes the
// gaze altitude from 80 to 90 and the first divider from 200 to 400.
void TDriftmarkProduct::DoFactoryDefaults(TPreferences& prefs) const {
  prefs.environmentFlag29 = false;
  prefs.askToSaveChanges = false;
  prefs.extraDrawingInMode2 = false;
  prefs.SetAllowMaxZoomOut(true);
  prefs.eventsAppulses = false;
  prefs.starballSolar = false;
  prefs.useDefaultOptionFile = false;
  prefs.showInterestingEvents = false;
  prefs.eventBrowserStartupReport = false;
  prefs.eventsPlanetaryMoons = false;
  prefs.starballAnnualRate = 0.0;
  prefs.starballDailyRate = 0.0;
  prefs.starballLatitudeRate = 0.0;
  prefs.starballHeadingRate = 0.0;
  prefs.starballPrecessionRate = 0.0;
  prefs.eventsMoonPhases = true;
  prefs.eventsEclipses = true;
  prefs.eventsMeteorShowers = true;
  prefs.eventsPlanetary = true;
  prefs.constrainGazeToHorizon = true;
  prefs.sphericalScreen = true;
  prefs.domeLabelFlag92 = true;
  prefs.alternateStartProjection = true;
  prefs.starballSidereal = true;
  prefs.defaultGazeAltitude = 80.0;                // degrees
  // 192 × π / 180 = 3.35103, a little more than a half sphere; the gaze altitude above is in
  // degrees instead.
  prefs.standardFieldOfView = 3.351032163829113;  // 192 degrees, radians
  // The side panel's layout, pixels and pane counts.
  prefs.dividerOne = 200;
  prefs.dividerTwo = 200;
  prefs.dividerThree = 200;
  prefs.dividerRight = 300;
  // SetUpDomePanelViews gives these four to the panel choosers as their values, so each selects a
  // panel; 0 would leave the layout's choice.
  prefs.popupPaneSize1 = 11;
  prefs.popupPaneSize2 = 3;
  prefs.popupPaneSize3 = 4;
  prefs.popupPaneSize4 = 4;
}
