/*
 * Passes the scene it is called with on to the find panel, and ignores it while no find dialog or
 * panel exists.
 */
#include "find/UFindSceneHook.h"

#include "scene/TScene.h"
#include "find/TFindDialog.h"
#include "find/TFindPanel.h"

namespace {

void FindPanelFollowScene(TScene* scene) {
  if (TFindDialog::sFindDialog == nullptr) return;
  if (TFindPanel* panel = TFindDialog::sFindDialog->GetFindPanel()) panel->SetScene(scene);
}

}  // namespace

void UFindSceneHook::Install() { TScene::sFindPanelFollowSceneHook = &FindPanelFollowScene; }
