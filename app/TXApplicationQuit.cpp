// Quitting: the question about several unsaved documents, the deferred quit that closes the
// windows one a tick (TQuitPeriodical) and the last step that ends the event loop.

#include <cstdio>

#include "app/TDomeSceneSharing.h"
#include "app/TQuitPeriodical.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/StDialogHandler.h"
#include "internet/UNetscape.h"
#include "layers/TLHList.h"
#include "layers/TPlanetDataInterface.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/EventLoop.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "render/UDesktop.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kDocumentStrings = 10032;
constexpr SInt16 kSeveralUnsavedItem = 8;      // "@1": the number of documents
constexpr SInt16 kSeveralUnsavedExplanation = 9;
constexpr SInt16 kDiscardChangesButton = 10;   // the third button
constexpr SInt16 kReviewChangesButton = 11;    // the default button
using UAskUser::kStopAlert;
// The question before the render machines are told to quit (string list 10030).
constexpr SInt16 kRenderMachinesQuitItem = 83, kRenderMachinesQuitExplanation = 84, kRenderMachinesQuitButton = 85,
                 kRenderMachinesKeepButton = 117;
// The question before running background downloads are cancelled (the internet texts).
constexpr SInt16 kInternetStrings = 10284, kDownloadsRunningItem = 4, kDownloadsRunningExplanation = 5,
                 kStopDownloadsButton = 6, kKeepDownloadsButton = 7;
// How long the last message may take to leave once the question is answered.
constexpr double kQuitMessageSeconds = 3.0;

void EndDeferredQuit() {
  if (TQuitPeriodical* periodical = TQuitPeriodical::sOnlyInstance; periodical != nullptr) {
    periodical->SetWindowToClose(nullptr);
    delete periodical;
  }
}

}  // namespace

int TXApplication::CountModifiedDocuments() {
  int count = 0;
  for (TCorvantisDoc* document : TCorvantisDoc::GetDocuments())
    if (document->IsModified()) ++count;
  return count;
}

void TXApplication::DoQuit(SInt32 saveOption) {
  // Under a dialog nothing closes yet: the dialog may have been opened from inside a window
  // the quit would close (the preferences' Check Now asks from within its click), and the
  // dialog's commanders live in that window. With a quit under way the dialog answers Cancel;
  // then the quit begins again from here.
  if (StDialogHandler::AnyDialogIsUp()) {
    if (TQuitPeriodical::sOnlyInstance == nullptr) {
      SetQuitting(true);
      (new TQuitPeriodical)->SetQuitAgain(saveOption);
    }
    return;
  }
  // The preferences windows go first, this program's and then the render machines', even
  // when the quit is cancelled below: closing one takes its values into the preferences.
  if (TPreferenceDialog* dialog = TPreferenceDialog::sClientInstance) dialog->DoClose();
  if (TPreferenceDialog* dialog = TPreferenceDialog::sServerInstance) dialog->DoClose();
  if (saveOption == kAEAsk && gInternetConnection != nullptr && gInternetConnection->IsDownloading()) {
    if (!UModalDialogs::AskUser2ButtonDialog(kInternetStrings, LStr255(kInternetStrings, kDownloadsRunningItem),
                                             LStr255(kInternetStrings, kDownloadsRunningExplanation),
                                             kStopDownloadsButton, kKeepDownloadsButton)) {
      if (IsQuitting()) SetQuitting(false);
      EndDeferredQuit();
      return;
    }
    gInternetConnection->StopAllDownloading();
  }
  if (!fPreferences.askToSaveChanges || saveOption != kAEAsk) {
    FinishQuit();
    return;
  }
  const int modified = CountModifiedDocuments();
  if (modified > 1) {
    LStr255 text(kDocumentStrings, kSeveralUnsavedItem);
    char count[16];
    const int length = std::snprintf(count, sizeof count, "%d", modified);
    if (const UInt8 at = text.Find("@1", 2); at != 0) text.Replace(at, 2, count, UInt8(length));
    TProduct::GetProduct(true)->ReplaceStandardArguments(text);
    const SInt32 answer =
        UModalDialogs::AskUser(kStopAlert, kDocumentStrings, text, LStr255(kDocumentStrings, kSeveralUnsavedExplanation),
                               kReviewChangesButton, UModalDialogs::kDefaultText, kDiscardChangesButton, nullptr);
    if (answer == UModalDialogs::kAnswerCancel) {
      if (IsQuitting()) SetQuitting(false);
      EndDeferredQuit();
      return;
    }
    if (answer == UModalDialogs::kAnswerOther) {
      // Discard: every document closes without saving in the last step.
      if (IsQuitting()) SetQuitting(false);
      EndDeferredQuit();
      FinishQuit();
      return;
    }
  }
  SetQuitting(true);
  auto* periodical = new TQuitPeriodical;
  periodical->SetWindowToClose(UDesktop::FetchTopRegular());
}

void TXApplication::SetQuitting(bool quitting) {
  if (quitting == IsQuitting()) return;
  LCarbonApp::SetQuitting(quitting);
  if (!quitting) EndDeferredQuit();
}

bool TXApplication::TellRenderMachinesToQuit() {
  const TProduct* product = TProduct::GetProduct(false);
  if (product == nullptr || !product->GetIsADriftmarkProduct() || gTCPReplyThread == nullptr ||
      !gTCPReplyThread->AnyConnectionsOpen())
    return false;
  // The lighter controller never asks.
  if (!product->GetIsADriftletProduct()) {
    const SInt32 answer = UModalDialogs::AskUser(
        kStopAlert, kApplicationAlertStrings, LStr255(kApplicationAlertStrings, kRenderMachinesQuitItem),
        LStr255(kApplicationAlertStrings, kRenderMachinesQuitExplanation), kRenderMachinesQuitButton,
        kRenderMachinesKeepButton, UModalDialogs::kNoButton, nullptr);
    if (answer != UModalDialogs::kAnswerOK) return false;
  }
  TDomeSceneSharing::SendQuitToRenderMachines();
  // The program ends right after this: the message goes out first, or is given up.
  return dome_network::WaitForOutgoingMessages(kQuitMessageSeconds);
}

void TXApplication::FinishQuit() {
  // A controlling machine with a render machine on the line may tell it to quit; a render
  // machine's network threads stop.
  if (TProduct::GetProduct(false) != nullptr && TProduct::GetProduct(false)->GetIsLumenvault())
    dome_network::StopOnQuit();
  else
    TellRenderMachinesToQuit();
  fQuitting = true;
  if (AttemptQuit(kAENo)) {
    QuitApplicationEventLoop();
    return;
  }
  fQuitting = false;
}

bool TXApplication::AttemptQuitSelf(SInt32) {
  // The bodies the user added, changed or deleted go back into the planet data files;
  // quitting goes on whatever the writing met.
  if (TLHList* registry = TLHList::GetApplicationRegistry())
    if (TPlanetDataInterface* planets = registry->GetPlanetDataInterface(); planets && planets->PlanetFilesNeedUpdating())
      planets->UpdatePlanetFilesStates();
  return true;
}
