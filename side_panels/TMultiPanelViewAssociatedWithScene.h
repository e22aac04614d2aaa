#pragma once
// TMultiPanelViewAssociatedWithScene: the view of a sky window's side panels ('Mult'). It
// hands its scene to every panel it shows (before the panel becomes the keyboard target),
// makes the shown panel the target, and sizes a panel made from its layout to the view.

#include "side_panels/TTabsMultiPanelView.h"

class TScene;

class TMultiPanelViewAssociatedWithScene : public TTabsMultiPanelView {
 public:
  static constexpr UInt32 class_ID = 'MuSc';

  TMultiPanelViewAssociatedWithScene();
  explicit TMultiPanelViewAssociatedWithScene(LStream* stream);
  ~TMultiPanelViewAssociatedWithScene() override;

  LView* CreatePanel(UInt16 index) override;
  void SwitchToPanel(UInt16 index, bool deleteOld = false) override;
  // Only stores the scene; panels receive it as they are shown.
  virtual void SetScene(TScene* scene) { fScene = scene; }
  TScene* GetScene() const { return fScene; }

 protected:
  TScene* fScene = nullptr;  // not owned
};
