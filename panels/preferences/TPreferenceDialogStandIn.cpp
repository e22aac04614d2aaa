/*
 * Gives a preferences window one working list and keeps it until the window is destroyed. A client
 * window fills its list from TPrefPanelServices; a server window takes the one left by
 * SetServerPrefs, and gets null, with leave to ask again, while none is held. The restart answer
 * detaches its sheet and deletes itself.
 */
#include "panels/preferences/TPreferenceDialogStandIn.h"

#include "foundation/valuelists/TValueList.h"
#include "panels/preferences/TPrefPanelServicesStandIn.h"

TPreferenceDialog* TPreferenceDialog::sClientInstance = nullptr;
TPreferenceDialog* TPreferenceDialog::sServerInstance = nullptr;
TValueList* TPreferenceDialog::sServerPrefs = nullptr;

TPreferenceDialog::TPreferenceDialog(LStream* stream) : LWindow(stream) {}

TPreferenceDialog::TPreferenceDialog() : LWindow(static_cast<GLContext*>(nullptr)) {}

TPreferenceDialog::~TPreferenceDialog() {
  if (sClientInstance == this) sClientInstance = nullptr;
  if (sServerInstance == this) sServerInstance = nullptr;
  delete fWorkingList;
}

TValueList* TPreferenceDialog::GetPreferencesValueList() {
  if (fWorkingList == nullptr) {
    if (GetUserCon() == kServerUserCon) {
      fWorkingList = sServerPrefs;
      // The window now owns the list. Clearing the static keeps the next SetServerPrefs from
      // deleting a list that the window still uses and deletes itself.
      sServerPrefs = nullptr;
    } else {
      fWorkingList = new TValueList(1, 2);
      TPrefPanelServices::Get().WritePrefsToValueList(*fWorkingList);
    }
  }
  if (fWorkingList == nullptr) return nullptr;
  fWorkingList->fRecording = false;
  return fWorkingList;
}

void TPreferenceDialog::ListenToMessage(const TMessage*) {}

void TPreferenceDialog::ReadLumenvaultPlanetShaderPref(TValueList*) {}

void TPreferenceDialog::SetServerPrefs(TValueList* prefs) {
  delete sServerPrefs;
  sServerPrefs = prefs;
}

TRestartCompletion::TRestartCompletion(LWindow* sheetWindow) : TAlertCompletion(nullptr), fSheetWindow(sheetWindow) {}

bool TRestartCompletion::ObeyCommand(CommandT command, void* param) {
  if (command != 'ok  ' && command != 'not!' && command != 'othr') return TAlertCompletion::ObeyCommand(command, param);
  if (fSheetWindow != nullptr) fSheetWindow->SetSheetHandler(nullptr);
  // The object is gone after this, so nothing below may touch a member.
  delete this;
  return false;
}
