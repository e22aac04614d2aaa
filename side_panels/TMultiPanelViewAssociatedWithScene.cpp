#include "side_panels/TMultiPanelViewAssociatedWithScene.h"

#include "scene/TSceneAssociationMixin.h"

TMultiPanelViewAssociatedWithScene::TMultiPanelViewAssociatedWithScene() = default;

TMultiPanelViewAssociatedWithScene::TMultiPanelViewAssociatedWithScene(LStream* stream)
    : TTabsMultiPanelView(stream) {}

TMultiPanelViewAssociatedWithScene::~TMultiPanelViewAssociatedWithScene() = default;

LView* TMultiPanelViewAssociatedWithScene::CreatePanel(UInt16 index) {
  if (LView* existing = GetPanel(index); existing != nullptr) return existing;
  LView* panel = TTabsMultiPanelView::CreatePanel(index);
  if (panel != nullptr) panel->ResizeFrameTo(fFrameSize.width, fFrameSize.height, true);
  return panel;
}

void TMultiPanelViewAssociatedWithScene::SwitchToPanel(UInt16 index, bool deleteOld) {
  if (index != 0) {
    LView* panel = CreatePanel(index);
    auto* associated = dynamic_cast<TSceneAssociationMixin*>(panel);
    if (associated != nullptr && associated->GetScene() != fScene) associated->SetScene(fScene);
    if (auto* commander = dynamic_cast<LCommander*>(panel); commander != nullptr) LCommander::SwitchTarget(commander);
  }
  if (fSliding) return;
  TSlipperyMultiPanelView::SwitchToPanel(index, deleteOld);
}
