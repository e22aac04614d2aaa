/*
 * Answers the program's questions about one edition with constants: resource numbers, limits and
 * feature switches. None of these methods reads or changes the object's state, so they can be
 * called in any order and always give the same answer. The same class sets up the menu bar, the
 * sky window, the side panels and the factory defaults.
 */
#include "app/TCobaltProduct.h"

TCobaltProduct::TCobaltProduct() = default;

TCobaltProduct::~TCobaltProduct() = default;

char TCobaltProduct::GetProductChar() const { return 'p'; }
SInt16 TCobaltProduct::GetVersionsStringID() const { return 5012; }
SInt16 TCobaltProduct::GetAboutBoxID() const { return 3012; }
SInt16 TCobaltProduct::GetPrefsDialogID() const { return 4010; }
SInt16 TCobaltProduct::GetLocationDialogID() const { return 2002; }
// Both references are written although the result is false, so a caller gets 1062 twice in either
// case.
bool TCobaltProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  sceneID = 1062;
  controllerID = 1062;
  return false;  // the controller is part of the sky window
}
// Both limits end in a half because Julian days begin at noon, which puts them at midnight. The
// range spans 73,048,156 days, about 200,000 years.
double TCobaltProduct::GetMinJulianDate() const { return -34802846.5; }
double TCobaltProduct::GetMaxJulianDate() const { return 38245309.5; }
// Far beyond any real height, so a comparison with it works as no limit at all.
double TCobaltProduct::GetMaxElevation() const { return 1e30; }
SInt16 TCobaltProduct::GetHorizonSettingsID() const { return 1116; }
SInt16 TCobaltProduct::GetLocationMarkersDialogID() const { return 936; }
SInt32 TCobaltProduct::GetAstronomyKnowledgeLevel() const { return 20; }
bool TCobaltProduct::AllowJulianDaySetting() const { return true; }
bool TCobaltProduct::AllowDeltaTSetting() const { return true; }
bool TCobaltProduct::AllowCustomDatabases() const { return true; }
bool TCobaltProduct::AllowTimeSynching() const { return true; }
bool TCobaltProduct::AllowSelectionListInContextPopup() const { return true; }
bool TCobaltProduct::IncludeSelectionCheckboxes() const { return true; }
bool TCobaltProduct::HasCobaltFeatures() const { return true; }
bool TCobaltProduct::AllowCreateQuickTimeVRs() const { return true; }
bool TCobaltProduct::HasEphemerisGenerator() const { return true; }
bool TCobaltProduct::HasLocationMarkersUI() const { return true; }
bool TCobaltProduct::AllowLogEntries() const { return true; }
bool TCobaltProduct::AllowFOVIndicators() const { return true; }
bool TCobaltProduct::AllowPlanetPaths() const { return true; }
bool TCobaltProduct::AllowPlanetOrbits() const { return true; }
bool TCobaltProduct::AllowIndividualPlanetLabels() const { return true; }
bool TCobaltProduct::AllowHourAngleDrawing() const { return true; }
bool TCobaltProduct::HasHorizonToggling() const { return true; }
bool TCobaltProduct::HasHorizonEditing() const { return true; }
bool TCobaltProduct::HasMaxZoomOut() const { return true; }
bool TCobaltProduct::HasHRDiagram() const { return true; }
bool TCobaltProduct::HasImageEditor() const { return true; }
bool TCobaltProduct::HasConjunctionSearcher() const { return true; }
bool TCobaltProduct::HasThemes() const { return true; }
