#include "app/StartUpDeepSkyKey.h"

#include "layers/deep_sky/custom/TCustomLH.h"
#include "scene/TScene.h"
#include "scene/TSceneKeys.h"

namespace {

// The layer's menu command, taken the way the menu item takes it: through the sky view, which
// hands the situation what it does not take itself.
void SwitchDeepSkyLayer(TScene* scene) {
  TCustomLH* deepSky = TCustomLH::sNGCLayerHandler;
  if (deepSky != nullptr && scene->GetSituation() != nullptr) scene->ProcessCommand(deepSky->GetLayerCommand(), nullptr);
}

}  // namespace

// With any modifiers but Command, as the other letters of the sky view's table.
void InstallDeepSkyKey() { TSceneKeys::RegisterKey('C', 0, &SwitchDeepSkyLayer); }
