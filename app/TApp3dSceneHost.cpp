#include "app/TApp3dSceneHost.h"

#include "scene/TClosestSelection.h"
#include "scene/TScene.h"

TViewScene* TApp3dSceneHost::GetViewScene(TScene* scene) { return scene; }

bool TApp3dSceneHost::WouldKeepCloseSelection(TScene* scene, FPoint point, double distance) {
  if (scene == nullptr || !scene->IsCollectingCloseSelections()) return false;
  for (int which = 0; which < 2; ++which) {
    const TClosestSelection& probe = scene->GetClosestSelection(which);
    const FRect& r = probe.fRect;
    if (distance < probe.fDistance && point.v >= r.top && point.h >= r.left && point.v < r.bottom && point.h < r.right)
      return true;
  }
  return false;
}

void TApp3dSceneHost::AddCloseSelection(TScene* scene, FPoint point, double distance, TSelection* selection) {
  if (scene == nullptr) {
    T3dSceneHost::AddCloseSelection(scene, point, distance, selection);
    return;
  }
  scene->AddCloseSelection(point, distance, selection);
}

void TApp3dSceneHost::Install() {
  static TApp3dSceneHost host;
  T3dSceneHost::Set(&host);
}
