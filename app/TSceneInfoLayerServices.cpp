/*
 * Answers the info layer from the scene it is given, through one shared object that keeps no state
 * of its own. Install must run before the layer can reach these answers.
 */
#include "app/TSceneInfoLayerServices.h"

#include "foundation/geometry/QDRect.h"
#include "render/TSceneServices.h"
#include "scene/TScene.h"

namespace {

// The information keeps clear of the frame's edges (pixels).
constexpr SInt16 kMarginH = 10;
constexpr SInt16 kMarginV = 8;

// Static storage, because Install hands out its address.
TSceneInfoLayerServices sServices;

}  // namespace

void TSceneInfoLayerServices::Install() { TInfoLayerServices::Set(&sServices); }

void TSceneInfoLayerServices::GetOnscreenInfoRect(TScene* scene, QDRect& out) {
  if (scene == nullptr) {
    out = QDRect();
    return;
  }
  QDRect extent;
  scene->GetQDExtent(extent);
  // Top, left, bottom, right: a frame of 0, 0, 600, 800 gives 8, 10, 592, 790.
  out = QDRect(SInt16(extent.top + kMarginV), SInt16(extent.left + kMarginH), SInt16(extent.bottom - kMarginV),
               SInt16(extent.right - kMarginH));
}

double TSceneInfoLayerServices::GetPrintTextScale(TScene* scene) { return TSceneServices::Get().GetScale(scene); }

TSelection* TSceneInfoLayerServices::GetGoalSelection(TScene* scene) {
  return scene != nullptr ? scene->GetGazeZoomGoal().GetGoalSelection(scene) : nullptr;
}
