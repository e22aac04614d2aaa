/*
 * Answers the questions the program asks of its edition, here for the render machine. Nearly all
 * answers are constants; the port and the spherical screen are read from the application object at
 * each call, and both have a fallback while there is none. TLumendaisProduct derives from this
 * class, so an answer changed here reaches that edition too unless it overrides it.
 */
#include "app/TLumenvaultProduct.h"

#include "foundation/system/TApplicationBase.h"

TLumenvaultProduct::TLumenvaultProduct() = default;

TLumenvaultProduct::~TLumenvaultProduct() = default;

char TLumenvaultProduct::GetProductChar() const { return 's'; }
SInt16 TLumenvaultProduct::GetVersionsStringID() const { return 5014; }
SInt16 TLumenvaultProduct::GetAboutBoxID() const { return 3014; }
SInt16 TLumenvaultProduct::GetPrefsDialogID() const { return 4005; }
SInt16 TLumenvaultProduct::GetLocationDialogID() const { return 2002; }
// Fills in both IDs with one number; the false result leaves them valid.
bool TLumenvaultProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  sceneID = 1072;
  controllerID = 1072;
  return false;  // the controller is part of the sky window
}
// With GetMaxJulianDate this spans 73,048,156 days, about 200,000 years. Julian days begin at
// noon, so the .5 puts both ends at midnight.
double TLumenvaultProduct::GetMinJulianDate() const { return -34802846.5; }
double TLumenvaultProduct::GetMaxJulianDate() const { return 38245309.5; }
double TLumenvaultProduct::GetMaxElevation() const { return 1e30; }
SInt16 TLumenvaultProduct::GetHorizonSettingsID() const { return 1116; }
SInt32 TLumenvaultProduct::GetMaxNumberOfWindows() const { return 1; }
SInt32 TLumenvaultProduct::GetMoviePlayerType() const { return 1; }
SInt32 TLumenvaultProduct::GetAstronomyKnowledgeLevel() const { return 20; }
bool TLumenvaultProduct::GetIsADomeProduct() const { return true; }
bool TLumenvaultProduct::GetIsLumenvault() const { return true; }
bool TLumenvaultProduct::AllowCustomDatabases() const { return true; }
bool TLumenvaultProduct::AllowSelectionListInContextPopup() const { return true; }
bool TLumenvaultProduct::IncludeSelectionCheckboxes() const { return true; }
bool TLumenvaultProduct::HasCobaltFeatures() const { return true; }
bool TLumenvaultProduct::AllowFOVIndicators() const { return true; }
bool TLumenvaultProduct::AllowPlanetPaths() const { return true; }
bool TLumenvaultProduct::AllowPlanetOrbits() const { return true; }
bool TLumenvaultProduct::AllowIndividualPlanetLabels() const { return true; }
bool TLumenvaultProduct::AllowAllSkyImage() const { return true; }
bool TLumenvaultProduct::AllowContinentOutlines() const { return true; }
bool TLumenvaultProduct::AllowHourAngleDrawing() const { return true; }
bool TLumenvaultProduct::HasHorizonToggling() const { return true; }
bool TLumenvaultProduct::HasHorizonEditing() const { return true; }
bool TLumenvaultProduct::HasMaxZoomOut() const { return true; }
bool TLumenvaultProduct::HasHRDiagram() const { return true; }
bool TLumenvaultProduct::HasImageEditor() const { return true; }
bool TLumenvaultProduct::HasConjunctionSearcher() const { return true; }
bool TLumenvaultProduct::WantsAutoApplicationUpdates() const { return false; }
bool TLumenvaultProduct::AskForHomeLocationOnStartup() const { return false; }
bool TLumenvaultProduct::UsesTCPControl() const { return true; }
bool TLumenvaultProduct::UsesSpecificFrameRate() const { return true; }
// The null test comes first, so a call made without an application object yields 1.
SInt32 TLumenvaultProduct::GetRemoteServerPortNumber() const {
  return gXApplication != nullptr ? gXApplication->fRenderServerPort : 1;
}
// Read afresh, so a changed preference shows at the next call; without an application object the
// answer is false.
bool TLumenvaultProduct::HasSphericalScreen() const {
  return gXApplication != nullptr && gXApplication->fSphericalScreen;
}
// Goes through the virtual call, so a subclass that overrides only HasSphericalScreen changes this
// answer with it.
bool TLumenvaultProduct::GetIsSceneSquare() const { return HasSphericalScreen(); }
