// Polygons: recording through the drawing layer, points, tessellator nodes and painting.

#include "render/TPolygon.h"

#include <gtest/gtest.h>

#include <vector>

#include "DrawingTestFixture.h"
#include "RenderTestFixture.h"
#include "render/TOstrelGDI.h"

using namespace rendertest;

// gGDI holds one recording polygon at a time. Constructing a polygon puts it there, and closing or
// destroying it clears the place only if that polygon is still the one recording.
TEST(TPolygon, RecordsFromConstructionUntilClosedOrDestroyed) {
  auto first = std::make_unique<TPolygon>();
  EXPECT_EQ(gGDI.GetRecordingPolygon(), first.get());
  auto second = std::make_unique<TPolygon>();
  EXPECT_EQ(gGDI.GetRecordingPolygon(), second.get()) << "the newer polygon takes over";
  first->ClosePoly();
  first.reset();
  EXPECT_EQ(gGDI.GetRecordingPolygon(), second.get()) << "closing another polygon changes nothing";
  second->ClosePoly();
  EXPECT_EQ(gGDI.GetRecordingPolygon(), nullptr);
  auto third = std::make_unique<TPolygon>();
  // Destroyed without being closed, the polygon must still take itself out, or gGDI would keep a
  // pointer to freed memory.
  third.reset();
  EXPECT_EQ(gGDI.GetRecordingPolygon(), nullptr);
}

TEST(TPolygon, RepeatedPointsAreSkippedOnlyByTheNormalAdd) {
  TPolygon polygon;
  polygon.AddPointNormal(FPoint(0, 0));  // the first point always counts, even (0, 0)
  polygon.AddPointNormal(FPoint(0, 0));
  polygon.AddPointNormal(FPoint(0, 5));
  EXPECT_EQ(polygon.GetCount(), 2);
  // The same point that the normal add would skip is stored here, which brings the count from 2 to
  // 3.
  polygon.AddPointNoRedundantCheck(FPoint(0, 5));
  EXPECT_EQ(polygon.GetCount(), 3);
  EXPECT_EQ(polygon.GetPoint(3), FPoint(0, 5));
  // Whether there is a centre is kept apart from the points: setting one does not need a point at
  // that place.
  EXPECT_FALSE(polygon.HasCenter());
  polygon.SetCenterPoint(FPoint(1, 2));
  EXPECT_TRUE(polygon.HasCenter());
  EXPECT_EQ(polygon.GetCenterPoint(), FPoint(1, 2));
  EXPECT_TRUE(polygon.GetColour().CompareColours(kColourOpenGL_White));
}

// Nodes swap the order of the coordinates, x being horizontal and y vertical, and carry the
// polygon and the point's number. The array starts at 0 but the point numbers at 1, so of three
// points node 0 is point 1 when run forward and point 3 when run backward.
TEST(TPolygon, TessellatorNodesRunForwardOrBackward) {
  TPolygon polygon;
  polygon.AddPointNormal(FPoint(10, 1));
  polygon.AddPointNormal(FPoint(20, 2));
  polygon.AddPointNormal(FPoint(30, 3));
  ASSERT_TRUE(polygon.ConstructTesselatorNodes(true));
  ASSERT_EQ(polygon.GetNodeCount(), 3);
  const TTessNode& first = polygon.GetTesselatorNodes()[0];
  EXPECT_EQ(first.x, 1);  // horizontal
  EXPECT_EQ(first.y, 10);  // vertical
  EXPECT_EQ(first.z, 0);
  EXPECT_EQ(first.owner, &polygon);
  EXPECT_EQ(first.index, 1);
  ASSERT_TRUE(polygon.ConstructTesselatorNodes(false));
  // The nodes are fetched again, since the second call builds them anew.
  EXPECT_EQ(polygon.GetTesselatorNodes()[0].index, 3);
  EXPECT_EQ(polygon.GetTesselatorNodes()[0].x, 3);
  EXPECT_EQ(polygon.GetTesselatorNodes()[2].index, 1);
}

