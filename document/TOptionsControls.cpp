// The option set's on/off control in an options view and its settings dialog, and the
// binding of a settings dialog to the set it edits.

#include <algorithm>

#include "document/TDocumentSceneServices.h"
#include "document/TOptions.h"
#include "document/TOptionsToolkitServices.h"
#include "foundation/strings/LString.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TSceneServices.h"
#include "foundation/system/StListeningSuspended.h"

namespace {

using EPaneKind = TOptionsToolkitServices::EPaneKind;

// A set without a control has pane identifier -1 and gets null without a search of the view.
// Asking for the control kind also keeps out a pane that has the identifier but is not a control.
LPane* ControlIn(LView* view, SInt32 paneID) {
  if (paneID == -1) return nullptr;
  return TOptionsToolkitServices::Get().FindPane(view, paneID, EPaneKind::kControl);
}

}  // namespace

SInt32 TOptions::sDialogsPrimaryOptions = 0;

void TOptions::HookupListeners(LView* view) {
  TOptionsToolkitServices::AddListener(ControlIn(view, fControlPaneID), this);
}

void TOptions::RefreshControlValues(LView* view) {
  LPane* control = ControlIn(view, fControlPaneID);
  if (control == nullptr) return;
  // Setting the value could send the control's message back to this set, which would take a mere
  // refresh for a user's switch. Listening is suspended until the function returns.
  StListeningSuspended quiet(*this);
  control->SetValue(fLayerOn.GetBoolean() ? 1 : 0);
}

void TOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  if (dialogID == kNoSettingsDialog) return;
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  LWindow* dialog = toolkit.MakeSettingsDialog(dialogID, situation, fOptionsID);
  if (dialog == nullptr) return;

  LStr255 title(kOptionsDialogTitleStrings, kOptionsDialogTitleItem);
  LStr255 name;
  GetNameForDisplay(name);
  title.ReplaceArg(1, name);
  dialog->SetDescriptor(title);

  // The situation's own scene comes first, so that the sheet hangs on the window being edited even
  // when another scene is active.
  TScene* scene = situation != nullptr ? TDocumentSceneServices::Get().GetSceneOfSituation(situation) : nullptr;
  if (scene == nullptr) scene = TSceneServices::Get().GetActiveScene();
  if (scene == nullptr) return;
  // The parent is set before the dialog is shown, so that it appears as a sheet from the start.
  if (LWindow* window = TDocumentSceneServices::Get().GetSceneWindow(scene)) toolkit.SetSheetParent(dialog, window);
  dialog->Show();
}

void TOptions::RedrawSettingsScene() {
  if (fSettingsSituation == nullptr) return;
  TDocumentSceneServices& services = TDocumentSceneServices::Get();
  if (TScene* scene = services.GetSceneOfSituation(fSettingsSituation)) services.RefreshSceneFrame(scene);
}

// The caller takes `before` ahead of opening the dialog and calls this afterwards. When nothing
// new has opened, fSettingsSituation keeps its earlier value; otherwise it is the situation whose
// scene RedrawSettingsScene refreshes.
void TOptions::BindNewSettingsDialogs(TSituation* situation, const std::vector<LWindow*>& before) {
  for (LWindow* dialog : NewSettingsDialogs(before)) {
    fSettingsSituation = situation;
    HookupListeners(dialog);
    RefreshControlValues(dialog);
  }
}

// New dialogs are found by comparing window lists. With A and B open before and A, C, B open now,
// only C is returned, and only if it is a settings dialog.
std::vector<LWindow*> TOptions::NewSettingsDialogs(const std::vector<LWindow*>& before) {
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  std::vector<LWindow*> made;
  for (LWindow* window : LWindow::GetWindowList()) {
    if (toolkit.IsSettingsDialog(window) && std::find(before.begin(), before.end(), window) == before.end())
      made.push_back(window);
  }
  return made;
}
