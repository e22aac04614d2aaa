// The line clipper: region codes, plain clipping with whole-pixel ends, and region clipping
// that lays the outside parts along the border. Drawn segments are captured as the points
// of a recording polygon (each segment adds its two ends; a repeated point is kept once).

#include "render/TClipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "DrawingTestFixture.h"
#include "foundation/geometry/VRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

using drawingtest::PointCapture;

namespace {

class Clipping : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
    fClipper.SetClipRect(VRect(0, 0, 100, 200));  // top, left, bottom, right
  }
  TClipper fClipper;
};

using Points = std::vector<FPoint>;

}  // namespace

TEST_F(Clipping, RegionCodesCountTheBorderAsInside) {
  struct Case {
    FPoint p;
    short code;
  };
  const Case cases[] = {{{100, 200}, 0}, {{100.5f, 200}, 8}, {{-1, -1}, 5}, {{50, 250}, 2},
                        {{0, 0}, 0},     {{-0.1f, 100}, 4}, {{150, 300}, 10}, {{50, -3}, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(fClipper.RegionCode(c.p), c.code) << c.p.v << ", " << c.p.h;
    EXPECT_EQ(fClipper.IsVisible(c.p), c.code == 0);
  }
}

TEST_F(Clipping, PlainClippingPutsClippedEndsOnWholePixels) {
  PointCapture capture;
  fClipper.LineTo(FPoint(10.6f, 5.2f), FPoint(10.6f, 500.0f), kColourOpenGL_White, 1.0f, 0);
  EXPECT_EQ(capture.Points(), (Points{{10.6f, 5.2f}, {10.0f, 200.0f}}));
  EXPECT_EQ(fClipper.GetCurrentPoint(), FPoint(10.6f, 500.0f));
}

TEST_F(Clipping, PlainClippingOfASegmentCrossingTheWholeView) {
  PointCapture capture;
  // From above the view to below it: clipped at the top and the bottom edges.
  fClipper.LineTo(FPoint(-50, 0), FPoint(150, 100), kColourOpenGL_White, 1.0f, 0);
  EXPECT_EQ(capture.Points(), (Points{{0, 25}, {100, 75}}));
}

TEST_F(Clipping, ASegmentWhollyLeftDrawsNothingPlainButCollapsesOntoTheBorder) {
  {
    PointCapture capture;
    fClipper.LineTo(FPoint(10, -40), FPoint(60, -20), kColourOpenGL_White, 1.0f, 0);
    EXPECT_TRUE(capture.Points().empty());
    EXPECT_EQ(fClipper.GetCurrentPoint(), FPoint(60, -20)) << "the current point moves all the same";
  }
  PointCapture capture;
  fClipper.MoveTo(FPoint(10, -40));
  fClipper.RegionLineTo(FPoint(60, -20));
  EXPECT_EQ(capture.Points(), (Points{{10, 0}, {60, 0}}));
}

TEST_F(Clipping, RegionClippingFromInsideToBelowRunsOnAlongTheBottom) {
  PointCapture capture;
  fClipper.MoveTo(FPoint(50, 50));
  fClipper.RegionLineTo(FPoint(150, 100));
  // The inside part to the bottom edge, then the outside part collapsed onto it.
  EXPECT_EQ(capture.Points(), (Points{{50, 50}, {100, 75}, {100, 100}}));
  EXPECT_EQ(fClipper.GetCurrentPoint(), FPoint(150, 100));
}

TEST_F(Clipping, PassingOutsideACornerFollowsBothBorders) {
  {
    PointCapture capture;
    fClipper.LineTo(FPoint(-10, 5), FPoint(5, -10), kColourOpenGL_White, 1.0f, 0);
    EXPECT_TRUE(capture.Points().empty());
  }
  PointCapture capture;
  fClipper.MoveTo(FPoint(-10, 5));
  fClipper.RegionLineTo(FPoint(5, -10));
  // (0, 5)-(0, 0) on the top border, then (0, 0)-(5, 0) on the left one.
  EXPECT_EQ(capture.Points(), (Points{{0, 5}, {0, 0}, {5, 0}}));
}

TEST_F(Clipping, ARegionTraceOfACircleStaysClosedAlongTheBorder) {
  PointCapture capture;
  // A circle about the top-left corner: three quarters lie outside.
  constexpr int kSteps = 36;
  fClipper.MoveTo(FPoint(0, 30));
  for (int k = 1; k <= kSteps; ++k) {
    const double a = 2 * M_PI * k / kSteps;
    fClipper.RegionLineTo(FPoint(float(30 * std::sin(a)), float(30 * std::cos(a))));
  }
  const Points points = capture.Points();
  ASSERT_FALSE(points.empty());
  for (const FPoint& p : points) {
    EXPECT_TRUE(fClipper.IsVisible(p)) << p.v << ", " << p.h;
  }
  EXPECT_NEAR(points.front().h, points.back().h, 1e-3);
  EXPECT_NEAR(points.front().v, points.back().v, 1e-3);
}

TEST_F(Clipping, CollapsedSegmentsAreClampedAndNotANumberGoesToTheMiddle) {
  PointCapture capture;
  fClipper.MoveTo(FPoint(7, 7));
  fClipper.DrawCollapsed(FPoint(-20, 300), FPoint(std::numeric_limits<float>::quiet_NaN(), 50));
  EXPECT_EQ(capture.Points(), (Points{{0, 200}, {50, 50}}));
  EXPECT_EQ(fClipper.GetCurrentPoint(), FPoint(7, 7));
}