TEST(TPolygon, PaintsThroughTheBoundDrawerAndNeedsThreePoints) {
  auto pane = OpenDrawingPane(32, 32);
  ASSERT_NE(pane, nullptr);
  pane->drawer->StateSet(TOpenGLDrawer::kOpaque);
  pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  TPolygon line;
  line.AddPointNormal(FPoint(0, 0));
  // This diagonal passes through (20, 20), so anything painted for two points would show up there
  // in red.
  line.AddPointNormal(FPoint(31, 31));
  line.ClosePoly();
  line.PaintPoly(TOpenGLColour(1, 0, 0, 1));
  TPolygon square;
  for (FPoint p : {FPoint(4, 4), FPoint(4, 12), FPoint(12, 12), FPoint(12, 4)}) square.AddPointNormal(p);
  // Closing ends the recording before the polygon is painted.
  square.ClosePoly();
  square.PaintPoly(TOpenGLColour(0, 1, 0, 1));
  // PaintPoly also stores the colour it was given in the polygon.
  EXPECT_TRUE(square.GetColour().CompareColours(TOpenGLColour(0, 1, 0, 1)));
  Pixels pixels(32, 32);
  EXPECT_EQ(pixels.At(8, 8).g, 255);
  EXPECT_EQ(pixels.At(20, 20).r, 0) << "two points paint nothing";
}

TEST(TPolygon, FramingATriangleDrawsThreeSegmentsClosingFromFirstToLast) {
  auto pane = OpenDrawingPane(32, 32);
  ASSERT_NE(pane, nullptr);
  TPolygon triangle;
  for (FPoint p : {FPoint(2, 3), FPoint(20, 3), FPoint(20, 25)}) triangle.AddPointNormal(p);
  triangle.ClosePoly();
  // The recorder starts after the points are in, so it holds the calls of FramePoly alone.
  GLCallRecorder calls;
  triangle.FramePoly(TOpenGLColour(1, 1, 0, 1), 2.0f);
  std::vector<std::vector<double>> vertices;
  for (const GLCall& call : calls.Calls())
    if (call.name == "glVertex2f") vertices.push_back(call.arguments);
  // (horizontal, vertical) pairs: 1-2, 2-3, then first to last.
  const std::vector<std::vector<double>> expected = {{3, 2}, {3, 20}, {3, 20}, {25, 20}, {3, 2}, {25, 20}};
  EXPECT_EQ(vertices, expected);
  // Each segment has its own glBegin, which is why shared corners appear twice in the vertex list.
  EXPECT_EQ(calls.Count("glBegin"), 3u);
}

TEST(TPolygon, WithoutADrawerPaintsWholePixelsInTheCurrentPort) {
  // With a drawer bound, the polygon would be painted by OpenGL and the port would stay unchanged.
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  drawingtest::OffscreenPort port(20, 20);
  TPolygon square;
  for (FPoint p : {FPoint(4.7f, 4.2f), FPoint(4.7f, 12.9f), FPoint(12.5f, 12.9f), FPoint(12.5f, 4.2f)}) {
    square.AddPointNormal(p);
  }
  square.ClosePoly();
  square.PaintPoly(TOpenGLColour(0, 0, 1, 1));
  // Truncated to the square (4, 4)-(12, 12).
  EXPECT_TRUE(port.IsColour(4, 4, 0, 0, 255));
  EXPECT_TRUE(port.IsColour(11, 11, 0, 0, 255));
  // The right and bottom edges are left out, so columns and rows 4 to 11 are filled: 8 * 8 = 64
  // pixels.
  EXPECT_EQ(port.CountChanged(), 64);
  TPolygon tooSmall;
  tooSmall.AddPointNormal(FPoint(0, 0));
  tooSmall.AddPointNormal(FPoint(19, 19));
  tooSmall.ClosePoly();
  tooSmall.PaintPoly(TOpenGLColour(1, 0, 0, 1));
  // The count is unchanged, so two points paint nothing on this path either, although their
  // diagonal crosses the whole port.
  EXPECT_EQ(port.CountChanged(), 64);
}
