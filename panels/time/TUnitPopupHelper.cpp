#include "panels/time/TUnitPopupHelper.h"

#include "panels/time/TTimeStepControl.h"

// The number 131 has no effect; flag 1 as every pane's menu; the helper makes its own menu.
TUnitPopupHelper::TUnitPopupHelper(TTimeStepControl* control) : TPopupHelper(131, 1, nullptr), fTimeStepControl(control) {}

TUnitPopupHelper::~TUnitPopupHelper() = default;

void TUnitPopupHelper::BuildPopup(LMenu* menu) {
  if (fTimeStepControl != nullptr) fTimeStepControl->BuildPopup(menu);
}

bool TUnitPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  return fTimeStepControl != nullptr && fTimeStepControl->DoPopup(command);
}
