#include "app/TAmberlineProduct.h"

TAmberlineProduct::TAmberlineProduct() = default;

TAmberlineProduct::~TAmberlineProduct() = default;

char TAmberlineProduct::GetProductChar() const { return 'y'; }
SInt16 TAmberlineProduct::GetVersionsStringID() const { return 5011; }
SInt16 TAmberlineProduct::GetAboutBoxID() const { return 3011; }
SInt16 TAmberlineProduct::GetPrefsDialogID() const { return 4000; }
SInt16 TAmberlineProduct::GetLocationDialogID() const { return 2001; }
bool TAmberlineProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  sceneID = 1061;
  controllerID = 1061;
  return false;  // the controller is part of the sky window
}
double TAmberlineProduct::GetMinJulianDate() const { return 0.0; }
double TAmberlineProduct::GetMaxJulianDate() const { return 5373484.5; }
double TAmberlineProduct::GetMaxElevation() const { return 1e30; }
bool TAmberlineProduct::IncludeSelectionCheckboxes() const { return true; }
bool TAmberlineProduct::HasLocationMarkersUI() const { return true; }
bool TAmberlineProduct::AllowFOVIndicators() const { return true; }
bool TAmberlineProduct::AllowPlanetOrbits() const { return true; }
