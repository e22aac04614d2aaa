// The scene's field of view, zoom and projection: setting the field directly or through
// undoable value lists, zoom steps by a factor (keys, commands, the zoom tool, the wheel)
// within the edition's limits, zooming about a window point, and replacing the projectors
// when the projection changes.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/TSituation.h"
#include "document/TZoomAction.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/allsky/TAllSkyImageLayer.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "platform/EventLoop.h"
#include "projection/ProjectionMessages.h"
#include "projection/TAngularFisheyeProjector.h"
#include "projection/TFlatProjector.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "projection/TQTVRProjector.h"
#include "render/TOstrelGDI.h"
#include "render/TClipper.h"
#include "scene/TScene.h"
#include "scene/TSceneDomeServices.h"
#include "scene/TSceneElevationSteps.h"
#include "scene/TSceneMotionPreferences.h"
#include "projection/SceneValueListKeys.h"
#include "scene/TSceneViewServices.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"
#include "time/TFlowingTime.h"

namespace {

using namespace scenekeys;
// The texts of a zoom step's undo (string list 11000, and 11001 for its redo).
constexpr SInt16 kZoomUndoStrings = 11000;

// Zooming in to a horizontal field at or below half a degree (π taken as 3.14159) with
// nothing locked locks the view on the chart centre.
constexpr double kLockThreshold = 0.00872663888888889;  // radians
// From 20° up the gaze solve of a zoom about a point may move the pole of the frame.
constexpr double kWideField = 0.3490658503988659;  // radians
// Fields over a radian zoom more slowly: the step is divided by m√m.
constexpr double kSlowZoomAbove = 1.0;  // radians
constexpr double kZoomStepScale = 16.0;
// A zoom command (a menu item or a key) is one step of fixed size, whatever the last frame
// took: as far as a held zoom goes in this many seconds.
constexpr double kZoomCommandSeconds = 1.0 / 12.0;
constexpr CommandT cmd_ZoomOut = 6101;
constexpr UInt32 kShiftModifier = 0x0200;
constexpr UInt32 kControlModifier = 0x1000;
constexpr UInt16 kHorizontalWheel = 0;
constexpr double kHighestElevation = 1e30;  // metres

// Degrees as the value lists hold a field: a negative value stands for the default (-1).
double ToListDegrees(double radians) {
  const double degrees = radians * kDegreesPerRadian;
  return degrees < 0.0 ? -1.0 : degrees;
}

// The ratio of one zoom step for fields whose larger is the given one (radians).
double StepRatio(double step, double larger) {
  if (larger > kSlowZoomAbove) step /= larger * std::sqrt(larger);
  return 1.0 + step;
}

// The ratio that takes a larger field back out to the field a zoom-in step of this size
// would have come from: the step shrinks with the field, so zooming out by the present
// field's own ratio would not undo a step in.
double InverseStepRatio(double step, double larger) {
  double from = larger * StepRatio(step, larger);
  for (int i = 0; i < 50; ++i) {
    const double next = larger * StepRatio(step, from);
    const bool settled = std::abs(next - from) <= 1e-13 * from;
    from = next;
    if (settled) break;
  }
  return from / larger;
}

void SetFieldKeys(TValueList& list, double widthDegrees, double heightDegrees) {
  list.SetDouble(kSceneKeys, kFieldWidthKey, widthDegrees, 1, 18, 0);
  list.SetDouble(kSceneKeys, kFieldHeightKey, heightDegrees, 1, 18, 0);
}

}  // namespace

// ---------------------------------------------------------------- setting the field

void TScene::SetFieldOfView(double width, double height) {
  if (fLockedSelection != nullptr) fLockedSelection->SetZoomState(kZoomStateKeep);
  if (fSituation == nullptr) return;
  auto list = std::make_unique<TValueList>(1, 2);
  double widthDegrees = width * kDegreesPerRadian;
  double heightDegrees = height * kDegreesPerRadian;
  if (widthDegrees <= 0.0) widthDegrees = -1.0;
  if (heightDegrees <= 0.0) heightDegrees = -1.0;
  SetFieldKeys(*list, widthDegrees, heightDegrees);
  fSituation->ExecuteValueList(list.get());
}

