#include "foundation/geometry/VRect.h"

#include <gtest/gtest.h>

#include "foundation/geometry/FRect.h"

namespace {

TEST(VRect, ToRectClampsTo16Bits) {
  Rect const r = VRect(-40000, 0, 40000, 70000).ToRect();
  EXPECT_EQ(r.top, -32768);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 32767);
  EXPECT_EQ(r.right, 32767);
  Point const p = VPoint(-100000, 123).ToPoint();
  EXPECT_EQ(p.v, -32768);
  EXPECT_EQ(p.h, 123);
}

TEST(VRect, IntersectionAndPredicates) {
  EXPECT_EQ((VRect(0, 0, 10, 10) & VRect(10, 10, 20, 20)), VRect(10, 10, 10, 10));
  EXPECT_EQ((VRect(0, 0, 10, 10) & VRect(11, 0, 20, 10)), VRect(0, 0, 0, 0));
  EXPECT_EQ((VRect(0, 0, 100000, 100000) & VRect(-5, 50000, 70000, 200000)), VRect(0, 50000, 70000, 100000));
  VRect const r(0, 0, 10, 20);
  EXPECT_TRUE(r.Contains(VPoint(0, 0)));
  EXPECT_FALSE(r.Contains(VPoint(10, 0)));
  EXPECT_FALSE(r.Contains(VPoint(0, 20)));
  EXPECT_EQ(r.GetLength(0), 10);
  EXPECT_EQ(r.GetLength(1), 20);
  EXPECT_TRUE(VRect(3, 3, 3, 8).Empty());
  EXPECT_TRUE(VRect(3, 3, 3, 8).Valid());
  EXPECT_FALSE(VRect(4, 3, 3, 8).Valid());
  EXPECT_NE(r, VRect(0, 0, 10, 21));
  EXPECT_EQ(r[kBottomLeft], VPoint(10, 0));
  EXPECT_EQ(r[kTopRight], VPoint(0, 20));
}

TEST(VRect, OffsetInsetAndConversions) {
  VRect r(QDRect(1, 2, 3, 4));
  EXPECT_EQ(r, VRect(1, 2, 3, 4));
  Rect qd;
  qd.top = -5;
  qd.bottom = 5;
  EXPECT_EQ(VRect(qd), VRect(-5, 0, 5, 0));
  r += VPoint(100000, -1);
  EXPECT_EQ(r, VRect(100001, 1, 100003, 3));
  r.Inset(VPoint(1, 1));
  EXPECT_EQ(r, VRect(100002, 2, 100002, 2));
  VRect t;
  t.Assign(FRect(-1.9f, 2.9f, 10.5f, -0.5f));  // toward zero
  EXPECT_EQ(t, VRect(-1, 2, 10, 0));
  VPoint p;
  p.Assign(FPoint(-3.99f, 3.99f));
  EXPECT_EQ(p, VPoint(-3, 3));
}

TEST(VRect, TicTacRegions) {
  VRect const r(0, 0, 10, 10);
  struct Case {
    VPoint p;
    short expected;
  };
  Case const cases[] = {{{5, 5}, 0}, {{-1, -1}, 5}, {{11, 11}, 10}, {{-1, 5}, 4}, {{11, 5}, 8},
                        {{5, -1}, 1}, {{5, 11}, 2}, {{10, 10}, 0}, {{-1, 11}, 6}, {{11, -1}, 9}};
  for (auto const& c : cases) EXPECT_EQ(GetTicTacRegion(c.p, r), c.expected) << c.p.v << "," << c.p.h;
}

TEST(VRect, FindIntersections) {
  VRect const r(0, 0, 100, 200);
  VPoint p1(-7, -7);
  VPoint p2(-7, -7);
  // Both ends inside.
  EXPECT_EQ(r.FindIntersections(VPoint(10, 10), VPoint(20, 30), p1, p2, true), 2);
  EXPECT_EQ(p1, VPoint(-7, -7));  // untouched
  EXPECT_EQ(r.FindIntersections(VPoint(10, 10), VPoint(20, 30), p1, p2, false), 0);
  // Horizontal, across the whole rectangle: the left and then the right edge.
  EXPECT_EQ(r.FindIntersections(VPoint(50, -50), VPoint(50, 300), p1, p2, false), 2);
  EXPECT_EQ(p1, VPoint(50, 0));
  EXPECT_EQ(p2, VPoint(50, 200));
  // Vertical, from inside to below: the top candidate lies outside the segment's span.
  EXPECT_EQ(r.FindIntersections(VPoint(50, 40), VPoint(150, 40), p1, p2, false), 1);
  EXPECT_EQ(p1, VPoint(100, 40));
  // Vertical on the right edge line is outside (h >= right).
  EXPECT_EQ(r.FindIntersections(VPoint(-50, 200), VPoint(150, 200), p1, p2, false), 0);
  // A diagonal from above-left through the rectangle: v = h / 2 meets left at (0, 0) and
  // bottom at (100, 200), which is also the right edge's point.
  int const n = r.FindIntersections(VPoint(-10, -20), VPoint(110, 220), p1, p2, false);
  EXPECT_GE(n, 2);
  EXPECT_EQ(p1, VPoint(0, 0));
  EXPECT_EQ(p2, VPoint(100, 200));
  // A segment that passes outside the corner.
  EXPECT_EQ(r.FindIntersections(VPoint(-50, 150), VPoint(50, 300), p1, p2, false), 0);
  // Same region outside: nothing.
  EXPECT_EQ(r.FindIntersections(VPoint(-50, 10), VPoint(-60, 150), p1, p2, true), 0);
}

}  // namespace
