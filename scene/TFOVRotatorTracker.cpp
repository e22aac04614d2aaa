/*
 * Each step computes the rotation afresh from the press point and the angle at the press, not from
 * the previous step. Rounding errors therefore do not add up, and dragging back to the press point
 * restores the starting angle.
 */
#include "scene/TFOVRotatorTracker.h"

#include "document/TSituation.h"
#include "equipment/TCCD.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/background/TFocalPointBaseIndicator.h"
#include "platform/WindowSystem.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

TFOVRotatorTracker::TFOVRotatorTracker(TScene* scene, QDPoint start, TIndicatorBase* indicator)
    : TXTracker(scene, start), fIndicator(dynamic_cast<TFocalPointBaseIndicator*>(indicator)) {}

TCCD* TFOVRotatorTracker::Camera() const {
  // Null both for an indicator of another class and for equipment that is not a camera; the
  // tracking methods test for it.
  return fIndicator != nullptr ? dynamic_cast<TCCD*>(fIndicator->GetEquipmentItem()) : nullptr;
}

void TFOVRotatorTracker::StartTracking() {
  TXTracker::StartTracking();
  SetThemeCursor(kThemeClosedHandCursor);
  if (const TCCD* camera = Camera()) fStartRotation = camera->GetRotationAngle();
}

void TFOVRotatorTracker::ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char) {
  TCCD* camera = Camera();
  if (camera == nullptr || fScene == nullptr) return;
  TProjector* projector = fScene->GetProjector();
  if (projector == nullptr) return;
  TCartesian centre;
  TCartesian from;
  TCartesian to;
  // A point off the sky leaves the rotation as the last step left it.
  if (!fIndicator->GetCentreFloat(fScene->GetSituation(), centre)) return;
  if (!projector->Window2CoordSphere(kJ2000Coordinates, FPoint(float(start.v), float(start.h)), from)) return;
  if (!projector->Window2CoordSphere(kJ2000Coordinates, FPoint(float(current.v), float(current.h)), to)) return;
  // With a start rotation of 0.2 and position angles of 1.0 at the press and 1.3 now, the camera
  // gets 0.5, passed through NormalizeRotation.
  camera->SetRotationAngle(TCCD::NormalizeRotation(TCartesian::PositionAngle(centre, to) - TCartesian::PositionAngle(centre, from) +
                           fStartRotation));
  DrawTrackingFrame();
}

void TFOVRotatorTracker::StopTracking() {
  TXTracker::StopTracking();
  // From here on GetStartRotation() answers the angle at which the drag ended.
  if (const TCCD* camera = Camera()) fStartRotation = camera->GetRotationAngle();
}
