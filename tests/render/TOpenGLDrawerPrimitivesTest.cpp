// Primitives of the drawer, drawn off-screen and checked pixel by pixel: lines with width
// and stipple, rectangles, textured triangles, fans, bands, tessellated polygons, clearing.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "RenderTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLPreferences.h"
#include "render/TPolygon.h"

using namespace rendertest;

namespace {

constexpr int kSize = 64;

const TOpenGLColour kRed(1, 0, 0, 1);
const TOpenGLColour kGreen(0, 1, 0, 1);
const TOpenGLColour kBlue(0, 0, 1, 1);
const TOpenGLColour kBlack(0, 0, 0, 1);

// Every test starts with an active drawer in the default state and a black buffer, so any light in
// the pixels comes from the test's own drawing.
class Primitives : public testing::Test {
 protected:
  void SetUp() override {
    fPane = OpenDrawingPane(kSize, kSize);
    ASSERT_NE(fPane, nullptr);
    fDrawer = fPane->drawer.get();
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(kBlack);
  }
  // The preferences are global, so a line width factor set by one test would otherwise carry over
  // into the next.
  void TearDown() override { gOpenGLPreferences = TOpenGLPreferences{}; }

  std::unique_ptr<DrawingPane> fPane;
  // Belongs to fPane and is valid only as long as that is.
  TOpenGLDrawer* fDrawer = nullptr;
};

// A polygon of window points (v, h) in a colour; not recording.
std::unique_ptr<TPolygon> MakePolygon(std::initializer_list<FPoint> points, TOpenGLColour colour = kColourOpenGL_White) {
  auto polygon = std::make_unique<TPolygon>();
  for (const FPoint& p : points) polygon->AddPointNormal(p);
  polygon->ClosePoly();
  polygon->SetColour(colour);
  return polygon;
}

std::unique_ptr<TPolygon> Square(float top, float left, float side, TOpenGLColour colour = kColourOpenGL_White) {
  // Starts at the top left and runs right, down and back left, without repeating the first point.
  // The direction test relies on this order when it looks at point numbers 1 and 4.
  return MakePolygon({{top, left}, {top, left + side}, {top + side, left + side}, {top + side, left}}, colour);
}

// Sum of a channel down one column (0..255 a pixel): with additive blending over black, the
// drawn width of a horizontal line in pixels, times 255.
int ColumnSum(const Pixels& pixels, int x, int (*channel)(const RGBA&)) {
  int sum = 0;
  for (int y = 0; y < pixels.height(); ++y) sum += channel(pixels.At(x, y));
  return sum;
}

int Red(const RGBA& p) { return p.r; }

}  // namespace

TEST_F(Primitives, StippledLineIsDashedAndLeavesStipplingOff) {
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  // Anti-aliasing would lengthen every dash by its soft ends; the pattern is checked sharp.
  glDisable(GL_LINE_SMOOTH);
  // v 10.5 is the middle of pixel row 10, so a line one pixel wide stays on that row and can be
  // read along it.
  fDrawer->LineTo(FPoint(10.5f, 0), FPoint(10.5f, kSize), kRed, 1.0f, 0xF0F0);
  EXPECT_EQ(glIsEnabled(GL_LINE_STIPPLE), GL_FALSE);
  fDrawer->LineTo(FPoint(30.5f, 0), FPoint(30.5f, kSize), kGreen, 1.0f, 0);
  Pixels pixels(kSize, kSize);
  // 0xF0F0 from its lowest bit: four pixels off, four on, over and over (the pattern may
  // start a pixel or so late where the rasterizer begins a line).
  std::string dashes, solid;
  for (int x = 0; x < kSize; ++x) {
    // A half-lit pixel becomes '?', which no expected pattern contains, so soft dashes fail the
    // comparison.
    dashes += pixels.At(x, 10).r == 255 ? '#' : pixels.At(x, 10).r == 0 ? '.' : '?';
    solid += pixels.At(x, 30).g == 255 ? '#' : '.';
  }
  bool matched = false;
  // The pattern has 16 bits, so 16 starting positions cover all the shifts. At phase 0 the
  // expected text begins "....####", bits 0 to 3 being clear and bits 4 to 7 set.
  for (int phase = 0; phase < 16 && !matched; ++phase) {
    std::string expected;
    for (int x = 0; x < kSize; ++x) expected += (0xF0F0 >> ((x + phase) % 16)) & 1 ? '#' : '.';
    matched = expected == dashes;
  }
  EXPECT_TRUE(matched) << dashes;
  EXPECT_EQ(solid, std::string(kSize, '#'));

  GLCallRecorder calls;
  // A pattern of 0 means a solid line here, not an invisible one.
  fDrawer->LineTo(FPoint(40.5f, 0), FPoint(40.5f, kSize), kGreen, 1.0f, 0);
  EXPECT_EQ(calls.Count("glLineStipple"), 0u) << "a solid line never touches stippling";
  for (const GLCall& call : calls.Calls()) {
    if (call.name == "glEnable" || call.name == "glDisable") {
      // Other capabilities may be switched for a solid line; only the stipple is ruled out.
      EXPECT_NE(call.arguments[0], double(GL_LINE_STIPPLE));
    }
  }
}

