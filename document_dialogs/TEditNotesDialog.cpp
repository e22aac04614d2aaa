/*
 * Edits the notes of a situation in a sheet or window of its own. Open builds the dialog and links
 * its controls, then Setup fills in the text and hangs a watch on the situation. From then on the
 * dialog ends in one of two ways: a button message reaches ListenToMessage and closes it, or the
 * watch hears the situation die and deletes it.
 */
#include "document_dialogs/TEditNotesDialog.h"

#include "document/TSituation.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LTextEditView.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "platform/LException.h"
#include "render/LCommander.h"

class TEditNotesDialog::SituationWatch : public LListener {
 public:
  explicit SituationWatch(TEditNotesDialog& dialog) : fDialog(dialog) {}
  void ListenToMessage(const TMessage* message) override {
    if (message == nullptr || message->GetMessage() != msg_BroadcasterDied) return;
    // The situation is going: the dialog goes with it (the broadcast survives losing a
    // listener). This object is the dialog's, so nothing of it is touched afterwards.
    TEditNotesDialog* dialog = &fDialog;
    // Cleared before the delete, so nothing that runs during destruction can reach the dying
    // situation through the dialog.
    dialog->fSituation = nullptr;
    delete dialog;
  }

 private:
  TEditNotesDialog& fDialog;
};

TEditNotesDialog::TEditNotesDialog(LStream* stream) : LDialogBox(stream) {}

// Defined here, where SituationWatch is a complete type, because the unique_ptr member cannot
// delete it from the header.
TEditNotesDialog::~TEditNotesDialog() = default;

void TEditNotesDialog::RegisterClass() { URegistrar::RegisterClass<TEditNotesDialog>(class_ID); }

TEditNotesDialog* TEditNotesDialog::Open(TSituation* situation, LWindow* window) {
  if (situation == nullptr) return nullptr;
  LWindow* made = nullptr;
  try {
    made = UReanimator::CreateWindow(kLayoutID, LCommander::sTopCommander);
  } catch (const LException&) {
    return nullptr;
  }
  auto* dialog = dynamic_cast<TEditNotesDialog*>(made);
  if (dialog == nullptr) {
    // The layout gave a window of another class; no one else holds it yet, so it is deleted here.
    delete made;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, kLayoutID);
  if (window != nullptr) dialog->SetSheetParent(window);
  dialog->Setup(situation);
  dialog->Show();
  return dialog;
}

void TEditNotesDialog::Setup(TSituation* situation) {
  fSituation = situation;
  fWatch = std::make_unique<SituationWatch>(*this);
  // Listening starts before the text pane is looked up, so even a dialog without that pane follows
  // the situation's end.
  if (situation != nullptr) situation->AddListener(fWatch.get());
  auto* notes = dynamic_cast<LTextEditView*>(FindPaneByID(kNotesPane));
  if (notes == nullptr || situation == nullptr) return;
  notes->SetTextPtr(situation->GetDocumentNotes(), situation->GetDocumentNotesLength());
  Show();
  LCommander::SwitchTarget(notes);
  notes->SelectAll();
}

void TEditNotesDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_OK:
      if (auto* notes = dynamic_cast<LTextEditView*>(FindPaneByID(kNotesPane)); notes != nullptr && fSituation) {
        SInt32 length = 0;
        const char* text = notes->GetTextPtr(&length);
        fSituation->SetDocumentNotes(text, length);
        fSituation->SetModified(true);
      }
      // Nothing of the dialog is used after DoClose; without a text pane or situation, OK only
      // closes.
      DoClose();
      return;
    case msg_Cancel:
      DoClose();
      return;
    default:
      LDialogBox::ListenToMessage(message);
  }
}
