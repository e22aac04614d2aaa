#include "scene/TXTracker.h"

#include "document/TScrollAction.h"
#include "document/TSituation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {
constexpr SInt16 kViewUndoStrings = 11000;  // redo texts; the undo texts are list 11001
}

TXTracker::TXTracker(TScene* scene, QDPoint start) : TTracker(start, scene), fScene(scene) {
  if (fScene == nullptr) return;
  if (TProjector* projector = fScene->GetProjector()) projector->GetGazePolarAltAz(fBeforeGaze);
  if (const TSelection* locked = fScene->GetLockedSelection()) fBeforeLocked = locked->Clone();
}

TXTracker::~TXTracker() {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (situation != nullptr) {
    situation->PostCVAction(
        new TScrollAction(fScene, fBeforeGaze, fBeforeLocked, kViewUndoStrings, SInt16(fUndoStringIndex), true));
  } else {
    delete fBeforeLocked;
  }
  fBeforeLocked = nullptr;
}

void TXTracker::StartTracking() {
  if (fScene == nullptr) return;
  fScene->GetFExtent(fExtent);
  fPrepared = fScene->SetUpScreenForZoomEtc();
}

void TXTracker::StopTracking() {
  if (fScene == nullptr) return;
  if (fPrepared) fScene->CleanUpForZoomEtc();
  fPrepared = false;
  fScene->RefreshInvalidate();
}

void TXTracker::DrawTrackingFrame() {
  if (fScene != nullptr && fPrepared) fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
}
