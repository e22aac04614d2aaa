/*
 * Checks the fisheye projector's radial law, its conversion between field and scale, and its
 * mapping between window points and directions. Several tests measure how far from the window
 * centre a direction at a known angle lands, and compare that with the closed formula in z, the
 * cosine of the angle from the gaze. Tests that stay on the gaze sphere or in plain field
 * arithmetic build a bare projector with a null localizer; those that need J2000 coordinates take
 * one from a SkyView.
 */
#include "projection/TAngularFisheyeProjector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"
#include "projection/TFlatProjector.h"
#include "projection/TProjectionPreferences.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

// The image radius (pixels) of a gaze-sphere direction at angle `angle` from the gaze.
double ImageRadius(TAngularFisheyeProjector& p, double angle) {
  // The direction lies in the x-z plane with the gaze along z. One azimuth is enough because the
  // law depends only on the angle from the gaze.
  FPoint c;
  p.GetGeometryCentre(c);
  FPoint out;
  p.GazeSphere2WindowInternal(TCartesian(std::sin(angle), 0, std::cos(angle)), out);
  return std::hypot(out.v - c.v, out.h - c.h);
}

}  // namespace

// Init is not called here, so the values tested are those the constructor leaves.
TEST(AngularFisheyeProjector, ConstructorConstants) {
  TAngularFisheyeProjector p(FPoint(600, 800), 0.0, 0.0, nullptr);
  EXPECT_EQ(p.GetProjection(), cmd_ProjectionFisheye);
  // With D = 0.5, E = 1 and no fish-scale enlargement, a quarter turn from the gaze lands
  // at r(0) = 0.5 + 1.05 = 1.55 times the scale from the centre.
  EXPECT_NEAR(ImageRadius(p, kHalfPi), 1.55 * p.GetPixelsPerRadian(), 1e-3);
  // On the gaze itself the sine is 0, so the point must be exactly the centre whatever the law's
  // terms are.
  FPoint centre;
  p.GetGeometryCentre(centre);
  FPoint out;
  EXPECT_TRUE(p.GazeSphere2WindowInternal(TCartesian(0, 0, 1), out));
  EXPECT_EQ(out, centre);
}

TEST(AngularFisheyeProjector, FishScaleEffectSetsTheLaw) {
  struct Case {
    double effect, centreTerm, normaliser, strength;
  };
  // The normaliser is 1 / (D / 2 + 0.75), which makes the plain law 1 at the gaze: D = 2.5 gives 1
  // / 2, D = 20 gives 1 / 10.75. The strength rises linearly as 0.03 + 0.27 times the effect, so
  // 0.5 gives 0.165.
  Case const cases[] = {
      {0.5, 2.5, 0.5, 0.165},
      {0.0, 20.0, 1.0 / 10.75, 0.03},
      {1.0, 0.5, 1.0, 0.30},
      {-3.0, 20.0, 1.0 / 10.75, 0.03},  // clamped to 0
  };
  for (auto const& c : cases) {
    TAngularFisheyeProjector p(FPoint(600, 800), 0.0, 0.0, nullptr);
    p.Init(-1, -1);
    p.SetFishScaleEffect(c.effect);
    EXPECT_DOUBLE_EQ(p.GetFishCentreTerm(), c.centreTerm) << c.effect;
    EXPECT_DOUBLE_EQ(p.GetFishNormaliser(), c.normaliser) << c.effect;
    EXPECT_NEAR(p.GetFishScaleStrength(), c.strength, 1e-15) << c.effect;
  }
}

