// The two-dimensional drawing layer: both paths (through a bound OpenGL drawer, and into
// the current port without one), polygon recording, ports, pen, colours and text.

#include "render/TOstrelGDI.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingTestFixture.h"
#include "RenderTestFixture.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "platform/Image.h"
#include "platform/LookupMisses.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TPolygon.h"

using namespace rendertest;
using namespace drawingtest;

namespace {

// Side of the square pane and of the pixel copies read back from it, so a full scan runs x and y
// from 0 to 47.
constexpr int kSize = 48;

// Binds a fresh pane's drawer to the global gGDI before each test and clears it to opaque black,
// so whatever a test finds lit was drawn by that test. The pen starts normal and the foreground
// white.
class GDIThroughOpenGL : public testing::Test {
 protected:
  void SetUp() override {
    fPane = OpenDrawingPane(kSize, kSize);
    ASSERT_NE(fPane, nullptr);
    // Without this binding the calls below would take the path into the current port, and the
    // tests would check the wrong half of the layer.
    ASSERT_EQ(gGDI.GetOpenGLDrawer(), fPane->drawer.get());
    fPane->drawer->StateSet(TOpenGLDrawer::kOpaque);
    fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    gGDI.SetPort(GetScreenPort());
    gGDI.PenNormal();
    gGDI.RGBForeColor(gRGBWhite);
  }
  // gGDI outlives the test, so a pen size set by one test must not carry over into the next.
  void TearDown() override { gGDI.PenNormal(); }

  std::unique_ptr<DrawingPane> fPane;
};

// One bright channel is enough, so pure red, green or blue counts as lit, while values up to and
// including 128 count as dark.
bool Lit(const RGBA& p) { return p.r > 128 || p.g > 128 || p.b > 128; }

// A line through whole-pixel coordinates lights the pixel on either side of it.
bool LitNear(const Pixels& pixels, int x, int y) {
  // Looks at the 3 x 3 block around the point, so callers keep at least one pixel away from the
  // border. A false answer means that all nine pixels are dark.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Lit(pixels.At(x + dx, y + dy))) return true;
  return false;
}

}  // namespace

TEST_F(GDIThroughOpenGL, ConsecutiveLineTosDrawAConnectedPolyline) {
  gGDI.MoveTo(FPoint(5, 5));
  // FPoint takes the vertical coordinate first: this runs along row 5 from column 5 to column 30,
  // and the next line runs down column 30 to row 30.
  gGDI.LineTo(FPoint(5, 30));
  gGDI.LineTo(FPoint(30, 30));
  Pixels pixels(kSize, kSize);
  EXPECT_TRUE(LitNear(pixels, 15, 5)) << "first segment, along row 5";
  EXPECT_TRUE(LitNear(pixels, 30, 18)) << "second segment starts where the first ended";
  // This block lies inside the bend, clear of both segments.
  EXPECT_FALSE(LitNear(pixels, 15, 18));
  // The port's own pen is asked here, not gGDI: it has to follow LineTo even when OpenGL draws the
  // lines.
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 30);
  EXPECT_EQ(pen.v, 30);
}

TEST(GDIWithoutOpenGL, ConsecutiveLineTosDrawAConnectedPolyline) {
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  OffscreenPort port(kSize, kSize);
  gGDI.RGBForeColor(gRGBWhite);
  // The overloads with two numbers take the horizontal coordinate first, the reverse of FPoint:
  // the first line runs along row 0, the second down column 10.
  gGDI.MoveTo(0, 0);
  gGDI.LineTo(10, 0);
  gGDI.LineTo(10, 10);
  for (int h = 0; h <= 10; ++h) EXPECT_TRUE(port.IsColour(h, 0, 255, 255, 255)) << h;
  for (int v = 0; v <= 10; ++v) EXPECT_TRUE(port.IsColour(10, v, 255, 255, 255)) << v;
  // Both ends of a line are drawn, so each segment covers 11 pixels. They share the corner (10,
  // 0), which gives 11 + 11 - 1 = 21.
  EXPECT_EQ(port.CountChanged(), 21);
}

