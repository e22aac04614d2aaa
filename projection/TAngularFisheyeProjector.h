#pragma once
// A fisheye for domes and all-sky views: the image radius grows nearly in proportion to
// the angle from the gaze. The radial law, for a gaze-sphere z (the cosine of the angle
// from the gaze), is r(z) = (D / (1 + z) + 1.05 - 0.3 z) s(z) E, with E = 1 / (D/2 + 0.75)
// so that the pixels per radian are the scale at the centre before the fish-scale factor
// s(z), which enlarges the middle of the image by up to 1 + A C and is 1 at the edge
// circle z = A. The inverse is found by bisection. The field is always that of the smaller
// view dimension.

#include "projection/TProjector.h"

class TAngularFisheyeProjector : public TProjector {
 public:
  TAngularFisheyeProjector(FPoint size, double theta, double phi, TLocalizer* localizer);
  ~TAngularFisheyeProjector() override;

  SInt32 GetProjection() const override;
  void GetFieldOfView(double& width, double& height, bool clip) override;
  double GetTheoreticalMaxFOV() override;
  bool GetStandardFOV(double& width, double& height) override;
  bool ConstrainFOV(double& width, double& height) override;
  double GetSkyRadiusPixels() override;
  double AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const* position, double angle) override;
  void SetPixelsPerRadian(double ppr) override;
  double FOV2PPR(double pixels, double fov) override;
  double PPR2FOV(double pixels, double ppr, bool clip) override;
  void PPR2FOV(double ppr, double& width, double& height) override;
  void PostRecalculateMatrices() override;
  bool IsMappingOneToOne() override;
  bool IsZComponentVisible(double z) override;
  bool GazeSphere2WindowInternal(TCartesian const& g, FPoint& out) override;
  void Window2GazeSphereGuaranteedInternal(FPoint const& where, TCartesian& out) override;
  bool Window2GazeSphereInternal(FPoint const& where, TCartesian& out) override;
  bool WindowOnSphereInternal(FPoint const& where) override;
  bool CoordSphere2WindowIntersectionInternal(CoordinateSystemEnum system, TCartesian const& v, FRect const& r,
                                              FPoint& p) override;

  // 0 (plain law) to 1 (strongest enlargement of the middle); keeps the field of view.
  void SetFishScaleEffect(double effect);
  // The gaze-sphere direction whose image lies at (X, Y) radians from the centre.
  void SolveInverseFishEye(double x, double y, TCartesian& out);

  double GetFishEdgeCos() const { return fFishEdgeCos; }
  double GetFishCentreTerm() const { return fFishCentreTerm; }
  double GetFishNormaliser() const { return fFishNormaliser; }
  double GetFishScaleStrength() const { return fFishScaleStrength; }

 private:
  // r(z), with the fish-scale factor; `versine` is 1 - z, passed apart because near the
  // centre of a narrow field z alone cannot resolve it.
  double RadialLaw(double z, double versine) const;
  // r(z) without the fish-scale factor.
  double PlainLaw(double z) const;

  double fFishEdgeCos = 1.0;        // A: cos of half the field across the smaller dimension
  double fFishEdgeVersine = 0.0;    // 1 - A, computed without cancellation
  double fFishEdgeSlope = 1.0;      // B: 1 / (1 - A)
  double fFishCentreTerm = 0.5;     // D
  double fFishNormaliser = 1.0;     // E: 1 / (D/2 + 0.75)
  double fFishScaleStrength = 0.3;  // C
};
