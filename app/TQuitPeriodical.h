#pragma once
// The deferred quit: every 0.1 s, also while the user drags or an alert holds the timers, it
// asks the front window to deal with quitting (its document closes, or asks about unsaved
// changes on a sheet) and, once no window is left, finishes the quit. A cancelled quit (the
// application's quitting flag cleared) ends it. There is at most one.

#include "foundation/system/LPeriodical.h"

class LWindow;

class TQuitPeriodical : public LPeriodical {
 public:
  // Becomes the only instance and idles every 0.1 s.
  TQuitPeriodical();
  ~TQuitPeriodical() override;

  void SpendTime(const EventRecord& event) override;

  // The window whose quit step comes next (not owned); null for none yet.
  void SetWindowToClose(LWindow* window) { fWindowToClose = window; }
  LWindow* GetWindowToClose() const { return fWindowToClose; }
  // A quit put off by a dialog that was up as it came: once the dialog has ended, the quit
  // begins again with that save option (the preferences windows close, the questions come).
  void SetQuitAgain(SInt32 saveOption) {
    fQuitAgain = true;
    fSaveOption = saveOption;
  }

  static TQuitPeriodical* sOnlyInstance;

 private:
  LWindow* fWindowToClose = nullptr;
  bool fQuitAgain = false;
  SInt32 fSaveOption = 0;
};
