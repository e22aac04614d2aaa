#include "ui/panels/URegistrarPanels.h"

#include "framework/URegistrar.h"
#include "ui/panels/TMultiPanelViewAssociatedWithScene.h"
#include "ui/panels/TPanel.h"
#include "ui/panels/TPanelView.h"
#include "ui/panels/TSceneTabs.h"

void RegisterPanelClasses() {
  URegistrar::RegisterClass<TPanel>(TPanel::class_ID);
  URegistrar::RegisterClass<TSceneTabs>(TSceneTabs::class_ID);
  URegistrar::RegisterClass<TMultiPanelViewAssociatedWithScene>(TMultiPanelViewAssociatedWithScene::class_ID);
  URegistrar::RegisterClass<TPanelView>(TPanelView::class_ID);
}
