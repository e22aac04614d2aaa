// The smaller dome controller's factory defaults: the dome controller's, looking straight up.

#include "app/TDriftletProduct.h"
#include "app/TPreferences.h"

void TDriftletProduct::DoFactoryDefaults(TPreferences& prefs) const {
  TDriftmarkProduct::DoFactoryDefaults(prefs);
  prefs.defaultGazeAltitude = 90.0;  // degrees
  prefs.useShaders = true;
  prefs.dividerOne = 400;
  prefs.popupPaneSize1 = 2;
}
