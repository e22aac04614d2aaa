// What the lower subsystems ask of the sky view: the projectors and chunkers (TViewScene),
// the flowing time (TTimeScene), the bodies (TPlanetScene) and the label placement (the
// scene half of the label services).

#include <algorithm>
#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "platform/GLContext.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneMovieRecorder.h"
#include "scene/TSceneViewServices.h"

namespace {

constexpr double kSolvedDistance = 2.0;  // pixels (city-block) at which the gaze solve stops
constexpr int kMostSolveSteps = 18;

}  // namespace

// ---------------------------------------------------------------- TViewScene

TViewSituation* TScene::GetViewSituation() { return fSituation; }

// Turns the gaze so that the direction (a unit vector of the orientation frame) is drawn at
// the window point: the angles under the point are compared with the direction's and the
// gaze is moved by the difference, a few times, keeping the best.
void TScene::SetNewThetaAndPhiForViewWork(QDPoint where, TCartesian const& direction) {
  if (!fProjector) return;
  TProjector& projector = *fProjector;
  const FPoint target(where.v, where.h);
  const TPolar wanted(direction);
  TLocalizer* localizer = projector.GetLocalizer();
  const CoordinateSystemEnum system =
      localizer != nullptr ? localizer->GetCoordinateSystemOfOrientation() : kLocalCoordinates;
  const bool dome = TProduct::GetProduct(true)->GetIsADomeProduct();
  const bool flipped = projector.GetFlipVertical();
  const double lowest = -kPi / 2.0;

  double bestDistance = 10000.0;
  bool haveBest = false;
  TPolar best;
  TPolar last;
  for (int step = 1;; ++step) {
    TCartesian under;
    if (!projector.Window2Orientation(target, under)) break;
    const TPolar found(under);
    double dLongitude = found.phi - wanted.phi;
    if (dLongitude > kPi) dLongitude -= 2.0 * kPi;
    if (dLongitude < -kPi) dLongitude += 2.0 * kPi;
    if (dome && std::fabs(dLongitude) >= kPi / 2.0) dLongitude = 0.0;
    double dLatitude = found.theta - wanted.theta;
    if (flipped) dLatitude = -dLatitude;

    // A target beyond the pole of the frame turns the latitude the other way.
    VPoint pole;
    projector.Orientation2WindowVPointFloat(TCartesian(0.0, 0.0, found.theta > 0.0 ? 1.0 : -1.0), pole);
    const bool beyond = found.theta > 0.0 ? target.v < float(pole.v) : target.v > float(pole.v);

    TPolar gaze;
    projector.GetGazePolarRaw(gaze);
    gaze.radius = 1.0;
    gaze.phi -= dLongitude;
    gaze.theta = beyond ? gaze.theta + dLatitude : gaze.theta - dLatitude;
    gaze.theta = std::clamp(gaze.theta, lowest, kPi / 2.0);
    projector.SetGazePolar(system, gaze, false);
    last = gaze;

    VPoint drawn;
    projector.Orientation2WindowVPointFloat(direction, drawn);
    const double distance = std::fabs(drawn.v - target.v) + std::fabs(drawn.h - target.h);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = gaze;
      haveBest = true;
    }
    if (distance < kSolvedDistance || step == kMostSolveSteps) break;
  }
  if (!haveBest || (best.theta == last.theta && best.phi == last.phi)) return;
  projector.SetGazePolar(system, best, false);
}

// ---------------------------------------------------------------- TTimeScene

// The time stands still while the view pans toward a newly locked object.
bool TScene::IsTimeSuspended() const { return fGazeZoomGoal.IsPanning(); }

bool TScene::IsMakingMovie() const { return fMovieRecorder != nullptr && fMovieRecorder->IsRecording(); }

TTimeSituation* TScene::GetTimeSituation() { return fSituation; }

