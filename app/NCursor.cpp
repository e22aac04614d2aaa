#include "app/NCursor.h"

#include "scene/TPluginHost.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/QDPoint.h"
#include "foundation/geometry/TPolar.h"
#include "projection/TProjector.h"
#include "render/LPane.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"

NCursor* gMouseTracker = nullptr;

namespace {

// The information rows of the point under the mouse ask the tracker through the sky view.
bool TrackerPoint(const TScene*& scene, FPoint& point) {
  if (gMouseTracker == nullptr || gMouseTracker->GetMouseScene() == nullptr) return false;
  scene = gMouseTracker->GetMouseScene();
  point = gMouseTracker->GetMousePoint();
  return true;
}

}  // namespace

NCursor::NCursor() : LPeriodical(true) {
  SetRunDuringInteraction(false);
  StartIdling(kInterval);
  TSceneSelectionActions::sMouseTracker = &TrackerPoint;
}

NCursor::~NCursor() {
  delete fCurrentObject;
  fCurrentObject = nullptr;
  if (gMouseTracker == this) {
    gMouseTracker = nullptr;
    TSceneSelectionActions::sMouseTracker = nullptr;
  }
}

void NCursor::SpendTime(const EventRecord& event) {
  fMoved = true;
  if (gPlugins == nullptr) return;
  const FPoint before = fMousePoint;
  TScene* scene = nullptr;
  TCartesian direction;
  FPoint point;
  const bool onSky = GetMouseSpherePosition(scene, direction, point);
  fMoved = fMousePoint.v != before.v || fMousePoint.h != before.h;
  if (scene != nullptr && onSky) {
    TSelection* object = nullptr;
    GetClosestObject(object, scene, direction, point);
    gPlugins->NewCursorPosition(fCurrentObject, scene, fMoved);
    scene->AdjustMouseSelf(point.ToPoint(), event, nullptr);
  } else {
    gPlugins->NewCursorPosition(nullptr, nullptr, fMoved);
  }
}

bool NCursor::GetMouseSpherePosition(TScene*& scene, TCartesian& direction, FPoint& point) {
  Point global;
  LPane::GetGlobalMouse(global);
  QDPoint local;
  scene = TScene::GetSceneUnderPoint(QDPoint(global.v, global.h), local);
  point = FPoint(float(local.v), float(local.h));
  if (scene == nullptr || !scene->FocusDraw()) {
    fMouseScene = nullptr;
    return false;
  }
  fMousePoint = point;
  fMouseScene = scene;
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return false;
  const bool onSky = projector->WindowOnSphere(point);
  projector->Window2CoordSphere(kJ2000Coordinates, point, direction);
  return onSky;
}

bool NCursor::GetClosestObject(TSelection*& object, TScene* scene, const TCartesian& direction, FPoint point) {
  double distance = 0.0;
  TSelection* found = scene != nullptr ? scene->GetClosest(point, distance, true) : nullptr;
  const TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  const bool changed = TakeCandidate(found, direction, projector != nullptr ? projector->GetPixelsPerRadian() : 0.0);
  object = fCurrentObject;
  return changed;
}

bool NCursor::TakeCandidate(TSelection* found, const TCartesian& direction, double pixelsPerRadian) {
  if (found == nullptr) {
    // Bare sky: a spot of the direction, which does not count as a change of object.
    delete fCurrentObject;
    fCurrentObject = new TSpotSelection(TPolar(direction), kJ2000Coordinates, -1.0, -1.0);
    return false;
  }
  if (fCurrentObject == nullptr) {
    Replace(found, direction);
    return true;
  }
  if (found->IsSelectable()) {
    if (found->AreEqual(fCurrentObject)) {
      delete found;
      return false;
    }
    Replace(found, direction);
    return true;
  }
  if (fCurrentObject->IsSelectable()) {
    Replace(found, direction);
    return true;
  }
  // Two unselectable candidates (bare spots, for instance) replace each other only once the
  // mouse has travelled far enough over the sky.
  const double travel = TCartesian::AngleBetweenPoints(direction, fLastDirection, false) * pixelsPerRadian;
  if (travel > kMinimumTravel) {
    Replace(found, direction);
    return true;
  }
  delete found;
  return false;
}

void NCursor::Replace(TSelection* found, const TCartesian& direction) {
  delete fCurrentObject;
  fCurrentObject = found;
  fLastDirection = direction;
}
