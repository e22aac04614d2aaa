/*
 * Hands a newly active scene to the find window's panel, and does nothing while there is no window
 * or no panel.
 */
#include "selection/find/TFindSceneStandIns.h"

#include "selection/find/TFindDialog.h"
#include "selection/find/TFindPanel.h"

void TFindSceneStandIns::FindPanelFollowScene(TScene* scene) {
  if (TFindDialog::sFindDialog == nullptr) return;
  if (TFindPanel* panel = TFindDialog::sFindDialog->GetFindPanel()) panel->SetScene(scene);
}

void TFindSceneStandIns::Install() {
  static TFindSceneStandIns standIns;
  TSceneStandIns::Set(&standIns);
}
