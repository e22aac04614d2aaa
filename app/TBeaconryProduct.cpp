/*
 * Answers the program's questions about what the Beaconry edition offers: resource numbers, limits
 * and features. The answers are constants except for the server port, which comes from the
 * application object, and the square scene, which follows the spherical screen setting.
 */
#include "app/TBeaconryProduct.h"

#include "foundation/system/TApplicationBase.h"

TBeaconryProduct::TBeaconryProduct() = default;

TBeaconryProduct::~TBeaconryProduct() = default;

// TBaseWindow chooses its menu texts by this letter: 'd' gets items 32 and 33, so this edition
// gets 19 and 20.
char TBeaconryProduct::GetProductChar() const { return 'a'; }
SInt16 TBeaconryProduct::GetVersionsStringID() const { return 5023; }
SInt16 TBeaconryProduct::GetAboutBoxID() const { return 3018; }
SInt16 TBeaconryProduct::GetPrefsDialogID() const { return 4005; }
SInt16 TBeaconryProduct::GetLocationDialogID() const { return 2002; }
bool TBeaconryProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  sceneID = 1072;
  controllerID = 1072;
  return false;  // the controller is part of the sky window
}
// Julian days begin at noon, so the .5 puts both limits at midnight. Together they span 73,048,156
// days, about 200,000 years.
double TBeaconryProduct::GetMinJulianDate() const { return -34802846.5; }
double TBeaconryProduct::GetMaxJulianDate() const { return 38245309.5; }
// Far beyond any real elevation, so in effect there is no upper limit.
double TBeaconryProduct::GetMaxElevation() const { return 1e30; }
SInt16 TBeaconryProduct::GetHorizonSettingsID() const { return 1116; }
SInt32 TBeaconryProduct::GetMaxNumberOfWindows() const { return 1; }
SInt32 TBeaconryProduct::GetMoviePlayerType() const { return 1; }
SInt32 TBeaconryProduct::GetAstronomyKnowledgeLevel() const { return 20; }
bool TBeaconryProduct::AllowCustomDatabases() const { return true; }
bool TBeaconryProduct::AllowSelectionListInContextPopup() const { return true; }
bool TBeaconryProduct::IncludeSelectionCheckboxes() const { return true; }
bool TBeaconryProduct::HasCobaltFeatures() const { return true; }
bool TBeaconryProduct::AllowFOVIndicators() const { return true; }
bool TBeaconryProduct::AllowPlanetPaths() const { return true; }
bool TBeaconryProduct::AllowPlanetOrbits() const { return true; }
bool TBeaconryProduct::AllowIndividualPlanetLabels() const { return true; }
bool TBeaconryProduct::HasHorizonToggling() const { return true; }
bool TBeaconryProduct::HasHorizonEditing() const { return true; }
bool TBeaconryProduct::HasMaxZoomOut() const { return true; }
bool TBeaconryProduct::HasHRDiagram() const { return true; }
bool TBeaconryProduct::HasImageEditor() const { return true; }
bool TBeaconryProduct::HasConjunctionSearcher() const { return true; }
bool TBeaconryProduct::UsesTCPControl() const { return true; }
SInt32 TBeaconryProduct::GetRemoteServerPortNumber() const {
  // The application object may not exist yet when this is asked; the answer is then 1.
  return gXApplication != nullptr ? gXApplication->fRenderServerPort : 1;
}
bool TBeaconryProduct::GetIsSceneSquare() const { return HasSphericalScreen(); }
