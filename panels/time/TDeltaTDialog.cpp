#include "panels/time/TDeltaTDialog.h"

#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LUndoer.h"
#include "panels/time/TTimePanelServices.h"
#include "panels/time/UCloseWindowLater.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "ui/fields/TFloatField.h"

TDeltaTDialog::TDeltaTDialog(LStream* stream) : LDialogBox(stream) {}

TDeltaTDialog::~TDeltaTDialog() = default;

void TDeltaTDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  // Loaded at creation as well, so that a dialog never bound to a scene stores on OK what
  // the preferences already hold and not its layout's sample values.
  LoadControls();
}

void TDeltaTDialog::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) return;
  AddAttachment(new LUndoer);
  LCommander::SwitchTarget(this);
  LoadControls();
}

void TDeltaTDialog::LoadControls() {
  TTimePanelServices& preferences = TTimePanelServices::Get();
  const int mode = preferences.GetDeltaTMode();
  fDeltaTField = dynamic_cast<TFloatField*>(FindPaneByID(kDeltaTField));
  if (fDeltaTField != nullptr) fDeltaTField->SetDoubleValue(preferences.GetUserDeltaT());
  const struct {
    PaneIDT id;
    int mode;
  } kButtons[] = {{kPolynomialsButton, 0}, {kPiecewiseButton, 2}, {kUserButton, 1}};
  for (const auto& b : kButtons)
    if (auto* button = dynamic_cast<LControl*>(FindPaneByID(b.id))) button->SetValue(mode == b.mode ? 1 : 0);
  if (FindPaneByID(kUserButton) != nullptr) UpdateUserGroup();
}

void TDeltaTDialog::UpdateUserGroup() {
  LPane* group = FindPaneByID(kUserGroup);
  if (group == nullptr) return;
  auto* user = dynamic_cast<LControl*>(FindPaneByID(kUserButton));
  if (user != nullptr && user->GetValue() == 1)
    group->Enable();
  else
    group->Disable();
}

void TDeltaTDialog::StorePreferences() {
  // The last button that is on decides, in this order, so that a layout with two buttons
  // on still gives one mode.
  int mode = 0;
  auto on = [this](PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(FindPaneByID(id));
    return button != nullptr && button->GetValue() == 1;
  };
  if (on(kUserButton)) mode = 1;
  if (on(kPiecewiseButton)) mode = 2;
  if (on(kPolynomialsButton)) mode = 0;
  TTimePanelServices& preferences = TTimePanelServices::Get();
  const double seconds = fDeltaTField != nullptr ? fDeltaTField->GetDoubleValue() : preferences.GetUserDeltaT();
  preferences.SetDeltaT(mode, seconds);
  // The bound sky window's time takes the new setting now; every later change of date in
  // any window recomputes it the same way.
  if (fScene != nullptr && fScene->GetSituation() != nullptr && fScene->GetSituation()->GetTime() != nullptr)
    fScene->GetSituation()->GetTime()->CalculateDeltaT();
}

void TDeltaTDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kPolynomialsButton:
    case kPiecewiseButton:
    case kUserButton:
      UpdateUserGroup();
      if (message->GetMessage() == kUserButton && message->GetValue() == 1 && fDeltaTField != nullptr) {
        LCommander::SwitchTarget(fDeltaTField);
        fDeltaTField->SelectAll();
      }
      return;
    case msg_OK:
      StorePreferences();
      CloseWindowLater(this);
      return;
    case msg_Cancel:
      CloseWindowLater(this);
      return;
    default:
      return;
  }
}
