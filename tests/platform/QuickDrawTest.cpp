// The software stand-in of the older 2-D platform: worlds and their pixels, copying with
// scaling and depth conversion, the pen and shapes, polygons, text, colours and palettes.

#include "platform/QuickDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/GLContext.h"
#include "platform/ImageCompression.h"
#include "platform/Image.h"
#include "platform/Resources.h"

namespace {

// A world of the depth made the current port for the test's life.
class World {
 public:
  // Saves the current port and device before the new world takes their place, so that the
  // destructor can put them back. A Rect lists top, left, bottom, right, which is why the height
  // is added to top and the width to left. A failed NewGWorld is recorded with EXPECT, because the
  // ASSERT macros return from the function and cannot be used in a constructor.
  World(SInt16 width, SInt16 height, SInt16 depth = 32, SInt16 top = 0, SInt16 left = 0) {
    GetGWorld(&fSavedPort, &fSavedDevice);
    const Rect bounds{top, left, SInt16(top + height), SInt16(left + width)};
    EXPECT_EQ(NewGWorld(&fWorld, depth, &bounds, nullptr, nullptr, 0), noErr);
    SetGWorld(fWorld, nullptr);
  }
  // The old port comes back before the world is disposed, so the current port is never left on
  // freed memory. Two worlds in one test nest: the later one is destroyed first and hands the port
  // back to the earlier one.
  ~World() {
    SetGWorld(fSavedPort, fSavedDevice);
    DisposeGWorld(fWorld);
  }
  GWorldPtr Get() const { return fWorld; }
  PixMapHandle Map() const { return GetGWorldPixMap(fWorld); }
  // 8 bits a component of the pixel at local (h, v) of a 32-bit world.
  std::array<int, 4> ARGB(int h, int v) const {
    // The bounds are in local coordinates and need not start at 0, so their corner is subtracted
    // first. In a 10 x 4 world with 40-byte rows, pixel (9, 3) starts at 3 * 40 + 9 * 4 = 156, the
    // last four of 160 bytes. Nothing checks the range: the caller must stay inside the bounds.
    Rect b;
    GetPixBounds(Map(), &b);
    const auto* p = reinterpret_cast<const UInt8*>(GetPixBaseAddr(Map())) + (v - b.top) * GetPixRowBytes(Map()) +
                    (h - b.left) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Compares the colour alone; the alpha byte, c[0], is ignored.
  bool Is(int h, int v, int r, int g, int b) const {
    const auto c = ARGB(h, v);
    return c[1] == r && c[2] == g && c[3] == b;
  }

 private:
  GWorldPtr fWorld = nullptr;
  CGrafPtr fSavedPort = nullptr;
  GDHandle fSavedDevice = nullptr;
};

// Components have 16 bits here, while World::Is compares 8-bit ones, so 65535 reads back as 255.
const RGBColor kRed{65535, 0, 0}, kWhite{65535, 65535, 65535}, kBlack{0, 0, 0}, kBlue{0, 0, 65535};

}  // namespace

TEST(QuickDrawWorlds, AreClearedToWhiteWithPaddedRowsAndRefuseWhatTheyCannotBe) {
  World world(10, 4);
  EXPECT_EQ(GetPixDepth(world.Map()), 32);
  EXPECT_EQ(GetPixRowBytes(world.Map()), 40);
  // The flag shares the rowBytes field with the length, so the raw field is not the row size.
  // GetPixRowBytes gives the 40 without it.
  EXPECT_EQ((*world.Map())->rowBytes & 0x8000, 0x8000) << "the pixel-map flag";
  EXPECT_TRUE(world.Is(9, 3, 255, 255, 255));
  EXPECT_EQ(world.ARGB(0, 0)[0], 255) << "opaque";

  // Starts as a non-null value, so the nullptr check below proves that the failed call cleared it.
  // The value is never followed as a pointer.
  GWorldPtr refused = reinterpret_cast<GWorldPtr>(1);
  // The first rectangle has no height. The second is one row of 5000 pixels, which takes 20000
  // bytes at 32 bits.
  const Rect empty{0, 0, 0, 10}, wide{0, 0, 1, 5000};
  EXPECT_EQ(NewGWorld(&refused, 32, &empty, nullptr, nullptr, 0), paramErr);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(NewGWorld(&refused, 24, &wide, nullptr, nullptr, 0), cDepthErr);
  EXPECT_EQ(NewGWorld(&refused, 32, &wide, nullptr, nullptr, 0), rowBytesTooBigErr);

  const Rect small{0, 0, 3, 3};
  GWorldPtr sixteen = nullptr;
  ASSERT_EQ(NewGWorld(&sixteen, 16, &small, nullptr, nullptr, 0), noErr);
  EXPECT_EQ(GetPixMapFormat(GetGWorldPixMap(sixteen)), k16BE555PixelFormat);
  // Three pixels of 2 bytes make 6, rounded up to 8.
  EXPECT_EQ(GetPixRowBytes(GetGWorldPixMap(sixteen)), 8) << "rows padded to 4 bytes";
  DisposeGWorld(sixteen);
}

TEST(QuickDrawWorlds, DepthZeroIsTheDeepestScreen) {
  // Two screens side by side, 16 and 8 bits deep. The list outlives the test, so it is emptied
  // again at the end.
  SetScreenDevices({GDevice{Rect{0, 0, 600, 800}, true, true, -1, 16}, GDevice{Rect{0, 800, 600, 1600}, true, true, -1, 8}});
  const Rect bounds{0, 0, 2, 2};
  GWorldPtr world = nullptr;
  ASSERT_EQ(NewGWorld(&world, 0, &bounds, nullptr, nullptr, 0), noErr);
  EXPECT_EQ(GetPixDepth(GetGWorldPixMap(world)), 16);
  DisposeGWorld(world);
  SetScreenDevices({});
}

TEST(QuickDrawWorlds, AWorldOverTheCallersPixelsUsesThemAsTheyAre) {
  UInt8 pixels[2 * 12] = {};
  pixels[12 + 4 + 1] = 200;  // row 1, column 1: red 200 (A, R, G, B bytes)
  // Two rows of three pixels, 12 bytes each, with a corner at (5, 5) instead of the origin.
  const Rect bounds{5, 5, 7, 8};
  GWorldPtr world = nullptr;
  ASSERT_EQ(QTNewGWorldFromPtr(&world, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0, pixels, 12), noErr);
  EXPECT_EQ(GetPixBaseAddr(GetGWorldPixMap(world)), reinterpret_cast<Ptr>(pixels));
  RGBAImage image;
  ASSERT_TRUE(PixMapToRGBAImage(GetGWorldPixMap(world), image));
  EXPECT_EQ(image.width, 3);
  // The image counts from its own corner, so (1, 1) is local (6, 6) in the world. Its bytes begin
  // with red, where the world's begin with alpha.
  EXPECT_EQ(image.PixelAt(1, 1)[0], 200);
  DisposeGWorld(world);
  EXPECT_EQ(pixels[17], 200) << "the caller's pixels stay";
}

TEST(QuickDrawPen, LinesDragThePenRectangleAndEndsAreIncluded) {
  World world(20, 20);
  RGBForeColor(&kRed);
  // Two wide and three high: the line from (2, 2) to (10, 2) covers columns 2 to 11 and rows 2 to
  // 4. The two white checks are the first column and the first row beyond that.
  PenSize(2, 3);
  MoveTo(2, 2);
  LineTo(10, 2);
  EXPECT_TRUE(world.Is(2, 2, 255, 0, 0));
  EXPECT_TRUE(world.Is(11, 4, 255, 0, 0)) << "the pen hangs below and right of the end";
  EXPECT_TRUE(world.Is(12, 2, 255, 255, 255));
  EXPECT_TRUE(world.Is(5, 5, 255, 255, 255));
  Point pen;
  GetPen(&pen);
  // The pen rests at the end point itself, not at the far edge of the ink in column 11.
  EXPECT_EQ(pen.h, 10);
  HidePen();
  LineTo(10, 15);
  EXPECT_TRUE(world.Is(10, 10, 255, 255, 255)) << "a hidden pen draws nothing";
  ShowPen();
  PenNormal();
}

TEST(QuickDrawShapes, RectanglesOvalsPatternsAndInversion) {
  World world(40, 40);
  RGBForeColor(&kBlue);
  // Covers columns 5 to 24 and rows 5 to 14, as the bottom and right edges are outside.
  const Rect r{5, 5, 15, 25};
  PaintRect(&r);
  EXPECT_TRUE(world.Is(5, 5, 0, 0, 255));
  EXPECT_TRUE(world.Is(24, 14, 0, 0, 255));
  EXPECT_TRUE(world.Is(25, 14, 255, 255, 255)) << "right edge outside";
  InvertRect(&r);
  EXPECT_TRUE(world.Is(10, 10, 255, 255, 0));
  RGBBackColor(&kBlack);
  EraseRect(&r);
  EXPECT_TRUE(world.Is(10, 10, 0, 0, 0));
  // The background has to be white again before the pattern fill, whose 0 bits show the background
  // colour.
  RGBBackColor(&kWhite);
  // One byte a row, solid and empty in turn. Row 20 gets a solid row whether the pattern is
  // counted from row 0 or from the top of the band, as both distances are even.
  const Pattern stripes{{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}};
  RGBForeColor(&kRed);
  const Rect band{20, 0, 24, 8};
  FillRect(&band, &stripes);
  EXPECT_TRUE(world.Is(3, 20, 255, 0, 0));
  EXPECT_TRUE(world.Is(3, 21, 255, 255, 255));
  const Rect oval{26, 10, 36, 30};
  PaintOval(&oval);
  EXPECT_TRUE(world.Is(20, 31, 255, 0, 0)) << "centre";
  EXPECT_TRUE(world.Is(10, 26, 255, 255, 255)) << "the corner is outside the oval";
  // The frame spans columns 30 to 39, so (30, 5) lies on its left edge and (35, 5) in its hollow
  // middle.
  const Rect frame{0, 30, 10, 40};
  FrameRect(&frame);
  EXPECT_TRUE(world.Is(30, 5, 255, 0, 0));
  EXPECT_TRUE(world.Is(35, 5, 255, 255, 255));
}

TEST(QuickDrawShapes, ClippingAndTheOriginMoveDrawing) {
  World world(20, 20);
  const Rect clip{0, 0, 10, 10};
  ClipRect(&clip);
  RGBForeColor(&kRed);
  const Rect all{0, 0, 20, 20};
  PaintRect(&all);
  EXPECT_TRUE(world.Is(9, 9, 255, 0, 0));
  EXPECT_TRUE(world.Is(10, 9, 255, 255, 255));
  // Opens the clip again before the origin moves. The clip of 0 to 10 would otherwise shut out the
  // dot at (100, 50).
  const Rect wide{-32767, -32767, 32767, 32767};
  ClipRect(&wide);
  SetOrigin(100, 50);  // local (100, 50) is now the top-left pixel
  const Rect dot{50, 100, 51, 101};
  // The top-left pixel is already red from the first PaintRect, so only a new colour shows that
  // the dot landed there.
  RGBForeColor(&kBlue);
  PaintRect(&dot);
  EXPECT_TRUE(world.Is(100, 50, 0, 0, 255));
}

TEST(QuickDrawPolygons, RecordTheLinesAndFillByTheEvenOddRule) {
  World world(30, 30);
  PolyHandle polygon = OpenPoly();
  MoveTo(5, 5);
  LineTo(25, 5);
  LineTo(25, 25);
  LineTo(5, 25);
  LineTo(5, 5);
  ClosePoly();
  EXPECT_TRUE(world.Is(15, 5, 255, 255, 255)) << "recording draws nothing";
  // The MoveTo gives the first point and each of the four LineTo calls one more, the return to the
  // start included.
  ASSERT_EQ((*polygon)->polyPoints.size(), 5u);
  EXPECT_EQ((*polygon)->polyBBox, (Rect{5, 5, 25, 25}));
  RGBForeColor(&kRed);
  PaintPoly(polygon);
  EXPECT_TRUE(world.Is(5, 5, 255, 0, 0));
  EXPECT_TRUE(world.Is(24, 24, 255, 0, 0));
  // Column 25 is outside although the recorded outline runs along it: the fill leaves out the
  // right edge, as rectangles do.
  EXPECT_TRUE(world.Is(25, 15, 255, 255, 255));
  KillPoly(polygon);
}

TEST(QuickDrawText, DrawsAtThePenOnTheBaselineAndMovesItByTheWidth) {
  World world(120, 30);
  RGBForeColor(&kBlack);
  TextFont(3);
  TextSize(14);
  FontInfo info;
  GetFontInfo(&info);
  EXPECT_GT(info.ascent, 8);
  EXPECT_GT(info.descent, 1);
  // A Pascal string: the first byte is the length, 5. The escape ends at the R, which is no
  // hexadecimal digit.
  const unsigned char text[] = "\x05Rigel";
  const SInt16 width = StringWidth(text);
  EXPECT_GT(width, 25);
  MoveTo(10, 20);
  DrawString(text);
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 10 + width);
  int inked = 0, belowBaseline = 0;
  for (int v = 0; v < 30; ++v)
    for (int h = 0; h < 120; ++h) {
      // Only pixels darker than half count as ink, so the faint edges of smoothed letters are
      // passed over.
      if (world.ARGB(h, v)[1] > 128) continue;
      ++inked;
      // Row 20 is left out, so a letter that dips a single row under the baseline does not count.
      if (v > 20) ++belowBaseline;  // the baseline runs between rows 19 and 20
      EXPECT_GE(h, 10);
      EXPECT_LE(h, 10 + width + 1);
    }
  EXPECT_GT(inked, 40);
  EXPECT_GT(belowBaseline, 0) << "the g descends";
  Str255 name;
  GetFontName(3, name);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Geneva");
  // Takes the name back to its number; the -1 set before shows that the call wrote a result.
  SInt16 number = -1;
  GetFNum(name, &number);
  EXPECT_EQ(number, 3);
  TextFont(0);
  TextSize(0);
}

