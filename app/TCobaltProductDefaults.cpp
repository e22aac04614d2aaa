// The advanced desktop edition's factory defaults.

#include "app/TCobaltProduct.h"
#include "app/TPreferences.h"

void TCobaltProduct::DoFactoryDefaults(TPreferences& prefs) const {
  prefs.SetAllowMaxZoomOut(true);
  prefs.constrainGazeToHorizon = false;
}
