#include "foundation/geometry/FRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/VRect.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectRect(FRect const& r, float top, float left, float bottom, float right) {
  EXPECT_FLOAT_EQ(r.top, top);
  EXPECT_FLOAT_EQ(r.left, left);
  EXPECT_FLOAT_EQ(r.bottom, bottom);
  EXPECT_FLOAT_EQ(r.right, right);
}

TEST(FPoint, ArithmeticComparisonAndNormalize) {
  FPoint a(1.5f, -2);
  a += FPoint(0.5f, 1);
  EXPECT_EQ(a, FPoint(2, -1));
  a -= FPoint(1, 1);
  EXPECT_EQ(a, FPoint(1, -2));
  EXPECT_EQ(a + FPoint(1, 1), FPoint(2, -1));
  EXPECT_EQ(a - FPoint(1, 1), FPoint(0, -3));
  EXPECT_NE(a, a.Copy() + FPoint(0, 1));
  EXPECT_TRUE(FPoint(1, 2) <= FPoint(1, 3));
  EXPECT_FALSE(FPoint(1, 4) <= FPoint(1, 3));
  EXPECT_FALSE(FPoint(kNaN, 0) <= FPoint(1, 3));

  FPoint n(3, 4);
  n.Normalize();
  EXPECT_FLOAT_EQ(n.v, 0.6f);
  EXPECT_FLOAT_EQ(n.h, 0.8f);
  FPoint zero;
  zero.Normalize();
  EXPECT_EQ(zero, FPoint(0, 0));

  EXPECT_DOUBLE_EQ(FPoint::GetDistance(FPoint(1, 1), FPoint(4, 5)), 5.0);
  EXPECT_DOUBLE_EQ(DistanceBetweenFPoints(FPoint(4, 5), FPoint(1, 1)), 5.0);
}

TEST(FPoint, ConversionsTruncateAndClamp) {
  Point p = FPoint(-2.7f, 40000.0f).ToPoint();
  EXPECT_EQ(p.v, -2);
  EXPECT_EQ(p.h, 32767);
  p = FPoint(kNaN, -1e9f).ToPoint();
  EXPECT_EQ(p.v, -32768);
  EXPECT_EQ(p.h, -32768);
  FPoint f;
  f.Assign(VPoint(-5, 7));
  EXPECT_EQ(f, FPoint(-5, 7));
}

TEST(FRect, IntersectionUnionAndNaN) {
  ExpectRect(FRect(0, 0, 10, 10) & FRect(10, 10, 20, 20), 10, 10, 10, 10);
  ExpectRect(FRect(0, 0, 10, 10) & FRect(11, 0, 20, 10), 0, 0, 0, 0);
  ExpectRect(FRect(0, 0, 10, 10) & FRect(2.5f, -1, 7.5f, 3), 2.5f, 0, 7.5f, 3);
  ExpectRect(FRect(0, 0, 10, 10) & FRect(kNaN, 0, 5, 5), 0, 0, 0, 0);
  ExpectRect(FRect(kNaN, 0, 10, 10) & FRect(1, 1, 5, 5), 0, 0, 0, 0);
  ExpectRect(FRect(0, 0, 10, 10) | FRect(-1, 5, 3, 12), -1, 0, 10, 12);
}

TEST(FRect, OffsetsInsetAndConstruction) {
  FRect r(0, 0, 10, 20);
  r += FPoint(1, 2);
  ExpectRect(r, 1, 2, 11, 22);
  r -= FPoint(1, 2);
  ExpectRect(r, 0, 0, 10, 20);
  ExpectRect(r - FPoint(5, 5), -5, -5, 5, 15);
  r.Inset(FPoint(1, 2));
  ExpectRect(r, 1, 2, 9, 18);
  EXPECT_FLOAT_EQ(r.GetLength(0), 8);
  EXPECT_FLOAT_EQ(r.GetLength(1), 16);
  EXPECT_EQ(r.GetSize(), FPoint(8, 16));
  ExpectRect(FRect(VRect(1, 2, 3, 4)), 1, 2, 3, 4);
  ExpectRect(FRect(QDRect(-1, -2, 3, 4)), -1, -2, 3, 4);
  Rect qd;
  qd.bottom = 7;
  qd.right = 9;
  ExpectRect(FRect(qd), 0, 0, 7, 9);
  Rect const back = FRect(-40000.5f, 1.9f, 3.5f, 1e6f).ToRect();
  EXPECT_EQ(back.top, -32768);
  EXPECT_EQ(back.left, 1);
  EXPECT_EQ(back.bottom, 3);
  EXPECT_EQ(back.right, 32767);

  FRect v(10, 20, 0, 5);
  EXPECT_TRUE(v.Empty());
  v.Validate();
  ExpectRect(v, 0, 5, 10, 20);
  EXPECT_TRUE(v.Contains(v));
  EXPECT_TRUE(v.Contains(FRect(0, 5, 1, 6)));
  EXPECT_FALSE(v.Contains(FRect(-0.5f, 5, 1, 6)));
  EXPECT_NE(v, FRect(0, 5, 10, 21));
}

TEST(FRect, CentrePoints) {
  FRect const r(10, 20, 30, 60);
  EXPECT_EQ(r.GetCentrePoint(), FPoint(20, 40));
  FRect m(0, 0, 4, 6);
  m.MatchCentrePoint(r);
  ExpectRect(m, 18, 37, 22, 43);
}

