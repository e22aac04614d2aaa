// The cursor over the sky view. The layers are asked in their drawing order (a camera
// frame's rotation hotspot sets the left-right cursor); when none takes it, the current
// tool's cursor. Asking every layer on every mouse move would cost a hit test of every
// indicator, so the answer is worked out at most every half second, for all views alike.

#include "document/TSituation.h"
#include "foundation/system/TTimer.h"
#include "layers/TLayer.h"
#include "scene/TScene.h"
#include "scene/TSceneToolServices.h"

namespace {

constexpr double kCursorInterval = 0.5;  // seconds
// When the cursor was last worked out, wall-clock seconds; the first time is at once.
double gLastCursorTime = -1.0e300;

}  // namespace

TScene::CursorClock TScene::sCursorClock = &TTimer::Seconds;

void TScene::AdjustMouseSelf(Point, const EventRecord& event, RgnHandle mouseRegion) {
  if (!IsEnabled()) return;
  const double now = sCursorClock();
  if (now - gLastCursorTime <= kCursorInterval) return;
  bool set = false;
  if (fSituation != nullptr)
    for (TLayer* layer : fSituation->GetLayers())
      if (layer != nullptr && layer->AdjustMouseSelf(this, event, mouseRegion)) {
        set = true;
        break;
      }
  if (!set) TSceneToolServices::Get().SetCursorForTool(event, this);
  gLastCursorTime = now;
}

Point TScene::GlobalToScene(TScene* scene, Point global) {
  if (scene == nullptr) return global;
  scene->GlobalToPortPoint(global);
  scene->PortToLocalPoint(global);
  return global;
}
