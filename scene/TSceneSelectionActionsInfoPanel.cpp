/*
 * Passes a selection to the information panel of a scene, when the scene has one, and reports
 * whether it could.
 */
#include "scene/TSceneInfoPanel.h"
#include "scene/TSceneSelectionActions.h"

bool TSceneSelectionActions::HasInfoPanel(TScene* scene) { return TSceneInfoPanel::InfoPanelOf(scene) != nullptr; }

bool TSceneSelectionActions::ShowInInfoPanel(TScene* scene, TSelection* selection) {
  TSceneInfoPanel* panel = TSceneInfoPanel::InfoPanelOf(scene);
  if (panel == nullptr) return false;
  panel->ShowInfo(selection, true);
  return true;
}
