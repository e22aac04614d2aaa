#pragma once
// TSceneAssociatedItem: an embedded view bound to the browser's scene.

#include "info/TViewDataBrowserItem.h"

class TScene;

class TSceneAssociatedItem : public TViewDataBrowserItem {
 public:
  TSceneAssociatedItem(SInt16 viewLayout, TScene* scene) : TViewDataBrowserItem(viewLayout), fScene(scene) {}
  void FinishCreateView(LView* view) override;

 protected:
  TScene* fScene;  // not owned
};
