#include "document_dialogs/TOptionsDialog.h"

#include <cstdio>

#include "document/TOptions.h"
#include "document/TOptionsAction.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/system/TMessage.h"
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

}  // namespace

TOptionsDialog::TOptionsDialog(LStream* stream) : LDialogBox(stream) {}

TOptionsDialog::~TOptionsDialog() = default;

void TOptionsDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number != kOKButton && number != kCancelButton) {
    LDialogBox::ListenToMessage(message);
    return;
  }
  if (number == kOKButton && fSituation != nullptr && gOptions != nullptr) {
    Hide();
    // Every change made in the dialog is one undo step back to the state it opened with.
    if (fSavedState != nullptr) {
      fSavedState->SetMarker(0, streamFrom_Start);
      fSituation->PostAction(
          new TOptionsAction(fSavedState.release(), fSituation, kRedoStrings, kOptionsDialogUndoItem, true));
    }
    // What the dialog shows becomes the user's default appearance.
    gOptions->Situation2Scrap(fSituation);
    gOptions->Scrap2DefaultFiles(UOptions::kAppearanceGroup);
  }
  if (number == kCancelButton && fSavedState != nullptr && gOptions != nullptr && fSituation != nullptr) {
    // Back at once, without fades; the scenes of the situation redraw.
    StFadeSwitchOff noFades;
    fSavedState->SetMarker(0, streamFrom_Start);
    gOptions->Stream2Scrap(*fSavedState, kOptionsUndoStreamVersion);
    gOptions->Scrap2Situation(fSituation, false);
  }
  DoClose();
}

TOptionsDialog* TOptionsDialog::CreateOptionsDialog(SInt16 dialogID, TSituation* situation, SInt32) {
  if (gOptions != nullptr) {
    if (situation != nullptr)
      gOptions->Situation2Scrap(situation);
    else
      gOptions->Default2Scrap();
  }

  LWindow* window = nullptr;
  try {
    window = LWindow::CreateLWindow(dialogID, LCommander::sTopCommander);
  } catch (const LException& error) {
    std::fprintf(stderr, "TOptionsDialog::CreateOptionsDialog(%d): %s\n", dialogID, error.what());
    return nullptr;
  }
  auto* dialog = dynamic_cast<TOptionsDialog*>(window);
  if (dialog == nullptr) {
    delete window;
    return nullptr;
  }

  dialog->fSituation = situation;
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