TEST_F(Primitives, InactiveDrawerDrawsNoLineAndKeepsItsLineWidth) {
  fDrawer->StopDrawing();
  // Kept for comparison: the refused line asks for a width of 7, which must not be stored.
  const float width = fDrawer->GetLineWidth();
  GLCallRecorder calls;
  fDrawer->LineTo(FPoint(10, 0), FPoint(10, 60), kRed, 7.0f, 0xFF00);
  fDrawer->PaintRect(FRect(0, 0, 64, 64), kRed);
  fDrawer->ClearBufferToColour(kRed);
  // Lines and rectangles would show up as glBegin and clearing as glClear, so the two counts cover
  // all three calls.
  EXPECT_EQ(calls.Count("glBegin"), 0u);
  EXPECT_EQ(calls.Count("glClear"), 0u);
  EXPECT_EQ(fDrawer->GetLineWidth(), width);
  EXPECT_EQ(glIsEnabled(GL_LINE_STIPPLE), GL_FALSE) << "the stipple is switched off all the same";
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(30, 10).r, 0);
}

TEST_F(Primitives, ScaledLineWidthsFollowTheScaleAndThePreferenceUntilTheDefaultSet) {
  gOpenGLPreferences.fLineWidthFactor = 2.0;
  fDrawer->fScaleLineWidths = true;
  fDrawer->fLineWidthScale = 1.0f;
  fDrawer->LineTo(FPoint(20, 0), FPoint(20, kSize), kRed, 1.5f, 0);
  // 1.5 times the scale of 1 times the preference of 2.
  EXPECT_FLOAT_EQ(fDrawer->GetLineWidth(), 3.0f);
  // Switching on the default set clears the scaling flag as a side effect. The preference is still
  // 2, but the same 1.5 now stays 1.5.
  fDrawer->StateOn(TOpenGLDrawer::kDefault);
  EXPECT_FALSE(fDrawer->fScaleLineWidths);
  fDrawer->LineTo(FPoint(44, 0), FPoint(44, kSize), kGreen, 1.5f, 0);
  EXPECT_FLOAT_EQ(fDrawer->GetLineWidth(), 1.5f);

  fDrawer->LineTo(FPoint(54, 0), FPoint(54, kSize), kBlue, 0.05f, 0);
  // A width of 0.05 is raised to the drawer's minimum.
  EXPECT_EQ(fDrawer->GetLineWidth(), fDrawer->GetMinLineWidth());

  Pixels pixels(kSize, kSize);
  pixels.SavePNG("line-widths");
  // Additive blending over black: a column's sum is the drawn width times 255.
  const int wide = ColumnSum(pixels, 32, Red);
  // The lines use different channels, so one pixel column can be added up for the red and the
  // green line without mixing them.
  int narrow = 0;
  for (int y = 0; y < kSize; ++y) narrow += pixels.At(32, y).g;
  EXPECT_NEAR(wide / 255.0, 3.0, 0.5);
  EXPECT_NEAR(narrow / 255.0, 1.5, 0.4);
}

TEST_F(Primitives, PaintRectFillsExactlyTheRectangle) {
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  // Bottom and right are excluded: rows 10 to 29 and columns 20 to 49 are filled. The checks take
  // two opposite corner pixels and their outside neighbours, as (x, y).
  fDrawer->PaintRect(FRect(10, 20, 30, 50), kBlue);  // top, left, bottom, right
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(20, 10).b, 255) << "top-left pixel";
  EXPECT_EQ(pixels.At(49, 29).b, 255) << "bottom-right pixel";
  EXPECT_EQ(pixels.At(19, 10).b, 0) << "left of it";
  EXPECT_EQ(pixels.At(20, 9).b, 0) << "above it";
  EXPECT_EQ(pixels.At(50, 29).b, 0) << "right of it";
  EXPECT_EQ(pixels.At(49, 30).b, 0) << "below it";
}

