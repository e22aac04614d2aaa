/*
 * Gives the display plug-in neutral answers until the application installs its own object: Get
 * returns that object, or the shared defaults when none is set, so callers need no null check.
 */
#include "plugins/THUDPluginServices.h"

#include "foundation/geometry/TCartesian.h"

namespace {
THUDPluginServices sDefaults;
THUDPluginServices* sInstalled = nullptr;
}  // namespace

THUDPluginServices::~THUDPluginServices() = default;

FPoint THUDPluginServices::GetTrackerMousePoint() { return FPoint(-1.0f, -1.0f); }

bool THUDPluginServices::MouseMovedSinceLastTick() { return false; }

std::uint64_t THUDPluginServices::CountClosestObjectSearches() { return 0; }

bool THUDPluginServices::GetClosestObject(TSelection*& object, TScene*, const TCartesian&, FPoint) {
  object = nullptr;
  return false;
}

bool THUDPluginServices::GetMouseSpherePosition(TScene*& scene, TCartesian&, FPoint&) {
  scene = nullptr;
  return false;
}

void THUDPluginServices::SendIdenticalPrefsToLumenvault() {}

THUDPluginServices& THUDPluginServices::Get() { return sInstalled != nullptr ? *sInstalled : sDefaults; }

// An installed object has to be replaced, or reset with null, before it is destroyed, since Get
// dereferences this pointer.
void THUDPluginServices::Set(THUDPluginServices* services) { sInstalled = services; }
