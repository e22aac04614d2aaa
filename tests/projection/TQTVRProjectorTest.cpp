/*
 * Checks the cube face projection, which shows a fixed quarter turn stretched over the whole view.
 * Directions are sent to the window and back, and then the settings that steer other projections
 * are shown to have no effect here.
 */
#include "projection/TQTVRProjector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

TEST(CubeFaceProjector, TheFaceFillsTheView) {
  SkyView view(Kind::kCubeFace, FPoint(400, 600), 2451545.0, 0.3, 1.0);
  TProjector& p = *view.projector;
  EXPECT_EQ(p.GetProjection(), cmd_ProjectionCubeFace);
  struct Case {
    TCartesian g;
    FPoint expected;
  };
  // A point is the middle of the view plus x / z half heights down and y / z half widths to the
  // left. For (1, 1, 1) that is v = 200 + 200 and h = 300 - 300.
  Case const cases[] = {
      {{0, 0, 1}, {200, 300}},
      {{1, 1, 1}, {400, 0}},  // the bottom-left corner
      {{-1, -1, 1}, {0, 600}},
      {{1, 0, 1}, {400, 300}},
  };
  for (auto const& c : cases) {
    TCartesian g = c.g;
    g.Normalize();
    FPoint out;
    EXPECT_TRUE(p.GazeSphere2WindowInternal(g, out));
    EXPECT_NEAR(out.v, c.expected.v, 1e-3);
    EXPECT_NEAR(out.h, c.expected.h, 1e-3);
    TCartesian back;
    EXPECT_TRUE(p.Window2GazeSphereInternal(out, back));
    ExpectDirectionNear(back, g, Radians(1e-6));
  }
  FPoint out;
  // With z at zero or below there is no point on this face, so both calls must report failure.
  EXPECT_FALSE(p.GazeSphere2WindowInternal(TCartesian(1, 0, 0), out));
  EXPECT_FALSE(p.GazeSphere2WindowInternal(TCartesian(0, 0, -1), out));
  EXPECT_TRUE(p.WindowOnSphere(FPoint(-5000, 99999)));
}

TEST(CubeFaceProjector, AnyFieldIsAQuarterTurn) {
  SkyView view(Kind::kCubeFace, FPoint(400, 600));
  TProjector& p = *view.projector;
  p.SetFieldOfView(0.01, 3.0, true);
  double w = 0.0;
  double h = 0.0;
  p.GetFieldOfView(w, h, true);
  EXPECT_EQ(w, kHalfPi);
  EXPECT_EQ(h, kHalfPi);
  EXPECT_EQ(p.GetPixelsPerRadian(), 201.0);
  EXPECT_EQ(p.GetTheoreticalMaxFOV(), kHalfPi);
  FPoint c;
  p.GetGeometryCentre(c);
  EXPECT_EQ(c, FPoint(200, 300));
  p.SetGeometryCentre(FPoint(500, 500), 0.0);
  p.GetGeometryCentre(c);
  EXPECT_EQ(c, FPoint(250, 250));
  double altitude = -1.0;
  EXPECT_FALSE(p.ConstrainGazeHorizonPin(kLocalCoordinates, 0.5, altitude));
  p.ConstrainAltitude(altitude);
  EXPECT_EQ(altitude, -1.0);
  // Angles scale linearly here, 500 pixels to a quarter turn, so 0.01 radians is about 3.18
  // pixels.
  EXPECT_EQ(p.AngleToPixelRadius(kJ2000Coordinates, nullptr, 0.01), 0.01 * 500 / kHalfPi);
}
