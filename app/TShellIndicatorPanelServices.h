#pragma once
// The indicator panel's question, answered by the application shell: on a dome controller
// that transmits live, a changed indicator list goes to the render machines as preferences.

#include "indicators/TIndicatorPanel.h"

class TShellIndicatorPanelServices : public TIndicatorPanelServices {
 public:
  void SendThesePrefsToLumenvault(TValueList* list) override;
};
