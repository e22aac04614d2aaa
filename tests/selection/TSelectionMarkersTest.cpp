// The metrics of label markers: the marker unit, the room a label needs beyond its text,
// where the text starts after each marker and the triangles' corners, at the scales the
// sky view uses on the screen (1) and when printing.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/FRect.h"
#include "selection/TSelection.h"

namespace {

TEST(SelectionMarkers, MetricsFollowTheScale) {
  struct Case {
    double scale;
    double unit;          // t
    long extraWithMarker;  // GetExtraLabelWidth
    long extraWithout;
    double leftTextStart;  // pixels right of the anchor after a left-pointing marker (10t)
  };
  // t = s below 1, else max(1, 0.6 s); extra = w0 + w0/2 + trunc(7t), w0 = trunc(2s).
  constexpr Case kCases[] = {
      {1.0, 1.0, 10, 2, 10.0},  {1.5, 1.0, 11, 3, 10.0},   {0.5, 0.5, 4, 1, 5.0},
      {2.0, 1.2, 14, 4, 12.0},  {2.01, 1.206, 14, 4, 12.06}, {2.5, 1.5, 17, 5, 15.0},
  };
  for (const Case& c : kCases) {
    EXPECT_NEAR(TSelection::GetMarkerUnit(c.scale), c.unit, 1e-12) << c.scale;
    EXPECT_EQ(TSelection::GetExtraLabelWidth(true, c.scale), c.extraWithMarker) << c.scale;
    EXPECT_EQ(TSelection::GetExtraLabelWidth(false, c.scale), c.extraWithout) << c.scale;
    FPoint corners[3];
    FPoint start;
    ASSERT_TRUE(TSelection::GetMarkerPreStringCorners(FPoint(50.0f, 100.0f), TSelection::kArrowLeft, c.scale,
                                                      corners, start));
    EXPECT_NEAR(start.h - 100.0f, c.leftTextStart, 1e-4) << c.scale;
    EXPECT_EQ(start.v, 50.0f);
    // The tip, a half gap right of the anchor; the base 7t further, 5t across.
    EXPECT_NEAR(corners[0].h - 100.0f, c.unit, 1e-4) << c.scale;
    EXPECT_NEAR(corners[1].h - corners[0].h, 7.0 * c.unit, 1e-4) << c.scale;
    EXPECT_NEAR(corners[2].v - corners[1].v, 5.0 * c.unit, 1e-4) << c.scale;
  }
}

TEST(SelectionMarkers, EachArrowTypeStartsTheTextWhereItsMarkerEnds) {
  // At scale 1: gap 2, base 5, length 7.
  struct Case {
    TSelection::ArrowType type;
    bool triangle;
    float startH;  // from the anchor
  };
  constexpr Case kCases[] = {
      {TSelection::kArrowNone, false, 2.0f},    {TSelection::kArrowLeft, true, 10.0f},
      {TSelection::kArrowUpLeft, true, 9.0f},   {TSelection::kArrowUp, true, 7.0f},
      {TSelection::kArrowDownLeft, true, 9.0f}, {TSelection::kArrowDown, true, 7.0f},
      {TSelection::kArrowRight, false, 0.0f},
  };
  const FPoint anchor(40.0f, 60.0f);
  for (const Case& c : kCases) {
    FPoint corners[3];
    FPoint start;
    EXPECT_EQ(TSelection::GetMarkerPreStringCorners(anchor, c.type, 1.0, corners, start), c.triangle) << c.type;
    EXPECT_FLOAT_EQ(start.h - anchor.h, c.startH) << c.type;
    EXPECT_FLOAT_EQ(start.v, anchor.v) << c.type;
  }
}

TEST(SelectionMarkers, UpAndDownMarkersMirrorEachOtherAboutTheAnchor) {
  const FPoint anchor(40.0f, 60.0f);
  const std::pair<TSelection::ArrowType, TSelection::ArrowType> kPairs[] = {
      {TSelection::kArrowUpLeft, TSelection::kArrowDownLeft}, {TSelection::kArrowUp, TSelection::kArrowDown}};
  for (const auto& [up, down] : kPairs) {
    FPoint a[3], b[3], start;
    ASSERT_TRUE(TSelection::GetMarkerPreStringCorners(anchor, up, 1.5, a, start));
    ASSERT_TRUE(TSelection::GetMarkerPreStringCorners(anchor, down, 1.5, b, start));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(a[i].v - anchor.v, -(b[i].v - anchor.v), 1e-4) << up << " corner " << i;
      EXPECT_NEAR(a[i].h, b[i].h, 1e-4) << up << " corner " << i;
    }
    // The tip points up for the one, down for the other.
    EXPECT_LT(a[0].v, anchor.v);
    EXPECT_GT(b[0].v, anchor.v);
  }
}

TEST(SelectionMarkers, OnlyARightPointingMarkerFollowsTheText) {
  const FPoint end(40.0f, 160.0f);
  FPoint corners[3];
  FPoint next;
  ASSERT_TRUE(TSelection::GetMarkerPostStringCorners(end, TSelection::kArrowRight, 1.0, corners, next));
  // After a gap of 2, the tip 7 further on, pointing right at the object.
  EXPECT_FLOAT_EQ(corners[0].h, 162.0f);
  EXPECT_FLOAT_EQ(corners[1].h, 169.0f);
  EXPECT_FLOAT_EQ(corners[1].v, 40.0f);
  EXPECT_FLOAT_EQ(corners[0].v - corners[2].v, 5.0f);
  EXPECT_FLOAT_EQ(next.h, 169.0f);
  for (auto type : {TSelection::kArrowNone, TSelection::kArrowLeft, TSelection::kArrowUp, TSelection::kArrowDown}) {
    EXPECT_FALSE(TSelection::GetMarkerPostStringCorners(end, type, 1.0, corners, next)) << type;
    EXPECT_EQ(next.h, end.h) << type;
    EXPECT_EQ(next.v, end.v) << type;
  }
}

}  // namespace
