#include "projection/TRotatedRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "LabelTestSupport.h"

namespace {

constexpr float kQuarterTurn = 1.5707963f;

TRotatedRect Upright(float top, float left, float bottom, float right) {
  TRotatedRect r;
  r.SetUprightBox(FRect(top, left, bottom, right));
  return r;
}

TEST(TRotatedRect, QuarterTurnIsClockwiseOnTheScreen) {
  TRotatedRect r(kQuarterTurn, 20.0f, 10.0f, FPoint(100.0f, 200.0f));
  r.CalculateBoundingBox();
  // Turned clockwise (v grows downwards), the top-left corner goes to the top right.
  EXPECT_NEAR(r.fCorners[TRotatedRect::kTopLeft].v, 90.0f, 1e-4);
  EXPECT_NEAR(r.fCorners[TRotatedRect::kTopLeft].h, 205.0f, 1e-4);
  EXPECT_NEAR(r.fCorners[TRotatedRect::kBottomRight].v, 110.0f, 1e-4);
  EXPECT_NEAR(r.fCorners[TRotatedRect::kBottomRight].h, 195.0f, 1e-4);
  EXPECT_NEAR(r.fBoundingBox.top, 90.0f, 1e-4);
  EXPECT_NEAR(r.fBoundingBox.bottom, 110.0f, 1e-4);
  EXPECT_NEAR(r.fBoundingBox.left, 195.0f, 1e-4);
  EXPECT_NEAR(r.fBoundingBox.right, 205.0f, 1e-4);
  EXPECT_TRUE(r.fBoundingBoxValid);
}

TEST(TRotatedRect, TextPointLiesAlongTheLeftEdge) {
  TRotatedRect upright = Upright(10.0f, 20.0f, 22.0f, 80.0f);
  FPoint p;
  upright.GetTextPoint(9.0f, p);
  EXPECT_EQ(p, FPoint(19.0f, 20.0f));

  // A quarter turn: the left edge runs from the top right leftwards.
  TRotatedRect turned(kQuarterTurn, 20.0f, 12.0f, FPoint(100.0f, 200.0f));
  turned.GetTextPoint(9.0f, p);
  EXPECT_NEAR(p.v, 90.0f, 1e-4);
  EXPECT_NEAR(p.h, 206.0f - 9.0f, 1e-4);
}

TEST(TRotatedRect, UprightRectanglesThatShareAnEdgeOrCornerIntersect) {
  struct Case {
    FRect other;
    bool intersects;
  };
  const FRect base(0, 0, 10, 10);
  const Case cases[] = {
      {FRect(10, 0, 20, 10), true},    // shares the bottom edge
      {FRect(0, 10, 10, 20), true},    // shares the right edge
      {FRect(10, 10, 20, 20), true},   // shares a corner
      {FRect(10.5f, 0, 20, 10), false},
      {FRect(2, 2, 4, 4), true},       // inside
      {FRect(-5, -5, 30, 30), true},   // around
      {FRect(0, 11, 10, 20), false},
  };
  for (const Case& c : cases) {
    TRotatedRect a = Upright(base.top, base.left, base.bottom, base.right);
    TRotatedRect b = Upright(c.other.top, c.other.left, c.other.bottom, c.other.right);
    EXPECT_EQ(a.DoesIntersect(&b), c.intersects) << c.other.top << "," << c.other.left;
    EXPECT_EQ(b.DoesIntersect(&a), c.intersects);
  }
}

TEST(TRotatedRect, TurnedRectangleInsideAnotherIntersects) {
  // A small turned label wholly inside a large upright one, away from both diagonals and
  // the edges: no pair of edges or diagonals crosses, yet the two overlap.
  TRotatedRect big = Upright(0, 0, 100, 100);
  TRotatedRect small(0.785398f, 6.0f, 3.0f, FPoint(20.0f, 60.0f));
  EXPECT_TRUE(big.DoesIntersect(&small));
  EXPECT_TRUE(small.DoesIntersect(&big));
}

TEST(TRotatedRect, ParallelTurnedBarsWithOverlappingBoxesAreApart) {
  // Two long thin bars at 45 degrees side by side: their boxes overlap widely.
  TRotatedRect a(0.785398f, 100.0f, 4.0f, FPoint(100.0f, 100.0f));
  TRotatedRect b(0.785398f, 100.0f, 4.0f, FPoint(110.0f, 90.0f));
  EXPECT_FALSE(a.DoesIntersect(&b));
  EXPECT_FALSE(b.DoesIntersect(&a));
}

TEST(TRotatedRect, AgreesWithPolygonClippingOnRandomPairs) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> pos(0.0f, 100.0f), size(2.0f, 40.0f), angle(-3.2f, 3.2f);
  std::bernoulli_distribution upright(0.3);
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 5000; ++i) {
    TRotatedRect a(upright(random) ? 0.0f : angle(random), size(random), size(random), FPoint(pos(random), pos(random)));
    TRotatedRect b(upright(random) ? 0.0f : angle(random), size(random), size(random), FPoint(pos(random), pos(random)));
    a.CalculateBoundingBox();
    b.CalculateBoundingBox();
    const double area = label_test::SharedArea(a.fCorners, b.fCorners);
    if (area > 1e-2) {
      ++overlapping;
      EXPECT_TRUE(a.DoesIntersect(&b)) << i;
    } else {
      // Apart by more than a rounding margin: grown by 0.05 pixels they still share nothing.
      TRotatedRect grownA(a.fAngle, a.fWidth + 0.1f, a.fHeight + 0.1f, a.fCentre);
      TRotatedRect grownB(b.fAngle, b.fWidth + 0.1f, b.fHeight + 0.1f, b.fCentre);
      grownA.CalculateBoundingBox();
      grownB.CalculateBoundingBox();
      if (label_test::SharedArea(grownA.fCorners, grownB.fCorners) > 0.0) continue;
      ++apart;
      EXPECT_FALSE(a.DoesIntersect(&b)) << i;
    }
  }
  // Both outcomes were exercised.
  EXPECT_GT(overlapping, 100);
  EXPECT_GT(apart, 100);
}

}  // namespace