TEST_F(Primitives, TexturedTriangleTakesItsTexelsFromTheTextureCoordinates) {
  // 2 x 2 texels: red, green on the first row; blue, white on the second.
  const UInt8 texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  // The default minifying filter of OpenGL expects mipmaps, and with only level 0 loaded the
  // texture would count as incomplete. Nearest also keeps the four texels from blending into each
  // other.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  TOpenGLDrawer::StateSetTexturingOn(texture, 0);
  // White leaves the texels as they are where the texture is multiplied by the current colour.
  glColor4f(1, 1, 1, 1);
  // The upper-left half of the pane; texture coordinates (v as t, h as s) span the texture.
  fDrawer->RenderTriangle(FPoint(0, 0), FPoint(0, kSize), FPoint(kSize, 0), FPoint(0, 0), FPoint(0, 1),
                          FPoint(1, 0));
  TOpenGLDrawer::StateSetTexturingOff();
  // Deleted only after texturing is off, so no later drawing refers to it.
  glDeleteTextures(1, &texture);
  Pixels pixels(kSize, kSize);
  // Pixel (50, 4) has s = 50 / 64, in the second half, and t = 4 / 64, in the first, which picks
  // the green texel; (4, 50) picks the blue one the same way.
  const RGBA topLeft = pixels.At(4, 4), topRight = pixels.At(50, 4), bottomLeft = pixels.At(4, 50);
  EXPECT_EQ(topLeft.r, 255);
  EXPECT_EQ(topLeft.g, 0);
  EXPECT_EQ(topRight.g, 255) << "second texel of the first row";
  EXPECT_EQ(bottomLeft.b, 255) << "first texel of the second row";
  EXPECT_EQ(bottomLeft.r, 0);
  // The slanting edge runs where x + y = 64, and 60 + 60 is beyond it.
  EXPECT_EQ(pixels.At(60, 60).r + pixels.At(60, 60).g + pixels.At(60, 60).b, 0) << "outside the triangle";
}

TEST_F(Primitives, TriangleFanRunsAroundTheCentreAndClosesOnTheFirstPoint) {
  auto square = Square(16, 16, 32, kRed);
  square->SetCenterPoint(FPoint(32, 32));
  TOpenGLColour centre = kBlue;
  fDrawer->StateSet(TOpenGLDrawer::kOpaqueWhite);  // smooth shading, no blending
  GLCallRecorder calls;
  fDrawer->TriangleFanDrawPolygon(square.get(), centre);
  EXPECT_EQ(calls.Count("glVertex2f"), 6u) << "centre, points 1 to 4, point 1";
  // One colour for the centre and one for the whole outline; smooth shading makes the transition
  // between them.
  ASSERT_EQ(calls.Count("glColor4f"), 2u);
  std::vector<std::vector<double>> vertices;
  for (const GLCall& call : calls.Calls()) {
    if (call.name == "glVertex2f") vertices.push_back(call.arguments);
  }
  EXPECT_EQ(vertices.front(), (std::vector<double>{32, 32})) << "(horizontal, vertical)";
  // Repeating the first outline point closes the fan; without it the last of the four triangles
  // would be absent.
  EXPECT_EQ(vertices[1], vertices.back());
  Pixels pixels(kSize, kSize);
  // The square spans 16 to 48, so x 17 is just inside its left edge.
  const RGBA middle = pixels.At(32, 32), edge = pixels.At(17, 32);
  EXPECT_GT(middle.b, 200) << "the centre in its own colour";
  EXPECT_GT(edge.r, 200) << "the outline in the polygon's colour";
  EXPECT_EQ(pixels.At(8, 8).r + pixels.At(8, 8).b, 0);

  TOpenGLColour any;
  GLCallRecorder none;
  fDrawer->TriangleFanDrawPolygon(nullptr, any);
  TPolygon empty;
  fDrawer->TriangleFanDrawPolygon(&empty, any);
  // A null polygon and one without points return before the first OpenGL call, not merely without
  // vertices.
  EXPECT_EQ(none.Count(), 0u);
}