void TScene::SetFieldOfViewViaValueList(double newWidth, double newHeight, double oldWidth, double oldHeight,
                                        SInt16 undoList, SInt16 undoIndex) {
  if (fLockedSelection != nullptr) fLockedSelection->SetZoomState(kZoomStateKeep);
  if (fSituation == nullptr) return;
  TValueList* change = new TValueList(1, 2);
  SetFieldKeys(*change, ToListDegrees(newWidth), ToListDegrees(newHeight));
  change->SetBoolean(kSceneKeys, kFieldAnimateKey, true, 0);
  TValueList* undo = new TValueList(1, 2);
  SetFieldKeys(*undo, ToListDegrees(oldWidth), ToListDegrees(oldHeight));
  undo->SetBoolean(kSceneKeys, kFieldAnimateKey, false, 0);
  undo->SetBoolean(kSceneKeys, kGoalZoomKey, false, 0);
  fSituation->ExecuteValueListWithUndo(change, undoList, undoIndex, false, false, undo);
}

void TScene::SetFieldDirect(double widthDegrees, double heightDegrees, unsigned char animate) {
  if (widthDegrees <= 0.0) widthDegrees = -1.0;
  if (heightDegrees <= 0.0) heightDegrees = -1.0;
  if (!fProjector) return;
  if (!animate) {
    fGazeZoomGoal.DontAnimate();
    if (fLockedSelection != nullptr) fLockedSelection->SetZoomState(kZoomStateKeep);
    double noted = 0.0;
    double notedHeight = 0.0;
    fProjector->GetFieldOfView(noted, notedHeight, true);
    const double width = widthDegrees > 0.0 ? widthDegrees * kRadiansPerDegree : -1.0;
    const double height = heightDegrees > 0.0 ? heightDegrees * kRadiansPerDegree : -1.0;
    fProjector->SetFieldOfView(width, height, false);
    if (width > 0.0 && height > 0.0 && width < noted && fLockedSelection == nullptr && width <= kLockThreshold)
      LockCurrentChartCentre(kJ2000Coordinates);
    return;
  }
  auto* zoom = new TZoomSelection(widthDegrees, heightDegrees);
  fGazeZoomGoal.SetAnimateOn();
  if (fLockedSelection == nullptr) {
    SetLocked(zoom, kZoomStateZoom, true, false);
    return;
  }
  zoom->SetZoomState(kZoomStateZoom);
  HoldLock(fLockedZoomSelection, zoom);
  fGazeZoomGoal.SetZoomOn();
}

// ---------------------------------------------------------------- zoom steps

void TScene::CalcNewFieldsUsingZoomFactor(unsigned char zoomIn, double factor, double& width, double& height) {
  const double step = fFrameToFrameTimer.GetFrameToFrameTime() * gSceneMotionPreferences.fZoomSpeed * kZoomStepScale * factor;
  CalcNewFieldsForStep(zoomIn, step, false, width, height);
}

