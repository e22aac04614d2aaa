#pragma once
// TToolPopupPopupHelper: the tool menu: the automatic tool and the tools of the sky view,
// the chosen one checked. Tools whose actions are not built yet are left out.

#include "ui/popup/TPopupHelper.h"

class TToolPopupPopupHelper : public TPopupHelper {
 public:
  TToolPopupPopupHelper();

  void BuildPopup(LMenu* menu) override;
  // 1000 to 1009 choose a tool; every command is taken as handled.
  bool DoPopup(SInt32 command) override;

  // The tool a command chooses (8 when it chooses none).
  static UInt8 ToolOfCommand(SInt32 command);
};
