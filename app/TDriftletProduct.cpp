/*
 * Answers the edition questions for the smaller dome controller; whatever is not overridden here
 * comes from TDriftmarkProduct, including its answer that this is a dome product.
 */
#include "app/TDriftletProduct.h"

TDriftletProduct::TDriftletProduct() = default;

TDriftletProduct::~TDriftletProduct() = default;

char TDriftletProduct::GetProductChar() const { return 'g'; }
SInt16 TDriftletProduct::GetVersionsStringID() const { return 5018; }
SInt16 TDriftletProduct::GetPrefsDialogID() const { return 4007; }
bool TDriftletProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  // Both IDs are filled in although the result is false, so callers can read them either way.
  sceneID = 1068;
  controllerID = 1068;
  return false;  // the controller is part of the sky window
}
bool TDriftletProduct::GetIsADriftletProduct() const { return true; }
bool TDriftletProduct::AllowAngularSeparation() const { return false; }
bool TDriftletProduct::AllowCreateQuickTimeVRs() const { return false; }
bool TDriftletProduct::AllowCalendarUI() const { return false; }
// AddPanels passes this answer on, so a derived edition can switch the panel on by overriding it
// alone.
bool TDriftletProduct::AllowFOVIndicators() const { return false; }
bool TDriftletProduct::HasImageEditor() const { return false; }
bool TDriftletProduct::WantsAutoApplicationUpdates() const { return true; }
