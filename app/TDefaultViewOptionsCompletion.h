#pragma once
// The answer to the question, asked as a sheet on a sky window, whether the window's present
// view becomes the default of new windows (command 4507). The default button copies the
// window's time flow and step, its orientation, its flip, the current tool and its option
// sets into the application's defaults; Cancel only releases the sheet. The object deletes
// itself once answered.

#include "ui/alerts/TAlertCompletion.h"

class LWindow;
class TSituation;

class TDefaultViewOptionsCompletion : public TAlertCompletion {
 public:
  // The keys go back to the commander (the sky view) once answered.
  TDefaultViewOptionsCompletion(TSituation* situation, LWindow* sheetWindow, LCommander* commander);
  ~TDefaultViewOptionsCompletion() override;

  bool ObeyCommand(CommandT command, void* ioParam) override;

  // Asks the question for the situation, as a sheet on its sky window.
  static void Ask(TSituation* situation);

 private:
  void MakeTheViewTheDefault();

  TSituation* fSituation;  // not owned
  LWindow* fSheetWindow;   // not owned
};
