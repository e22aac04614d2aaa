/*
 * Ties four panel classes to their class IDs through URegistrar, which has to happen before a
 * layout naming one of those IDs is turned into objects.
 */
#include "side_panels/URegistrarPanels.h"

#include "framework/URegistrar.h"
#include "side_panels/TMultiPanelViewAssociatedWithScene.h"
#include "side_panels/TPanel.h"
#include "side_panels/TPanelView.h"
#include "side_panels/TSceneTabs.h"

void RegisterPanelClasses() {
  URegistrar::RegisterClass<TPanel>(TPanel::class_ID);
  URegistrar::RegisterClass<TSceneTabs>(TSceneTabs::class_ID);
  URegistrar::RegisterClass<TMultiPanelViewAssociatedWithScene>(TMultiPanelViewAssociatedWithScene::class_ID);
  URegistrar::RegisterClass<TPanelView>(TPanelView::class_ID);
}
