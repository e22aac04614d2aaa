#pragma once
// The answer to the preferences window's factory-defaults question (a sheet on the window).
// Default button: the window closes first, then the internet preferences, the application's
// preferences with the option files, and the star and planet colours go back to the factory
// state, and every sky view is redrawn. Cancel or a third button: nothing but the sheet
// handler cleared. After any of the three answers the object deletes itself; it answers
// false to every command.

#include "ui/alerts/TAlertCompletion.h"

class LWindow;

class TFactoryDefaultsCompletion : public TAlertCompletion {
 public:
  explicit TFactoryDefaultsCompletion(LWindow* sheetWindow);
  ~TFactoryDefaultsCompletion() override;

  bool ObeyCommand(CommandT command, void* ioParam) override;

  LWindow* GetSheetWindow() const { return fSheetWindow; }

 private:
  LWindow* fSheetWindow;  // not owned
};
