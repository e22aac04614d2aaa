/*
 * Projects directions onto a flat window and back, using three perpendicular unit axes that LookAt
 * sets and one scale in pixels per radian.
 */
#include "tests/support/view/CameraScene.h"

#include <cmath>

namespace testsupport {

// Half the width spans the tangent of half the field: 256 pixels over 90 degrees give 128 / tan 45
// = 128 pixels per radian.
CameraScene::CameraScene(int width, int height, double fieldOfViewDegrees, TPlanetSituation* situation)
    : fWidth(width),
      fHeight(height),
      fPixelsPerRadian(0.5 * width / std::tan(0.5 * fieldOfViewDegrees * M_PI / 180.0)),
      fSituation(situation) {}

void CameraScene::LookAt(TCartesian const& direction) {
  fForward = direction;
  fForward.Normalize();
  TCartesian up(0.0, 0.0, 1.0);
  // Within about 2.6 degrees of a pole the cross product with z would be close to zero, so x
  // serves as up.
  if (std::fabs(fForward.z) > 0.999) up = TCartesian(1.0, 0.0, 0.0);
  fRight.AssignCrossProduct(fForward, up);
  fRight.Normalize();
  fUp.AssignCrossProduct(fRight, fForward);
  ++fFrame;
}

bool CameraScene::CoordSphere2Window(CoordinateSystemEnum, TCartesian const& direction, FPoint& out) {
  const double f = direction * fForward;
  // Rejects directions behind the camera or at right angles to it before the division, and NaN as
  // well, leaving out untouched.
  if (!(f > 1e-9)) return false;
  // The gnomonic plane's scale at its centre is one pixel per 1/k radian.
  out.h = float(0.5 * fWidth + fPixelsPerRadian * (direction * fRight) / f);
  out.v = float(0.5 * fHeight - fPixelsPerRadian * (direction * fUp) / f);
  return true;
}

void CameraScene::CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out,
                                           bool& visibleSide) {
  visibleSide = CoordSphere2Window(system, direction, out);
  // FPoint takes v first. The offset means something only when visibleSide is true.
  out = FPoint(out.v - 0.5f * float(fHeight), out.h - 0.5f * float(fWidth));
}

bool CameraScene::Window2CoordSphere(CoordinateSystemEnum, FPoint const& point, TCartesian& out) {
  const double x = (point.h - 0.5 * fWidth) / fPixelsPerRadian;
  const double y = (0.5 * fHeight - point.v) / fPixelsPerRadian;
  // Undoes the projection: the window's centre gives x = y = 0, hence the forward axis.
  out = TCartesian(fForward.x + x * fRight.x + y * fUp.x, fForward.y + x * fRight.y + y * fUp.y,
                   fForward.z + x * fRight.z + y * fUp.z);
  out.Normalize();
  return true;
}

}  // namespace testsupport
