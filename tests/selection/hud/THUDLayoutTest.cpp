// The geometry of the heads-up blocks: the desktop block beside the pointer and pushed into
// the view; the dome block below or above the pointer as the text reads, the fixed dome
// block moved off the cursor, the square texture the dome rows are rendered into, and the
// on-screen information rows that share a line.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/geometry/MathUtilities.h"
#include "selection/THUDLayout.h"

namespace {


TEST(HUDLayout, DesktopBlockBesideThePointerPushedIntoTheView) {
  struct Case {
    const char* what;
    FPoint reference;  // (vertical, horizontal)
    bool corner;
    double width, height;
    FRect extent;
    FRect block;
  };
  // Line height 15, widest title 60: title column 65.
  const Case kCases[] = {
      {"beside the pointer", {100, 200}, false, 200, 45, {0, 0, 600, 800}, {125, 135, 170, 335}},
      {"fractions truncated", {100.7f, 200.9f}, false, 200, 45, {0, 0, 600, 800}, {125, 135, 170, 335}},
      {"below the view: moved up, a gap from its edge", {570, 200}, false, 200, 45, {0, 0, 600, 800}, {545, 135, 590, 335}},
      {"just inside the gap: kept", {520, 200}, false, 200, 45, {0, 0, 600, 800}, {545, 135, 590, 335}},
      {"taller than the view: top kept at 10", {300, 200}, false, 200, 700, {0, 0, 600, 800}, {10, 135, 710, 335}},
      {"beyond the right: moved left, a gap from its edge", {100, 700}, false, 200, 45, {0, 0, 600, 800}, {125, 590, 170, 790}},
      {"wider than the view: left on its left edge", {100, 300}, false, 900, 45, {0, 0, 600, 800}, {125, 0, 170, 900}},
      {"before the left: moved right", {100, 20}, false, 200, 45, {0, 0, 600, 800}, {125, 0, 170, 200}},
      {"in the corner", {300, 400}, true, 200, 45, {0, 0, 600, 800}, {15, 10, 60, 210}},
  };
  for (const Case& c : kCases) {
    const FRect r = THUDLayout::PlaceBlock(c.reference, c.corner, 15.0, 65.0, c.width, c.height, c.extent);
    EXPECT_EQ(r, c.block) << c.what << ": " << r.top << " " << r.left << " " << r.bottom << " " << r.right;
  }
}

TEST(HUDLayout, BlockSizeIsTheUnionOfTheRows) {
  std::vector<THUDDrawItem> rows(3);
  rows[0].width = 80;
  rows[1].v = 16;
  rows[1].width = 120;
  rows[2].v = 32;
  rows[2].width = 40;
  EXPECT_EQ(THUDLayout::BlockSize(rows, 16.0), FPoint(48, 120));
  rows[2].v = 16;
  rows[2].h = 120;  // on the second row's line
  EXPECT_EQ(THUDLayout::BlockSize(rows, 16.0), FPoint(32, 160));
  EXPECT_EQ(THUDLayout::BlockSize({}, 16.0), FPoint(0, 0));
}

TEST(HUDLayout, TurningAnOffset) {
  struct Case {
    double angle;
    FPoint in, out;
  };
  // (dv c + dh s, dh c - dv s): a quarter turn takes the down direction (1, 0) to (0, -1).
  const Case kCases[] = {
      {0.0, {3, 4}, {3, 4}},
      {kPi / 2, {1, 0}, {0, -1}},
      {kPi / 2, {0, 1}, {1, 0}},
      {kPi, {3, 4}, {-3, -4}},
      {-kPi / 2, {1, 0}, {0, 1}},
  };
  for (const Case& c : kCases) {
    const FPoint p = THUDLayout::Turn(c.in, c.angle);
    EXPECT_NEAR(p.v, c.out.v, 1e-5) << c.angle;
    EXPECT_NEAR(p.h, c.out.h, 1e-5) << c.angle;
  }
}

TEST(HUDLayout, DomeBlockCentreLiesBelowThePointerAsTheTextReads) {
  // Three rows of line height 16: 48 pixels high; cursor half size 17: the centre lies
  // 16 + 17 + 24 = 57 pixels from the pointer along the text's down direction (c, -s).
  const FPoint size(48, 200);
  const FPoint geometryCentre(384, 512);  // dome radius 512
  const FPoint pointer(384, 450);         // near the centre: room on every side
  for (double angle : {0.0, 0.4, -1.2, 2.5, kPi}) {
    bool flipped = true;
    const FPoint topLeft = THUDLayout::BesidePointer(pointer, angle, 16.0, 17.0, size, geometryCentre, flipped);
    EXPECT_FALSE(flipped) << angle;
    const FPoint centre = topLeft + FPoint(size.v / 2, size.h / 2);
    EXPECT_NEAR(centre.v - pointer.v, 57.0 * std::cos(angle), 1e-3) << angle;
    EXPECT_NEAR(centre.h - pointer.h, -57.0 * std::sin(angle), 1e-3) << angle;
  }
}

TEST(HUDLayout, NearTheRimTheDomeBlockGoesToThePointersOtherSide) {
  const FPoint size(48, 200);
  const FPoint geometryCentre(384, 512);
  // Text upright (angle 0) near the bottom of the dome: below the pointer it would leave the
  // dome, so it stands above, towards the centre.
  const FPoint pointer(384 + 450, 512);
  bool flipped = false;
  FPoint topLeft = THUDLayout::BesidePointer(pointer, 0.0, 16.0, 17.0, size, geometryCentre, flipped);
  EXPECT_TRUE(flipped);
  EXPECT_NEAR(topLeft.v + size.v / 2 - pointer.v, -57.0, 1e-3);
  // 300 out: the test centre 357 from the geometry centre plus the half diagonal (about
  // 103) stays inside the radius 512.
  topLeft = THUDLayout::BesidePointer(FPoint(384 + 300, 512), 0.0, 16.0, 17.0, size, geometryCentre, flipped);
  EXPECT_FALSE(flipped);
  EXPECT_NEAR(topLeft.v + size.v / 2 - (384 + 300), 57.0, 1e-3);
}

TEST(HUDLayout, FixedDomeBlockMovesOffTheCursor) {
  // A block 200 wide around (300, 500); cursor half size 17.
  const FRect block(276, 400, 324, 600);
  struct Case {
    const char* what;
    FPoint pointer;
    double shift;  // pixels; negative decreases the longitude
  };
  const Case kCases[] = {
      {"10 left of the centre: block right of it", {300, 490}, -(17 + 100 + 5 - 10)},
      {"10 right of the centre", {300, 510}, 17 + 100 + 5 - 10},
      {"level with the centre", {300, 500}, -(17 + 100 + 5)},
      {"inside the grown margin", {310, 385}, -(17 + 100 + 5 - 115)},
      {"outside the grown block", {300, 382}, 0.0},
      {"below the grown block", {341, 500}, 0.0},
      {"on the grown bottom edge (outside)", {324 + 17, 500}, 0.0},
  };
  for (const Case& c : kCases) EXPECT_DOUBLE_EQ(THUDLayout::FixedBlockShift(block, c.pointer, 17.0), c.shift) << c.what;
}

TEST(HUDLayout, OffscreenTextureSide) {
  struct Case {
    FRect extent;
    long side;
  };
  const Case kCases[] = {
      {{0, 0, 768, 1024}, 512},   // half of 768 is 384: up to 512
      {{0, 0, 1024, 1024}, 512},  // 512 is a power of two already
      {{0, 0, 600, 800}, 512},    // 300
      {{0, 0, 257, 900}, 128},    // 128.5 truncated to 128
      {{0, 0, 259, 900}, 256},    // 129
      {{10, 20, 110, 220}, 64},   // 50
  };
  for (const Case& c : kCases) EXPECT_EQ(THUDLayout::OffscreenSide(c.extent), c.side) << c.extent.bottom;
}

TEST(HUDLayout, TextureRectAndTurnedCorners) {
  const FRect r = THUDLayout::TextureRect(512, FPoint(48, 200));
  EXPECT_FLOAT_EQ(r.top, (256.0f - 24.0f) / 512.0f);
  EXPECT_FLOAT_EQ(r.left, (256.0f - 100.0f) / 512.0f);
  EXPECT_FLOAT_EQ(r.bottom, 1.0f - r.top);
  EXPECT_FLOAT_EQ(r.right, 1.0f - r.left);

  FPoint corners[4];
  THUDLayout::TurnedCorners(FPoint(100, 200), FPoint(40, 60), 0.0, corners);
  EXPECT_EQ(corners[0], FPoint(80, 170));   // top-left
  EXPECT_EQ(corners[1], FPoint(80, 230));   // top-right
  EXPECT_EQ(corners[2], FPoint(120, 170));  // bottom-left
  EXPECT_EQ(corners[3], FPoint(120, 230));  // bottom-right
  // A half turn swaps them about the centre.
  THUDLayout::TurnedCorners(FPoint(100, 200), FPoint(40, 60), kPi, corners);
  EXPECT_NEAR(corners[0].v, 120, 1e-4);
  EXPECT_NEAR(corners[0].h, 230, 1e-4);
}

TEST(HUDLayout, SceneAltitudeAndRightAscensionRowsShareTheirLine) {
  struct Row {
    unsigned long type, group;
    float width;
  };
  const Row kRows[] = {{6700, 8, 90}, {6401, 7, 70}, {6400, 7, 60}, {6402, 7, 50}, {6403, 7, 40}, {6401, 3, 30}, {1301, 8, 20}};
  std::vector<THUDDrawItem> rows;
  std::vector<bool> join;
  for (const Row& r : kRows) {
    THUDDrawItem item;
    item.width = r.width;
    rows.push_back(item);
    join.push_back(THUDLayout::JoinsNextRow(r.type, r.group));
  }
  THUDLayout::PlaceInfoRows(rows, join, 16.0);
  const FPoint expected[] = {{0, 0}, {16, 0}, {16, 70}, {32, 0}, {32, 50}, {48, 0}, {64, 0}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(FPoint(rows[i].v, rows[i].h), expected[i]) << i;
  }
  // The block's width counts both rows of a shared line.
  EXPECT_EQ(THUDLayout::BlockSize(rows, 16.0), FPoint(80, 130));
}

TEST(HUDLayout, CornerNumbersAreHeldInRange) {
  const FRect r(10, 20, 300, 400);
  const std::pair<short, FPoint> kCases[] = {{-2, {10, 20}}, {0, {10, 20}}, {1, {10, 400}},
                                             {2, {300, 20}}, {3, {300, 400}}, {7, {300, 400}}};
  for (const auto& [corner, point] : kCases) EXPECT_EQ(THUDLayout::CornerPoint(r, corner), point) << corner;
}

}  // namespace
