#pragma once
// The answer to the preference page's question after multisample anti-aliasing was switched
// on without a multisample buffer: the change takes effect after a restart. Default button
// ("later"): nothing but the sheet handler cleared. The button in the Cancel position
// ("quit now"): the application quits, asking to save changed documents. A third button:
// nothing. After any of the three answers the object deletes itself; it answers false to
// every command.

#include "ui/alerts/TAlertCompletion.h"

class LWindow;

class TRestartCompletion : public TAlertCompletion {
 public:
  explicit TRestartCompletion(LWindow* sheetWindow);
  ~TRestartCompletion() override;

  bool ObeyCommand(CommandT command, void* ioParam) override;

  LWindow* GetSheetWindow() const { return fSheetWindow; }

 private:
  LWindow* fSheetWindow;  // not owned
};