void TScene::CalcNewFieldsForStep(unsigned char zoomIn, double step, bool undoesStepIn, double& width,
                                  double& height) {
  width = -1.0;
  height = -1.0;
  if (!fProjector) return;
  fProjector->GetFieldOfView(width, height, true);
  const double oldLarger = std::max(width, height);
  const double k = !zoomIn && undoesStepIn ? InverseStepRatio(step, oldLarger) : StepRatio(step, oldLarger);
  if (undoesStepIn) {
    // The larger field alone takes the step and the other follows as the projector draws
    // it: the projection is not linear, so both taking the step would leave the projector
    // to choose between them, and not always the same one on the way back.
    const FPoint pixels = fProjector->GetViewSizePoint();
    const double largerPixels = width >= height ? pixels.h : pixels.v;
    const double larger = zoomIn ? oldLarger / k : oldLarger * k;
    fProjector->PPR2FOV(fProjector->FOV2PPR(largerPixels, larger), width, height);
  } else if (zoomIn) {
    width /= k;
    height /= k;
  } else {
    width *= k;
    height *= k;
  }
  if (zoomIn) {
    // The edition's narrowest field, across the larger dimension; a field already narrower
    // (set directly) is not widened by zooming in.
    const double narrowest = std::min(TProduct::GetProduct(true)->GetMinFOV(false), oldLarger);
    const double larger = std::max(width, height);
    if (larger < narrowest && larger > 0.0) {
      const double scale = narrowest / larger;
      width *= scale;
      height *= scale;
    }
  }
  // The all-sky image shown without shaders allows no field wider than its own widest.
  auto* allSky = fSituation != nullptr ? dynamic_cast<TAllSkyImageLayer*>(fSituation->FindLayer(kAllSkyImageID)) : nullptr;
  const bool allSkyShown = allSky != nullptr && (allSky->GetAllSkyOptions()->GetLayerOn() ||
                                                 allSky->GetAllSkyOptions()->GetLayerOnFadeLevel() > 0.0);
  if (allSkyShown && !allSky->UsingShaders()) {
    const double widest = TAllSkyImageLayer::MaximumFieldWithoutShaders();
    if (width > widest) {
      height *= widest / width;
      width = widest;
    } else if (height > widest) {
      width *= widest / height;
      height = widest;
    }
  }
}

namespace {

// Zooming in to half a degree or less with nothing locked locks the chart centre.
bool ShouldLockCentre(TScene* scene, unsigned char zoomIn) {
  if (!zoomIn || scene->IsLocked() || scene->GetProjector() == nullptr) return false;
  double width = 0.0;
  double height = 0.0;
  scene->GetProjector()->GetFieldOfView(width, height, true);
  return width <= kLockThreshold;
}

}  // namespace

void TScene::SkyZoom(unsigned char zoomIn, double factor, unsigned char mayLock) {
  if (!fProjector) return;
  double width = 0.0;
  double height = 0.0;
  CalcNewFieldsUsingZoomFactor(zoomIn, factor, width, height);
  fProjector->SetFieldOfView(width, height, true);
  if (mayLock && ShouldLockCentre(this, zoomIn)) LockCurrentChartCentre(kJ2000Coordinates);
}

void TScene::ZoomForWindowPoint(Point portPoint, unsigned char zoomIn, double factor) {
  SetLockedZoom(nullptr);
  fGazeZoomGoal.HoldField();
  if (!fProjector) return;
  Point local = portPoint;
  PortToLocalPoint(local);
  TCartesian direction;
  const bool onSky = fProjector->Window2Orientation(FPoint(float(local.v), float(local.h)), direction);

  double width = 0.0;
  double height = 0.0;
  CalcNewFieldsUsingZoomFactor(zoomIn, factor, width, height);
  fProjector->SetFieldOfView(width, height, true);
  if (!onSky) {
    if (ShouldLockCentre(this, zoomIn)) LockCurrentChartCentre(kJ2000Coordinates);
  } else {
    bool reaim = fLockedSelection == nullptr;
    if (!reaim && dynamic_cast<TSpotSelection*>(fLockedSelection) != nullptr) {
      SetLocked(nullptr, kZoomStateKeep, false, false);
      reaim = fLockedSelection == nullptr;
    }
    if (reaim) SetNewThetaAndPhiForViewWork(QDPoint(local.v, local.h), direction);
  }

  const TProduct* edition = TProduct::GetProduct(true);
  if (edition->TransmitLiveExecute() && !edition->HasSphericalScreen()) {
    TValueList list(1, 2);
    fProjector->GetFieldOfView(width, height, true);
    SetFieldKeys(list, ToListDegrees(width), ToListDegrees(height));
    list.SetBoolean(kSceneKeys, kFieldAnimateKey, true, 0);
    TSceneDomeServices::Get().SendOptionsViaTCP(this, &list, false);
  }
}

