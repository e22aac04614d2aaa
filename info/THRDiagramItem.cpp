#include "info/THRDiagramItem.h"

#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

void THRDiagramItem::FinishCreateView(LView* view) {
  TSceneAssociatedItem::FinishCreateView(view);
  if (view == nullptr) return;
  for (LPane* pane : view->GetSubPanes())
    if (auto* associated = dynamic_cast<TSceneAssociationMixin*>(pane)) associated->SetScene(fScene);
}
