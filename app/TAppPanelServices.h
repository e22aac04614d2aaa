#pragma once
// What the entry fields and the time panels ask of the application shell, answered from the
// application's preferences: the typing pause (10108, 2), the night-viewing pictures
// (night viewing on) and universal time in the date displays (10108, 187), and the unit
// dialogs' place, kept in the application's window record saved with the preferences.
// Installed once at start-up.

#include "panels/time/TTimePanelServices.h"
#include "ui/fields/TFieldServices.h"

class TAppPanelServices : public TFieldServices, public TTimePanelServices {
 public:
  double GetTypingPause() override;
  bool UsesNightTextures() override;
  void SetUnitDialogPosition(const WindowPosition& position) override;
  const WindowPosition& GetUnitDialogPosition() override;
  bool ShowsUniversalTime() override;
  // The universal-time switch and the delta-T settings go to the preferences record at once
  // (saved with the others); delta T also to the copies that the time reads.
  void SetShowsUniversalTime(bool on) override;
  int GetDeltaTMode() override;
  double GetUserDeltaT() override;
  void SetDeltaT(int mode, double userSeconds) override;

  // Installs the one instance for the fields and the time panels.
  static void Install();
};
