#pragma once
// What the entry fields and the time panels ask of the application shell, answered from the
// application's preferences: the typing pause (10108, 2), the night-viewing pictures
// (night viewing on) and universal time in the date displays (10108, 187). Installed once at
// start-up.

#include "panels/time/TTimePanelServices.h"
#include "ui/fields/TFieldServices.h"

class TAppPanelServices : public TFieldServices, public TTimePanelServices {
 public:
  double GetTypingPause() override;
  bool UsesNightTextures() override;
  bool ShowsUniversalTime() override;

  // Installs the one instance for the fields and the time panels.
  static void Install();
};
