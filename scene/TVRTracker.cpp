#include "scene/TVRTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "platform/EventLoop.h"
#include "platform/ResourceCursors.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneGazeDirectionController.h"
#include "selection/TSpotSelection.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt32 kPanTextIndex = 67;
constexpr SInt16 kViewUndoStrings = 11000;
constexpr SInt16 kLockUndoIndex = 50;
constexpr SInt16 kDeadZone = 5;     // pixels
constexpr SInt16 kFastest = 200;    // pixels beyond the dead zone
constexpr double kRate = -0.1;      // of a pixel's angle per pixel of offset, each step
constexpr double kZoomFactor = 0.4;
// A drag that zoomed in to this field (half a degree, radians) or less locks where it looks.
constexpr double kLockField = 0.00872663888888889;

// The cursors (resources).
constexpr SInt16 kVRCursor = 1146;
constexpr SInt16 kRestCursor = 1145;
constexpr SInt16 kZoomInCursor = 300;
constexpr SInt16 kZoomOutCursor = 301;
constexpr SInt16 kAtLimitCursor = 307;
// Down, down-right, right, up-right, up, up-left, left, down-left; then at a pole.
constexpr SInt16 kDirectionCursors[8] = {1142, 1131, 1137, 1129, 1143, 1128, 1136, 1130};
constexpr SInt16 kPoleCursors[8] = {1138, 1135, 1137, 1133, 1139, 1132, 1136, 1134};

}  // namespace

TVRTracker::TVRTracker(TScene* scene, QDPoint start) : TXTracker(scene, start) {
  fUndoStringIndex = kPanTextIndex;
  // Shift and Control zoom during the drag: undo puts the field of view back as well.
  fUndoRestoresField = true;
}

double TVRTracker::PanStep(SInt16 offset, double radiansPerPixel) {
  if (std::abs(offset) < kDeadZone) return 0.0;
  const int beyond = std::min<int>(std::abs(offset) - kDeadZone, kFastest);
  return (offset < 0 ? -beyond : beyond) * radiansPerPixel * kRate;
}

SInt16 TVRTracker::DirectionCursor(SInt16 dh, SInt16 dv, bool atPole) {
  if (dh == 0 && dv == 0) return kRestCursor;
  // The longitude of (dv, dh): 0 straight down, a quarter turn to the right.
  double angle = std::atan2(double(dh), double(dv));
  if (angle < 0.0) angle += 2.0 * kPi;
  const int sector = int(std::lround(angle / (kPi / 4.0))) % 8;
  return atPole ? kPoleCursors[sector] : kDirectionCursors[sector];
}

void TVRTracker::StartTracking() {
  SetResourceCursor(kVRCursor);
  if (fScene != nullptr) fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  TXTracker::StartTracking();
  fZoomedIn = false;
}

void TVRTracker::ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char) {
  if (fScene == nullptr) return;
  TProjector* projector = fScene->GetProjector();
  if (projector == nullptr) return;
  // Time flows on under a held button.
  if (TSituation* situation = fScene->GetSituation(); situation != nullptr && situation->GetTime() != nullptr)
    situation->GetTime()->DoTimeUpdate(fScene);

  // phi the longitude-like angle, theta the latitude-like one.
  TPolar gaze;
  projector->GetGazePolarRaw(gaze);
  gaze.radius = 1.0;
  const double perPixel = projector->GetRadiansPerPixel();
  const SInt16 dh = SInt16(current.h - start.h);
  const SInt16 dv = SInt16(current.v - start.v);
  const double dLongitude = PanStep(dh, perPixel);
  const double dLatitude = PanStep(dv, perPixel);
  gaze.phi += dLongitude;
  gaze.theta += dLatitude;

  const UInt16 modifiers = GetCurrentKeyModifiers();
  if ((modifiers & (shiftKey | controlKey)) != 0) {
    const bool in = (modifiers & shiftKey) != 0;
    Point port{current.v, current.h};
    fScene->LocalToPortPoint(port);
    fScene->ZoomForWindowPoint(port, in, kZoomFactor);
    fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
    if (in) fZoomedIn = true;
    SetResourceCursor(projector->IsMaximum() ? kAtLimitCursor : in ? kZoomInCursor : kZoomOutCursor);
    // The zoom moved the gaze about the mouse: the pan starts from there.
    projector->GetGazePolarRaw(gaze);
    gaze.radius = 1.0;
    gaze.phi += dLongitude;
    gaze.theta += dLatitude;
  } else {
    const bool moving = dLongitude != 0.0 || dLatitude != 0.0;
    const bool atPole = gaze.theta >= kHalfPi || gaze.theta <= -kHalfPi;
    SetResourceCursor(moving ? DirectionCursor(dLongitude != 0.0 ? dh : 0, dLatitude != 0.0 ? dv : 0, atPole)
                             : kRestCursor);
  }

  const double lowest = TSceneGazeDirectionController::GetConstrainedMinAltitude(fScene);
  projector->SetMinAltitudeForHorizons(lowest);
  gaze.theta = std::clamp(gaze.theta, lowest, kHalfPi);
  TLocalizer* localizer = projector->GetLocalizer();
  const CoordinateSystemEnum system =
      localizer != nullptr ? localizer->GetCoordinateSystemOfOrientation() : kLocalCoordinates;
  projector->SetGazePolar(system, gaze, false);
  DrawTrackingFrame();
}

void TVRTracker::StopTracking() {
  TXTracker::StopTracking();
  // The drag is recorded before the lock below, so that one undo takes the lock off and the
  // next brings back the view as the press found it.
  PostUndoAction();
  if (fScene == nullptr || !fZoomedIn) return;
  TProjector* projector = fScene->GetProjector();
  if (projector == nullptr) return;
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, true);
  if (width > kLockField) return;
  // Zoomed in this far, the view stays on what it shows.
  TCartesian gaze;
  projector->GetGazeVector(kJ2000Coordinates, gaze);
  auto* spot = new TSpotSelection(TPolar(gaze), kJ2000Coordinates, -1.0, -1.0);
  fScene->SetLockedViaValueList(spot, kZoomStateKeep, true, false, false, false, false, false, kViewUndoStrings,
                                kLockUndoIndex);
}
