/*
 * Gives inert answers for a program without scenes, and lets one global pointer put real ones in
 * their place. The defaults report turning as over and the zoom goal as attained, so a caller that
 * waits for either is not held up.
 */
#include "document/TFlightSceneServices.h"

#include "foundation/geometry/TMatrix.h"

namespace {

TFlightSceneServices sDefaultServices;
TFlightSceneServices* sServices = nullptr;

}  // namespace

TFlightSceneServices::~TFlightSceneServices() = default;

TLocationScene* TFlightSceneServices::GetLocationScene(TScene*) { return nullptr; }

bool TFlightSceneServices::IsGazeTurning(TScene*) { return false; }

bool TFlightSceneServices::IsGazeZoomGoalAttained(TScene*) { return true; }

void TFlightSceneServices::RequestAnotherFrame(TScene*) {}

void TFlightSceneServices::CrossFadeSetup(TScene*, double) {}

void TFlightSceneServices::SetGeocentreMode(TScene*, bool) {}

bool TFlightSceneServices::PointGazeAlong(TScene*, const TCartesian&, TMatrix& before, TMatrix& after) {
  // Both matrices are overwritten even on failure, so no old contents remain in them.
  before = TMatrix();
  after = TMatrix();
  return false;
}

void TFlightSceneServices::ResetView(TScene*) {}

TFlightSceneServices& TFlightSceneServices::Get() { return sServices != nullptr ? *sServices : sDefaultServices; }

void TFlightSceneServices::Set(TFlightSceneServices* services) { sServices = services; }