TEST_F(GDIThroughOpenGL, WhileAPolygonRecordsLinesOnlyAddPoints) {
  // Constructing the polygon starts the recording, so it has to exist before the first MoveTo.
  TPolygon polygon;
  gGDI.MoveTo(FPoint(2, 3));
  gGDI.LineTo(FPoint(2, 3));  // the same point again: not repeated
  gGDI.LineTo(FPoint(20, 3));
  // The form with two end points adds both of them, because (8, 9) differs from the last recorded
  // point. Its colour and width have no effect on the pane while recording.
  gGDI.LineTo(FPoint(8, 9), FPoint(20, 30), kColourOpenGL_White, 3.0f, 0);
  polygon.ClosePoly();
  ASSERT_EQ(polygon.GetCount(), 4);
  // Polygon points are numbered from 1.
  EXPECT_EQ(polygon.GetPoint(1), FPoint(2, 3));
  EXPECT_EQ(polygon.GetPoint(2), FPoint(20, 3));
  EXPECT_EQ(polygon.GetPoint(3), FPoint(8, 9));
  EXPECT_EQ(polygon.GetPoint(4), FPoint(20, 30));
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.v, 2) << "MoveTo still moves the pen; LineTo leaves it";
  EXPECT_EQ(pen.h, 3);
  Pixels pixels(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) ASSERT_FALSE(Lit(pixels.At(x, y))) << "nothing drawn at " << x << ", " << y;
}

TEST_F(GDIThroughOpenGL, EraseRectPaintsOpaqueWhiteWhateverTheBackground) {
  // Red is set only to show that EraseRect does not use it: the erased pixel must be full in all
  // three channels.
  gGDI.RGBBackColor(gRGBRed);
  gGDI.EraseRect(FRect(10, 10, 20, 20));
  gGDI.RGBForeColor(gRGBGreen);
  gGDI.PaintRect(FRect(30, 30, 40, 40));
  Pixels pixels(kSize, kSize);
  const RGBA erased = pixels.At(15, 15);
  EXPECT_EQ(erased.r, 255);
  EXPECT_EQ(erased.g, 255);
  EXPECT_EQ(erased.b, 255);
  EXPECT_EQ(pixels.At(35, 35).g, 255);
  EXPECT_EQ(pixels.At(35, 35).r, 0);
  // This pixel lies between the two rectangles, which end at 20 and start at 30.
  EXPECT_FALSE(Lit(pixels.At(25, 25)));
  // The background colour belongs to the shared gGDI, so it is put back for the tests that follow.
  gGDI.RGBBackColor(gRGBWhite);
}

TEST_F(GDIThroughOpenGL, FrameRectDrawsTheFourEdgesInThePensColourAndWidth) {
  gGDI.RGBForeColor(gRGBRed);
  // The order is top, left, bottom, right. The half coordinates put one-pixel lines on pixel
  // centres, so the edges fall exactly on rows 10 and 30 and columns 10 and 40.
  gGDI.FrameRect(FRect(10.5f, 10.5f, 30.5f, 40.5f));
  Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(25, 10).r, 255) << "top";
  EXPECT_EQ(pixels.At(40, 20).r, 255) << "right";
  EXPECT_EQ(pixels.At(25, 30).r, 255) << "bottom";
  EXPECT_EQ(pixels.At(10, 20).r, 255) << "left";
  EXPECT_FALSE(Lit(pixels.At(25, 20))) << "inside stays";
}

