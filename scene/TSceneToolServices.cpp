#include "scene/TSceneToolServices.h"

#include "platform/WindowSystem.h"
#include "scene/TScene.h"

namespace {
TSceneToolServices* sInstalled = nullptr;
}  // namespace

TSceneToolServices::~TSceneToolServices() = default;

TSceneToolServices& TSceneToolServices::Get() {
  static TSceneToolServices plain;
  return sInstalled != nullptr ? *sInstalled : plain;
}

void TSceneToolServices::Set(TSceneToolServices* services) { sInstalled = services; }

UInt8 TSceneToolServices::GetToolForEvent(const EventRecord&, TScene* scene) {
  UInt8 tool = GetCurrentTool();
  // Without the tools of the control panels, the tools without an action of their own on
  // the sky (6 to 9) act as the arrow: a click selects, a drag grabs.
  constexpr UInt8 kFirstToolWithoutSkyAction = 6;
  constexpr UInt8 kLastToolWithoutSkyAction = 9;
  if (tool >= kFirstToolWithoutSkyAction && tool <= kLastToolWithoutSkyAction) tool = TScene::kArrowTool;
  if (scene == nullptr && (tool == TScene::kArrowTool || tool == TScene::kConstellationTool))
    return TScene::kGrabberTool;
  return tool;
}

void TSceneToolServices::SetCursorForTool(const EventRecord&, TScene*) { SetThemeCursor(kThemeArrowCursor); }
