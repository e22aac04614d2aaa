// Arcs on the sphere cut into projected segments, drawn into an off-screen world through
// the software drawing layer. The flat chunker puts longitude phi and latitude theta of a
// 72 x 36 five-degree grid at window (h, v) = (720 phi / 2 pi, 360 (pi/2 - theta) / pi), so
// meridians are vertical lines and circles of latitude horizontal ones.

#include "render/TGridLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DrawingTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "render/TClipper.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

using drawingtest::OffscreenPort;

namespace {

constexpr double kDegree = M_PI / 180.0;

class FlatSphere : public TGridChunks {
 public:
  long GetNRA() const override { return 72; }
  long GetNDec() const override { return 36; }
  VRect GetChunkBounds() const override { return bounds; }
  bool IsChunkSet(long, long) override { return true; }
  bool PickerPoint2Window(long column, long row, FPoint& out) override {
    out = FPoint(float(row * 10), float(column * 10));
    return true;
  }
  bool PointToWindowFloat(double x, double y, double z, FPoint& out) override {
    ++projections;
    const size_t before = projected.size();
    projected.resize(before + 1);
    double lon = std::atan2(y, x);
    if (lon < 0) lon += 2 * M_PI;
    out = FPoint(float((M_PI / 2 - std::asin(z)) / M_PI * 360.0), float(lon / (2 * M_PI) * 720.0));
    projected[before] = out;
    // Points right of hiddenFrom are "behind the viewer" but still given a position.
    return out.h <= hiddenFrom;
  }

  VRect bounds{0, 0, 36, 72};
  float hiddenFrom = 1e9f;
  int projections = 0;
  std::vector<FPoint> projected;
};

class ArcDrawing : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
    gClipper.SetClipRect(VRect(0, 0, 369, 729));
  }
  bool Lit(int h, int v) const {
    for (int dv = -1; dv <= 1; ++dv)
      for (int dh = -1; dh <= 1; ++dh)
        if (h + dh >= 0 && v + dv >= 0 && !fPort.IsColour(h + dh, v + dv, 0, 0, 0)) return true;
    return false;
  }
  bool Dark(int h, int v) const { return fPort.IsColour(h, v, 0, 0, 0); }

  OffscreenPort fPort{730, 370};
  FlatSphere fSphere;
  TGridLineContext fContext{fSphere, 500.0, false};
};

}  // namespace

TEST_F(ArcDrawing, MeridianAndItsOppositeFollowTheirLongitudes) {
  DrawGreatCircleAtCelestialLongitude(fContext, kColourOpenGL_White, 1.0, 30 * kDegree, true, 1.0f);
  for (int v : {20, 100, 180, 300, 350}) {
    EXPECT_TRUE(Lit(60, v)) << "30 degrees at " << v;
    EXPECT_TRUE(Lit(420, v)) << "210 degrees at " << v;
  }
  EXPECT_TRUE(Dark(65, 180));
  EXPECT_TRUE(Dark(300, 180));
}

TEST_F(ArcDrawing, CircleOfLatitudeOverTheSelectedColumns) {
  fSphere.bounds = VRect(0, 10, 36, 40);  // columns 10 .. 39: longitudes 50 to 200 degrees
  DrawGreatCircleAtCelestialLatitude(fContext, kColourOpenGL_White, 1.0, 20 * kDegree, 1.0f);
  for (int h : {102, 250, 398}) EXPECT_TRUE(Lit(h, 140)) << h;
  EXPECT_TRUE(Dark(250, 150));
  EXPECT_TRUE(Dark(90, 140)) << "left of the selection";
  EXPECT_TRUE(Dark(420, 140)) << "right of the selection";
}

