// STAND-IN: what the selections' actions need of subsystems that other work brings (the
// spaceship mode's orientation reset, the undoable change of place, the rise, transit and
// set of an object). Drop each function when its real form exists.

#include <memory>

#include "document/TSituation.h"
#include "location/TLocation.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSelection.h"

// The spaceship mode resets its orientation by itself for now.
void TSceneSelectionActions::MarkSpaceshipOrientationReset(TScene*) {}

// The move is made at once (not yet as an undoable value-list change): the observer takes
// the place, then the view locks on the object.
void TSceneSelectionActions::SetLocationViaValueList(TScene* scene, TLocation* location, TSelection* lockOn, SInt16,
                                                     SInt16) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr) {
    delete location;
    return;
  }
  situation->SetLocation(location, true, true);
  if (lockOn != nullptr) scene->SetLocked(lockOn->Clone(), kZoomStateKeep, 1, false);
}

// No rise, transit or set until the selections compute them.
bool TSceneSelectionActions::GetRiseTransitSetDate(TScene*, TSelection&, int, double&) { return false; }
