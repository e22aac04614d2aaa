/*
 * Brackets a drag with a snapshot of the view and an undo action made from it. The constructor
 * takes the snapshot, StartTracking and StopTracking set the scene up and clean it up, and
 * PostUndoAction hands the snapshot to the situation.
 */
#include "scene/TXTracker.h"

#include "document/TScrollAction.h"
#include "document/TSituation.h"
#include "document/TZoomAction.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {
constexpr SInt16 kViewUndoStrings = 11000;  // redo texts; the undo texts are list 11001
}

TXTracker::TXTracker(TScene* scene, QDPoint start) : TTracker(start, scene), fScene(scene) {
  if (fScene == nullptr) return;
  if (TProjector* projector = fScene->GetProjector()) {
    projector->GetGazePolarAltAz(fBeforeGaze);
    projector->GetFieldOfView(fBeforeWidth, fBeforeHeight, false);
  }
  // Cloned at construction because a subclass may unlock the scene as tracking starts, as
  // TVRTracker does.
  if (const TSelection* locked = fScene->GetLockedSelection()) fBeforeLocked = locked->Clone();
}

TXTracker::~TXTracker() {
  PostUndoAction();
  // Frees the copy only if no action took it: posting leaves the pointer null.
  delete fBeforeLocked;
  fBeforeLocked = nullptr;
}

void TXTracker::PostUndoAction() {
  if (fUndoPosted) return;
  // Set before the situation is looked for, so an attempt that finds none is not repeated by the
  // destructor.
  fUndoPosted = true;
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (situation == nullptr) return;
  const auto index = SInt16(fUndoStringIndex);
  if (fUndoRestoresField)
    situation->PostCVAction(new TZoomAction(fScene, fBeforeWidth, fBeforeHeight, fBeforeGaze, fBeforeLocked,
                                            kViewUndoStrings, index, true));
  else
    situation->PostCVAction(new TScrollAction(fScene, fBeforeGaze, fBeforeLocked, kViewUndoStrings, index, true));
  fBeforeLocked = nullptr;  // the action's
}

void TXTracker::StartTracking() {
  if (fScene == nullptr) return;
  fScene->GetFExtent(fExtent);
  fPrepared = fScene->SetUpScreenForZoomEtc();
}

void TXTracker::StopTracking() {
  if (fScene == nullptr) return;
  // Undoes only a set-up that succeeded; clearing the flag then keeps DrawTrackingFrame from
  // drawing.
  if (fPrepared) fScene->CleanUpForZoomEtc();
  fPrepared = false;
  fScene->RefreshInvalidate();
}

void TXTracker::DrawTrackingFrame() {
  if (fScene != nullptr && fPrepared) fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
}
