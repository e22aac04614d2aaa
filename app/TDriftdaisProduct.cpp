/*
 * Answers the edition questions for the dais variant, overriding TDriftletProduct only where the
 * two differ.
 */
#include "app/TDriftdaisProduct.h"

TDriftdaisProduct::TDriftdaisProduct() = default;

TDriftdaisProduct::~TDriftdaisProduct() = default;

char TDriftdaisProduct::GetProductChar() const { return 'o'; }
SInt16 TDriftdaisProduct::GetVersionsStringID() const { return 5024; }
SInt16 TDriftdaisProduct::GetAboutBoxID() const { return 3019; }
SInt16 TDriftdaisProduct::GetPrefsDialogID() const { return 4009; }
SInt16 TDriftdaisProduct::GetOnscreenInfoSettingsID() const { return 1130; }
// Turns the parent's false back to true; the inherited AddPanels asks this and so includes the
// field-of-view panel.
bool TDriftdaisProduct::AllowFOVIndicators() const { return true; }
bool TDriftdaisProduct::AllowAllSkyImage() const { return false; }
bool TDriftdaisProduct::HasMaxZoomOut() const { return false; }
// Fixed, whatever the application's setting; the inherited GetIsSceneSquare therefore answers
// false too.
bool TDriftdaisProduct::HasSphericalScreen() const { return false; }
