// The dais editions' factory defaults: a flat screen on a dais, the starball still.

#include "app/TLumendaisProduct.h"
#include "app/TPreferences.h"

void TLumendaisProduct::DoFactoryDefaults(TPreferences& prefs) const {
  TLumenvaultProduct::DoFactoryDefaults(prefs);
  DoDaisFactoryDefaults(prefs);
}

void TLumendaisProduct::DoDaisFactoryDefaults(TPreferences& prefs) {
  prefs.SetAllowMaxZoomOut(false);
  prefs.useShaders = true;
  prefs.starballSolar = false;
  prefs.constrainGazeToHorizon = false;
  prefs.sphericalScreen = false;
  prefs.domeLabelFlag92 = false;
  prefs.alternateStartProjection = false;
  prefs.starballSidereal = false;
  prefs.starballAnnualRate = 0.0;
  prefs.starballDailyRate = 0.0;
  prefs.starballLatitudeRate = 0.0;
  prefs.starballHeadingRate = 0.0;
  prefs.starballPrecessionRate = 0.0;
  prefs.standardFieldOfView = 2.443460952792061;  // 140 degrees, radians
  prefs.defaultGazeAltitude = 10.0;                // degrees
}
