/*
 * Passes the object under the mouse on to the heads-up display, and lends the horizon's edit mode
 * a pointer to that display's delay. The pointer is looked up at each call, so gMouseInfo may be
 * made after this plug-in.
 */
#include "app/TBuiltInHUDPlugin.h"

#include "app/NCursor.h"
#include "horizon/T3DHorizonDrawer.h"
#include "plugins/TPluginReferences.h"
#include "selection/THUDPluginStandIn.h"

TBuiltInHUDPlugin::TBuiltInHUDPlugin() {
  // The horizon's edit mode shows the heads-up block at once while it is on.
  T3DHorizonDrawer::sHeadsUpDelay = []() -> double* { return gMouseInfo != nullptr ? &gMouseInfo->fDelay : nullptr; };
}

std::int32_t TBuiltInHUDPlugin::DoOperation(std::int32_t operation, void* record) {
  if (operation != kCVObjectUnderCursorOp || gMouseInfo == nullptr) return 0;
  const FPoint pointer = gMouseTracker != nullptr ? gMouseTracker->GetMousePoint() : FPoint();
  TSelection* object = nullptr;
  TScene* scene = nullptr;
  if (const auto* under = static_cast<const PCursorObject*>(record); under != nullptr) {
    object = static_cast<TSelection*>(PluginReferences().Resolve(under->object.selection, TPluginReferences::kSelection));
    scene = static_cast<TScene*>(PluginReferences().Resolve(under->object.scene, TPluginReferences::kScene));
  }
  // An object counts only together with its scene. If the scene reference does not resolve, or
  // there is no record, the display still hears of the new position, with no object.
  gMouseInfo->NewCursorPosition(scene != nullptr ? object : nullptr, scene, pointer);
  return 0;
}
