#pragma once
// One face of a cube around the observer: the gnomonic (central) projection whose 90-degree
// square fills the whole view, used to render the six faces of a panorama or object movie.
// The scale does not depend on the pixels per radian: the view always spans one face.

#include "projection/TProjector.h"

class TQTVRProjector : public TProjector {
 public:
  TQTVRProjector(FPoint size, double theta, double phi, TLocalizer* localizer);
  ~TQTVRProjector() override;

  SInt32 GetProjection() const override;
  bool ConstrainGazeHorizonPin(CoordinateSystemEnum system, double minimum, double& altitude) override;
  void ConstrainAltitude(double& altitude) override;
  double GetTheoreticalMaxFOV() override;
  double GetSkyRadiusPixels() override;
  double AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const* position, double angle) override;
  double FOV2PPR(double pixels, double fov) override;
  double PPR2FOV(double pixels, double ppr, bool clip) override;
  using TProjector::PPR2FOV;
  void SetGeometryCentre(FPoint const& size, double altitude) override;
  void GetGeometryCentre(FPoint& out) override;
  bool IsZComponentVisible(double z) override;
  bool GazeSphere2WindowInternal(TCartesian const& g, FPoint& out) override;
  void Window2GazeSphereGuaranteedInternal(FPoint const& where, TCartesian& out) override;
  bool Window2GazeSphereInternal(FPoint const& where, TCartesian& out) override;
  bool WindowOnSphereInternal(FPoint const& where) override;
};