// One pen size feeds two settings: OpenGL gets the mean of height and width, the port gets each
// side cut to whole pixels but at least 1. For (1, 2.9) that is a line width of (1 + 2.9) / 2 =
// 1.95 and a pen 2 wide and 1 high.
TEST_F(GDIThroughOpenGL, PenSizeSetsTheMeanLineWidthAndAWholePixelPen) {
  struct Case {
    FPoint size;
    float lineWidth;
    SInt16 penWidth, penHeight;
  };
  const Case cases[] = {{FPoint(2, 4), 3.0f, 4, 2}, {FPoint(0.5f, 0.25f), 0.375f, 1, 1}, {FPoint(1, 2.9f), 1.95f, 2, 1}};
  for (const Case& c : cases) {
    gGDI.PenSize(c.size);
    // The drawer does not go below its minimum line width, which depends on the OpenGL
    // implementation, so a mean such as 0.375 may come back raised.
    EXPECT_FLOAT_EQ(fPane->drawer->GetLineWidth(), std::max(c.lineWidth, fPane->drawer->GetMinLineWidth()));
    PenState pen;
    gGDI.GetPenState(&pen);
    EXPECT_EQ(pen.pnSize.h, c.penWidth);
    EXPECT_EQ(pen.pnSize.v, c.penHeight);
  }
}

TEST_F(GDIThroughOpenGL, ForegroundColourReachesOpenGLAndANullColourIsIgnored) {
  gGDI.RGBForeColor(gRGBBlue);
  // Both the remembered colour and OpenGL's current colour must still be blue after this call.
  gGDI.RGBForeColor(nullptr);
  RGBColor fore;
  gGDI.GetForeColor(&fore);
  EXPECT_EQ(fore, RGBColor(gRGBBlue));
  GLfloat current[4];
  // OpenGL returns red, green, blue and alpha in that order, so index 2 is blue and index 3 the
  // opacity.
  glGetFloatv(GL_CURRENT_COLOR, current);
  EXPECT_FLOAT_EQ(current[2], 1.0f);
  EXPECT_FLOAT_EQ(current[0], 0.0f);
  EXPECT_FLOAT_EQ(current[3], 1.0f);
}

TEST_F(GDIThroughOpenGL, DrawStringPutsTextAtThePenWithoutMovingIt) {
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(18);
  // The baseline lies on row 30 and the text starts at column 4.
  gGDI.MoveTo(FPoint(30, 4));
  gGDI.DrawString(LStr255("HH"));
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 4);
  Pixels pixels(kSize, kSize);
  // Lit pixels are sorted by the pen position: rows 0 to 29 are above the baseline, row 30 onwards
  // below it, and columns 0 to 3 left of the start. Capital H has no descender, so the last two
  // counts must stay zero.
  int above = 0, below = 0, left = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!Lit(pixels.At(x, y))) continue;
      if (y < 30) ++above;
      else ++below;
      if (x < 4) ++left;
    }
  }
  EXPECT_GT(above, 40) << "capitals stand on the baseline at the pen";
  EXPECT_EQ(below, 0);
  EXPECT_EQ(left, 0);
  // The text size stays set in gGDI after the test, so it is reset here.
  gGDI.TextSize(0);
}

TEST_F(GDIThroughOpenGL, TextStartingLeftOfTheViewShowsItsVisiblePart) {
  // A label centred near the left edge starts left of it: OpenGL drops text whose raster
  // position lies outside the view, so its visible part must still come out.
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(18);
  // The text starts six pixels left of the view, with its baseline on row 30.
  gGDI.MoveTo(FPoint(30, -6));
  gGDI.DrawString(LStr255("HHHH"));
  Pixels pixels(kSize, kSize);
  int lit = 0, right = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (Lit(pixels.At(x, y))) {
        ++lit;
        right = std::max(right, x);
      }
  EXPECT_GT(lit, 60) << "the letters right of the edge";
  EXPECT_LT(right, 50) << "where they stand, not moved in to the edge";
  gGDI.TextSize(0);
}

