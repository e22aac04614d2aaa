/*
 * Answers the restart question by detaching the sheet, deleting itself and, for the Cancel
 * position, asking the application to quit; other commands go to the base class.
 */
#include "panels/preferences/TRestartCompletion.h"

#include "panels/preferences/TPreferencesDialogServices.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

TRestartCompletion::TRestartCompletion(LWindow* sheetWindow) : TAlertCompletion(nullptr), fSheetWindow(sheetWindow) {}

TRestartCompletion::~TRestartCompletion() = default;

bool TRestartCompletion::ObeyCommand(CommandT command, void* ioParam) {
  if (command != UModalDialogs::kAnswerOK && command != UModalDialogs::kAnswerCancel &&
      command != UModalDialogs::kAnswerOther) {
    TAlertCompletion::ObeyCommand(command, ioParam);
    return false;
  }
  if (fSheetWindow != nullptr) fSheetWindow->SetSheetHandler(nullptr);
  delete this;
  // The command was passed by value and the services are global, so both are still usable after
  // the deletion; members are not.
  if (command == UModalDialogs::kAnswerCancel) TPreferencesDialogServices::Get().QuitAskingToSave();
  return false;
}
