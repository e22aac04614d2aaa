// The horizon edit mode, saving under another name, and the program's services of the
// scenery files (their folder, the forgetting of selections, the texture cache).

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "layers/horizon/SceneryText.h"
#include "layers/horizon/T3DHorizonDrawer.h"
#include "layers/horizon/TTextureCache.h"
#include "layers/horizon/THorizonSelection.h"
#include "location/TPlanetLocation.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"

namespace {

bool SceneryFolder(bool create, LFile& folder) {
  return UOptions::GetNamedFolder(UOptions::EFileLocation(TFolderModel::kDataLocation), scenerytext::kSceneryStrings,
                                  scenerytext::kFolderItem, create, folder);
}

void ForgetSelections() { TSituation::RemoveAllSelectionsFromAllSituations(); }

void SwitchEditMode(TSituation* situation, bool on) { T3DHorizonDrawer::SetEditMode(situation, on); }

// While the edit mode is on, the arrow keys move the selected node or picture.
bool HandleHorizonKey(TScene* scene, const EventRecord& event) {
  // Answers false whenever nothing was done with the key, so true is given just when a horizon
  // selection took it and the scene was marked for redrawing.
  if (!T3DHorizonDrawer::sIsEditing || scene == nullptr || scene->GetSituation() == nullptr) return false;
  auto* selection = dynamic_cast<THorizonSelection*>(scene->GetSituation()->GetSelected());
  if (selection == nullptr || !selection->HandleKeyPress(event)) return false;
  scene->RefreshInvalidate();
  return true;
}

}  // namespace

void T3DHorizonDrawer::InstallServices() {
  // Until these pointers are set, SaveSelfAs finds no folder service and returns without opening a
  // dialog.
  sSceneryFolder = &SceneryFolder;
  sForgetSelections = &ForgetSelections;
  TSituation::sHorizonEditModeHook = &SwitchEditMode;
  TScene::sHorizonKeyHook = &HandleHorizonKey;
  TSceneSelectionActions::sIsEditingHorizon = [] { return sIsEditing; };
  // Made just once: a second call sets the same hooks again but keeps the existing cache and what
  // it holds.
  if (sTextureCache == nullptr) sTextureCache = new TTextureCache;
}

void T3DHorizonDrawer::SaveSelfAs() {
  LFile folder;
  // The folder is created if need be, so that the dialog has a directory to start in.
  if (sSceneryFolder == nullptr || !sSceneryFolder(true, folder)) return;
  TFileDialog dialog;
  dialog.SetDefaultDirectory(folder);
  LStr255 name, chosenName;
  fSceneryFile.GetPrettyFileName(name);
  LFile chosen;
  if (dialog.GetFileToSave(chosen, chosenName, name, nullptr)) WriteSceneryFile(chosen);
}

void T3DHorizonDrawer::SetEditMode(TSituation* situation, bool on) {
  // Repeating the current state must do nothing: a second "on" would read the delay already set to
  // 0 and save that 0 over the user's value.
  if (sIsEditing == on) return;
  sIsEditing = on;
  double* delay = sHeadsUpDelay != nullptr ? sHeadsUpDelay() : nullptr;
  if (on) {
    if (delay != nullptr) {
      sSavedDelayTicks = SInt32(*delay);
      *delay = 0.0;
    }
  } else {
    // Gives back the delay saved on entry; a delay of 30 ticks goes to 0 while editing and returns
    // to 30 here.
    if (delay != nullptr) *delay = double(sSavedDelayTicks);
    if (situation != nullptr) {
      // The selection is dropped before the user is asked about saving, so no node or picture
      // stays selected outside the edit mode.
      situation->SetSelected(nullptr);
      if (auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation())) {
        bool isDefault = false;
        T3DHorizonDrawer* drawer = location->GetHorizonDrawer(isDefault);
        if (drawer != nullptr && drawer->IsEdited()) drawer->AskSaveSelf();
      }
    }
  }
  if (situation != nullptr) situation->RefreshScenes(false);
}
