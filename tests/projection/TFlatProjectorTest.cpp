#include "projection/TFlatProjector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

// A flat projector on its own (no frames: every system is the orientation frame), looking
// along +x of the orientation frame at a field of 90 degrees across 800 pixels, with the
// projection centre in the middle of the view.
struct FlatView {
  FlatView() : projector(FPoint(600, 800), 0.0, 0.0, nullptr) {
    projector.Init(kHalfPi, kHalfPi * 0.75);
    projector.SetGeocentreModeDirect(true);
  }
  TFlatProjector projector;
};

}  // namespace

TEST(FlatProjector, TheGazeMapsToTheCentreAndADirectionAQuarterTurnAwayToTwiceTheScale) {
  FlatView view;
  double const p = view.projector.GetPixelsPerRadian();
  FPoint centre;
  view.projector.GetGeometryCentre(centre);
  FPoint out;
  EXPECT_TRUE(view.projector.GazeSphere2WindowInternal(TCartesian(0, 0, 1), out));
  EXPECT_EQ(out, centre);
  EXPECT_TRUE(view.projector.GazeSphere2WindowInternal(TCartesian(1, 0, 0), out));
  EXPECT_NEAR(out.v, centre.v + 2.0 * p, 1e-3);
  EXPECT_NEAR(out.h, centre.h, 1e-3);
  EXPECT_TRUE(view.projector.GazeSphere2WindowInternal(TCartesian(0, 1, 0), out));
  EXPECT_NEAR(out.h, centre.h - 2.0 * p, 1e-3);  // +y is the left of the view
}

TEST(FlatProjector, TheAntipodeOfTheGazeIsHeldFiniteAndNotVisible) {
  FlatView view;
  FPoint out;
  EXPECT_FALSE(view.projector.GazeSphere2WindowInternal(TCartesian(1e-12, 0, -1), out));
  FPoint centre;
  view.projector.GetGeometryCentre(centre);
  // k = 1999999999.9999998 at and next to the antipode.
  EXPECT_NEAR(out.v - centre.v, view.projector.GetPixelsPerRadian() * 1999999999.9999998 * 1e-12, 1e-3);
  EXPECT_TRUE(view.projector.IsZComponentVisible(-0.1));
  EXPECT_FALSE(view.projector.IsZComponentVisible(-0.1000001));
}

TEST(FlatProjector, FieldAndScaleConvertBothWays) {
  FlatView view;
  // 400 / (2 tan(22.5 degrees)).
  double const p = view.projector.FOV2PPR(800, kHalfPi);
  EXPECT_NEAR(p, 482.84271247461900, 1e-9);
  EXPECT_NEAR(view.projector.PPR2FOV(800, p, false), kHalfPi, 1e-12);
  // Below 3e-5 radians the linear form.
  EXPECT_DOUBLE_EQ(view.projector.FOV2PPR(800, 1e-5), 800 / 1e-5);
  EXPECT_DOUBLE_EQ(view.projector.PPR2FOV(800, 800 / 1e-5, false), 1e-5);
  // Clipping at the widest field.
  EXPECT_DOUBLE_EQ(view.projector.PPR2FOV(800, 10.0, true), kFlatField);
  EXPECT_GT(view.projector.PPR2FOV(800, 10.0, false), kFlatField);
  for (double fov : {1e-4, 0.01, 0.5, 2.0, 3.0, kFlatField})
    EXPECT_NEAR(view.projector.PPR2FOV(640, view.projector.FOV2PPR(640, fov), false), fov, 1e-12 * (1 + fov));
}

TEST(FlatProjector, TheRimOfTheSkyIsOnTheSphere) {
  FlatView view;
  FPoint centre;
  view.projector.GetGeometryCentre(centre);
  double const r = view.projector.GetSkyRadiusPixels();
  EXPECT_DOUBLE_EQ(r, view.projector.GetPixelsPerRadian() * 20.0 / 9.0);
  EXPECT_TRUE(view.projector.WindowOnSphereInternal(FPoint(centre.v, static_cast<float>(centre.h + r * 0.999999))));
  EXPECT_FALSE(view.projector.WindowOnSphereInternal(FPoint(centre.v, static_cast<float>(centre.h + r * 1.0001))));
  TCartesian g;
  EXPECT_FALSE(view.projector.Window2GazeSphereInternal(FPoint(centre.v + static_cast<float>(r * 1.01), centre.h), g));
  // The guaranteed inverse answers anywhere.
  view.projector.Window2GazeSphereGuaranteedInternal(FPoint(centre.v + static_cast<float>(r * 5), centre.h), g);
  EXPECT_NEAR(g.GetLength(), 1.0, 1e-12);
  EXPECT_LT(g.z, -0.1);
}

TEST(FlatProjector, PixelRadiusOfObjects) {
  FlatView view;
  double const p = view.projector.GetPixelsPerRadian();
  for (double marker : {0.0, -999.0, -499.5}) EXPECT_EQ(view.projector.AngleToPixelRadius(kJ2000Coordinates, nullptr, marker), 0.0);
  // At the centre, a small object: k = 2 / (1 + cos a).
  double const a = 0.01;
  EXPECT_NEAR(view.projector.AngleToPixelRadius(kJ2000Coordinates, nullptr, a), 2.0 / (1.0 + std::cos(a)) * p * a, 1e-9);
  // Off the centre the scale grows: at 60 degrees from the gaze, 2 / 1.5.
  TCartesian const off(std::cos(kPi / 3), std::sin(kPi / 3), 0);  // the gaze is +x
  EXPECT_NEAR(view.projector.AngleToPixelRadius(kJ2000Coordinates, &off, a), 2.0 / 1.5 * p * a, 1e-9);
  // Beyond half a turn behind, capped at 4.
  TCartesian const behind(-1, 0, 0);
  EXPECT_NEAR(view.projector.AngleToPixelRadius(kJ2000Coordinates, &behind, a), 4.0 * p * a, 1e-9);
}
