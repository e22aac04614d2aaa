/*
 * Answers the edition questions for the dome controller: resource IDs, limits and which features
 * exist. Nearly all answers are constants; the screen shape and live transmission are read from
 * the application object at each call and are false without one. Derived editions inherit every
 * answer they do not override, so a change here reaches them as well.
 */
#include "app/TDriftmarkProduct.h"

#include "foundation/system/TApplicationBase.h"

TDriftmarkProduct::TDriftmarkProduct() = default;

TDriftmarkProduct::~TDriftmarkProduct() = default;

char TDriftmarkProduct::GetProductChar() const { return 'd'; }
SInt16 TDriftmarkProduct::GetVersionsStringID() const { return 5013; }
SInt16 TDriftmarkProduct::GetAboutBoxID() const { return 3013; }
SInt16 TDriftmarkProduct::GetPrefsDialogID() const { return 4005; }
SInt16 TDriftmarkProduct::GetLocationDialogID() const { return 2002; }
bool TDriftmarkProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  // The same ID serves for both, and both are set even though the result is false.
  sceneID = 1070;
  controllerID = 1070;
  return false;  // the controller is part of the sky window
}
// With GetMaxJulianDate this spans 73048156 days, about 200000 years. Julian days begin at noon,
// so the .5 puts both limits at midnight.
double TDriftmarkProduct::GetMinJulianDate() const { return -34802846.5; }
double TDriftmarkProduct::GetMaxJulianDate() const { return 38245309.5; }
// Far above any real height, so in effect there is no upper limit.
double TDriftmarkProduct::GetMaxElevation() const { return 1e30; }
SInt16 TDriftmarkProduct::GetHorizonSettingsID() const { return 1116; }
SInt16 TDriftmarkProduct::GetLocationMarkersDialogID() const { return 936; }
SInt16 TDriftmarkProduct::GetOnscreenInfoSettingsID() const { return 1131; }
SInt32 TDriftmarkProduct::GetMaxNumberOfWindows() const { return 1; }
SInt16 TDriftmarkProduct::GetLCDDigitsTop() const { return 3; }
SInt16 TDriftmarkProduct::GetLCDTextTop() const { return 6; }
SInt32 TDriftmarkProduct::GetMoviePlayerType() const { return 1; }
SInt32 TDriftmarkProduct::GetAstronomyKnowledgeLevel() const { return 20; }
bool TDriftmarkProduct::GetIsADomeProduct() const { return true; }
// The derived controllers keep this true answer, and TDomeSceneSharing relies on it to choose the
// port of a scene's controller.
bool TDriftmarkProduct::GetIsADriftmarkProduct() const { return true; }
bool TDriftmarkProduct::AllowCustomDatabases() const { return true; }
bool TDriftmarkProduct::AllowSelectionListInContextPopup() const { return true; }
bool TDriftmarkProduct::IncludeSelectionCheckboxes() const { return true; }
bool TDriftmarkProduct::HasCobaltFeatures() const { return true; }
bool TDriftmarkProduct::AllowCreateQuickTimeVRs() const { return true; }
bool TDriftmarkProduct::HasLocationMarkersUI() const { return true; }
bool TDriftmarkProduct::AllowFOVIndicators() const { return true; }
bool TDriftmarkProduct::AllowPlanetPaths() const { return true; }
bool TDriftmarkProduct::AllowPlanetOrbits() const { return true; }
bool TDriftmarkProduct::AllowIndividualPlanetLabels() const { return true; }
bool TDriftmarkProduct::AllowAllSkyImage() const { return true; }
bool TDriftmarkProduct::AllowContinentOutlines() const { return true; }
bool TDriftmarkProduct::AllowHourAngleDrawing() const { return true; }
bool TDriftmarkProduct::HasHorizonToggling() const { return true; }
bool TDriftmarkProduct::HasHorizonEditing() const { return true; }
bool TDriftmarkProduct::HasMaxZoomOut() const { return true; }
bool TDriftmarkProduct::HasHRDiagram() const { return true; }
bool TDriftmarkProduct::HasImageEditor() const { return true; }
bool TDriftmarkProduct::HasConjunctionSearcher() const { return true; }
bool TDriftmarkProduct::WantsAutoApplicationUpdates() const { return false; }
// TDomeSceneSharing::SendFullFile sends nothing for an edition that answers false.
bool TDriftmarkProduct::UsesTCPControl() const { return true; }
bool TDriftmarkProduct::HasThemes() const { return true; }
bool TDriftmarkProduct::HasSphericalScreen() const {
  return gXApplication != nullptr && gXApplication->fSphericalScreen;
}
// Goes through the virtual call, so an edition that overrides HasSphericalScreen changes this
// answer too.
bool TDriftmarkProduct::GetIsSceneSquare() const { return HasSphericalScreen(); }
// SetLiveCommunicationWithLV compares this with the wanted state to decide whether anything has to
// be sent.
bool TDriftmarkProduct::TransmitLiveExecute() const {
  return gXApplication != nullptr && gXApplication->fLiveRenderCommunication;
}
// The conditional applies to the whole chain of tests: tool 7 gives 2, while tool 5 stays 5.
SInt16 TDriftmarkProduct::FilterTools(SInt16 tool) const { return tool == 6 || tool == 7 || tool == 10 ? 2 : tool; }
