#pragma once
// THRDiagramItem: the Hertzsprung-Russell diagram of the scene's stars, embedded. The
// diagram's view is not part of this program yet: the row is there and stays empty.

#include "info/TSceneAssociatedItem.h"

class THRDiagramItem : public TSceneAssociatedItem {
 public:
  using TSceneAssociatedItem::TSceneAssociatedItem;
};
