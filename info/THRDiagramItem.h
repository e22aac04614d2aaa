#pragma once
// THRDiagramItem: the Hertzsprung-Russell diagram of the scene's stars, embedded: its view
// (the diagram, its star count and its options) is bound to the browser's scene, each of
// its panes that keeps a scene.

#include "info/TSceneAssociatedItem.h"

class THRDiagramItem : public TSceneAssociatedItem {
 public:
  using TSceneAssociatedItem::TSceneAssociatedItem;
  void FinishCreateView(LView* view) override;
};
