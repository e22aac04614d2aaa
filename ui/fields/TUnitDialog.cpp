/*
 * Wires up the add and remove buttons once the dialog's panes exist, then sorts their messages.
 * Adding goes to the subclass's AddButtonHit and stops there; other messages reach the base
 * dialog.
 */
#include "ui/fields/TUnitDialog.h"

#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "ui/fields/TFieldServices.h"

TUnitDialog::TUnitDialog(LStream* stream) : LDialogBox(stream) {}

TUnitDialog::~TUnitDialog() = default;

void TUnitDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  // A layout without the button, or with another kind of pane under its identifier, is passed
  // over.
  if (auto* add = dynamic_cast<LControl*>(FindPaneByID(kAddButton))) {
    add->AddListener(this);
    add->Enable();
  }
  if (auto* remove = dynamic_cast<LControl*>(FindPaneByID(kRemoveButton))) {
    remove->AddListener(this);
    remove->Disable();
  }
}

void TUnitDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  // The position is recorded before the base class acts on OK or Cancel.
  if (number == msg_OK || number == msg_Cancel) {
    Rect content;
    GetContentRect(content);
    WindowPosition position;
    position.fRect = QDRect(content.top, content.left, content.bottom, content.right);
    position.fStandard = false;  // not zoomed
    TFieldServices::Get().SetUnitDialogPosition(position);
  } else if (number == kAddButton) {
    AddButtonHit();
    return;
  }
  LDialogBox::ListenToMessage(message);
}