TEST(GDIWithoutOpenGL, DrawJustifiedStringPlacesTheTextByItsJustification) {
  OffscreenPort port(200, 40);
  gGDI.RGBForeColor(gRGBWhite);
  gGDI.TextFont(3);
  gGDI.TextSize(12);
  const LStr255 text("Vega");
  // The expected starts are computed from the measured width, so the test does not depend on the
  // metrics of one font.
  const float width = gGDI.StringWidth(text);
  ASSERT_GT(width, 10);
  struct Case {
    Justification j;
    float startH;
  };
  // Justification 1 ends the text at column 100, 2 centres it there, and 0 or an unknown value
  // such as 7 starts it there. With a width of 30 the starts would be 70, 85 and 100.
  const Case cases[] = {{1, 100 - width}, {2, 100 - width / 2}, {0, 100}, {7, 100}};
  for (const Case& c : cases) {
    // A recording polygon catches where the text starts: the drawing call leaves exactly one point
    // in it, at the start of the text. The letters themselves still go to the port, as the pixel
    // count after the loop shows.
    TPolygon polygon;
    gGDI.DrawJustifiedString(FPoint(20, 100), text, c.j);
    polygon.ClosePoly();
    ASSERT_EQ(polygon.GetCount(), 1);
    EXPECT_FLOAT_EQ(polygon.GetPoint(1).h, c.startH) << "justification " << c.j;
    EXPECT_FLOAT_EQ(polygon.GetPoint(1).v, 20);
  }
  EXPECT_GT(port.CountChanged(), 20) << "the text is drawn in the port";
  gGDI.TextSize(0);
  gGDI.TextFont(0);
}

TEST(GDIPorts, ANullPortIsTheScratchWorldMadeOnce) {
  GrafPtr saved = nullptr;
  // The current port is global, so it is saved before the null port replaces it and set again at
  // the end.
  gGDI.GetPort(&saved);
  gGDI.SetPort(nullptr);
  GrafPtr scratch = nullptr;
  gGDI.GetPort(&scratch);
  ASSERT_NE(scratch, nullptr);
  EXPECT_EQ(scratch, TOstrelGDI::sScratchGWorld);
  Rect bounds;
  GetPortBounds(scratch, &bounds);
  EXPECT_EQ(bounds, (Rect{0, 0, 32, 32}));
  EXPECT_EQ(GetPixDepth(GetGWorldPixMap(scratch)), 32);
  // A second null port must find the world already there; making another would change the static
  // pointer and leave the first one without an owner.
  gGDI.SetPort(nullptr);
  EXPECT_EQ(TOstrelGDI::sScratchGWorld, scratch) << "made once";
  gGDI.SetPort(saved);
}

TEST(GDIPorts, FlushingDuringAWindowUpdateDoesNothing) {
  GrafPtr port = CreateNewPort();
  gGDI.QDFlushPortBuffer(port, nullptr);
  EXPECT_EQ(GetPortFlushCount(port), 1u);
  // While the switch is off the call returns without flushing, so the port's count stays at 1.
  gGDI.SetFlushSwitch(false);
  gGDI.QDFlushPortBuffer(port, nullptr);
  EXPECT_EQ(GetPortFlushCount(port), 1u);
  // The switch is shared by all ports and has to be on again before other tests flush.
  gGDI.SetFlushSwitch(true);
  DisposePort(port);
}

namespace {

// Keeps what the scrolling code reports, so that the test can check it afterwards. The region's
// bounding box is copied during the call, so the handle is not needed later.
class InvalidationHooks : public TOstrelGDIHooks {
 public:
  void InvalidateWindowRegion(LPane* pane, RgnHandle region) override {
    fPane = pane;
    fRegion = (*region)->rgnBBox;
  }
  LPane* fPane = nullptr;
  Rect fRegion{};
};

}  // namespace

