// The option set's on/off control in an options view and its settings dialog, and the
// binding of a settings dialog to the set it edits.

#include <algorithm>

#include "document/TDocumentSceneServices.h"
#include "document/TOptions.h"
#include "document/TOptionsDialog.h"
#include "foundation/strings/LString.h"
#include "framework/LControl.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TSceneServices.h"
#include "foundation/system/StListeningSuspended.h"

namespace {

LControl* ControlIn(LView* view, SInt32 paneID) {
  if (view == nullptr || paneID == -1) return nullptr;
  return dynamic_cast<LControl*>(view->FindPaneByID(paneID));
}

}  // namespace

void TOptions::HookupListeners(LView* view) {
  if (LControl* control = ControlIn(view, fControlPaneID)) control->AddListener(this);
}

void TOptions::RefreshControlValues(LView* view) {
  LControl* control = ControlIn(view, fControlPaneID);
  if (control == nullptr) return;
  StListeningSuspended quiet(*this);
  control->SetValue(fLayerOn.GetBoolean() ? 1 : 0);
}

void TOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  if (dialogID == kNoSettingsDialog) return;
  TOptionsDialog* dialog = TOptionsDialog::CreateOptionsDialog(dialogID, situation, fOptionsID);
  if (dialog == nullptr) return;

  LStr255 title(kOptionsDialogTitleStrings, kOptionsDialogTitleItem);
  LStr255 name;
  GetNameForDisplay(name);
  title.ReplaceArg(1, name);
  dialog->SetDescriptor(title);

  TScene* scene = situation != nullptr ? TDocumentSceneServices::Get().GetSceneOfSituation(situation) : nullptr;
  if (scene == nullptr) scene = TSceneServices::Get().GetActiveScene();
  if (scene == nullptr) return;
  if (LWindow* window = TDocumentSceneServices::Get().GetSceneWindow(scene)) dialog->SetSheetParent(window);
  dialog->Show();
}

void TOptions::RedrawSettingsScene() {
  if (fSettingsSituation == nullptr) return;
  TDocumentSceneServices& services = TDocumentSceneServices::Get();
  if (TScene* scene = services.GetSceneOfSituation(fSettingsSituation)) services.RefreshSceneFrame(scene);
}

void TOptions::BindNewSettingsDialogs(TSituation* situation, const std::vector<LWindow*>& before) {
  for (LWindow* window : LWindow::GetWindowList()) {
    auto* dialog = dynamic_cast<TOptionsDialog*>(window);
    if (dialog == nullptr || std::find(before.begin(), before.end(), window) != before.end()) continue;
    fSettingsSituation = situation;
    HookupListeners(dialog);
    RefreshControlValues(dialog);
  }
}
