// The sky view's answers to the selections' actions that change more than the view: the
// spaceship's orientation reset after a lock, the undoable change of place of "go there",
// and the dates of an object's rise, transit and set for the commands that move the time
// to them; and where the mouse-over tracker points in the view.

#include "document/TSituation.h"
#include "location/TLocation.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSelection.h"

namespace {

// Which of the three events the commands 1025 to 1027 ask for.
enum EEvent { kRise = 0, kTransit = 1, kSet = 2 };

}  // namespace

void TSceneSelectionActions::MarkSpaceshipOrientationReset(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  // The frame loop points the ship along its view again once the view has reached its goal.
  if (situation != nullptr && situation->IsSpaceShipMode()) situation->SetResumeSpaceShip(true);
}

void TSceneSelectionActions::SetLocationViaValueList(TScene* scene, TLocation* location, TSelection* lockOn,
                                                     SInt16 undoList, SInt16 undoIndex) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr) {
    if (location != nullptr) location->Release();
    return;
  }
  // Added to the recent places, animated as a flight, one undo step; the view locks on the
  // object when the change list is read.
  situation->SetLocationViaValueList(location, true, true, lockOn, lockOn != nullptr, true, undoList, undoIndex);
}

bool TSceneSelectionActions::GetRiseTransitSetDate(TScene* scene, TSelection& selection, int which,
                                                   double& julianDate) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr || which < kRise || which > kSet) return false;
  double rise = 0.0, transit = 0.0, set = 0.0;
  const TSelection::Result status =
      selection.GetRiseSetTransit(situation, rise, transit, set, TSelection::kOwnHorizon, 0);
  if (status == TSelection::kNotComputed || status == TSelection::kNeverRises) return false;
  const double date = which == kRise ? rise : which == kTransit ? transit : set;
  // An event that does not happen carries the latest date; an always-up object's rise and
  // set are 0.
  if (date <= 0.0 || date >= TSelection::GetNoEventDate()) return false;
  julianDate = date;
  return true;
}

TSceneSelectionActions::MouseTrackerProc TSceneSelectionActions::sMouseTracker = nullptr;

bool TSceneSelectionActions::GetMouseTrackerPoint(TScene*& scene, FPoint& point) {
  const TScene* under = nullptr;
  FPoint where;
  if (sMouseTracker == nullptr || !sMouseTracker(under, where) || under == nullptr) return false;
  for (TScene* open : TScene::GetSceneList())
    if (open == under) {
      scene = open;
      point = where;
      return true;
    }
  return false;
}
