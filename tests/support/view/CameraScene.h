#pragma once
// A scene seen through a pinhole camera (gnomonic projection) from a viewer anywhere in
// space, for the drawing of bodies from outside the Earth: the camera looks along a unit
// direction of the equator of date, the window's up being the projection of the pole (or
// of +x when looking along the pole).
//
//   CameraScene scene(256, 192, 20.0);
//   scene.LookAt(earthToMoon);
//   TPlanetDrawer::DrawCones(earth, scene, context);

#include "bodies/TPlanetDisplay.h"
#include "foundation/geometry/TCartesian.h"

namespace testsupport {

class CameraScene : public TPlanetScene {
 public:
  CameraScene(int width, int height, double fieldOfViewDegrees, TPlanetSituation* situation = nullptr);

  // Aims the camera (unit direction, equator of date) and starts a new frame.
  void LookAt(TCartesian const& direction);
  // A new frame number (the bodies' per-frame set-ups run again).
  void NextFrame() { ++fFrame; }

  TPlanetSituation* GetPlanetSituation() override { return fSituation; }
  double GetPixelsPerRadian() override { return fPixelsPerRadian; }
  double GetPixelPrecision() override { return 1.0 / fPixelsPerRadian; }
  SInt32 GetFrameStamp() override { return fFrame; }
  QDRect GetViewRect() override { return QDRect(0, 0, SInt16(fHeight), SInt16(fWidth)); }
  bool CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out) override;
  void CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out,
                                bool& visibleSide) override;
  bool Window2CoordSphere(CoordinateSystemEnum system, FPoint const& point, TCartesian& out) override;
  SInt32 GetDefaultLimitingMagnitude() override { return 650; }

 private:
  int fWidth, fHeight;
  double fPixelsPerRadian;
  TPlanetSituation* fSituation;
  TCartesian fForward{1.0, 0.0, 0.0}, fRight{0.0, -1.0, 0.0}, fUp{0.0, 0.0, 1.0};
  SInt32 fFrame = 1;
};

}  // namespace testsupport
