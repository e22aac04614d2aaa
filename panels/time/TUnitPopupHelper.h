#pragma once
// The time-step control's pop-up menu for one click: the control builds the menu and acts on
// the choice.

#include "ui/popup/TPopupHelper.h"

class LMenu;
class TTimeStepControl;

class TUnitPopupHelper : public TPopupHelper {
 public:
  explicit TUnitPopupHelper(TTimeStepControl* control);
  ~TUnitPopupHelper() override;

  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

 private:
  TTimeStepControl* fTimeStepControl;  // not owned
};
