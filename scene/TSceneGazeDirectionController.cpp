/*
 * Settles where a scene looks and how wide its field is. The projector's raw gaze and field are
 * read first, a locked view's goal may then alter both, and the horizon limit is applied last, so
 * even a goal's answer is raised to it. The gaze is written back on every full pass, the field
 * only when it differs. Nothing is kept here between calls: the state lives in the scene, its
 * projector and its goal.
 */
#include "scene/TSceneGazeDirectionController.h"

#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "location/TLocation.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TGazeZoomGoal.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"

namespace {

// The localizer's orientation to the local horizon.
constexpr SInt32 kHorizonOrientation = 4805;
// The relative change of the field below which the projector is left alone.
constexpr double kFieldChangeTolerance = 1e-8;

CoordinateSystemEnum OrientationSystem(TScene* scene) {
  TSituation* situation = scene->GetSituation();
  TLocalizer* localizer = situation != nullptr ? situation->GetLocalizer() : nullptr;
  return localizer != nullptr ? localizer->GetCoordinateSystemOfOrientation() : kLocalCoordinates;
}

}  // namespace

double TSceneGazeDirectionController::GetConstrainedMinAltitude(TScene* scene) {
  if (scene == nullptr) return -kPi / 2.0;
  TProjector* projector = scene->GetProjector();
  if (projector != nullptr && projector->GetProjection() == cmd_ProjectionCubeFace) return -kPi / 2.0;
  TSituation* situation = scene->GetSituation();
  TLocalizer* localizer = situation != nullptr ? situation->GetLocalizer() : nullptr;
  // Only in the horizon orientation is the gaze's theta an altitude; elsewhere −π/2 is returned,
  // which no valid theta lies below, so the clamp never acts.
  if (localizer == nullptr || localizer->GetOrientation() != kHorizonOrientation) return -kPi / 2.0;
  TLocation* location = situation->GetLocation();
  if (location == nullptr) return -kPi / 2.0;
  return location->GetHorizonAngle(scene->AsLocationScene());
}

void TSceneGazeDirectionController::SetViewDirection(TScene* scene) {
  if (scene == nullptr) return;
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return;
  TGazeZoomGoal& goal = scene->GetGazeZoomGoal();
  TSelection* locked = scene->GetLockedSelection();
  // A lock that differs from the goal's target leaves the panning flag as it is.
  if (locked == nullptr || (goal.GetTarget() != nullptr && goal.GetTarget()->AreEqual(locked)))
    goal.SetPanning(false);

  TPolar gaze(projector->GetGazePhiRaw(), projector->GetGazeThetaRaw(), 1.0);
  const CoordinateSystemEnum system = OrientationSystem(scene);
  double old1 = 0.0;
  double old2 = 0.0;
  projector->GetFieldOfView(old1, old2, true);
  double new1 = old1;
  double new2 = old2;

  if (locked != nullptr) {
    goal.GetViewDirectionAndFOV(scene, gaze, system, new1, new2);
  } else {
    goal.Reset();
    // A trip's flag lasts only while the view stays locked.
    scene->SetTripFlag(false);
  }

  const double minAltitude = GetConstrainedMinAltitude(scene);
  const bool limitChanged = projector->SetMinAltitudeForHorizons(minAltitude);
  if (minAltitude > gaze.theta) {
    gaze.theta = minAltitude;
    locked = scene->GetLockedSelection();
    // A lock whose goal is not yet attained survives the clamp; so do other kinds of selection,
    // with only the gaze raised.
    if (locked != nullptr && goal.IsGoalAttained(scene) &&
        (dynamic_cast<TSpotSelection*>(locked) != nullptr || dynamic_cast<TZoomSelection*>(locked) != nullptr ||
         scene->IsSelectionOfObserversPlanet(locked))) {
      scene->SetLocked(nullptr, kZoomStateKeep, false, false);
      goal.Reset();
    }
  }
  projector->SetGazePolar(system, gaze, false);

  // Fields going from 1.0 + 1.0 to 0.5 + 0.5 give |2 − 1| / 3 ≈ 0.33, well over the tolerance.
  // Unlocked, old and new are equal and the field stays. The zero test guards the division.
  const double sum = old1 + old2 + new1 + new2;
  if (sum != 0.0 && std::fabs(((old1 + old2) - (new1 + new2)) / sum) > kFieldChangeTolerance)
    projector->SetFieldOfView(new1, new2, false);

  if (limitChanged && TProduct::GetProduct(true)->HasSphericalScreen()) projector->FixGazeDirection(scene);
}
