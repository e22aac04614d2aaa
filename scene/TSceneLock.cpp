// The scene's lock as far as the field of view and the gaze-zoom goal need it: locking on a
// selection (or releasing it), the selection zoomed to, and locking on the chart centre.

#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "selection/TSelectionMessage.h"
#include "selection/TSpotSelection.h"

namespace {
// Broadcast with the selection that was locked, and with the one now locked.
}  // namespace

void TScene::SetLocked(TSelection* selection, EZoomState zoom, unsigned char animate, bool noRotation) {
  if (fLockedSelection != nullptr) {
    TSelectionMessage released(msg_SceneLockReleased, fLockedSelection, fSituation);
    BroadcastMessage(released);
    HoldLock(fLockedSelection, nullptr);
  }
  if (selection == nullptr) return;
  fGazeZoomGoal.ReleaseField();
  selection->SetZoomState(zoom);
  selection->SetAnimate(animate != 0);
  selection->SetNoRotation(noRotation);
  HoldLock(fLockedSelection, selection);
  if (zoom != kZoomStateKeep) {
    fGazeZoomGoal.SetZoomOn();
    HoldLock(fLockedZoomSelection, selection->Clone());
  }
  if (animate)
    fGazeZoomGoal.SetAnimateOn();
  else
    fGazeZoomGoal.DontAnimate();
  TSelectionMessage set(msg_SceneLockSet, fLockedSelection, fSituation);
  BroadcastMessage(set);
  fRotateAboutLock = !noRotation && TProduct::GetProduct(true)->RotateAboutLockedObjects();
}

void TScene::HoldLock(TSelection*& slot, TSelection* selection) {
  if (slot == selection) return;
  if (slot != nullptr) {
    slot->RemoveListener(this);
    delete slot;
  }
  slot = selection;
  if (selection != nullptr) selection->AddListener(this);
}

void TScene::SetLockedZoom(TSelection* zoomTarget) {
  HoldLock(fLockedZoomSelection, nullptr);
  if (zoomTarget == nullptr) {
    fGazeZoomGoal.DontZoom();
    return;
  }
  fGazeZoomGoal.SetZoomOn();
  HoldLock(fLockedZoomSelection, zoomTarget);
  zoomTarget->SetZoomState(kZoomStateZoom);
}

void TScene::LockCurrentChartCentre(CoordinateSystemEnum system) {
  if (!fProjector) return;
  TCartesian gaze;
  fProjector->GetGazeVector(system, gaze);
  SetLocked(new TSpotSelection(TPolar(gaze), system, -1.0, -1.0), kZoomStateKeep, false, false);
}