TEST(AngularFisheyeProjector, ChangingTheEffectKeepsTheFieldAndTheSameEffectTouchesNothing) {
  TAngularFisheyeProjector p(FPoint(600, 800), 0.0, 0.0, nullptr);
  p.Init(2.0, 2.0);
  p.SetFishScaleEffect(0.5);
  double w0 = 0.0;
  double h0 = 0.0;
  p.GetFieldOfView(w0, h0, false);
  // The recorder joins after the first change of effect, so it hears only what the next two calls
  // send.
  MessageRecorder recorder;
  p.AddListener(&recorder);
  p.SetFishScaleEffect(0.5);
  EXPECT_TRUE(recorder.fMessages.empty());
  // Under a new law the same field needs another scale, hence one message about the scale while
  // the field stays at w0.
  p.SetFishScaleEffect(0.9);
  EXPECT_EQ(recorder.Count(msg_PixelsPerRadianChanged), 1);
  double w1 = 0.0;
  double h1 = 0.0;
  p.GetFieldOfView(w1, h1, false);
  EXPECT_NEAR(w1, w0, 1e-12);
  EXPECT_EQ(w1, h1);  // always the field of the smaller dimension
}

TEST(AngularFisheyeProjector, TheFishScaleFactorEnlargesOnlyInsideTheEdgeCircle) {
  PreferencesGuard guard;
  gProjectionPreferences.fAllowMaximumZoomOut = true;
  SkyView view(Kind::kFisheye, FPoint(600, 800));
  auto& p = static_cast<TAngularFisheyeProjector&>(*view.projector);
  // Narrow enough for an edge circle inside the view: the factor is 1 + A C at the centre.
  p.SetFieldOfView(1.0, 1.0, true);
  FPoint out;
  p.CoordSphere2Window(kJ2000Coordinates, TCartesian(1, 0, 0), out);  // rebuilds the law
  // A is the cosine of half the field: 1.0 radian across puts the edge circle 0.5 radian from the
  // gaze.
  double const a = p.GetFishEdgeCos();
  EXPECT_NEAR(a, std::cos(0.5), 1e-12);
  // With this B the enlargement fades linearly in z, from A C at z = 1 to nothing at z = A, so the
  // factor meets 1 at the edge without a jump.
  double const b = 1.0 / (1.0 - a);
  double const c = p.GetFishScaleStrength();
  double const d0 = p.GetFishCentreTerm();
  double const e0 = p.GetFishNormaliser();
  auto plainLaw = [d0, e0](double z) { return (d0 / (1 + z) + 1.05 - 0.3 * z) * e0; };
  // Two angles lie inside the circle, 0.5 lies on it and 0.8 outside. On the circle both branches
  // give 1, so rounding in the comparison does no harm.
  for (double angle : {0.05, 0.3, 0.5, 0.8}) {
    double const z = std::cos(angle);
    double const s = z >= a ? 1.0 + a * c * (1.0 - b * (1.0 - z)) : 1.0;
    EXPECT_NEAR(ImageRadius(p, angle), plainLaw(z) * s * std::sin(angle) * p.GetPixelsPerRadian(), 1e-3) << angle;
  }
  // At 180 degrees or more across the smaller dimension A <= 0: no enlargement anywhere.
  p.SetFieldOfView(kFlatField, kFlatField, true);
  p.CoordSphere2Window(kJ2000Coordinates, TCartesian(1, 0, 0), out);
  EXPECT_LE(p.GetFishEdgeCos(), 0.0);
  double const e = p.GetFishNormaliser();
  double const d = p.GetFishCentreTerm();
  // The last angle is past a quarter turn, where z is negative.
  for (double angle : {1e-4, 0.5, 1.5, 1.6}) {
    double const z = std::cos(angle);
    double const plain = (d / (1 + z) + 1.05 - 0.3 * z) * e;
    EXPECT_NEAR(ImageRadius(p, angle), plain * std::sin(angle) * p.GetPixelsPerRadian(), 1e-3) << angle;
  }
}

