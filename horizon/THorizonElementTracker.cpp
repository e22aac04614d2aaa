/*
 * Brackets the drag of a horizon element. The constructor notes the element's place and window
 * point, DrawStep redraws the scene during the drag, and the destructor compares the place with
 * the one noted. The selection must outlive the tracker, because the destructor still reads it.
 */
#include "horizon/THorizonElementTracker.h"

#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonSelection.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

THorizonElementTracker::THorizonElementTracker(TScene* scene, QDPoint start, THorizonSelection* selection)
    : TXTracker(scene, start), fSelection(selection), fElementStart(start) {
  if (fSelection != nullptr) fBefore = THorizonEditAction::PlaceOf(*fSelection);
  if (scene == nullptr || fSelection == nullptr) return;
  TCartesian centre;
  TProjector* projector = scene->GetProjector();
  // Without a projector or a centre, fElementStart stays at the press point set in the initialiser
  // list.
  if (projector != nullptr && fSelection->GetCentreFloat(scene->GetSituation(), centre))
    projector->CoordSphere2WindowCPointFloat(kJ2000Coordinates, centre, fElementStart);
}

THorizonElementTracker::~THorizonElementTracker() {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (situation != nullptr && fSelection != nullptr) {
    const THorizonEditAction::Place after = THorizonEditAction::PlaceOf(*fSelection);
    // The three values are compared exactly, so a drag that ends where it began posts no undo
    // step.
    if (!(after == fBefore)) situation->PostCVAction(new THorizonEditAction(fScene, *fSelection, fBefore));
  }
  // The view did not move: the base posts no pan of its own.
  fScene = nullptr;
}

void THorizonElementTracker::DrawStep() {
  if (fScene == nullptr) return;
  if (fPrepared) {
    DrawTrackingFrame();
  } else {
    // Tracked without the screen set up for it (a scripted drag): a plain frame.
    fScene->Draw(nullptr);
  }
}

bool THorizonElementTracker::OptionKeyDown() { return (GetCurrentKeyModifiers() & optionKey) != 0; }
