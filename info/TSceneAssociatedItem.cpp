#include "info/TSceneAssociatedItem.h"

#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

void TSceneAssociatedItem::FinishCreateView(LView* view) {
  if (auto* associated = dynamic_cast<TSceneAssociationMixin*>(view)) associated->SetScene(fScene);
}
