#pragma once
// The background dialogs' questions, answered by the application shell: every sky window
// redrawn at once, and on a dome controller that transmits live, the changed light-pollution
// sources sent to the render machines.

#include "layers/background/TBackgroundDialogServices.h"

class TShellBackgroundDialogServices : public TBackgroundDialogServices {
 public:
  void RefreshAllScenes() override;
  void SendThesePrefsToLumenvault(TValueList* list) override;
};
