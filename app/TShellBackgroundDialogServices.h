#pragma once
// The background dialogs' questions, answered by the application shell: every sky window
// redrawn at once. This program has no dome network: nothing is sent to render machines.

#include "layers/background/TBackgroundDialogServices.h"

class TShellBackgroundDialogServices : public TBackgroundDialogServices {
 public:
  void RefreshAllScenes() override;
};