void TScene::ShiftZoom(SInt32 command, double factor) {
  if (!fProjector) return;
  if (fSituation != nullptr && fSituation->GetLastActionKind() != kZoomActionClassID) {
    double width = 0.0;
    double height = 0.0;
    fProjector->GetFieldOfView(width, height, false);
    TPolar gaze;
    fProjector->GetGazePolarAltAz(gaze);
    TSelection* locked = fLockedSelection != nullptr ? fLockedSelection->Clone() : nullptr;
    fSituation->PostCVAction(new TZoomAction(this, width, height, gaze, locked, kZoomUndoStrings, kZoomTextItem, true));
  }

  FocusDraw();
  QDRect extent;
  GetQDExtent(extent);
  gClipper.SetClipRect(VRect(extent));
  if (!PrepareForDrawing(fZoomEtcRect, fZoomEtcOrigin)) return;

  // Steps of one size, a step out undoing a step in: Zoom In then Zoom Out comes back to the
  // field it left.
  const unsigned char zoomIn = command != cmd_ZoomOut;
  double width = 0.0;
  double height = 0.0;
  const double step = kZoomCommandSeconds * gSceneMotionPreferences.fZoomSpeed * kZoomStepScale * factor;
  CalcNewFieldsForStep(zoomIn, step, true, width, height);
  fProjector->SetFieldOfView(width, height, true);
  if (ShouldLockCentre(this, zoomIn)) LockCurrentChartCentre(kJ2000Coordinates);

  fDrawingMethod = kNormalDrawing;
  Draw(nullptr);
  gGDI.SetToPane(this);
  DoneDrawing(fZoomEtcRect, fZoomEtcOrigin);
}

bool TScene::ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) {
  if (axis == kHorizontalWheel || (modifiers & kShiftModifier) != 0) {
    if (TFlowingTime* time = GetFlowingTime())
      TFlowingTime::SetJulianDateViaValueList(fSituation, time->GetJulianDate() + double(delta) / kMinutesPerDay,
                                              false);
    return true;
  }
  if (TProduct::GetProduct(true)->HasSphericalScreen()) return true;
  const unsigned char up = delta > 0;
  for (SInt32 step = std::abs(delta); step > 0; --step) {
    if ((modifiers & kControlModifier) != 0) {
      TSceneElevationSteps::StepViaValueList(this, up, 0.0, kHighestElevation);
      TSceneElevationSteps::StepViaValueList(this, up, 0.0, kHighestElevation);
    } else {
      ZoomForWindowPoint(portMouse, up, 1.0);
    }
  }
  return true;
}

// ---------------------------------------------------------------- projection

void TScene::SetProjection(SInt32 kind, double gazeAltitude, double gazeAzimuth, double fieldWidth,
                           double fieldHeight) {
  TLocalizer* localizer = fSituation != nullptr ? fSituation->GetLocalizer() : nullptr;
  if (fProjector && fProjector->GetProjection() == kind && fProjector->GetLocalizer() == localizer) return;
  SDimension16 size;
  GetSceneSize(size);
  const FPoint viewSize(float(size.height), float(size.width));
  const double secondaryAltitude = TProduct::GetProduct(true)->HasSphericalScreen() ? kPi / 2.0 : kPi / 4.0;
  auto make = [&](double altitude, double azimuth) -> std::unique_ptr<TProjector> {
    switch (kind) {
      case cmd_ProjectionCubeFace:
        return std::make_unique<TQTVRProjector>(viewSize, altitude, azimuth, localizer);
      case cmd_ProjectionFisheye:
        return std::make_unique<TAngularFisheyeProjector>(viewSize, altitude, azimuth, localizer);
      case cmd_ProjectionFlat:
        return std::make_unique<TFlatProjector>(viewSize, altitude, azimuth, localizer);
      default:
        return nullptr;
    }
  };
  std::unique_ptr<TProjector> main = make(gazeAltitude, gazeAzimuth);
  std::unique_ptr<TProjector> secondary = make(secondaryAltitude, 0.0);
  if (!main || !secondary) return;
  main->Init(fieldWidth, fieldHeight);
  secondary->Init(-1.0, -1.0);
  main->SetFlip(fFlip);
  secondary->SetFlip(fFlip);

  if (fProjector) fProjector->RemoveListener(this);
  fProjector = std::move(main);
  fProjector->AddListener(this);
  BroadcastMessage(TMessage(kProjectionChanged, 0));
  RefreshInvalidate();
  fSecondaryProjector = std::move(secondary);
}