bool TScene::GetDisplayRefresh(double& rate, double& height, double& beamPosition) {
  // The display that holds the centre of the scene's frame.
  Rect frame;
  if (!CalcPortFrameRect(frame)) return false;
  Point centre{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  PortToGlobalPoint(centre);
  for (GDHandle device = GetDeviceList(); device != nullptr; device = GetNextDevice(device)) {
    const Rect& bounds = (*device)->gdRect;
    if (centre.v < bounds.top || centre.v >= bounds.bottom || centre.h < bounds.left || centre.h >= bounds.right)
      continue;
    rate = (*device)->refreshRate;
    height = bounds.bottom - bounds.top;
    beamPosition = 0.0;  // the beam's line is not known here
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- TPlanetScene

TPlanetSituation* TScene::GetPlanetSituation() { return fSituation; }

double TScene::GetPixelsPerRadian() { return fProjector ? fProjector->GetPixelsPerRadian() : 0.0; }

double TScene::GetPixelPrecision() { return fProjector ? fProjector->GetRadiansPerPixel() : 0.0; }

QDRect TScene::GetViewRect() {
  SDimension16 size;
  GetSceneSize(size);
  return QDRect(0, 0, size.height, size.width);
}

bool TScene::CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out) {
  if (!fProjector) return false;
  return fProjector->CoordSphere2Window(system, direction, out);
}

void TScene::BlowPointToWhereItBelongs(FPoint& point) {
  if (fProjector) fProjector->BlowPointToWhereItBelongs(point);
}

void TScene::CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out,
                                      bool& visibleSide) {
  visibleSide = false;
  out = FPoint();
  if (!fProjector) return;
  visibleSide = fProjector->CoordSphere2Window(system, direction, out);
  FPoint centre;
  fProjector->GetGeometryCentre(centre);
  out.v -= centre.v;
  out.h -= centre.h;
}

double TScene::AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const& direction, double angle) {
  if (!fProjector) return TPlanetScene::AngleToPixelRadius(system, direction, angle);
  return fProjector->AngleToPixelRadius(system, &direction, angle);
}

bool TScene::IsMappingOneToOne() { return !fProjector || fProjector->IsMappingOneToOne(); }

bool TScene::Window2CoordSphere(CoordinateSystemEnum system, FPoint const& where, TCartesian& out) {
  if (!fProjector) return false;
  fProjector->Window2CoordSphereGuaranteed(system, where, out);
  return true;
}

SInt32 TScene::GetDefaultLimitingMagnitude() { return fProjector ? fProjector->GetDefaultMagnitude() : 32767; }

FPoint TScene::GetGeometryCentre() {
  if (!fProjector) return TPlanetScene::GetGeometryCentre();
  FPoint centre;
  fProjector->GetGeometryCentre(centre);
  return centre;
}

// ---------------------------------------------------------------- the label services' scene half

double TScene::GetLabelScale(TScene* scene) {
  return scene != nullptr ? scene->fLabelScale : TDrawingLabelServices::GetLabelScale(scene);
}

void TScene::GetFExtent(TScene* scene, FRect& extent) {
  if (scene != nullptr)
    scene->GetFExtent(extent);
  else
    TDrawingLabelServices::GetFExtent(scene, extent);
}

TRealEstateRegistry* TScene::GetRealEstateRegistry(TScene* scene) {
  return scene != nullptr ? scene->fRealEstateRegistry.get() : nullptr;
}

bool TScene::IsPrinting(TScene* scene) { return scene != nullptr && scene->fPrintingOrOffscreen; }

bool TScene::IsDrawingOverWhiteSky(TScene* scene) { return scene != nullptr && scene->CurrentlyDrawingOverWhiteSky(); }

bool TScene::UsesCubeFaceProjection(TScene* scene) {
  return scene != nullptr && scene->fProjector && scene->fProjector->GetProjection() == cmd_ProjectionCubeFace;
}

bool TScene::NeedNewNameLists(TScene* scene) { return scene != nullptr && scene->fNeedNewNameLists; }