TEST_F(ArcDrawing, SegmentsWithOneProjectedEndAreDrawnAndOthersNot) {
  fSphere.hiddenFrom = 400.0f;
  DrawLineAboutZAxis(fContext, TPolar(90 * kDegree, 0.0, 1.0), TPolar(270 * kDegree, 0.0, 1.0),
                     kColourOpenGL_White, 1.0f);
  EXPECT_TRUE(Lit(300, 180));
  EXPECT_TRUE(Lit(401, 180)) << "the segment leaving the projectable sky";
  EXPECT_TRUE(Dark(450, 180));
}

TEST_F(ArcDrawing, GreatCircleStepsRunFromTheFirstPointTowardsTheSecond) {
  // Along the equator from 30 to 60 degrees (h 60 to 120): the step points in between.
  DrawGreatCircleLine(fContext, TPolar(30 * kDegree, 0.0, 1.0), TPolar(60 * kDegree, 0.0, 1.0),
                      kColourOpenGL_White, 1.0f);
  const std::vector<FPoint>& p = fSphere.projected;
  ASSERT_GE(p.size(), 4u);
  EXPECT_NEAR(p[0].h, 60.0, 1e-3);
  EXPECT_NEAR(p[1].h, 120.0, 1e-3);
  for (size_t i = 2; i < p.size(); ++i) {
    const FPoint& before = i == 2 ? p[0] : p[i - 1];  // p[1] is the far end
    EXPECT_GT(p[i].h, before.h) << i;
    EXPECT_LT(p[i].h, 120.0f) << i;
    EXPECT_NEAR(p[i].v, 180.0, 1e-3) << i;
  }
  EXPECT_TRUE(Lit(90, 180));
}

TEST_F(ArcDrawing, StepCountsOfArcsAndNothingAtThePole) {
  // 0.01 rad: three segments, so two end points and two step points are projected.
  DrawGreatCircleLine(fContext, TPolar(0.1, 0.3, 1.0), TPolar(0.1, 0.31, 1.0), kColourOpenGL_White, 1.0f);
  EXPECT_EQ(fSphere.projections, 4);
  fSphere.projections = 0;
  // Half a turn along the equator at 500 px/rad: max(62.8, 78.5) -> 79, capped at 60.
  DrawLineAboutZAxis(fContext, TPolar(0.0, 0.0, 1.0), TPolar(M_PI, 0.0, 1.0), kColourOpenGL_White, 1.0f);
  EXPECT_EQ(fSphere.projections, 61);
  fSphere.projections = 0;
  DrawLineAboutZAxis(fContext, TPolar(0.0, M_PI / 2, 1.0), TPolar(1.0, M_PI / 2, 1.0), kColourOpenGL_White, 1.0f);
  EXPECT_EQ(fSphere.projections, 0);
}

TEST_F(ArcDrawing, FadeDimsTheColour) {
  DrawEquator3(fContext, TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f), 0.5, 1.0f);
  const RGBColor c = fPort.At(200, 180);
  EXPECT_NEAR(c.red, 127, 2);
  EXPECT_NEAR(c.green, 127, 2);
}

TEST_F(ArcDrawing, GridOverTheSelectionLeavesSkippedLinesToTheirCallers) {
  fSphere.bounds = VRect(14, 2, 22, 10);  // rows 14 .. 21 (20 N to 20 S), columns 2 .. 9
  TOpenGLColour colour(1.0f, 1.0f, 1.0f, 1.0f);
  DrawGrid3(fContext, true, false, colour, 1.0, 1.0f);
  EXPECT_TRUE(Lit(20, 160)) << "meridian of column 2";
  EXPECT_TRUE(Lit(90, 200)) << "meridian of column 9";
  EXPECT_TRUE(Lit(55, 140)) << "parallel of row 14";
  EXPECT_TRUE(Lit(55, 210)) << "parallel of row 21";
  EXPECT_TRUE(Dark(55, 180)) << "the equator is skipped";
  EXPECT_TRUE(Dark(55, 225)) << "row 22 is outside the bounds";
  EXPECT_TRUE(Dark(130, 160)) << "column 13 is outside the bounds";
  EXPECT_TRUE(Dark(55, 165)) << "between parallels";
}
