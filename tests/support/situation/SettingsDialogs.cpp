/*
 * Lets tests open and drive settings dialogs without system windows. Start registers the pane
 * classes and installs the scene services, through which one situation appears to have a scene;
 * Finish undoes the installed state. The CountingScenes object stays the caller's and must live
 * until Finish.
 */
#include "tests/support/situation/SettingsDialogs.h"

#include "document_dialogs/TOptionsDialog.h"
#include "document_dialogs/TOptionsToolkit.h"
#include "document_dialogs/TOptionsView.h"
#include "framework/LControl.h"
#include "framework/URegistrar.h"
#include "render/LWindow.h"
#include "ui/controls/URegistrarUI.h"

namespace settingsdialogs {

namespace {
int sSceneToken = 0;
// Only an address to compare with: no TScene lies behind it, so it must not be dereferenced.
TScene* const kScene = reinterpret_cast<TScene*>(&sSceneToken);
}  // namespace

TScene* CountingScenes::GetSceneOfSituation(TSituation* situation) {
  // The null test keeps a null situation from matching while fShown is still null.
  return situation != nullptr && situation == fShown ? kScene : nullptr;
}

void CountingScenes::RefreshSceneFrame(TScene* scene) {
  if (scene == kScene) ++fRedraws;
}

void Start(CountingScenes& scenes, TSituation* situation) {
  RegisterAllPPClasses();
  RegisterUIClasses();
  URegistrar::RegisterClass<TOptionsDialog>(kOptionsDialogClassID);
  TOptionsToolkit::Install();
  URegistrar::RegisterClass<TOptionsView>(kOptionsViewClassID);
  LWindow::sMakeSystemWindows = false;
  scenes.fShown = situation;
  TDocumentSceneServices::Set(&scenes);
}

// The loop relies on a deleted window leaving the window list.
void Finish() {
  while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  TDocumentSceneServices::Set(nullptr);
  TOptionsToolkitServices::Set(nullptr);
  LWindow::sMakeSystemWindows = true;
}

TOptionsDialog* OpenDialog() {
  TOptionsDialog* found = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* dialog = dynamic_cast<TOptionsDialog*>(window)) found = dialog;
  return found;
}

void Click(LControl* control, SInt32 value) {
  if (control == nullptr) return;
  // With a range of 0 to 1, a click to 1 goes through 0 first, and a click to 0 goes through 1.
  control->SetValue(value != control->GetMinValue() ? control->GetMinValue() : control->GetMaxValue());
  control->SetValue(value);
}

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}  // namespace settingsdialogs
