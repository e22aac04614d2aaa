/*
 * Maps scenes to their info panels in one program-wide table of pointers it does not own, where a
 * later record for a scene replaces the earlier one.
 */
#include "scene/TSceneInfoPanel.h"

#include <map>

namespace {
// A few scenes at most: one per sky window.
std::map<const TScene*, TSceneInfoPanel*>& Panels() {
  static std::map<const TScene*, TSceneInfoPanel*> panels;
  return panels;
}
}  // namespace

TSceneInfoPanel::~TSceneInfoPanel() { Withdraw(this); }

TSceneInfoPanel* TSceneInfoPanel::InfoPanelOf(const TScene* scene) {
  const auto found = Panels().find(scene);
  return found != Panels().end() ? found->second : nullptr;
}

void TSceneInfoPanel::SetInfoPanelOf(const TScene* scene, TSceneInfoPanel* panel) {
  if (scene == nullptr) return;
  if (panel == nullptr)
    Panels().erase(scene);
  else
    Panels()[scene] = panel;
}

void TSceneInfoPanel::Withdraw(const TSceneInfoPanel* panel) {
  // Erasing invalidates the current iterator, so the loop continues from the one erase returns.
  for (auto it = Panels().begin(); it != Panels().end();)
    it = it->second == panel ? Panels().erase(it) : std::next(it);
}
