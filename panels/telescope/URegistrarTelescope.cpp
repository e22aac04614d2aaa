/*
 * Registers the telescope panels' classes and fills two static hooks of TTelescopeServices,
 * through which the panels can be refreshed without their classes being known there.
 */
#include "panels/telescope/URegistrarTelescope.h"

#include "framework/URegistrar.h"
#include "panels/telescope/TAdvancedTelescopePanel.h"
#include "panels/telescope/TScopeMotionControls.h"
#include "panels/telescope/TTelescopePanel.h"
#include "panels/telescope/TTelescopePanelBrowser.h"
#include "plugins/TTelescopeServices.h"

// Must run before a layout that uses these class identifiers is read, since the stream
// constructors are found through them.
void URegistrarTelescope::RegisterClasses() {
  URegistrar::RegisterClass<TTelescopePanel>(TTelescopePanel::class_ID);
  URegistrar::RegisterClass<TAdvancedTelescopePanel>(TAdvancedTelescopePanel::class_ID);
  URegistrar::RegisterClass<TScopeControlButton>(TScopeControlButton::class_ID);
  URegistrar::RegisterClass<TTelescopePanelBrowser>(TTelescopePanelBrowser::class_ID);
  URegistrar::RegisterClass<TStatusPane>(TStatusPane::class_ID);
  URegistrar::RegisterClass<TAnimatedMultiPanelView>(TAnimatedMultiPanelView::class_ID);
  TTelescopeServices::sRefreshTelescopePanels = &TTelescopePanel::RefreshAllPanels;
  TTelescopeServices::sRefreshAdvancedTelescopePanel = [] {
    // The panel is looked up at each call, so no pointer to a closed one is kept.
    if (TAdvancedTelescopePanel* panel = TAdvancedTelescopePanel::FindFirstPanel()) panel->RefreshControls();
  };
}