TEST(GDIPorts, ScrollRectUpdateMovesThePixelsAndInvalidatesWhatIsUncovered) {
  OffscreenPort port(40, 40);
  RGBForeColor(gRGBWhite);
  // The dot covers rows and columns 10 and 11; the edges at 12 are outside.
  const Rect dot{10, 10, 12, 12};
  PaintRect(&dot);
  InvalidationHooks hooks;
  TOstrelGDI::SetHooks(&hooks);
  // There is no real pane here: the address is only a recognisable value that must arrive at the
  // hook unchanged, so nothing on the way may look inside it.
  auto* pane = reinterpret_cast<LPane*>(&hooks);
  // Scrolling the image by +5 horizontally moves the pixels 5 to the left.
  gGDI.ScrollRectUpdate(pane, Rect{0, 0, 40, 40}, 5, 0);
  // The hooks object is a local variable, so it is taken out before it goes out of scope.
  TOstrelGDI::SetHooks(nullptr);
  EXPECT_TRUE(port.IsColour(5, 10, 255, 255, 255));
  // The old place of the dot now holds what was at column 15, which is black.
  EXPECT_TRUE(port.IsColour(10, 10, 0, 0, 0));
  EXPECT_EQ(hooks.fPane, pane);
  // Moving 40 columns left by 5 leaves columns 35 to 39 without a source, over the full height.
  EXPECT_EQ(hooks.fRegion, (Rect{0, 35, 40, 40}));
}

TEST(GDIPorts, RotatedWorldsTurnAQuarterEitherWay) {
  // A 3 x 2 world (width 3, height 2) with distinct pixels; bounds start at (top 4, left 7).
  GWorldPtr source = nullptr;
  const Rect bounds{4, 7, 6, 10};
  ASSERT_EQ(QTNewGWorld(&source, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0), noErr);
  PixMapHandle map = GetGWorldPixMap(source);
  auto* pixels = reinterpret_cast<UInt8*>(GetPixBaseAddr(map));
  // Each pixel carries its own position in the last of its four bytes: x = 2, y = 1 gives 12. Rows
  // are stepped by the pixel map's row bytes, which may be more than 3 * 4.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) pixels[y * GetPixRowBytes(map) + x * 4 + 3] = UInt8(10 * y + x);

  struct Case {
    Boolean clockwise;
    VRect bounds;
    int expected[3][2];  // [row][column] of the result: 10 * source y + source x
  };
  // Turned anticlockwise, the source's right column (2, 12) becomes the top row; turned clockwise,
  // its left column read upwards (10, 0) does. Both results are 2 wide and 3 high and keep left =
  // 7. The first ends at the source's top edge, 4 - 3 = 1 to 4, and the second starts at its
  // bottom edge, 6 to 9.
  const Case cases[] = {
      {false, VRect(1, 7, 4, 9), {{2, 12}, {1, 11}, {0, 10}}},
      {true, VRect(6, 7, 9, 9), {{10, 0}, {11, 1}, {12, 2}}},
  };
  for (const Case& c : cases) {
    GrafPtr rotated = nullptr;
    VRect newBounds;
    EXPECT_EQ(gGDI.NewRotatedGWorld(source, rotated, c.clockwise, newBounds), 0);
    ASSERT_NE(rotated, nullptr);
    EXPECT_EQ(newBounds, c.bounds);
    PixMapHandle out = GetGWorldPixMap(rotated);
    const auto* outPixels = reinterpret_cast<const UInt8*>(GetPixBaseAddr(out));
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 2; ++column)
        EXPECT_EQ(outPixels[row * GetPixRowBytes(out) + column * 4 + 3], c.expected[row][column])
            << (c.clockwise ? "clockwise" : "anticlockwise") << " row " << row << " column " << column;
    // The rotated world belongs to the caller, separately from the source.
    DisposeGWorld(rotated);
  }
  DisposeGWorld(source);
}

TEST(GDIWithoutOpenGL, PicturesAreDrawnIntoTheRectangle) {
  RGBAImage image;
  image.width = 2;
  image.height = 1;
  // One red and one blue pixel, as red, green, blue, alpha. Stretched to 20 columns, each covers
  // ten of them, so column 3 is red and column 15 blue.
  image.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  Picture** picture = UPicture::NewPictureFromImage(image);
  ASSERT_NE(picture, nullptr);
  OffscreenPort port(20, 10);
  gGDI.DrawPicture(picture, FRect(0, 0, 10, 20));
  EXPECT_TRUE(port.IsColour(3, 5, 255, 0, 0));
  EXPECT_TRUE(port.IsColour(15, 5, 0, 0, 255));
  UPicture::DisposePicture(picture);
  // The cast selects the overload that takes a resource number.
  gGDI.DrawPicture(SInt16(31999), FRect(0, 0, 10, 20));  // no such resource: nothing happens
}

