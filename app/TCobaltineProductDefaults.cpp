// The Cobaltine edition's factory defaults: those of the advanced desktop edition.

#include "app/TCobaltineProduct.h"
#include "app/TPreferences.h"

void TCobaltineProduct::DoFactoryDefaults(TPreferences& prefs) const {
  prefs.SetAllowMaxZoomOut(true);
  prefs.constrainGazeToHorizon = false;
}
