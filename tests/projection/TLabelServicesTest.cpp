// Where a window segment crosses the edge of the view, by the default (rectangular extent).

#include "projection/TLabelServices.h"

#include <gtest/gtest.h>

#include "foundation/geometry/FRect.h"

namespace {

class Extent : public TLabelServices {
 public:
  void GetFExtent(TScene*, FRect& e) override { e = FRect(0, 0, 100, 200); }  // 200 wide, 100 high
};

}  // namespace

TEST(ViewportCrossings, CountAndPointsNearestTheStartFirst) {
  Extent services;
  struct Case {
    FPoint a, b;
    long count;
    FPoint first, second;
  };
  const Case cases[] = {
      {{50, 50}, {60, 150}, 0, {}, {}},                // wholly inside
      {{50, 150}, {50, 250}, 1, {50, 200}, {}},        // leaves by the right edge
      {{50, -50}, {50, 50}, 1, {50, 0}, {}},           // enters by the left edge
      {{50, 250}, {50, -50}, 2, {50, 200}, {50, 0}},   // right across, from the right
      {{-20, 100}, {120, 100}, 2, {0, 100}, {100, 100}},  // top to bottom
      {{-50, -50}, {-10, 300}, 0, {}, {}},             // passes above
      {{-10, -10}, {10, 10}, 1, {0, 0}, {}},           // through the corner: one point
  };
  for (const Case& c : cases) {
    FPoint first(-1, -1), second(-1, -1);
    const long n = services.FindViewportLineIntersections(nullptr, c.a, c.b, first, second);
    EXPECT_EQ(n, c.count) << c.a.h << "," << c.a.v << " to " << c.b.h << "," << c.b.v;
    if (n >= 1) {
      EXPECT_NEAR(first.v, c.first.v, 1e-3);
      EXPECT_NEAR(first.h, c.first.h, 1e-3);
    }
    if (n == 2) {
      EXPECT_NEAR(second.v, c.second.v, 1e-3);
      EXPECT_NEAR(second.h, c.second.h, 1e-3);
    }
  }
}
