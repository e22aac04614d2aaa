#include "info/TSceneAssociatedItem.h"

#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

// The view and its direct sub-panes: a layout's root is often a plain view holding the
// scene-bound displays.
void TSceneAssociatedItem::FinishCreateView(LView* view) {
  if (view == nullptr) return;
  if (auto* associated = dynamic_cast<TSceneAssociationMixin*>(view)) associated->SetScene(fScene);
  for (LPane* pane : view->GetSubPanes())
    if (auto* associated = dynamic_cast<TSceneAssociationMixin*>(pane)) associated->SetScene(fScene);
}
