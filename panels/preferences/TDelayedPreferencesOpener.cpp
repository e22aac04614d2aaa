/*
 * Waits on an idle timer for preferences asked of the render machine. The constructor sends the
 * request and starts the ticks; a tick then returns to wait on, gives up with a note, or opens the
 * dialog. The object owns itself, so both endings finish with delete this.
 */
#include "panels/preferences/TDelayedPreferencesOpener.h"

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "ui/alerts/UModalDialogs.h"

namespace {
// The note: button texts of list 10032, title and message (10150, 35) and (10150, 36).
constexpr SInt16 kAlertButtons = 10032;
constexpr SInt16 kAlertStrings = 10150, kNoAnswerTitle = 35, kNoAnswerMessage = 36;
using UAskUser::kNoteAlert;
}  // namespace

TDelayedPreferencesOpener* TDelayedPreferencesOpener::sOnlyInstance = nullptr;
double TDelayedPreferencesOpener::sTimeOut = 5.0;

TDelayedPreferencesOpener::TDelayedPreferencesOpener() : LPeriodical(false) {
  // The old opener's destructor clears sOnlyInstance, so the pointer is set after the delete.
  delete sOnlyInstance;
  sOnlyInstance = this;
  fTimer.Reset();
  TPreferenceDialog::RequestPrefsViaTCP();
  StartIdling(kInterval);
}

TDelayedPreferencesOpener::~TDelayedPreferencesOpener() {
  if (sOnlyInstance == this) sOnlyInstance = nullptr;
}

void TDelayedPreferencesOpener::SpendTime(const EventRecord&) {
  if (TPreferenceDialog::sServerPrefs == nullptr) {
    if (fTimer.ElapsedSeconds() <= sTimeOut) return;
    // The ticks stop before the alert opens, so a tick during it cannot put up a second one.
    StopIdling();
    UModalDialogs::AskUser(kNoteAlert, kAlertButtons, LStr255(kAlertStrings, kNoAnswerTitle),
                           LStr255(kAlertStrings, kNoAnswerMessage), UModalDialogs::kDefaultText,
                           UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
    delete this;
    return;
  }
  // The dialog's pages take the held preferences as their working list while they are made.
  TPreferenceDialog::OpenServerInstance();
  delete this;
}
