// STAND-IN for the plug-in host: see THUDPluginHostStandIn.h.

#include "app/THUDPluginHostStandIn.h"

#include "app/NCursor.h"
#include "layers/horizon/T3DHorizonDrawer.h"
#include "selection/THUDPluginStandIn.h"

bool THUDPluginHostStandIn::ObeyCommand(CommandT, void*) { return false; }

void THUDPluginHostStandIn::FindCommandStatus(CommandT, Boolean&, Boolean&, UInt16&, StringPtr) {}

void THUDPluginHostStandIn::NewCursorPosition(TSelection* object, TScene* scene, bool) {
  if (gMouseInfo == nullptr) return;
  const FPoint pointer = gMouseTracker != nullptr ? gMouseTracker->GetMousePoint() : FPoint();
  gMouseInfo->NewCursorPosition(scene != nullptr ? object : nullptr, scene, pointer);
}

void THUDPluginHostStandIn::Install() {
  if (gMouseInfo == nullptr) {
    gMouseInfo = new THUDPlugin;
    gMouseInfo->fDesktop.UseFactoryChooser();
    gMouseInfo->fRenderMachine.UseFactoryChooser();
  }
  if (gPlugins == nullptr) gPlugins = new THUDPluginHostStandIn;
  // The horizon's edit mode shows the heads-up block at once while it is on.
  T3DHorizonDrawer::sHeadsUpDelay = []() -> double* { return gMouseInfo != nullptr ? &gMouseInfo->fDelay : nullptr; };
}
