/*
 * Turns the answer commands of a confirmation sheet into the deletion of star files on OK, and
 * passes other commands to the base class.
 */
#include "panels/preferences/TClearStarCacheCompletion.h"

#include "panels/preferences/TPreferencesDialogServices.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

TClearStarCacheCompletion::TClearStarCacheCompletion(LWindow* sheetWindow)
    : TAlertCompletion(nullptr), fSheetWindow(sheetWindow) {}

TClearStarCacheCompletion::~TClearStarCacheCompletion() = default;

bool TClearStarCacheCompletion::ObeyCommand(CommandT command, void* ioParam) {
  if (command != UModalDialogs::kAnswerOK && command != UModalDialogs::kAnswerCancel &&
      command != UModalDialogs::kAnswerOther) {
    TAlertCompletion::ObeyCommand(command, ioParam);
    return false;
  }
  if (fSheetWindow != nullptr) fSheetWindow->SetSheetHandler(nullptr);
  // From here on only the by-value command may be used, since the object's members are gone.
  delete this;
  if (command == UModalDialogs::kAnswerOK) TPreferencesDialogServices::Get().DeletePurgeableStarFiles();
  return false;
}