TEST(QuickDrawCopy, ScalesByNearestPixelAndConvertsDepths) {
  World destination(8, 8);
  const Rect small{0, 0, 2, 2};
  GWorldPtr source = nullptr;
  ASSERT_EQ(NewGWorld(&source, 16, &small, nullptr, nullptr, 0), noErr);
  {
    GWorldPtr saved;
    GDHandle device;
    GetGWorld(&saved, &device);
    // Drawing goes to the current port, so the source has to be current while its pixel is
    // painted. The destination is put back afterwards.
    SetGWorld(source, nullptr);
    RGBForeColor(&kRed);
    const Rect topLeft{0, 0, 1, 1};
    PaintRect(&topLeft);
    SetGWorld(saved, device);
  }
  const Rect to{0, 0, 8, 8};
  // From 2 to 8 pixels is a factor of 4: destination columns 0 to 3 read source column 0, and 4 to
  // 7 read column 1. That puts the colour change between (3, 3) and (4, 3).
  CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(destination.Get()), &small, &to, srcCopy,
           nullptr);
  EXPECT_TRUE(destination.Is(3, 3, 255, 0, 0)) << "the top-left source pixel covers a 4 x 4 block";
  EXPECT_TRUE(destination.Is(4, 3, 255, 255, 255));
  EXPECT_TRUE(destination.Is(7, 7, 255, 255, 255));
  // A mask region limits the destination.
  RgnHandle mask = NewRgn();
  const Rect maskRect{0, 0, 1, 1};
  RectRgn(mask, &maskRect);
  const Rect all{0, 0, 8, 8};
  CopyBits(GetPortBitMapForCopyBits(destination.Get()), GetPortBitMapForCopyBits(source), &all, &small, srcCopy,
           mask);
  DisposeRgn(mask);
  DisposeGWorld(source);
}

