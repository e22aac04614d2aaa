/*
 * Answers the locations' questions about a sky view by forwarding them to the scene, and those
 * about its projector by forwarding them to the projector the scene has at that moment. One object
 * plays both roles, so GetProjector hands out the adapter itself. The projector is looked up
 * afresh in each call and may be absent: setters then do nothing, and getters return zero or false
 * or leave their output alone.
 */
#include "scene/TSceneLocationAdapter.h"

#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "projection/TProjector.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TSceneDashboardPainter.h"

TSituation* TSceneLocationAdapter::GetSituation() { return fScene->GetSituation(); }

// Null tells the caller that the scene has no projector yet; a pointer obtained earlier stays
// usable when the scene changes projectors, since it points to this adapter.
TLocationProjector* TSceneLocationAdapter::GetProjector() { return fScene->GetProjector() != nullptr ? this : nullptr; }

double TSceneLocationAdapter::GetFrameToFrameTime() { return fScene->GetFrameToFrameTimer().GetFrameToFrameTime(); }

void TSceneLocationAdapter::GetQDExtent(QDRect& out) { fScene->GetQDExtent(out); }

double TSceneLocationAdapter::GetExtentHeight() {
  QDRect extent;
  fScene->GetQDExtent(extent);
  return extent.GetLength(0);
}

bool TSceneLocationAdapter::IsLocked() { return fScene->IsLocked(); }

bool TSceneLocationAdapter::IsAnimating() { return fScene->IsAnimating(); }

bool TSceneLocationAdapter::GetTripFlag() { return fScene->GetTripFlag(); }

bool TSceneLocationAdapter::SetUpScreenForZoomEtc() { return fScene->SetUpScreenForZoomEtc(); }

void TSceneLocationAdapter::DrawForZoomEtc(SInt16 method) {
  // Any value other than kAnimationDrawing counts as normal drawing.
  fScene->DrawForZoomEtc(method == TScene::kAnimationDrawing ? TScene::kAnimationDrawing : TScene::kNormalDrawing);
}

SInt16 TSceneLocationAdapter::ShouldBail() {
  TScene::EBailInfo info = TScene::kNoBail;
  fScene->ShouldBail(info);
  return info;
}

void TSceneLocationAdapter::CleanUpForZoomEtc() { fScene->CleanUpForZoomEtc(); }

TSceneLocationAdapter::TSceneLocationAdapter(TScene* scene) : fScene(scene) {}

// Defaulted here rather than in the header, because the unique_ptr needs the complete
// TSceneDashboardPainter to delete it.
TSceneLocationAdapter::~TSceneLocationAdapter() = default;

TDashboardPainter* TSceneLocationAdapter::GetDashboardPainter() {
  // Only inside the scene's own OpenGL frame.
  if (gGDI.GetOpenGLDrawer() == nullptr || gGDI.GetOpenGLDrawer() != &fScene->GetDrawer()) return nullptr;
  // Made on the first request inside a frame and kept for later ones; the adapter remains the
  // owner of what it returns.
  if (!fDashboardPainter) fDashboardPainter = std::make_unique<TSceneDashboardPainter>(fScene);
  return fDashboardPainter.get();
}

void TSceneLocationAdapter::GetGazePolarAltAz(TPolar& out) {
  // Without a projector the output keeps what the caller put there.
  if (TProjector* projector = fScene->GetProjector()) projector->GetGazePolarAltAz(out);
}

void TSceneLocationAdapter::SetGazePolar(CoordinateSystemEnum system, const TPolar& gaze, unsigned char flag) {
  if (TProjector* projector = fScene->GetProjector()) projector->SetGazePolar(system, gaze, flag != 0);
}

void TSceneLocationAdapter::SetGazePhi(CoordinateSystemEnum system, double azimuth, unsigned char flag) {
  if (TProjector* projector = fScene->GetProjector()) projector->SetGazePhi(system, azimuth, flag != 0);
}

double TSceneLocationAdapter::GetGazeThetaRaw() {
  TProjector* projector = fScene->GetProjector();
  return projector != nullptr ? projector->GetGazeThetaRaw() : 0.0;
}

void TSceneLocationAdapter::SetGazeTheta(double angle, CoordinateSystemEnum system, unsigned char flag) {
  // The projector takes the system before the angle, the reverse of this method's order.
  if (TProjector* projector = fScene->GetProjector()) projector->SetGazeTheta(system, angle, flag != 0);
}

bool TSceneLocationAdapter::CanShowHorizons() {
  TProjector* projector = fScene->GetProjector();
  return projector != nullptr && projector->CanShowHorizons();
}

double TSceneLocationAdapter::GetPixelsPerRadian() {
  TProjector* projector = fScene->GetProjector();
  // Zero means no projector, so a caller must check before dividing by it.
  return projector != nullptr ? projector->GetPixelsPerRadian() : 0.0;
}

void TSceneLocationAdapter::GetCoord2GazeMatrixFloat(CoordinateSystemEnum system, TMatrix& out) {
  if (TProjector* projector = fScene->GetProjector()) projector->GetCoord2GazeMatrixFloat(system, out);
}
