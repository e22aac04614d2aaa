// Shapes of the drawing layer: how finely circles and arcs are cut, rings, ovals, rounded
// rectangles, quadrilaterals and triangles, through OpenGL and into the current port; and a
// reference picture of them.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawingTestFixture.h"
#include "RenderTestFixture.h"
#include "foundation/geometry/VRect.h"
#include "render/CRGBColor.h"
#include "render/TClipper.h"
#include "render/TEllipseMaker.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

using namespace rendertest;
using namespace drawingtest;

namespace {

const TOpenGLColour kWhite(1, 1, 1, 1);
const TOpenGLColour kRed(1, 0, 0, 1);
const TOpenGLColour kGreen(0, 1, 0, 1);

// Runs each test with an open 128 by 128 pane, so that gGDI's shapes go through OpenGL and can be
// read back as pixels or recorded as calls.
class ShapesThroughOpenGL : public testing::Test {
 protected:
  void SetUp() override {
    fPane = OpenDrawingPane(kSize, kSize);
    // A failed ASSERT leaves SetUp here, before the missing pane is used; the test body is then
    // skipped.
    ASSERT_NE(fPane, nullptr);
    fDrawer = fPane->drawer.get();
    fDrawer->StateSet(TOpenGLDrawer::kOpaque);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    // gClipper and gGDI are global and keep what earlier tests set, so the clip, port and pen are
    // put into a known state for each test.
    gClipper.SetClipRect(VRect(0, 0, kSize, kSize));
    gGDI.SetPort(GetScreenPort());
    gGDI.PenNormal();
  }
  static constexpr int kSize = 128;
  std::unique_ptr<DrawingPane> fPane;
  // Borrowed from fPane, which owns the drawer.
  TOpenGLDrawer* fDrawer = nullptr;
};

// Collects the arguments of glVertex2f in call order. Vertices sent by any other call are not
// seen, so callers check that the list is not empty or has the expected length.
std::vector<std::vector<double>> Vertices(const GLCallRecorder& calls) {
  std::vector<std::vector<double>> v;
  for (const GLCall& call : calls.Calls())
    if (call.name == "glVertex2f") v.push_back(call.arguments);
  return v;
}

}  // namespace

TEST_F(ShapesThroughOpenGL, CirclesAreCutByTheSquareRootOfTheirRadius) {
  // Wide enough for the circle of radius 10000, which would otherwise be cut by the pane's clip
  // and give fewer pieces.
  gClipper.SetClipRect(VRect(-30000, -30000, 30000, 30000));
  struct Case {
    double radius;
    bool dashed;
    std::size_t drawn;
  };
  // The undashed counts fit four times the square root of the radius, held between 16 and 120: 4
  // is raised to 16, 4 * 10 gives 40, and 400 is lowered to 120. The dashed ones fit twice as many
  // pieces with every other one drawn: 80 / 2 and 16 / 2.
  const Case cases[] = {{1, false, 16}, {100, false, 40}, {10000, false, 120}, {100, true, 40}, {3, true, 16 / 2}};
  for (const Case& c : cases) {
    GLCallRecorder calls;
    gGDI.DrawCircle(FPoint(50, 60), c.radius, kWhite, 1.0f, false, c.dashed);
    // Each piece has its own glBegin, so these calls count the pieces drawn.
    EXPECT_EQ(calls.Count("glBegin"), c.drawn) << "radius " << c.radius << (c.dashed ? " dashed" : "");
    const auto vertices = Vertices(calls);
    ASSERT_FALSE(vertices.empty());
    if (!c.dashed) {
      // (horizontal, vertical): the first point is straight below the centre.
      EXPECT_NEAR(vertices.front()[0], 60, 1e-3);
      // FPoint takes the vertical first, so the centre (50, 60) is v 50, h 60, while glVertex2f
      // gets the horizontal first.
      EXPECT_NEAR(vertices.front()[1], 50 + c.radius, 1e-3);
    }
  }
}