TEST(QuickDrawCopy, ScrollingMovesPixelsAndReportsTheUncoveredStrip) {
  World world(10, 10);
  RGBForeColor(&kRed);
  const Rect dot{0, 0, 1, 1};
  PaintRect(&dot);
  RgnHandle update = NewRgn();
  const Rect all{0, 0, 10, 10};
  // Moves 3 right and 2 down, uncovering the top two rows and the left three columns, which are
  // filled with the background.
  ScrollRect(&all, 3, 2, update);
  EXPECT_TRUE(world.Is(3, 2, 255, 0, 0));
  EXPECT_TRUE(world.Is(0, 0, 255, 255, 255));
  EXPECT_FALSE(EmptyRgn(update));
  ScrollRect(&all, 0, 4, update);
  // The region is replaced, not added to. The first scroll uncovered an L whose box is the whole
  // 10 x 10 square, so a union could not give this strip of four rows.
  EXPECT_EQ((*update)->rgnBBox, (Rect{0, 0, 4, 10}));
  EXPECT_TRUE(world.Is(3, 6, 255, 0, 0));
  DisposeRgn(update);
}

TEST(QuickDrawColours, IndexedColoursAndHueSaturationLightness) {
  RGBColor c;
  Index2Color(0, &c);
  EXPECT_EQ(c, kWhite);
  Index2Color(255, &c);
  EXPECT_EQ(c, kBlack);
  // Each component has six steps counted down from full: red 0 * 36, green 5 * 6, blue 5, which
  // makes 35.
  EXPECT_EQ(Color2Index(&kRed), 5 * 6 + 5) << "(FF, 00, 00) in the cube that runs down from white";
  struct Case {
    RGBColor rgb;
    HSLColor hsl;
  };
  // A full turn of hue is 65536, so green, a third of the way round, is 21845. Lightness is midway
  // between the largest and smallest component: 32767.5 for pure red, hence the tolerance of 1. A
  // grey has no hue and reports 0.
  const Case cases[] = {{{65535, 0, 0}, {0, 65535, 32768}},
                        {{0, 65535, 0}, {21845, 65535, 32768}},
                        {{32768, 32768, 32768}, {0, 0, 32768}}};
  for (const Case& k : cases) {
    HSLColor hsl;
    RGB2HSL(&k.rgb, &hsl);
    EXPECT_EQ(hsl.hue, k.hsl.hue);
    EXPECT_EQ(hsl.saturation, k.hsl.saturation);
    EXPECT_NEAR(hsl.lightness, k.hsl.lightness, 1);
    RGBColor back;
    HSL2RGB(&hsl, &back);
    EXPECT_NEAR(back.red, k.rgb.red, 1);
    EXPECT_NEAR(back.green, k.rgb.green, 1);
    EXPECT_NEAR(back.blue, k.rgb.blue, 1);
  }
}

