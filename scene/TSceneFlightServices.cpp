/*
 * Forwards each question or request to the scene passed in and keeps no state of its own. Install
 * registers the one shared object with the base class, and the overrides accept a null scene.
 */
#include "scene/TSceneFlightServices.h"

#include "foundation/geometry/TMatrix.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace {
TSceneFlightServices sServices;
}  // namespace

void TSceneFlightServices::Install() { TFlightSceneServices::Set(&sServices); }

TLocationScene* TSceneFlightServices::GetLocationScene(TScene* scene) {
  return scene != nullptr ? scene->AsLocationScene() : nullptr;
}

bool TSceneFlightServices::IsGazeTurning(TScene* scene) {
  return scene != nullptr && scene->GetGazeZoomGoal().IsPanning();
}

bool TSceneFlightServices::IsGazeZoomGoalAttained(TScene* scene) {
  // Without a scene no gaze is under way, so the goal counts as attained, matching the false from
  // IsGazeTurning.
  return scene == nullptr || scene->GetGazeZoomGoal().IsGoalAttained(scene);
}

void TSceneFlightServices::RequestAnotherFrame(TScene* scene) {
  if (scene != nullptr) scene->RequestAnotherFrame();
}

void TSceneFlightServices::SetGeocentreMode(TScene* scene, bool on) {
  // A scene without a projector ignores the request.
  if (TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr) projector->SetGeocentreModeDirect(on);
}

bool TSceneFlightServices::PointGazeAlong(TScene* scene, const TCartesian& localDirection, TMatrix& before,
                                          TMatrix& after) {
  // Cleared first, so a false return leaves default matrices rather than the caller's old values.
  before = TMatrix();
  after = TMatrix();
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  // Must be read before SetGazeVector turns the gaze, or both matrices would describe the new
  // direction.
  projector->GetCoord2GazeMatrixFloat(kLocalCoordinates, before);
  projector->SetGazeVector(kLocalCoordinates, localDirection, false);
  projector->GetCoord2GazeMatrixFloat(kLocalCoordinates, after);
  return true;
}

void TSceneFlightServices::ResetView(TScene* scene) {
  if (scene != nullptr) scene->DoTotalReset();
}

void TSceneFlightServices::CrossFadeSetup(TScene* scene, double seconds) {
  if (scene != nullptr) scene->CrossFadeSetup(seconds);
}