TEST(GDIHelpers, PointsInRectanglesAndRectangleArithmetic) {
  // Rectangles include their top and left edges but not the bottom and right ones: (10, 20) is
  // inside, while row 30 and column 40 are already outside.
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(OurPtInRect(Point{10, 20}, &r));
  EXPECT_FALSE(OurPtInRect(Point{30, 25}, &r));
  EXPECT_FALSE(OurPtInRect(Point{15, 40}, &r));
  const VRect v(10, 20, 30, 40);
  EXPECT_TRUE(OurPtInRect(SPoint32(29, 39), &v));
  EXPECT_FALSE(OurPtInRect(SPoint32(9, 39), &v));
  Rect inset = r;
  // InsetRect and OffsetRect take the horizontal amount first although a Rect starts with its top:
  // 2 moves left and right to 22 and 38, 3 moves top and bottom to 13 and 27.
  InsetRect(&inset, 2, 3);
  EXPECT_EQ(inset, (Rect{13, 22, 27, 38}));
  Rect moved = r;
  OffsetRect(&moved, -5, 7);
  EXPECT_EQ(moved, (Rect{17, 15, 37, 35}));
}

TEST(GDIHelpers, MenuBarVisibilityGoesThroughTheHooks) {
  EXPECT_TRUE(gGDI.IsMenuBarVisible());
  gGDI.HideMenuBar();
  EXPECT_FALSE(gGDI.IsMenuBarVisible());
  // The bar is shown again at the end, which leaves the state as the test found it.
  gGDI.ShowMenuBar();
  EXPECT_TRUE(gGDI.IsMenuBarVisible());
}

namespace {

// A button's icon is the program's colour icon of that number, plotted at its own size in the
// middle of the button's rectangle: the help button's face, a white question mark on a round
// blue button, with the corners left as they were.
TEST(GDIWithoutOpenGL, AnIconIsTheColourIconOfItsNumberCentredInTheRectangle) {
  // The record of misses is shared, so it is emptied first; otherwise the check for no misses
  // could fail because of an earlier lookup.
  lookupmisses::Forget();
  OffscreenPort port(24, 24);
  gGDI.PlotIcon(1200, FRect(0, 0, 24, 24), 0, 0);
  EXPECT_TRUE(port.IsColour(12, 12, 255, 255, 255)) << "the question mark's stem";
  EXPECT_TRUE(port.IsColour(6, 12, 0x72, 0x8E, 0xB5)) << "the button's blue beside it";
  EXPECT_TRUE(port.IsColour(0, 0, 0, 0, 0)) << "outside the icon: the port as it was";
  EXPECT_TRUE(port.IsColour(3, 3, 0, 0, 0)) << "the icon's corner, outside its disc";
  EXPECT_TRUE(lookupmisses::Misses().empty());
  lookupmisses::Forget();
}

// Nothing on this platform draws an icon without a colour icon of its number: each one asked
// for is noted as a picture the lookup missed, so that a layout that relies on one is seen.
TEST(GDIWithoutOpenGL, AnIconNothingDrawsIsNotedAsAPictureThatMissed) {
  lookupmisses::Forget();
  gGDI.PlotIcon(130, FRect(0, 0, 16, 16), 0, 0);
  const std::vector<lookupmisses::Miss> misses = lookupmisses::Misses();
  // One request leaves exactly one entry, and the entry's text carries the icon's number.
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_EQ(misses[0].kind, lookupmisses::Kind::kPicture);
  EXPECT_EQ(misses[0].what, "icon 130 (no icon drawn)");
  lookupmisses::Forget();
}

}  // namespace