TEST_F(ShapesThroughOpenGL, PaintOvalPaintsTheCircleOfTheMeanRadius) {
  gGDI.RGBForeColor(gRGBGreen);
  // 100 wide, 50 high, about (45, 60): a circle of radius 37.5.
  gGDI.PaintOval(FRect(20, 10, 70, 110));
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(60, 45).g, 255);
  EXPECT_EQ(pixels.At(60 + 35, 45).g, 255);
  // Column 100 is still left of the rectangle's edge at 110, but 40 from the centre is more than
  // 37.5.
  EXPECT_EQ(pixels.At(60 + 40, 45).g, 0) << "inside the rectangle, outside the circle";
  // Row 80 lies past the rectangle's bottom at 70, yet 35 from the centre is within the radius.
  EXPECT_EQ(pixels.At(60, 45 + 35).g, 255) << "below the rectangle, inside the circle";
  EXPECT_EQ(pixels.At(60, 45 - 40).g, 0);
  EXPECT_EQ(gGDI.GetRecordingPolygon(), nullptr) << "the oval's own polygon is gone";
}

TEST_F(ShapesThroughOpenGL, RingsKeepAtLeastOnePixelAndAtMostTheLargestRadius) {
  struct Case {
    float inner, outer, expectedWidth;
  };
  // An outer radius not above the inner one is taken as inner plus 1. One of 200000 is lowered to
  // 100000, which leaves a width of 99990.
  const Case cases[] = {{10, 5, 1}, {10, 10, 1}, {10, 30, 20}, {10, 200000, 100000 - 10}};
  for (const Case& c : cases) {
    GLCallRecorder calls;
    gGDI.DrawDonut(FPoint(64, 64), c.inner, c.outer, kRed);
    const auto vertices = Vertices(calls);
    ASSERT_EQ(vertices.size(), 130u) << "65 inner and 65 outer points";
    // Inner and outer points alternate, and the first pair lies straight below the centre, so
    // their vertical distance is the ring's width.
    EXPECT_NEAR(vertices[1][1] - vertices[0][1], c.expectedWidth, 1e-2) << c.inner << ", " << c.outer;
  }
  // Removes what the cases above painted before pixels are read.
  fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  gGDI.DrawDonut(FPoint(64, 64), 20, 30, kRed);
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(64, 64 + 25).r, 255);
  EXPECT_EQ(pixels.At(64, 64).r, 0);
  EXPECT_EQ(pixels.At(64, 64 + 35).r, 0);
}

TEST_F(ShapesThroughOpenGL, TrianglesFillOrFrameAndTheLineWidthComesBack) {
  gGDI.DrawTriangle(FPoint(10, 10), FPoint(10, 60), FPoint(60, 10), TOpenGLDrawer::kOpaque, kGreen, false, 1.0f);
  gGDI.DrawTriangle(FPoint(70, 70), FPoint(70, 120), FPoint(120, 70), TOpenGLDrawer::kOpaque, kRed, true, 3.0f);
  // The second triangle was framed at width 3. The expected value allows for a drawer whose
  // thinnest line is wider than 1.
  EXPECT_FLOAT_EQ(fDrawer->GetLineWidth(), std::max(1.0f, fDrawer->GetMinLineWidth()));
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(20, 20).g, 255) << "filled";
  // The long side runs where v + h = 70: (20, 20) adds up to 40 and is inside, (50, 50) to 100 and
  // is outside.
  EXPECT_EQ(pixels.At(50, 50).g, 0) << "beyond the hypotenuse";
  EXPECT_EQ(pixels.At(90, 70).r, 255) << "framed edge";
  EXPECT_EQ(pixels.At(80, 80).r, 0) << "a framed triangle stays empty";
}

