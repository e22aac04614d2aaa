// The Tessary edition's factory defaults.

#include "app/TPreferences.h"
#include "app/TTessaryProduct.h"

// Changes just these five settings, so the general factory values must already be in prefs.
void TTessaryProduct::DoFactoryDefaults(TPreferences& prefs) const {
  prefs.extraDrawingInMode2 = false;
  prefs.environmentFlag29 = false;
  prefs.askToSaveChanges = false;
  prefs.SetAllowMaxZoomOut(false);
  prefs.constrainGazeToHorizon = true;
}