TEST_F(Primitives, QuadBandAlternatesBetweenThePolygonsAndTheirColours) {
  auto outer = MakePolygon({{4, 32}, {60, 4}, {60, 60}}, kRed);
  auto inner = MakePolygon({{24, 32}, {50, 18}, {50, 46}}, kGreen);
  fDrawer->StateSet(TOpenGLDrawer::kOpaqueWhite);
  GLCallRecorder calls;
  fDrawer->QuadDrawPolygons(outer.get(), inner.get());
  // Three pairs of points and the first pair again to close the band: 4 * 2 = 8.
  EXPECT_EQ(calls.Count("glVertex2f"), 8u);
  std::vector<double> greens;
  for (const GLCall& call : calls.Calls()) {
    // The second argument is green, which is 0 for the outer and 1 for the inner polygon, so the
    // list shows the order in which they take turns.
    if (call.name == "glColor4f") greens.push_back(call.arguments[1]);
  }
  EXPECT_EQ(greens, (std::vector<double>{0, 1, 0, 1, 0, 1, 0, 1}));
  Pixels pixels(kSize, kSize);
  // x 32, y 10 lies between the tip of the outer triangle at v 4 and that of the inner one at v
  // 24.
  EXPECT_GT(pixels.At(32, 10).r, 0) << "in the band";
  EXPECT_EQ(pixels.At(32, 40).r + pixels.At(32, 40).g, 0) << "inside the inner polygon: not drawn";

  GLCallRecorder none;
  // Two points against three: there would be no partner for the inner polygon's last point, so
  // nothing is drawn.
  auto small = MakePolygon({{1, 1}, {2, 2}});
  fDrawer->QuadDrawPolygons(small.get(), inner.get());  // fewer points than the second
  fDrawer->QuadDrawPolygons(nullptr, inner.get());
  EXPECT_EQ(none.Count(), 0u);
}

TEST_F(Primitives, TessellationFillsTheOddWindingUnion) {
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  auto frameOuter = Square(4, 4, 28, kRed);
  auto frameInner = Square(12, 12, 12, kRed);
  auto left = Square(40, 4, 16, kGreen);
  auto right = Square(40, 36, 16, kBlue);
  // Passed in one list, so that the two outlines are combined. A point in the inner square is
  // enclosed twice, and an even count is left empty.
  std::vector<TPolygon*> frame{frameOuter.get(), frameInner.get()};
  fDrawer->TesselatePolygons(frame);
  std::vector<TPolygon*> apart{left.get(), right.get()};
  fDrawer->TesselatePolygons(apart);
  Pixels pixels(kSize, kSize);
  pixels.SavePNG("tessellation");
  EXPECT_EQ(pixels.At(6, 6).r, 255) << "the frame";
  EXPECT_EQ(pixels.At(28, 18).r, 255) << "the frame's right side";
  EXPECT_EQ(pixels.At(18, 18).r, 0) << "the hole";
  EXPECT_EQ(pixels.At(10, 48).g, 255) << "the left square";
  EXPECT_EQ(pixels.At(44, 48).b, 255) << "the right square";
  EXPECT_EQ(pixels.At(27, 48).g + pixels.At(27, 48).b, 0) << "between them";
}

TEST_F(Primitives, DirectionAlternatesAlsoOverMissingEntries) {
  auto square = Square(10, 10, 20, kRed);
  // The missing entry still takes up a place, so the square sits at position 1 and is walked
  // backwards, from point 4 to point 1.
  std::vector<TPolygon*> list{nullptr, square.get()};
  fDrawer->TesselatePolygons(list);
  ASSERT_EQ(square->GetNodeCount(), 4);
  EXPECT_EQ(square->GetTesselatorNodes()[0].index, 4) << "the second entry runs backwards";
  EXPECT_EQ(square->GetTesselatorNodes()[3].index, 1);
  std::vector<TPolygon*> first{square.get()};
  // Alone in the list the same square is at position 0 and its nodes are made afresh in forward
  // order, so the direction depends on the place in the list and is not kept in the polygon.
  fDrawer->TesselatePolygons(first);
  EXPECT_EQ(square->GetTesselatorNodes()[0].index, 1);
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(20, 20).r, 255);
}

