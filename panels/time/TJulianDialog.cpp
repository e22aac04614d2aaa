/*
 * Lets the user read and set the scene's date as a Julian date. SetScene has to run first: it
 * stores the situation and finds the field, and ListenToMessage needs both when OK arrives.
 */
#include "panels/time/TJulianDialog.h"

#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LUndoer.h"
#include "panels/time/UCloseWindowLater.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "ui/fields/TFloatField.h"

TJulianDialog::TJulianDialog(LStream* stream) : LDialogBox(stream) {}

TJulianDialog::~TJulianDialog() = default;

void TJulianDialog::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) return;
  fSituation = scene->GetSituation();
  // Typing in the field can be undone inside the dialog.
  AddAttachment(new LUndoer);
  LCommander::SwitchTarget(this);
  fJulianField = dynamic_cast<TFloatField*>(FindPaneByID(kJulianField));
  if (fJulianField == nullptr) return;
  // The value goes in before the selection is made, so that the first typed digit replaces the
  // whole number.
  if (fSituation != nullptr && fSituation->GetTime() != nullptr)
    fJulianField->SetDoubleValue(fSituation->GetTime()->GetJulianDate());
  LCommander::SwitchTarget(fJulianField);
  fJulianField->SelectAll();
}

// OK closes the dialog even when the field, the situation or its time is missing; the date then
// stays as it is.
void TJulianDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_OK:
      // The number goes to the time unchecked: the time keeps it within the edition's range.
      if (fJulianField != nullptr && fSituation != nullptr && fSituation->GetTime() != nullptr)
        TFlowingTime::SetJulianDateViaValueList(fSituation, fJulianField->GetDoubleValue(), false);
      CloseWindowLater(this);
      return;
    case msg_Cancel:
      CloseWindowLater(this);
      return;
    default:
      return;
  }
}
