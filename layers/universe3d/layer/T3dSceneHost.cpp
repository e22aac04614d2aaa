/*
 * Keeps the host through which the galaxy layer reaches the scene: Get returns the installed
 * object, or a static one with do-nothing answers while none is set, so callers never need a null
 * check.
 */
#include "layers/universe3d/layer/T3dSceneHost.h"

#include "foundation/geometry/FRect.h"
#include "selection/TSelection.h"

namespace {

T3dSceneHost gDefaultHost;
T3dSceneHost* gHost = nullptr;

}  // namespace

T3dSceneHost::~T3dSceneHost() = default;

TViewScene* T3dSceneHost::GetViewScene(TScene*) { return nullptr; }

bool T3dSceneHost::WouldKeepCloseSelection(TScene*, FPoint, double) { return false; }

void T3dSceneHost::AddCloseSelection(TScene*, FPoint, double, TSelection* selection) { delete selection; }

T3dSceneHost& T3dSceneHost::Get() { return gHost != nullptr ? *gHost : gDefaultHost; }

void T3dSceneHost::Set(T3dSceneHost* host) { gHost = host; }