TEST_F(ShapesThroughOpenGL, ArcsRunFromTheStartAngleDownward) {
  // An arc of radius 100 about (64, 64) reaches from -36 to 164, beyond the pane on all sides.
  gClipper.SetClipRect(VRect(-1000, -1000, 1000, 1000));
  {
    PointCapture capture;
    // Angles are in degrees, with 0 to the right and 90 straight below. The 64 steps give 65
    // points because the start is repeated at the end, and point 16 is 16 / 64 of the turn.
    gGDI.DrawArc(FPoint(64, 64), 0, 360, 100, false);
    const auto points = capture.Points();
    ASSERT_EQ(points.size(), 65u) << "a whole circle of radius 100 in 64 steps";
    EXPECT_NEAR(points.front().h, 164, 1e-3);
    EXPECT_NEAR(points.front().v, 64, 1e-3);
    EXPECT_NEAR(points[16].v, 164, 0.1) << "a quarter turn on, straight below";
    EXPECT_NEAR(points.back().h, 164, 1e-2);
    EXPECT_NEAR(points.back().v, 64, 1e-2);
  }
  {
    PointCapture capture;
    gGDI.DrawArc(FPoint(64, 64), 90, 45, 100, false);
    EXPECT_TRUE(capture.Points().empty()) << "an end before the start draws nothing here";
  }
  PointCapture capture;
  gGDI.DrawArc(FPoint(64, 64), 90, 45, 1, false);
  // For a tiny radius the check is looser than above: two points, a single segment, are still
  // accepted.
  EXPECT_LE(capture.Points().size(), 2u) << "at most one straight segment";
}

TEST_F(ShapesThroughOpenGL, QuadsFillTheirFourCorners) {
  // The corners are (v, h), so the quad covers rows 10 to 40 and columns 10 to 50. Column 60 in
  // the next check is to its right.
  gGDI.DrawQuad(FPoint(10, 10), FPoint(10, 50), FPoint(40, 50), FPoint(40, 10), TOpenGLDrawer::kOpaque, kRed);
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(30, 25).r, 255);
  EXPECT_EQ(pixels.At(60, 25).r, 0);
}

TEST_F(ShapesThroughOpenGL, LookAsTheReferencePictureShowsThem) {
  // tests/fixtures/render/shapes.png was written by this test with
  // CORVANTIS_UPDATE_REFERENCES=1 (Mesa llvmpipe) and looked over by eye.
  gClipper.SetClipRect(VRect(0, 0, kSize, kSize));
  gGDI.DrawDonut(FPoint(64, 64), 50, 60, TOpenGLColour(0.2f, 0.3f, 0.8f, 1));
  gGDI.DrawCircle(FPoint(64, 64), 40, TOpenGLColour(1, 1, 0, 1), 2.0f, false, true);
  gGDI.RGBForeColor(gRGBGreen);
  gGDI.PaintOval(FRect(44, 44, 84, 84));
  // The long side reaches into the ring: its middle at (22, 24) is 58 from the centre and the ring
  // goes out to 60. The order of the calls therefore shows in the picture.
  gGDI.DrawTriangle(FPoint(8, 8), FPoint(8, 40), FPoint(36, 8), TOpenGLDrawer::kOpaque, kRed, false, 1.0f);
  gGDI.DrawTriangle(FPoint(92, 88), FPoint(120, 120), FPoint(120, 88), TOpenGLDrawer::kOpaque, kWhite, true, 2.0f);
  gGDI.DrawQuad(FPoint(96, 8), FPoint(96, 30), FPoint(120, 40), FPoint(120, 8), TOpenGLDrawer::kOpaque,
                TOpenGLColour(1, 0, 1, 1));
  // DrawArc has no colour parameter and uses the port's foreground colour, so this has to come
  // before it.
  gGDI.RGBForeColor(gRGBWhite);
  gGDI.DrawArc(FPoint(64, 64), 200, 340, 30, false);
  CRGBColor ellipseFill(65535, 32768, 0), ellipseEdge(65535, 65535, 65535);
  // The four corners of the surrounding box are followed by its centre: (6 + 30) / 2 = 18 and (84
  // + 122) / 2 = 103.
  TEllipseMaker::DrawAreaEllipse(1, ellipseEdge, 1, ellipseFill, FPoint(6, 84), FPoint(6, 122), FPoint(30, 122),
                                 FPoint(30, 84), FPoint(18, 103), 1.0);
  Pixels pixels(kSize, kSize);
  std::vector<UInt8> rgba;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const RGBA p = pixels.At(x, y);
      // Alpha is written as 255 whatever the buffer holds, so only the colours are compared.
      rgba.insert(rgba.end(), {UInt8(p.r), UInt8(p.g), UInt8(p.b), 255});
    }
  EXPECT_TRUE(MatchesReference(rgba, kSize, kSize, "shapes"));
}

