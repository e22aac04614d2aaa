/*
 * Answers drawing code's questions by forwarding them to one SkyWindow, which serves as both
 * planet situation and view situation. Directions go through that window's projector, while the
 * view rectangle and centre offsets come from the size given here, so both sizes must agree.
 */
#pragma once
// A SkyWindow as the bodies and the chunkers see it: a planet scene and a view scene of the
// window's size, projecting through the window's own projector.
//
//   SkyWindowScene scene(window, 320, 320);
//   TPlanetDrawer::DrawPlanet(window.Body(kMoonID), scene, context);
//   scene.fFrame++;

#include "bodies/TPlanetDisplay.h"
#include "projection/TViewScene.h"
#include "tests/support/view/SkyWindow.h"

namespace testsupport {

class SkyWindowScene : public TPlanetScene, public TViewScene {
 public:
  SkyWindowScene(SkyWindow& window, int width, int height) : fWindow(window), fWidth(width), fHeight(height) {}
  TPlanetSituation* GetPlanetSituation() override { return &fWindow; }
  double GetPixelsPerRadian() override { return fWindow.PixelsPerRadian(); }
  // Radians covered by one pixel, the reciprocal of the scale above.
  double GetPixelPrecision() override { return 1.0 / fWindow.PixelsPerRadian(); }
  SInt32 GetFrameStamp() override { return fFrame; }
  QDRect GetViewRect() override { return QDRect(0, 0, SInt16(fHeight), SInt16(fWidth)); }
  bool CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out) override {
    return fWindow.Projector().CoordSphere2Window(system, direction, out);
  }
  // Offsets are v down and h right from the middle: in a 320 by 320 scene, pixel (100, 200)
  // becomes (-60, 40). The shift is applied even when visibleSide comes back false, so check that
  // flag before using out.
  void CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out,
                                bool& visibleSide) override {
    visibleSide = CoordSphere2Window(system, direction, out);
    out = FPoint(out.v - fHeight / 2.0f, out.h - fWidth / 2.0f);
  }
  bool Window2CoordSphere(CoordinateSystemEnum system, FPoint const& where, TCartesian& out) override {
    return fWindow.Projector().Window2CoordSphere(system, where, out);
  }
  SInt32 GetDefaultLimitingMagnitude() override { return 650; }
  TProjector* GetProjector() override { return &fWindow.Projector(); }
  TViewSituation* GetViewSituation() override { return &fWindow; }
  void GetFExtent(FRect& out) override { out = FRect(0, 0, float(fHeight), float(fWidth)); }
  void SetNewThetaAndPhiForViewWork(QDPoint, TCartesian const&) override {}
  // Stays at 1 until the caller advances it.
  SInt32 fFrame = 1;

 private:
  // Not owned; the window must outlive the scene.
  SkyWindow& fWindow;
  int fWidth, fHeight;
};

}  // namespace testsupport
