// The horizon edit mode, saving under another name, and the program's services of the
// scenery files (their folder, the forgetting of selections, the texture cache), and the
// edit mode's picking and drags of skyline points and pictures.

#include <memory>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "horizon/SceneryText.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TTextureCache.h"
#include "horizon/THorizonSelection.h"
#include "horizon/TNodeSelection.h"
#include "horizon/TNodeTracker.h"
#include "horizon/TPictureSelection.h"
#include "horizon/TPictureTracker.h"
#include "layers/solar_system/TPlanetLayer.h"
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
  if (!T3DHorizonDrawer::sIsEditing || scene == nullptr || scene->GetSituation() == nullptr) return false;
  auto* selection = dynamic_cast<THorizonSelection*>(scene->GetSituation()->GetSelected());
  if (selection == nullptr || !selection->HandleKeyPress(event)) return false;
  scene->RefreshInvalidate();
  return true;
}

// While the edit mode is on: the element of the situation's scenery under the point, when
// the scenery was drawn in this scene.
TSelection* ClosestHorizonElement(TScene* scene, TSituation* situation, FPoint point, double& pixels) {
  if (!T3DHorizonDrawer::sIsEditing || scene == nullptr || situation == nullptr) return nullptr;
  auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  if (location == nullptr) return nullptr;
  bool isDefault = false;
  T3DHorizonDrawer* drawer = location->GetHorizonDrawer(isDefault);
  if (drawer == nullptr || drawer->GetScene() != scene || drawer->GetBody() == nullptr) return nullptr;
  double best = 0.0;
  TSelection* found = drawer->GetClosest(scene, drawer->GetBody(), point, best);
  if (found != nullptr) pixels = best;
  return found;
}

// While the edit mode is on, a press on a skyline point or a picture selects it and drags
// it.
bool HandleHorizonClick(TScene* scene, QDPoint press) {
  if (!T3DHorizonDrawer::sIsEditing || scene == nullptr || scene->GetSituation() == nullptr) return false;
  double distance = 0.0;
  std::unique_ptr<TSelection> picked(scene->GetClosest(FPoint(float(press.v), float(press.h)), distance, 0));
  if (auto* node = dynamic_cast<TNodeSelection*>(picked.get())) {
    scene->GetSituation()->SetSelected(node);
    TNodeTracker tracker(scene, press, node);
    tracker.TrackIt();
    return true;
  }
  if (auto* picture = dynamic_cast<TPictureSelection*>(picked.get())) {
    scene->GetSituation()->SetSelected(picture);
    TPictureTracker tracker(scene, press, picture);
    tracker.TrackIt();
    return true;
  }
  return false;
}

}  // namespace

void T3DHorizonDrawer::InstallServices() {
  sSceneryFolder = &SceneryFolder;
  sForgetSelections = &ForgetSelections;
  TSituation::sHorizonEditModeHook = &SwitchEditMode;
  TScene::sHorizonKeyHook = &HandleHorizonKey;
  TScene::sHorizonClickHook = &HandleHorizonClick;
  TPlanetLayer::sClosestHorizonNode = &ClosestHorizonElement;
  TSceneSelectionActions::sIsEditingHorizon = [] { return sIsEditing; };
  if (sTextureCache == nullptr) sTextureCache = new TTextureCache;
}

void T3DHorizonDrawer::SaveSelfAs() {
  LFile folder;
  if (sSceneryFolder == nullptr || !sSceneryFolder(true, folder)) return;
  TFileDialog dialog;
  dialog.SetDefaultDirectory(folder);
  LStr255 name, chosenName;
  fSceneryFile.GetPrettyFileName(name);
  LFile chosen;
  if (dialog.GetFileToSave(chosen, chosenName, name, nullptr)) WriteSceneryFile(chosen);
}

void T3DHorizonDrawer::SetEditMode(TSituation* situation, bool on) {
  if (sIsEditing == on) return;
  sIsEditing = on;
  double* delay = sHeadsUpDelay != nullptr ? sHeadsUpDelay() : nullptr;
  if (on) {
    if (delay != nullptr) {
      sSavedDelayTicks = SInt32(*delay);
      *delay = 0.0;
    }
  } else {
    if (delay != nullptr) *delay = double(sSavedDelayTicks);
    if (situation != nullptr) {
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