TEST(ShapesWithoutOpenGL, GoThroughTheClipperAndPolygonsIntoThePort) {
  // With a drawer still bound the shapes would go to OpenGL and the port would stay black.
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  OffscreenPort port(64, 64);
  gClipper.SetClipRect(VRect(0, 0, 64, 64));
  gGDI.DrawTriangle(FPoint(4, 4), FPoint(4, 30), FPoint(30, 4), TOpenGLDrawer::kOpaque, kGreen, false, 1.0f);
  EXPECT_TRUE(port.IsColour(8, 8, 0, 255, 0));
  EXPECT_TRUE(port.IsColour(25, 25, 0, 0, 0));
  gGDI.DrawTriangle(FPoint(34, 34), FPoint(34, 60), FPoint(60, 34), TOpenGLDrawer::kOpaque, kRed, true, 1.0f);
  // IsColour takes the horizontal first, the reverse of FPoint: this is column 45 on the edge
  // along row 34.
  EXPECT_TRUE(port.IsColour(45, 34, 255, 0, 0)) << "framed edge";
  EXPECT_TRUE(port.IsColour(40, 40, 0, 0, 0)) << "not filled";
  gGDI.DrawCircle(FPoint(16, 48), 10, kWhite, 1.0f, false, false);
  // The circle's rightmost point is at 48 + 10 = 58; the column before it is accepted too, to
  // allow for rounding.
  EXPECT_TRUE(port.IsColour(58, 16, 255, 255, 255) || port.IsColour(57, 16, 255, 255, 255));
  EXPECT_TRUE(port.IsColour(48, 16, 0, 0, 0));
}

TEST(ShapesWithoutOpenGL, RoundRectsArePaintedAsNestedFrames) {
  OffscreenPort port(40, 40);
  gGDI.RGBForeColor(gRGBWhite);
  gGDI.PaintRoundRect(FRect(2, 2, 22, 32), FPoint(10, 10));
  // The nested frames must close up to the centre, so the middle is checked as well as the edges.
  EXPECT_TRUE(port.IsColour(17, 12, 255, 255, 255)) << "middle";
  EXPECT_TRUE(port.IsColour(17, 2, 255, 255, 255)) << "top edge";
  // The rectangle's bottom is 22 and lies outside it, so row 21 is the last one painted.
  EXPECT_TRUE(port.IsColour(17, 21, 255, 255, 255)) << "bottom edge";
  EXPECT_TRUE(port.IsColour(2, 2, 0, 0, 0)) << "rounded corner";
  EXPECT_TRUE(port.IsColour(35, 12, 0, 0, 0)) << "outside";
}

TEST(ShapesWithoutOpenGL, RingsArePaintedPieceByPiece) {
  OffscreenPort port(64, 64);
  gGDI.DrawDonut(FPoint(32, 32), 10, 20, kRed);
  // 15 lies midway between the radii 10 and 20. Looking to the right and above shows that the
  // pieces go round the ring.
  EXPECT_TRUE(port.IsColour(32 + 15, 32, 255, 0, 0));
  EXPECT_TRUE(port.IsColour(32, 32 - 15, 255, 0, 0));
  EXPECT_TRUE(port.IsColour(32, 32, 0, 0, 0));
  EXPECT_TRUE(port.IsColour(32 + 25, 32, 0, 0, 0));
}