TEST(AngularFisheyeProjector, FieldAndScaleInvertEachOther) {
  TAngularFisheyeProjector p(FPoint(600, 800), 0.0, 0.0, nullptr);
  p.Init(-1, -1);
  p.SetFishScaleEffect(0.5);
  // The tolerance is relative for wide fields and has an absolute floor for tiny ones: about
  // 1.1e-12 at 1.0, but 1e-13 at 1e-5.
  for (double fov : {kMinimumFieldOfView, 1e-5, 1e-3, 0.2, 1.0, kHalfPi, 3.0, kFlatField}) {
    double const ppr = p.FOV2PPR(600, fov);
    EXPECT_NEAR(p.PPR2FOV(600, ppr, false), fov, 1e-13 + 1e-12 * fov) << fov;
  }
}

TEST(AngularFisheyeProjector, EveryWindowPointHasADirection) {
  SkyView view(Kind::kFisheye, FPoint(600, 800));
  TProjector& p = *view.projector;
  FPoint c;
  p.GetGeometryCentre(c);
  double const r = p.GetSkyRadiusPixels();
  // Past the sky radius the guaranteed call must still give a unit vector, while the other two
  // report false. No factor is 1.0, where rounding to float would decide the answer.
  for (double factor : {0.0, 0.3, 0.999, 1.5, 40.0}) {
    for (double angle : {0.0, 1.0, 2.5}) {
      FPoint const where(static_cast<float>(c.v + factor * r * std::cos(angle)),
                         static_cast<float>(c.h + factor * r * std::sin(angle)));
      TCartesian g;
      p.Window2GazeSphereGuaranteed(where, g);
      EXPECT_NEAR(g.GetLength(), 1.0, 1e-12);
      EXPECT_EQ(p.WindowOnSphere(where), factor < 1.0);
      TCartesian v;
      EXPECT_EQ(p.Window2CoordSphere(kJ2000Coordinates, where, v), factor < 1.0);
    }
  }
}

TEST(AngularFisheyeProjector, TheFieldIsThatOfTheSmallerDimension) {
  SkyView view(Kind::kFisheye, FPoint(600, 800));
  TProjector& p = *view.projector;
  // The smaller dimension is 600, so the scale must match FOV2PPR for 600 pixels, not 800.
  p.SetFieldOfView(1.2, 1.2, true);
  double w = 0.0;
  double h = 0.0;
  p.GetFieldOfView(w, h, true);
  EXPECT_NEAR(w, 1.2, 1e-12);
  EXPECT_EQ(w, h);
  EXPECT_NEAR(p.GetPixelsPerRadian(), p.FOV2PPR(600, 1.2), 1e-9);
  double sw = 0.0;
  double sh = 0.0;
  p.SetFieldOfView(-1, -1, true);
  EXPECT_TRUE(p.GetStandardFOV(sw, sh));
  EXPECT_NEAR(sw, 100 * kRadiansPerDegree, 1e-12);
  // Too wide: the largest field (without maximum zoom-out, the standard one).
  double cw = 3.0;
  // 3.0 radians is about 172 degrees, so both values are cut to 100 degrees and the call returns
  // true. The test sets no preference and relies on maximum zoom out being off.
  double ch = 3.0;
  EXPECT_TRUE(p.ConstrainFOV(cw, ch));
  EXPECT_NEAR(cw, 100 * kRadiansPerDegree, 1e-12);
  EXPECT_EQ(cw, ch);
}

TEST(AngularFisheyeProjector, PixelRadiusOfObjects) {
  SkyView view(Kind::kFisheye, FPoint(600, 800));
  TProjector& p = *view.projector;
  // Zero and negative angles give a radius of 0, not a negative size.
  for (double marker : {0.0, -999.0, -499.5}) EXPECT_EQ(p.AngleToPixelRadius(kJ2000Coordinates, nullptr, marker), 0.0);
  double const a = 0.05;
  // The radius grows with a itself and the image radius with sin a, so each is divided by its own
  // measure before they are compared.
  double const radius = p.AngleToPixelRadius(kJ2000Coordinates, nullptr, a);
  // r(cos a) p a: the law at the object's edge, times its angle.
  EXPECT_NEAR(radius / a, ImageRadius(static_cast<TAngularFisheyeProjector&>(p), a) / std::sin(a),
              1e-5 * radius / a);
}
