// The rectangle's panes of the edit dialog: width, height, alignment with the equatorial
// grid and the roll angle, which only an aligned rectangle takes.

#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TRectangleIndicator.h"

namespace {

// A pane absent from the layout is skipped, so a dialog need not have every one.
void SetPaneText(LView* view, PaneIDT id, const LStr255& text) {
  if (LPane* pane = view->FindPaneByID(id)) pane->SetDescriptor(text);
}

// 'Roll' follows 'Alig': enabled while the rectangle is aligned.
void AdaptRoll(LView* view, bool aligned) {
  // A null view is accepted, which lets the message handler pass on whatever it found.
  LPane* roll = view != nullptr ? view->FindPaneByID(TEditIndicatorDialog::kRollPane) : nullptr;
  if (roll == nullptr) return;
  if (aligned)
    roll->Enable();
  else
    roll->Disable();
}

}  // namespace

void TRectangleIndicator::FinishCreateEditIndicator(TEditIndicatorDialog* dialog, TScene* scene) {
  // The base is called even with a null dialog; the check below covers only the rectangle's own
  // panes.
  TUserIndicator::FinishCreateEditIndicator(dialog, scene);
  if (dialog == nullptr) return;
  // Listening is off while the panes are filled, so the dialog does not take these values for the
  // user's edits. The earlier state is restored at the end.
  const bool wasListening = dialog->IsListening();
  dialog->StopListening();
  LStr255 text;
  UStrings::Angle2StringAccurate(fWidth, text, 3, true);
  SetPaneText(dialog, TEditIndicatorDialog::kWidthPane, text);
  UStrings::Angle2StringAccurate(fHeight, text, 3, true);
  SetPaneText(dialog, TEditIndicatorDialog::kHeightPane, text);
  if (auto* aligned = dynamic_cast<LControl*>(dialog->FindPaneByID(TEditIndicatorDialog::kAlignedPane)))
    aligned->SetValue(fAligned != 0 ? 1 : 0);
  UStrings::Angle2String(fRollAngle, text, false);
  SetPaneText(dialog, TEditIndicatorDialog::kRollPane, text);
  // The roll text is set even when the pane gets disabled, so the stored angle remains visible.
  AdaptRoll(dialog, fAligned != 0);
  if (wasListening) dialog->StartListening();
}

void TRectangleIndicator::ListenToEditIndicatorMessage(const TMessage* message, TScene* scene,
                                                       TEditIndicatorDialog* dialog) {
  if (message == nullptr) return;
  double angle = 0.0;
  switch (message->GetMessage()) {
    case TEditIndicatorDialog::kWidthPane:
      // The field changes only when ReadAngle succeeds; text it rejects leaves the old width in
      // force. Height and roll work the same way.
      if (ReadAngle(message, angle)) fWidth = angle;
      return;
    case TEditIndicatorDialog::kHeightPane:
      if (ReadAngle(message, angle)) fHeight = angle;
      return;
    case TEditIndicatorDialog::kRollPane:
      if (ReadAngle(message, angle)) fRollAngle = angle;
      return;
    case TEditIndicatorDialog::kAlignedPane: {
      // Only the value 1 means aligned; 0 or 2 both give 0. Switching off does not reset
      // fRollAngle, so a roll of 0.5 is back in use once the box is ticked again.
      fAligned = message->GetValue() == 1 ? 1 : 0;
      LPane* box = message->GetAssociatedPane();
      // The view holding the clicked box is preferred, and the dialog argument serves when the
      // message names no pane or its top view is not an LView.
      auto* view = box != nullptr ? dynamic_cast<LView*>(box->GetTopSuperView()) : nullptr;
      AdaptRoll(view != nullptr ? view : dialog, fAligned != 0);
      return;
    }
    default: TUserIndicator::ListenToEditIndicatorMessage(message, scene, dialog); return;
  }
}
