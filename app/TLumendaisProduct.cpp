/*
 * Gives the answers in which this edition departs from TLumenvaultProduct, its base class, which
 * supplies those not overridden: several features are switched off and automatic updates on. The
 * answers are constants and read no state.
 */
#include "app/TLumendaisProduct.h"

TLumendaisProduct::TLumendaisProduct() = default;

TLumendaisProduct::~TLumendaisProduct() = default;

char TLumendaisProduct::GetProductChar() const { return 'm'; }
SInt16 TLumendaisProduct::GetVersionsStringID() const { return 5025; }
SInt16 TLumendaisProduct::GetAboutBoxID() const { return 3038; }
SInt16 TLumendaisProduct::GetPrefsDialogID() const { return 4009; }
// Both IDs are filled in with the same number although the result is false, so false does not mean
// failure.
bool TLumendaisProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  sceneID = 1076;
  controllerID = 1076;
  return false;  // the controller is part of the sky window
}
bool TLumendaisProduct::AllowContinentOutlines() const { return false; }
bool TLumendaisProduct::HasHorizonEditing() const { return false; }
bool TLumendaisProduct::HasMaxZoomOut() const { return false; }
bool TLumendaisProduct::HasHRDiagram() const { return false; }
bool TLumendaisProduct::HasImageEditor() const { return false; }
bool TLumendaisProduct::HasConjunctionSearcher() const { return false; }
bool TLumendaisProduct::WantsAutoApplicationUpdates() const { return true; }
bool TLumendaisProduct::HasSphericalScreen() const { return false; }
bool TLumendaisProduct::GetIsSceneSquare() const { return false; }
