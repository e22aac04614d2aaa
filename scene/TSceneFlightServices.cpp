#include "scene/TSceneFlightServices.h"

#include <numbers>

#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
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
  return scene == nullptr || scene->GetGazeZoomGoal().IsGoalAttained(scene);
}

void TSceneFlightServices::RequestAnotherFrame(TScene* scene) {
  if (scene != nullptr) scene->RequestAnotherFrame();
}

void TSceneFlightServices::SetGeocentreMode(TScene* scene, bool on) {
  if (TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr) projector->SetGeocentreModeDirect(on);
}

bool TSceneFlightServices::PointGazeAlong(TScene* scene, const TCartesian& localDirection, TMatrix& before,
                                          TMatrix& after) {
  before = TMatrix();
  after = TMatrix();
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  projector->GetCoord2GazeMatrixFloat(kLocalCoordinates, before);
  projector->SetGazeVector(kLocalCoordinates, localDirection, false);
  projector->GetCoord2GazeMatrixFloat(kLocalCoordinates, after);
  return true;
}

void TSceneFlightServices::PointGazeDown(TScene* scene) {
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return;
  TPolar gaze;
  projector->GetGazePolarAltAz(gaze);
  gaze.theta = -std::numbers::pi / 2.0;
  projector->SetGazePolar(kLocalCoordinates, gaze, false);
}

void TSceneFlightServices::ResetView(TScene* scene) {
  if (scene != nullptr) scene->DoTotalReset();
}