TEST_F(Primitives, CrossingVertexTakesTheHeavierContributorsColour) {
  TPolygon a, b;
  // Two nodes belong to a and one to b, so the owner of the result tells which contributor was
  // chosen.
  TTessNode nodes[3] = {{0, 0, 0, &a, 1}, {1, 0, 0, &b, 2}, {0, 1, 0, &a, 3}};
  struct Case {
    float weights[4];
    void* data[4];
    TPolygon* owner;
  };
  // Unused contributors are null with weight 0. In the second row both weights are 0.5 and the
  // node listed first wins, here nodes[1] of b. In the last row nodes[2] with 0.5 is the heaviest
  // and belongs to a.
  const Case cases[] = {
      {{0.25f, 0.75f, 0, 0}, {&nodes[0], &nodes[1], nullptr, nullptr}, &b},
      {{0.5f, 0.5f, 0, 0}, {&nodes[1], &nodes[0], nullptr, nullptr}, &b},  // the first of equals
      {{0.2f, 0.3f, 0.5f, 0}, {&nodes[0], &nodes[1], &nodes[2], nullptr}, &a},
  };
  for (const Case& c : cases) {
    double coordinates[3] = {3, 4, 0};
    TTessNode* made = nullptr;
    // The callback takes arrays it could change, so the constant table entries are copied first.
    void* data[4] = {c.data[0], c.data[1], c.data[2], c.data[3]};
    float weights[4] = {c.weights[0], c.weights[1], c.weights[2], c.weights[3]};
    TessCallback_Combine(coordinates, data, weights, &made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->owner, c.owner);
    // Points of a polygon are numbered from 1, so -1 marks a vertex that came from a crossing and
    // is none of them.
    EXPECT_EQ(made->index, -1);
    EXPECT_EQ(made->x, 3);
    EXPECT_EQ(made->y, 4);
  }
  // Crossing outlines of two polygons tessellate (with combined vertices) and draw.
  auto first = MakePolygon({{10, 10}, {10, 40}, {40, 10}}, kRed);
  // The first triangle covers v + h below 50 and the second v + h below 80 from 20, 20 on. So (24,
  // 24) with 48 is in both, while x 45, y 25 with 70 is only in the second.
  auto second = MakePolygon({{20, 20}, {20, 60}, {60, 20}}, kGreen);
  std::vector<TPolygon*> crossing{first.get(), second.get()};
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  fDrawer->TesselatePolygons(crossing);
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(12, 12).r, 255) << "only the first";
  EXPECT_EQ(pixels.At(45, 25).g, 255) << "only the second";
  EXPECT_EQ(pixels.At(24, 24).r + pixels.At(24, 24).g, 0) << "both: odd winding leaves it empty";
}

TEST_F(Primitives, ClearingAndZeroingDestinationAlpha) {
  fDrawer->ClearBufferToColour(TOpenGLColour(1, 1, 1, 1));
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);  // blending would keep alpha
  FRect rect(8, 8, 24, 24);
  fDrawer->SetRectAlphaToZero(rect);
  {
    Pixels pixels(kSize, kSize);
    EXPECT_EQ(pixels.At(10, 10).a, 0);
    // Only alpha may be written; a plain transparent black rectangle would have wiped the white.
    EXPECT_EQ(pixels.At(10, 10).r, 255) << "colour kept";
    EXPECT_EQ(pixels.At(40, 40).a, 255);
  }
  // The pixel at 40, 40 lay outside the rectangle and kept its alpha until this call.
  fDrawer->SetEntireBufferAlphaToZero();
  {
    Pixels pixels(kSize, kSize);
    EXPECT_EQ(pixels.At(40, 40).a, 0);
    EXPECT_EQ(pixels.At(40, 40).g, 255);
  }
  // Without 8 bits of destination alpha neither does anything.
  fDrawer->ClearBufferToColour(TOpenGLColour(1, 1, 1, 1));
  // Shared by all drawers, so it has to be set back to 8 below before other tests run.
  TOpenGLDrawer::sDestinationAlphaBits = 0;
  GLCallRecorder calls;
  fDrawer->SetEntireBufferAlphaToZero();
  fDrawer->SetRectAlphaToZero(rect);
  // Both return before any OpenGL call, and the alpha of 255 from the last clearing remains.
  EXPECT_EQ(calls.Count(), 0u);
  TOpenGLDrawer::sDestinationAlphaBits = 8;
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(40, 40).a, 255);
}