TEST(FRect, TicTacRegions) {
  FRect const r(0, 0, 10, 10);
  struct Case {
    FPoint p;
    short expected;
  };
  Case const cases[] = {{{5, 5}, 0},   {{-1, -1}, 5}, {{11, 11}, 10}, {{10, 10}, 0},
                        {{-1, 5}, 4},  {{5, 10.5f}, 2}, {{5, -0.1f}, 1}, {{10.1f, -3}, 9}};
  for (auto const& c : cases) EXPECT_EQ(r.GetTicTacRegion(c.p), c.expected) << c.p.v << "," << c.p.h;
}

TEST(FRect, FindIntersections) {
  FRect const r(0, 0, 10, 10);
  FPoint p1(-7, -7);
  FPoint p2(-7, -7);
  EXPECT_EQ(r.FindIntersections(FPoint(2, 2), FPoint(8, 3), p1, p2, true), 2);
  EXPECT_EQ(p1, FPoint(-7, -7));
  EXPECT_EQ(p2, FPoint(-7, -7));
  EXPECT_EQ(r.FindIntersections(FPoint(2, 2), FPoint(8, 3), p1, p2, false), 0);

  // Horizontal across the whole rectangle: the left edge point, then the right one.
  EXPECT_EQ(r.FindIntersections(FPoint(5, -5), FPoint(5, 15), p1, p2, false), 2);
  EXPECT_EQ(p1, FPoint(5, 0));
  EXPECT_EQ(p2, FPoint(5, 10));

  // From inside out through the top: one crossing at v = 0.
  EXPECT_EQ(r.FindIntersections(FPoint(5, 5), FPoint(-5, 7), p1, p2, false), 1);
  EXPECT_FLOAT_EQ(p1.v, 0);
  EXPECT_FLOAT_EQ(p1.h, 6);

  // Vertical through the rectangle: top, then bottom.
  EXPECT_EQ(r.FindIntersections(FPoint(-5, 3), FPoint(15, 3), p1, p2, false), 2);
  EXPECT_EQ(p1, FPoint(0, 3));
  EXPECT_EQ(p2, FPoint(10, 3));

  // Vertical outside on either side.
  EXPECT_EQ(r.FindIntersections(FPoint(-5, -1), FPoint(15, -1), p1, p2, false), 0);
  EXPECT_EQ(r.FindIntersections(FPoint(-5, 10), FPoint(15, 10), p1, p2, false), 0);

  // A diagonal through two corners: each corner is found by two candidates, and all count.
  EXPECT_EQ(r.FindIntersections(FPoint(-5, -5), FPoint(15, 15), p1, p2, false), 4);
  EXPECT_EQ(p1, FPoint(0, 0));
  EXPECT_EQ(p2, FPoint(10, 10));

  // Passing by the corner outside.
  EXPECT_EQ(r.FindIntersections(FPoint(-5, 8), FPoint(5, 18), p1, p2, false), 0);
  // Far away.
  EXPECT_EQ(r.FindIntersections(FPoint(50, 50), FPoint(60, -60), p1, p2, false), 0);
}

TEST(FRect, ScaleToFit) {
  // 100 wide by 50 high into a 40 by 40 target, centred: 40 by 20 in the middle.
  FRect r(0, 0, 50, 100);
  r.ScaleToFit(FRect(0, 0, 40, 40), true, false);
  ExpectRect(r, 10, 0, 30, 40);

  // A tall one keeps top and left when not centred.
  FRect tall(5, 5, 105, 25);
  tall.ScaleToFit(FRect(0, 0, 50, 50), false, false);
  ExpectRect(tall, 5, 5, 55, 15);

  // A small one is only scaled when always is set.
  FRect small(0, 0, 10, 20);
  small.ScaleToFit(FRect(0, 0, 40, 40), false, false);
  ExpectRect(small, 0, 0, 10, 20);
  small.ScaleToFit(FRect(0, 0, 40, 40), false, true);
  ExpectRect(small, 0, 0, 20, 40);

  // A point-sized rectangle stays a point (no 0/0 factor), and is centred when asked.
  FRect point(3, 3, 3, 3);
  point.ScaleToFit(FRect(0, 0, 40, 40), true, true);
  ExpectRect(point, 20, 20, 20, 20);
}

TEST(FRect, ConstrainWithin) {
  FRect const target(0, 0, 100, 100);
  // Fits already: only moved inside.
  FRect r(-10, 90, 20, 120);
  r.ConstrainWithin(target, false);
  ExpectRect(r, 0, 70, 30, 100);
  // Too large: shrunk keeping proportions, then inside.
  FRect big(50, 50, 250, 450);
  big.ConstrainWithin(target, false);
  // Scaled to 50 high by 100 wide at (50, 50), then moved left by 50.
  ExpectRect(big, 50, 0, 100, 100);
  // Centred: scaled and put in the middle, already inside.
  FRect centred(500, 500, 700, 900);
  centred.ConstrainWithin(target, true);
  ExpectRect(centred, 25, 0, 75, 100);
  // Above and to the left: moved down and right.
  FRect upLeft(-30, -40, -10, -20);
  upLeft.ConstrainWithin(target, false);
  ExpectRect(upLeft, 0, 0, 20, 20);
}

}  // namespace
