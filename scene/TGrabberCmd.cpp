#include "scene/TGrabberCmd.h"

#include "foundation/geometry/TCartesian.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "document/TSituation.h"
#include "time/TFlowingTime.h"
#include "selection/TSelection.h"

namespace {
constexpr SInt32 kPanTextIndex = 67;
constexpr double kWideField = 0.3490658503988659;  // 20 degrees, radians
}  // namespace

TGrabberCmd::TGrabberCmd(TScene* scene, QDPoint start)
    : TXTracker(scene, start), fLastPoint(float(start.v), float(start.h)) {
  fUndoStringIndex = kPanTextIndex;
}

void TGrabberCmd::StartTracking() {
  // A grabbed view is no longer held on what it was locked on.
  if (fScene != nullptr) fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  TXTracker::StartTracking();
  fLastPoint = fStart;
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  fHasGrabbed = projector != nullptr && projector->Window2Orientation(fStart, fGrabbed);
}

void TGrabberCmd::ContinueTracking(QDPoint const&, QDPoint& current, unsigned char moved) {
  if (fScene == nullptr) return;
  // Held still, the sky under the hand still turns while time flows in real time (or when
  // the continuous-tracking preference asks for a redraw on every tick).
  TSituation* situation = fScene->GetSituation();
  const bool flowing = situation != nullptr && situation->GetTime() != nullptr &&
                       situation->GetTime()->IsFlowingInRealtime();
  if (!(gScenePreferences.fContinuousTracking || flowing || moved || fScene->NeedsFullRedraw())) return;
  TProjector* projector = fScene->GetProjector();
  if (projector == nullptr) return;
  double width = 0.0;
  double height = 0.0;
  projector->GetFieldOfView(width, height, true);
  // The direction grabbed at the press, not the one under the last point: each solve ends
  // within 2 pixels, and taking the next step from where the last one ended would add
  // those pixels up over a long drag. Off the sky at the press, the first point on it.
  if (!fHasGrabbed) fHasGrabbed = projector->Window2Orientation(fLastPoint, fGrabbed);
  if (fHasGrabbed) {
    SetNewThetaAndPhiForViewWork(current, fGrabbed, fScene, width >= kWideField);
    DrawTrackingFrame();
  }
  fLastPoint = FPoint(float(current.v), float(current.h));
}

void TGrabberCmd::SetNewThetaAndPhiForViewWork(QDPoint target, TCartesian const& direction, TScene* scene,
                                               unsigned char) {
  if (scene != nullptr) scene->SetNewThetaAndPhiForViewWork(target, direction);
}
