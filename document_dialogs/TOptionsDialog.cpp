#include "document_dialogs/TOptionsDialog.h"

#include <cstdio>

#include "document/TOptions.h"
#include "document/TOptionsAction.h"
#include "document_dialogs/TOptionsView.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituationDocument.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TSceneServices.h"
#include "framework/UReanimator.h"
#include "layers/StFadeSwitchOff.h"
#include "platform/LException.h"
#include "render/LCommander.h"

namespace {

constexpr SInt32 kSavedStateBytes = 2000;
constexpr SInt32 kOKButton = 900;
constexpr SInt32 kCancelButton = 901;
// The undo text of the dialog's changes (string lists 11000 and 11001).
constexpr SInt16 kOptionsDialogUndoItem = 49;
// The render machines' command of a dialog's OK: string list 10193 item 10, value "0".
constexpr SInt16 kRenderMachineKeys = 10193;
constexpr SInt16 kSaveDefaultsKey = 10;

// Sends the render machines of a dome the command that the defaults changed.
void SendDefaultsCommand() {
  TScene* scene = TSceneServices::Get().GetActiveScene();
  TValueList commands(1, 2);
  commands.Set(kRenderMachineKeys, kSaveDefaultsKey, LStr255("0"), 0);
  TDocumentSceneServices::Get().SendOptionsViaTCP(scene, &commands, false);
}

}  // namespace

TOptionsDialog::TOptionsDialog(LStream* stream) : LDialogBox(stream) {}

TOptionsDialog::~TOptionsDialog() {
  if (fPrimaryOptions != 0 && TOptions::sDialogsPrimaryOptions == fPrimaryOptions) TOptions::sDialogsPrimaryOptions = 0;
}

void TOptionsDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number != kOKButton && number != kCancelButton) {
    LDialogBox::ListenToMessage(message);
    return;
  }
  if (number == kOKButton && fSituation != nullptr && gOptions != nullptr) {
    Hide();
    TProduct* product = TProduct::GetProduct(false);
    const bool live = product != nullptr && product->TransmitLiveExecute();
    // The render machines take the whole document with its new settings.
    if (live && TSituationDocument::Of(fSituation) != nullptr) {
      TDocumentSceneServices& services = TDocumentSceneServices::Get();
      if (TScene* scene = services.GetSceneOfSituation(fSituation)) services.SendFullFileViaTCP(scene);
    }
    // Every change made in the dialog is one undo step back to the state it opened with.
    if (fSavedState != nullptr) {
      fSavedState->SetMarker(0, streamFrom_Start);
      fSituation->PostAction(
          new TOptionsAction(fSavedState.release(), fSituation, kRedoStrings, kOptionsDialogUndoItem, true));
    }
    // What the dialog shows becomes the user's default appearance.
    gOptions->Situation2Scrap(fSituation);
    gOptions->Scrap2DefaultFiles(UOptions::kAppearanceGroup);
    if (live) SendDefaultsCommand();
  }
  if (number == kCancelButton && fSavedState != nullptr && gOptions != nullptr && fSituation != nullptr) {
    // Back at once, without fades; the scenes of the situation redraw. The view's controls
    // are not set on the way: the dialog goes.
    if (auto* view = dynamic_cast<TOptionsView*>(FindPaneByID(kOptionsViewPaneID))) view->StopListening();
    Hide();
    StFadeSwitchOff noFades;
    fSavedState->SetMarker(0, streamFrom_Start);
    gOptions->Stream2Scrap(*fSavedState, kOptionsUndoStreamVersion);
    gOptions->Scrap2Situation(fSituation, false);
  }
  DoClose();
}

TOptionsDialog* TOptionsDialog::CreateOptionsDialog(SInt16 dialogID, TSituation* situation, SInt32 optionsID) {
  if (gOptions != nullptr) {
    if (situation != nullptr)
      gOptions->Situation2Scrap(situation);
    else
      gOptions->Default2Scrap();
  }

  LWindow* window = nullptr;
  // The dialog's options view binds to the situation while the window is made.
  TOptionsView::sLinkedSituation = situation;
  const SInt32 primaryBefore = TOptions::sDialogsPrimaryOptions;
  TOptions::sDialogsPrimaryOptions = optionsID;
  try {
    window = LWindow::CreateLWindow(dialogID, LCommander::sTopCommander);
  } catch (const LException& error) {
    TOptionsView::sLinkedSituation = nullptr;
    TOptions::sDialogsPrimaryOptions = primaryBefore;
    std::fprintf(stderr, "TOptionsDialog::CreateOptionsDialog(%d): %s\n", dialogID, error.what());
    return nullptr;
  }
  TOptionsView::sLinkedSituation = nullptr;
  auto* dialog = dynamic_cast<TOptionsDialog*>(window);
  if (dialog == nullptr) {
    delete window;
    TOptions::sDialogsPrimaryOptions = primaryBefore;
    return nullptr;
  }

  dialog->fSituation = situation;
  dialog->fPrimaryOptions = optionsID;
  if (gOptions != nullptr) {
    if (situation != nullptr) gOptions->Situation2Scrap(situation);
    auto state = std::make_unique<TFastHandleStream>(kSavedStateBytes);
    gOptions->Scrap2Stream(*state, kOptionsUndoStreamVersion);
    state->SetMarker(0, streamFrom_Start);
    dialog->fSavedState = std::move(state);
  }
  UReanimator::LinkListenerToControls(dialog, dialog, dialogID);
  return dialog;
}
