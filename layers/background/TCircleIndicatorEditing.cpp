// The circle's pane of the edit dialog: its diameter.

#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TFOVCalculatorHook.h"

// Runs after the common fields are set up and writes the diameter as angle text into the width
// pane.
void TCircleIndicator::FinishCreateEditIndicator(TEditIndicatorDialog* dialog, TScene* scene) {
  TUserIndicator::FinishCreateEditIndicator(dialog, scene);
  if (dialog == nullptr) return;
  // Listening is held off while the field is filled, so that the program's own text is not taken
  // for an edit. The earlier state is remembered because the dialog may not have been listening
  // yet.
  const bool wasListening = dialog->IsListening();
  dialog->StopListening();
  if (LPane* width = dialog->FindPaneByID(TEditIndicatorDialog::kWidthPane)) {
    LStr255 text;
    UStrings::Angle2StringAccurate(fDiameter, text, 3, true);
    width->SetDescriptor(text);
  }
  if (wasListening) dialog->StartListening();
}

void TCircleIndicator::ListenToEditIndicatorMessage(const TMessage* message, TScene* scene,
                                                    TEditIndicatorDialog* dialog) {
  if (message == nullptr) return;
  double angle = 0.0;
  if (message->GetMessage() == TEditIndicatorDialog::kWidthPane) {
    // Text that ReadAngle does not accept leaves the last good diameter in force.
    if (ReadAngle(message, angle)) fDiameter = angle;
    // Returns even then, so the base never sees a message from the width pane.
    return;
  }
  if (message->GetMessage() == TEditIndicatorDialog::kCalculatorPane) {
    // The calculator writes its answer into this working copy and the dialog's 'Widt'.
    TFOVCalculatorHook::OpenCalculator(this, dialog);
    return;
  }
  TUserIndicator::ListenToEditIndicatorMessage(message, scene, dialog);
}
