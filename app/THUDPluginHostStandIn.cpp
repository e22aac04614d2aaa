// STAND-IN for the plug-in host: see THUDPluginHostStandIn.h.

#include "app/THUDPluginHostStandIn.h"

#include <memory>

#include "app/NCursor.h"
#include "horizon/T3DHorizonDrawer.h"
#include "selection/THUDPluginStandIn.h"

bool THUDPluginHostStandIn::ObeyCommand(CommandT, void*) { return false; }

void THUDPluginHostStandIn::FindCommandStatus(CommandT, Boolean&, Boolean&, UInt16&, StringPtr) {}

void THUDPluginHostStandIn::NewCursorPosition(TSelection* object, TScene* scene, bool) {
  if (gMouseInfo == nullptr) return;
  const FPoint pointer = gMouseTracker != nullptr ? gMouseTracker->GetMousePoint() : FPoint();
  gMouseInfo->NewCursorPosition(scene != nullptr ? object : nullptr, scene, pointer);
}

void THUDPluginHostStandIn::Install() {
  // Kept here for the rest of the run; the globals only point at them (a test may point
  // them elsewhere, and a later start-up makes them again).
  static std::unique_ptr<THUDPlugin> sPlugin;
  static std::unique_ptr<THUDPluginHostStandIn> sHost;
  if (gMouseInfo == nullptr) {
    sPlugin = std::make_unique<THUDPlugin>();
    gMouseInfo = sPlugin.get();
    gMouseInfo->fDesktop.UseFactoryChooser();
    gMouseInfo->fRenderMachine.UseFactoryChooser();
  }
  if (gPlugins == nullptr) {
    sHost = std::make_unique<THUDPluginHostStandIn>();
    gPlugins = sHost.get();
  }
  // The horizon's edit mode shows the heads-up block at once while it is on.
  T3DHorizonDrawer::sHeadsUpDelay = []() -> double* { return gMouseInfo != nullptr ? &gMouseInfo->fDelay : nullptr; };
}
