/*
 * Answers the same questions as TCobaltProduct, for a second edition, and likewise only with
 * constants. The product letter, the scene and controller numbers, and the version string, about
 * box and preferences dialog numbers differ; the date range, elevation limit and location dialogs
 * are the same. No method here depends on another or on stored state.
 */
#include "app/TCobaltineProduct.h"

TCobaltineProduct::TCobaltineProduct() = default;

TCobaltineProduct::~TCobaltineProduct() = default;

char TCobaltineProduct::GetProductChar() const { return 'l'; }
SInt16 TCobaltineProduct::GetVersionsStringID() const { return 5016; }
SInt16 TCobaltineProduct::GetAboutBoxID() const { return 3015; }
SInt16 TCobaltineProduct::GetPrefsDialogID() const { return 4025; }
SInt16 TCobaltineProduct::GetLocationDialogID() const { return 2002; }
// The result is false, yet both outputs are set to 1066, so neither is left uninitialised in the
// caller.
bool TCobaltineProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  sceneID = 1066;
  controllerID = 1066;
  return false;  // the controller is part of the sky window
}
// These two limits repeat TCobaltProduct's values as separate literals; to keep the editions' date
// ranges equal, change both classes together.
double TCobaltineProduct::GetMinJulianDate() const { return -34802846.5; }
double TCobaltineProduct::GetMaxJulianDate() const { return 38245309.5; }
// Works as no limit, since no real height comes near 1e30.
double TCobaltineProduct::GetMaxElevation() const { return 1e30; }
SInt16 TCobaltineProduct::GetHorizonSettingsID() const { return 1116; }
SInt16 TCobaltineProduct::GetLocationMarkersDialogID() const { return 936; }
SInt32 TCobaltineProduct::GetAstronomyKnowledgeLevel() const { return 20; }
bool TCobaltineProduct::AllowJulianDaySetting() const { return true; }
bool TCobaltineProduct::AllowDeltaTSetting() const { return true; }
bool TCobaltineProduct::AllowCustomDatabases() const { return true; }
bool TCobaltineProduct::AllowTimeSynching() const { return true; }
bool TCobaltineProduct::AllowSelectionListInContextPopup() const { return true; }
bool TCobaltineProduct::IncludeSelectionCheckboxes() const { return true; }
bool TCobaltineProduct::HasCobaltFeatures() const { return true; }
bool TCobaltineProduct::AllowCreateQuickTimeVRs() const { return true; }
bool TCobaltineProduct::HasEphemerisGenerator() const { return true; }
bool TCobaltineProduct::HasLocationMarkersUI() const { return true; }
bool TCobaltineProduct::AllowLogEntries() const { return true; }
bool TCobaltineProduct::AllowFOVIndicators() const { return true; }
bool TCobaltineProduct::AllowPlanetPaths() const { return true; }
bool TCobaltineProduct::AllowPlanetOrbits() const { return true; }
bool TCobaltineProduct::AllowIndividualPlanetLabels() const { return true; }
// This switch has no counterpart in TCobaltProduct.cpp; the other switches here answer true in
// both editions.
bool TCobaltineProduct::AllowAllSkyImage() const { return true; }
bool TCobaltineProduct::AllowHourAngleDrawing() const { return true; }
bool TCobaltineProduct::HasHorizonToggling() const { return true; }
bool TCobaltineProduct::HasHorizonEditing() const { return true; }
bool TCobaltineProduct::HasMaxZoomOut() const { return true; }
bool TCobaltineProduct::HasHRDiagram() const { return true; }
bool TCobaltineProduct::HasImageEditor() const { return true; }
bool TCobaltineProduct::HasConjunctionSearcher() const { return true; }
bool TCobaltineProduct::HasThemes() const { return true; }