TEST(QuickDrawPalettes, ADamagedResourceGivesNoPalette) {
  const std::string folder = testing::TempDir() + "quickdraw-palettes";
  std::filesystem::create_directories(folder + "/pltt");
  // The first word announces three entries, but only 6 bytes follow the 16-byte header. The
  // temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(folder + "/pltt/200.hex") << "0003 0000 0000 0000 0000 0000 0000 0000\nFFFF 0000 0000\n";
  SetResourcesFolder(folder);
  EXPECT_EQ(GetNewPalette(200), nullptr) << "three entries announced, fewer present";
  EXPECT_EQ(GetNewPalette(201), nullptr);
  // The folder setting outlives the test, so it is changed before the files are deleted.
  SetResourcesFolder("");
  std::filesystem::remove_all(folder);
}

TEST(DecompressionSequences, DrawFramesThroughTheMatrix) {
  // A 4 x 2 frame whose left column is red, drawn turned a quarter about (10, 10).
  World frame(4, 2);
  RGBForeColor(&kRed);
  const Rect column{0, 0, 2, 1};
  PaintRect(&column);
  ImageDescriptionHandle description = nullptr;
  ASSERT_EQ(MakeImageDescriptionForPixMap(frame.Map(), &description), noErr);
  World view(20, 20);
  MatrixRecord matrix;
  SetIdentityMatrix(&matrix);
  TranslateMatrix(&matrix, 10, 10);
  RotateMatrix(&matrix, 90, 10, 10);
  // The translation takes (1, 0) to (11, 10), and the turn about (10, 10) then takes it to (10,
  // 11). TransformPoint overwrites x and y.
  double x = 1, y = 0;
  TransformPoint(&matrix, x, y);
  EXPECT_NEAR(x, 10, 1e-9);
  EXPECT_NEAR(y, 11, 1e-9) << "a quarter turn takes the x axis down the screen";
  ImageSequence sequence = nullptr;
  const Rect source{0, 0, 2, 4};
  ASSERT_EQ(DecompressSequenceBegin(&sequence, description, view.Get(), nullptr, &source, &matrix, ditherCopy), noErr);
  // The size is 4 pixels * 4 bytes * 2 rows = 32; these rows have no padding.
  ASSERT_EQ(DecompressSequenceFrameS(sequence, GetPixBaseAddr(frame.Map()), 4 * 4 * 2), noErr);
  // The frame now runs down from (10, 10) and leftward over its height.
  EXPECT_TRUE(view.Is(9, 10, 255, 0, 0)) << "the red column is the top row now";
  // A frame point (x, y) lands at (10 - y, 10 + x), so the frame fills columns 8 and 9 and rows 10
  // to 13. This pixel is frame pixel (2, 0), which is white; (12, 12) lies outside the frame.
  EXPECT_TRUE(view.Is(9, 12, 255, 255, 255));
  EXPECT_TRUE(view.Is(12, 12, 255, 255, 255));
  // The sequence ends while its description and the world it draws into still exist.
  CDSequenceEnd(sequence);
  DisposeImageDescription(description);
}
