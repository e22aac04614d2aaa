#pragma once
// The answer to the preference page's question whether to clear the star cache (a sheet on
// the preferences window). Default button: the star layer handler's downloaded catalogue
// files that can be fetched again are deleted. Cancel or a third button: nothing but the
// sheet handler cleared. After any of the three answers the object deletes itself; it
// answers false to every command.

#include "ui/alerts/TAlertCompletion.h"

class LWindow;

class TClearStarCacheCompletion : public TAlertCompletion {
 public:
  explicit TClearStarCacheCompletion(LWindow* sheetWindow);
  ~TClearStarCacheCompletion() override;

  bool ObeyCommand(CommandT command, void* ioParam) override;

  LWindow* GetSheetWindow() const { return fSheetWindow; }

 private:
  LWindow* fSheetWindow;  // not owned
};
