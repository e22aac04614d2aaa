#include "foundation/geometry/ERect.h"

#include <gtest/gtest.h>

namespace {

TEST(EPoint, HorizontalComesFirst) {
  EPoint const p(3.0, 4.0);
  EXPECT_EQ(p.h, 3.0);
  EXPECT_EQ(p.v, 4.0);
}

TEST(ERect, ContainsIsHalfOpen) {
  ERect const r(0, 0, 10, 20);
  EXPECT_TRUE(r.Contains(EPoint(0, 0)));
  EXPECT_TRUE(r.Contains(EPoint(19.999, 9.999)));
  EXPECT_FALSE(r.Contains(EPoint(20, 5)));  // right edge (h = 20)
  EXPECT_FALSE(r.Contains(EPoint(5, 10)));  // bottom edge (v = 10)
  EXPECT_TRUE(r.Contains(EPoint(15, 5)));   // h 15 fits the width of 20, v 5 the height of 10
  EXPECT_FALSE(r.Contains(EPoint(5, 15)));
}

TEST(ERect, IntersectsNeedsPositiveOverlap) {
  ERect const r(0, 0, 10, 10);
  EXPECT_TRUE(r.Intersects(ERect(5, 5, 15, 15)));
  EXPECT_FALSE(r.Intersects(ERect(10, 0, 20, 10)));  // shared edge only
  EXPECT_FALSE(r.Intersects(ERect(0, 10, 10, 20)));
  EXPECT_TRUE(r.Intersects(ERect(-5, -5, 0.001, 0.001)));
  EXPECT_TRUE(r.Intersects(ERect(2, 2, 3, 3)));  // inside
}

}  // namespace
