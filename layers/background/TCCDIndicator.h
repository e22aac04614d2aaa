#pragma once
// The frame of a camera's chip on a telescope, turned by the camera's rotation angle and
// aligned with the equatorial grid of the date when the telescope stands on an equatorial
// mount (with the altitude-azimuth grid otherwise); with a guide chip also the guide chip's
// frame and the ring it sweeps as the camera turns; and a hotspot on the frame's edge by
// which the user turns the camera with the mouse (TCCDIndicatorDrawing.cpp).

#include "layers/background/TFocalPointBaseIndicator.h"

class TCCD;

class TCCDIndicator : public TFocalPointBaseIndicator {
 public:
  TCCDIndicator(TTelescope* telescope, TCCD* camera);
  TSelection* Clone() const override { return new TCCDIndicator(*this); }
  OSType GetClassID() const override { return 'CCDd'; }
  void GetFOV(double& width, double& height) const override;
  void GetFOVString(LStr255& out) const override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;
  void DrawIndicator(TScene* scene) override;

  // ---- the rotation hotspot, in window pixels
  bool AdjustMouseSelf(TScene* scene, const EventRecord& event) override;
  bool PointIsWithinRotatorHotspot(TScene* scene, Point point) override;
  // The middle of the (guide) chip's edge in the direction of the rotation.
  virtual void GetRotationHotspotLocation(TScene* scene, FPoint& out);
  // Drawn only for a chip at least 36 pixels wide.
  virtual bool ShouldDrawRotationHotspot(TScene* scene);
  void DrawRotationHotspot(TScene* scene);
  // The guide chip's window point and position angle; returns its offset from the chip's
  // centre, radians (0 without a guide chip).
  double GetGuideChipPosition(TScene* scene, FPoint& point, double& angle);
  // Draws the guide chip's frame; returns its offset (0 without a guide chip).
  double DrawGuideChipIndicator(TScene* scene);

  TCCD* GetCamera() const { return fCCD; }

  // Window points of the mouse are the scene's own by default; the sky view installs the
  // conversion from global points.
  using GlobalToSceneProc = Point (*)(TScene* scene, Point global);
  static GlobalToSceneProc sGlobalToScene;

 protected:
  TCCDIndicator(const TCCDIndicator& other) = default;

 private:
  // The coordinate system the frame follows: 5 (equator of date) or 1 (horizon).
  CoordinateSystemEnum FrameSystem() const;

  TCCD* fCCD;  // not owned
};
