// The Harborview edition's factory defaults.

#include "app/THarborviewProduct.h"
#include "app/TPreferences.h"

// Overwrites a handful of preferences in the record it is given, so the general factory values
// must be filled in beforehand.
void THarborviewProduct::DoFactoryDefaults(TPreferences& prefs) const {
  prefs.askToSaveChanges = false;
  prefs.SetAllowMaxZoomOut(true);
  prefs.useDefaultOptionFile = false;
  prefs.showInterestingEvents = false;
  prefs.eventBrowserStartupReport = false;
  prefs.standardFieldOfView = 2.2689280275926285;  // 130 degrees, radians
}
