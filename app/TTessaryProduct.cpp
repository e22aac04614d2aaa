/*
 * Answers the program's questions about this edition with constants: resource IDs, limits and
 * permitted features. The methods here keep no state, so their answers stay the same for the whole
 * run.
 */
#include "app/TTessaryProduct.h"

TTessaryProduct::TTessaryProduct() = default;

TTessaryProduct::~TTessaryProduct() = default;

char TTessaryProduct::GetProductChar() const { return 'k'; }
SInt16 TTessaryProduct::GetVersionsStringID() const { return 5010; }
SInt16 TTessaryProduct::GetAboutBoxID() const { return 3010; }
SInt16 TTessaryProduct::GetPrefsDialogID() const { return 4020; }
SInt16 TTessaryProduct::GetLocationDialogID() const { return 2000; }
// Both IDs are filled in even though the result is false.
bool TTessaryProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  sceneID = 1060;
  controllerID = 1060;
  return false;  // the controller is part of the sky window
}
double TTessaryProduct::GetMinJulianDate() const { return 0.0; }
// Julian days begin at noon, so the .5 puts the limit at midnight.
double TTessaryProduct::GetMaxJulianDate() const { return 2816788.5; }
// So large that it sets no practical limit.
double TTessaryProduct::GetMaxElevation() const { return 1e30; }
SInt16 TTessaryProduct::GetHorizonSettingsID() const { return 1123; }
SInt16 TTessaryProduct::GetEventsViewID() const { return 957; }
SInt32 TTessaryProduct::GetMaxNumberOfWindows() const { return 1; }
bool TTessaryProduct::AllowCustomDatabases() const { return true; }
bool TTessaryProduct::AllowPrintFullSky() const { return false; }
bool TTessaryProduct::AllowAngularSeparation() const { return false; }
bool TTessaryProduct::HasDistanceSpheresUI() const { return false; }
bool TTessaryProduct::AllowViewingFromPlanets() const { return false; }
bool TTessaryProduct::AllowFixedLocations() const { return false; }
// In radians: 2 * pi / 180 = 0.0349066.
double TTessaryProduct::GetMinFOV(unsigned char) const { return 0.03490658503988659; }
