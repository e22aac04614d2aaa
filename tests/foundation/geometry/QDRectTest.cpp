/*
 * Pins down integer rectangle arithmetic in which edges run top, left, bottom, right and points
 * put the vertical coordinate first. Intersection, union, containment, offsetting and corner
 * access are compared with hand-worked values, followed by the clamp from double to 16 bits. Every
 * test builds its own values, so none depends on another having run.
 */
#include "foundation/geometry/QDRect.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(QDRect, IntersectionKeepsZeroSizedOverlapsAndZeroesMisses) {
  struct Case {
    QDRect a, b, expected;
  };
  // The larger top and left pair with the smaller bottom and right. In the "apart" row top 11
  // passes bottom 10, so the result collapses to zeros.
  Case const cases[] = {
      {{0, 0, 10, 10}, {5, 2, 20, 8}, {5, 2, 10, 8}},
      {{0, 0, 10, 10}, {10, 10, 20, 20}, {10, 10, 10, 10}},  // touching corners: kept though empty
      {{0, 0, 10, 10}, {11, 0, 20, 10}, {0, 0, 0, 0}},       // apart
      {{0, 0, 10, 10}, {-5, -5, 20, 20}, {0, 0, 10, 10}},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(c.a & c.b, c.expected);
    // Swapping the operands must not change the result.
    EXPECT_EQ(c.b & c.a, c.expected);
  }
}

TEST(QDRect, UnionTakesTheOuterEdges) {
  EXPECT_EQ((QDRect(0, 0, 10, 10) | QDRect(5, -3, 12, 8)), QDRect(0, -3, 12, 10));
  // No adjustment for empty rectangles: the zero rectangle still pulls in the origin.
  EXPECT_EQ((QDRect(5, 5, 10, 10) | kZeroSizeQDRect), QDRect(0, 0, 10, 10));
}

TEST(QDRect, ContainmentIsHalfOpenForPointsAndClosedForRectangles) {
  QDRect const r(0, 0, 10, 20);
  EXPECT_TRUE(r.Contains(QDPoint(0, 0)));     // top-left edge
  EXPECT_TRUE(r.Contains(QDPoint(9, 19)));
  EXPECT_FALSE(r.Contains(QDPoint(10, 5)));   // bottom edge
  EXPECT_FALSE(r.Contains(QDPoint(5, 20)));   // right edge
  EXPECT_FALSE(r.Contains(QDPoint(-1, 5)));
  EXPECT_TRUE(r.Contains(r));
  // Sharing the bottom and right edges still counts as contained, although a point on them does
  // not.
  EXPECT_TRUE(r.Contains(QDRect(2, 2, 10, 20)));
  EXPECT_FALSE(r.Contains(QDRect(2, 2, 11, 20)));
}

TEST(QDRect, OffsetInsetValidateAndLengths) {
  QDRect r(1, 2, 11, 22);
  // The vertical 10 moves top and bottom, the horizontal -2 left and right.
  r += QDPoint(10, -2);
  EXPECT_EQ(r, QDRect(11, 0, 21, 20));
  r.Inset(QDPoint(1, 3));
  EXPECT_EQ(r, QDRect(12, 3, 20, 17));
  EXPECT_EQ(r.GetLength(0), 8);
  // Index 0 gives the height, 20 - 12; the nonzero indices tried here, even -1, give the width, 17
  // - 3.
  EXPECT_EQ(r.GetLength(1), 14);
  EXPECT_EQ(r.GetLength(-1), 14);
  r.Inset(QDPoint(-2, -2));  // a negative inset grows the rectangle
  EXPECT_EQ(r, QDRect(10, 1, 22, 19));

  QDRect inverted(20, 30, 10, 5);
  EXPECT_FALSE(inverted.Valid());
  EXPECT_TRUE(inverted.Empty());
  inverted.Validate();
  EXPECT_EQ(inverted, QDRect(10, 5, 20, 30));
  EXPECT_TRUE(inverted.Valid());
  // Zero height is enough to be empty, while validity only fails when edges are reversed.
  EXPECT_TRUE(QDRect(5, 5, 5, 9).Empty());
  EXPECT_TRUE(QDRect(5, 5, 5, 9).Valid());
}

TEST(QDRect, CornersAndConversion) {
  QDRect const r(1, 2, 3, 4);
  EXPECT_EQ(r[kTopLeft], QDPoint(1, 2));
  EXPECT_EQ(r[kBottomRight], QDPoint(3, 4));
  EXPECT_EQ(r[kTopRight], QDPoint(1, 4));
  EXPECT_EQ(r[kBottomLeft], QDPoint(3, 2));
  Rect const qd = r.ToRect();
  EXPECT_EQ(qd.top, 1);
  EXPECT_EQ(qd.right, 4);
  EXPECT_EQ(QDPoint(1, 2) + QDPoint(3, 4), QDPoint(4, 6));
  EXPECT_EQ(QDPoint(1, 2) - QDPoint(3, 4), QDPoint(-2, -2));
  EXPECT_NE(QDPoint(1, 2), QDPoint(2, 1));
}

TEST(ClampToSInt16, TruncatesThenClamps) {
  struct Case {
    double in;
    SInt16 expected;
  };
  // NaN has no integer value, so it needs a defined result: the lower limit.
  Case const cases[] = {{-40000, -32768}, {70000, 32767},  {32767.9, 32767}, {-32768.9, -32768},
                        {-2.7, -2},       {2.7, 2},        {std::numeric_limits<double>::quiet_NaN(), -32768}};
  for (auto const& c : cases) EXPECT_EQ(ClampToSInt16(c.in), c.expected) << c.in;
}

}  // namespace
