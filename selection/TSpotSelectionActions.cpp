// The field of view that a bare sky position, or a field to zoom to, asks for.

#include "foundation/geometry/MathUtilities.h"
#include "projection/TProjector.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSpotSelection.h"

void TSpotSelection::GetStandardFieldOfView(TScene* scene, double& width, double& height) {
  width = 1.0;
  height = 1.0;
  if (scene == nullptr) return;
  if (TProjector* projector = TSelectionSceneHost::Get().GetProjector(scene)) projector->GetStandardFOV(width, height);
}

void TSpotSelection::GetBestFieldOfView(TScene* scene, double& width, double& height) const {
  if (fWidthDegrees > 0.0 && fHeightDegrees > 0.0) {
    width = fWidthDegrees * kRadiansPerDegree;
    height = fHeightDegrees * kRadiansPerDegree;
    return;
  }
  GetStandardFieldOfView(scene, width, height);
}
