/*
 * Answers the program's questions about what this edition offers: resource numbers, limits and
 * which features are on. The methods keep no state and return constants, apart from FilterTools,
 * which maps the tool it is given. Callers can therefore ask in any order and as often as they
 * like.
 */
#include "app/THarborviewProduct.h"

THarborviewProduct::THarborviewProduct() = default;

THarborviewProduct::~THarborviewProduct() = default;

char THarborviewProduct::GetProductChar() const { return 'i'; }
SInt16 THarborviewProduct::GetVersionsStringID() const { return 5017; }
SInt16 THarborviewProduct::GetAboutBoxID() const { return 3016; }
SInt16 THarborviewProduct::GetPrefsDialogID() const { return 4005; }
SInt16 THarborviewProduct::GetLocationDialogID() const { return 2002; }
bool THarborviewProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  // Both numbers are filled in even though the result is false, so a caller that ignores the
  // result does not read unset values.
  sceneID = 1064;
  controllerID = 1064;
  return false;  // the controller is part of the sky window
}
// The two date limits are 73,048,156 days apart, roughly 200,000 years.
double THarborviewProduct::GetMinJulianDate() const { return -34802846.5; }
double THarborviewProduct::GetMaxJulianDate() const { return 38245309.5; }
// Large enough to act as no limit, yet still a finite number that can be compared.
double THarborviewProduct::GetMaxElevation() const { return 1e30; }
SInt16 THarborviewProduct::GetHorizonSettingsID() const { return 1116; }
SInt32 THarborviewProduct::GetMaxNumberOfWindows() const { return 1; }
SInt32 THarborviewProduct::GetAstronomyKnowledgeLevel() const { return 20; }
bool THarborviewProduct::AllowJulianDaySetting() const { return true; }
bool THarborviewProduct::AllowCustomDatabases() const { return true; }
bool THarborviewProduct::AllowTimeSynching() const { return true; }
bool THarborviewProduct::AllowSelectionListInContextPopup() const { return true; }
bool THarborviewProduct::IncludeSelectionCheckboxes() const { return true; }
bool THarborviewProduct::AllowAngularSeparation() const { return false; }
bool THarborviewProduct::HasCobaltFeatures() const { return true; }
bool THarborviewProduct::AllowFOVIndicators() const { return true; }
bool THarborviewProduct::AllowPlanetOrbits() const { return true; }
bool THarborviewProduct::AllowIndividualPlanetLabels() const { return true; }
bool THarborviewProduct::HasHorizonToggling() const { return true; }
bool THarborviewProduct::HasMaxZoomOut() const { return true; }
bool THarborviewProduct::HasHRDiagram() const { return true; }
// Filtering twice changes nothing more: 4 becomes 0, and 0 passes through the default case.
SInt16 THarborviewProduct::FilterTools(SInt16 tool) const {
  switch (tool) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11: return 0;
    default: return tool;
  }
}
