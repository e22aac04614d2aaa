// Ellipses by corner cutting: how many points a size gets, where they lie, and drawing.

#include "render/TEllipseMaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DrawingTestFixture.h"
#include "RenderTestFixture.h"
#include "foundation/geometry/VRect.h"
#include "render/CRGBColor.h"
#include "render/TClipper.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

using namespace rendertest;

namespace {

// Checks ellipses made by cutting the corners of a quadrilateral: how many points result, where
// they lie, and how they are filled and outlined with and without an OpenGL drawer. SetUpPoints
// builds a ring of nodes that the tests walk from GetFirstNode through next. RingLength counts
// until it is back at the first node, gives 0 for an empty ring, and stops at 1000 so that a ring
// that never closes fails a comparison instead of hanging the run.
long RingLength(TEllipseMaker const& maker) {
  long n = 0;
  const TShapePoint* node = maker.GetFirstNode();
  if (node == nullptr) return 0;
  do {
    ++n;
    node = node->next;
  } while (node != maker.GetFirstNode() && n < 1000);
  return n;
}

}  // namespace

TEST(TEllipseMaker, TheSizeOfTheQuadrilateralSetsThePointCount) {
  // A diamond whose corners p0 and p2 lie d apart on one row: the octagonal distance is d.
  struct Case {
    float distance;
    long points;
  };
  // The count doubles from step to step, and the upper limits are inclusive: 8 still gives 4
  // points while 8.5 gives 8, and 200 gives 64 while 200.5 gives 128.
  const Case cases[] = {{8.0f, 4}, {8.5f, 8}, {20.0f, 8}, {50.0f, 16}, {120.0f, 32}, {200.0f, 64}, {200.5f, 128}};
  for (const Case& c : cases) {
    const float d = c.distance;
    TEllipseMaker maker;
    // For d = 20 the corners, as (v, h), are (0, 0), (-10, 10), (0, 20) and (10, 10).
    maker.SetUpPoints(FPoint(0, 0), FPoint(-d / 2, d / 2), FPoint(0, d), FPoint(d / 2, d / 2));
    EXPECT_EQ(maker.GetPointCount(), c.points) << "distance " << c.distance;
    EXPECT_EQ(RingLength(maker), c.points);
  }
}

TEST(TEllipseMaker, OnePassTurnsTheSquareIntoTheOctagonAboutItsCircle) {
  TEllipseMaker maker;
  maker.SetUpPoints(FPoint(-5, -5), FPoint(-5, 5), FPoint(5, 5), FPoint(5, -5));
  ASSERT_EQ(maker.GetPointCount(), 8);
  // Points at 1 - 1/sqrt(2) and 1/sqrt(2) along each side: the regular octagon whose sides
  // touch the circle of radius 5 at the square's side midpoints.
  const double expectedRadius = 5.0 * std::sqrt(1.0 + std::pow(std::sqrt(2.0) - 1.0, 2));
  const TShapePoint* node = maker.GetFirstNode();
  // The first node lies on the side from (-5, -5) to (-5, 5), at the fraction 0.293 of its length:
  // h = -5 + 10 x 0.293 = -2.07, which is 5 x (1 - sqrt(2)).
  EXPECT_NEAR(node->point.v, -5, 1e-4);
  EXPECT_NEAR(node->point.h, 5 * (1 - std::sqrt(2.0)), 1e-4);
  for (int k = 0; k < 8; ++k, node = node->next) {
    // Half an octagon side is 2.07, so each corner lies at hypot(5, 2.07) = 5.41 from the centre.
    EXPECT_NEAR(std::hypot(node->point.v, node->point.h), expectedRadius, 1e-3);
  }
}

TEST(TEllipseMaker, ManyPassesApproachTheInscribedCircle) {
  TEllipseMaker maker;
  maker.SetUpPoints(FPoint(0, 0), FPoint(0, 300), FPoint(300, 300), FPoint(300, 0));
  ASSERT_EQ(maker.GetPointCount(), 128);
  const TShapePoint* node = maker.GetFirstNode();
  for (int k = 0; k < 128; ++k, node = node->next) {
    const double r = std::hypot(node->point.v - 150.0, node->point.h - 150.0);
    // The points need not lie exactly on the circle, so 2 percent, or 3 units either way, is
    // allowed.
    EXPECT_NEAR(r, 150.0, 150.0 * 0.02);
  }
}

TEST(TEllipseMaker, AnAreaEllipseWithNothingToDrawStillFreesItsRing) {
  CRGBColor colour(65535, 0, 0);
  drawingtest::OffscreenPort port(30, 30);
  // Both the outline and the fill switch are 0, so no pixel of the port may change.
  TEllipseMaker::DrawAreaEllipse(0, colour, 0, colour, FPoint(0, 0), FPoint(0, 30), FPoint(30, 30), FPoint(30, 0),
                                 FPoint(15, 15), 1.0);
  EXPECT_EQ(port.CountChanged(), 0);
}

TEST(TEllipseMaker, FillsAndOutlinesThroughOpenGL) {
  auto pane = OpenDrawingPane(64, 64);
  ASSERT_NE(pane, nullptr);
  pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  CRGBColor fill(0, 65535, 0), outline(65535, 0, 0);
  // An ellipse 40 wide and 20 high about (32, 32).
  TEllipseMaker::DrawAreaEllipse(1, outline, 1, fill, FPoint(22, 12), FPoint(22, 52), FPoint(42, 52), FPoint(42, 12),
                                 FPoint(32, 32), 1.0);
  Pixels pixels(64, 64);
  EXPECT_EQ(pixels.At(32, 32).g, 255) << "centre filled";
  EXPECT_EQ(pixels.At(48, 32).g, 255) << "inside, near the right";
  // This pixel is inside the quadrilateral but outside the ellipse with half axes 20 and 10:
  // (18/20)^2 + (8/10)^2 = 1.45, which is more than 1.
  EXPECT_EQ(pixels.At(14, 24).g, 0) << "the quadrilateral's corner stays empty";
  EXPECT_EQ(pixels.At(14, 24).r, 0);
  int outlined = 0;
  // Smoothed lines spread over two pixels at about half strength.
  for (int x = 0; x < 64; ++x) outlined += pixels.At(x, 32).r > 60 ? 1 : 0;
  EXPECT_GE(outlined, 2) << "the outline crosses the middle row at both ends";
}

TEST(TEllipseMaker, FillsThroughTheClipperWithoutOpenGL) {
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  drawingtest::OffscreenPort port(64, 64);
  // gClipper is global and keeps its rectangle between tests, so it is set to the whole port
  // before anything is drawn.
  gClipper.SetClipRect(VRect(0, 0, 64, 64));
  CRGBColor fill(0, 65535, 0), outline(65535, 0, 0);
  TEllipseMaker::DrawAreaEllipse(0, outline, 1, fill, FPoint(22, 12), FPoint(22, 52), FPoint(42, 52), FPoint(42, 12),
                                 FPoint(32, 32), 0.5);
  EXPECT_TRUE(port.IsColour(32, 32, 0, 255, 0)) << "the opacity does not apply here";
  EXPECT_TRUE(port.IsColour(14, 24, 0, 0, 0));
  EXPECT_TRUE(port.IsColour(32, 5, 0, 0, 0));
}
