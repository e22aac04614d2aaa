#pragma once
// The ordinary sky view: the stereographic projection of the gaze sphere from the point
// opposite the gaze. Angles are kept, so star patterns keep their shapes; the pixels per
// radian are the scale at the projection centre, and the scale at angle a from the gaze is
// that times 2 / (1 + cos a). The sky ends at the circle z = -0.1 of the gaze sphere.

#include "projection/TProjector.h"

// The widest field: 2 acos(-0.1), about 191.478 degrees.
constexpr double kFlatField = 3.341927495912913;

class TFlatProjector : public TProjector {
 public:
  TFlatProjector(FPoint size, double theta, double phi, TLocalizer* localizer);
  ~TFlatProjector() override;

  SInt32 GetProjection() const override;
  double GetTheoreticalMaxFOV() override;
  double GetSkyRadiusPixels() override;
  double AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const* position, double angle) override;
  double FOV2PPR(double pixels, double fov) override;
  double PPR2FOV(double pixels, double ppr, bool clip) override;
  using TProjector::PPR2FOV;
  void PostRecalculateMatrices() override;
  bool IsMappingOneToOne() override;
  bool IsZComponentVisible(double z) override;
  bool GazeSphere2WindowInternal(TCartesian const& g, FPoint& out) override;
  void Window2GazeSphereGuaranteedInternal(FPoint const& where, TCartesian& out) override;
  bool Window2GazeSphereInternal(FPoint const& where, TCartesian& out) override;
  bool WindowOnSphereInternal(FPoint const& where) override;
  bool CoordSphere2WindowIntersectionInternal(CoordinateSystemEnum system, TCartesian const& v, FRect const& r,
                                              FPoint& p) override;
};
