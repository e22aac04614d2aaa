#include "projection/TChunkerBase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"
#include "projection/TChunker.h"
#include "projection/TSparseChunker.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

TEST(ChunkGrid, DirectionsToChunks) {
  TSparseChunker grid(kJ2000Coordinates, 24, 12, nullptr);
  struct Case {
    TCartesian v;
    SInt32 row, column;
  };
  Case const cases[] = {
      {{0, 0, 1}, 0, 0},                                 // the north pole: the first row
      {{0, 0, -1}, 11, 0},                               // the south pole: nDec x 1, kept to the last row
      {DirectionFromRaDec(0.01, 0.01), 5, 0},            // just north of the equator
      {DirectionFromRaDec(0.01, -0.01), 6, 0},           // just south
      {DirectionFromRaDec(k2Pi * 5.5 / 24, 0.3), 4, 5},  // 15 degrees a column, 15 a row
      {DirectionFromRaDec(k2Pi - 1e-17, 0.0), 6, 23},    // a rounding below a full turn
      {TCartesian(1.0, -1e-300, 0.0), 6, 23},
  };
  for (auto const& c : cases) {
    VPoint out;
    grid.XYZ2PickerPoint(c.v, out);
    EXPECT_EQ(out.v, c.row) << c.v.x << " " << c.v.y << " " << c.v.z;
    EXPECT_EQ(out.h, c.column) << c.v.x << " " << c.v.y << " " << c.v.z;
  }
}

TEST(ChunkGrid, FindIndexInADecreasingTable) {
  double const one[] = {5.0};
  EXPECT_EQ(TChunkerBase::FindIndex(7.0, one, 1), 0);
  EXPECT_EQ(TChunkerBase::FindIndex(3.0, one, 1), 0);
  double const table[] = {1.0, 0.5, 0.0, -0.5, -1.0};
  struct Case {
    double value;
    long index;
  };
  Case const cases[] = {{2.0, 0}, {1.0, 0}, {0.7, 0}, {0.5, 1}, {0.2, 1}, {-0.5, 3}, {-0.9, 3}, {-1.0, 4}, {-5.0, 4}};
  for (auto const& c : cases) EXPECT_EQ(TChunkerBase::FindIndex(c.value, table, 5), c.index) << c.value;
}

TEST(ChunkGrid, CornersOfColumnNRAAreThoseOfColumnZero) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.0, 0.0);
  view.localizer->SetOrientation(cmd_OrientEquatorial);
  view.projector->SetGazeVector(kJ2000Coordinates, DirectionFromRaDec(0.0, 0.2), false);
  GridTables tables(24, 12);
  TChunker chunker(kJ2000Coordinates, 24, 12, &tables.tables, nullptr);
  TSparseChunker sparse(kJ2000Coordinates, 24, 12, nullptr);
  chunker.SelectChunks(&view.scene, VRect(0, 0, 600, 800), false);
  sparse.SelectChunks(&view.scene, VRect(0, 0, 600, 800), false);
  for (long row = 1; row < 12; ++row) {
    FPoint a, b, c;
    EXPECT_EQ(chunker.PickerPoint2Window(24, row, a), chunker.PickerPoint2Window(0, row, b));
    EXPECT_EQ(a, b);
    sparse.PickerPoint2Window(24, row, c);
    EXPECT_NEAR(c.v, a.v, 1e-3);
    EXPECT_NEAR(c.h, a.h, 1e-3);
  }
}

TEST(ChunkGrid, TheCornerCacheHoldsWholePixels) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.3, 0.2);
  GridTables tables(36, 18);
  TChunker chunker(kLocalCoordinates, 36, 18, &tables.tables, nullptr);
  chunker.SelectChunks(&view.scene, VRect(0, 0, 600, 800), true);
  ASSERT_TRUE(chunker.HasWindowPointCache());
  chunker.SetUpWindowPointCache();  // empties it
  // A corner in view.
  long column = 0;
  long row = 0;
  FPoint first;
  for (column = 0; column < 36; ++column) {
    for (row = 1; row < 18; ++row)
      if (chunker.PickerPoint2Window(column, row, first) && std::fabs(first.v) > 1 && std::fabs(first.h) > 1 &&
          first.v != std::trunc(first.v))
        break;
    if (row < 18) break;
  }
  ASSERT_LT(column, 36);
  FPoint second;
  EXPECT_TRUE(chunker.PickerPoint2Window(column, row, second));
  EXPECT_EQ(second, FPoint(std::trunc(first.v), std::trunc(first.h)));
  EXPECT_NE(second, first);
  chunker.TearDownWindowPointCache();
  EXPECT_FALSE(chunker.HasWindowPointCache());
  FPoint third;
  chunker.PickerPoint2Window(column, row, third);
  EXPECT_EQ(third, first);
}

// Cohen-Sutherland against the window area; a point on an edge is inside.
TEST(ChunkGrid, SegmentsAgainstTheWindow) {
  FRect const r(100, 200, 300, 400);
  struct Case {
    FPoint a, b;
    bool meets;
  };
  Case const cases[] = {
      {{150, 250}, {160, 260}, true},    // inside
      {{150, 250}, {500, 900}, true},    // from inside out
      {{0, 0}, {500, 600}, true},        // through, corner to corner
      {{0, 300}, {500, 300}, true},      // vertical, through
      {{200, 0}, {200, 1000}, true},     // horizontal, through
      {{50, 50}, {80, 900}, false},      // above
      {{0, 0}, {90, 900}, false},        // diagonal, above the top edge
      {{0, 150}, {150, 0}, false},       // cutting the corner region only
      {{100, 400}, {50, 450}, true},     // touching the top-right corner
      {{99, 0}, {99, 1000}, false},      // just above the top edge
      {{100, 0}, {100, 1000}, true},     // along the top edge
      {{0, 0}, {400, 200}, false},       // passes below and left of the bottom-left corner
      {{250, 0}, {250, 150}, false},     // ends left of it
      {{310, 390}, {290, 410}, true},    // crosses the bottom-right corner region through the corner
  };
  for (auto const& c : cases)
    EXPECT_EQ(TChunkerBase::SegmentMeetsRect(c.a, c.b, r), c.meets)
        << c.a.v << "," << c.a.h << " - " << c.b.v << "," << c.b.h;
}
