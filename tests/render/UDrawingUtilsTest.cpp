// Drawing, colour and keyboard utilities.

#include "render/UDrawingUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawingTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "platform/EventLoop.h"
#include "platform/QuickDraw.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"

using drawingtest::OffscreenPort;

namespace {

// Goes through the same HSL conversion that the colour utilities are judged by, so the tests
// compare lightness alone. The colour comes by value, so RGB2HSL gets the address of a local copy.
UInt16 Lightness(RGBColor c) {
  HSLColor hsl;
  RGB2HSL(&c, &hsl);
  return hsl.lightness;
}

// A grey of the given lightness (saturation 0).
RGBColor Grey(UInt16 lightness) { return RGBColor{lightness, lightness, lightness}; }

}  // namespace

TEST(ColourLightness, DarkenAndBrightenStopAtTheEnds) {
  struct Case {
    RGBColor colour;
    bool darken;
    unsigned short amount;
    UInt16 lightness;
  };
  // The first two cases leave the 16-bit range: 10000 - 20000 would wrap to 55536 and 60000 +
  // 20000 to 14464, so only clamping gives 0 and 65535. The last two stay in range and must move
  // by exactly 10000.
  const Case cases[] = {
      {Grey(10000), true, 20000, 0},
      {Grey(60000), false, 20000, 65535},
      {Grey(30000), true, 10000, 20000},
      {Grey(30000), false, 10000, 40000},
  };
  for (const Case& c : cases) {
    RGBColor colour = c.colour;
    if (c.darken) DarkenColour(colour, c.amount);
    else BrightenColour(colour, c.amount);
    EXPECT_EQ(Lightness(colour), c.lightness);
  }
  // A colour keeps its hue: a dark red stays red.
  RGBColor red{40000, 0, 0};
  BrightenColour(red, 10000);
  // Green and blue need only stay equal to each other, not zero, for the hue to remain red.
  EXPECT_GT(red.red, 40000);
  EXPECT_EQ(red.green, red.blue);
}

TEST(ColourLightness, InvertingTwiceGivesTheColourBack) {
  const RGBColor colours[] = {{65535, 32768, 0}, {1000, 20000, 50000}, {37000, 37000, 37000}, {0, 0, 0}};
  for (RGBColor c : colours) {
    RGBColor twice = c;
    InvertColourBrightness(twice);
    // Inversion mirrors the lightness about the middle: a grey of 37000 goes to about 28535 and
    // back. The margins, 1 here and 3 a channel below, absorb integer rounding in the HSL round
    // trips.
    EXPECT_NEAR(Lightness(twice), 65535 - Lightness(c), 1);
    InvertColourBrightness(twice);
    EXPECT_NEAR(twice.red, c.red, 3);
    EXPECT_NEAR(twice.green, c.green, 3);
    EXPECT_NEAR(twice.blue, c.blue, 3);
  }
}

TEST(BevelledRect, PaintsThePanelAndSixEdgeLinesInsideIt) {
  OffscreenPort port(60, 40, RGBColor{65535, 65535, 65535});
  DrawDkGrayBevelledRect(QDRect(10, 10, 30, 50));
  // IsColour compares 8-bit channels, so the 16-bit QuickDraw levels are cut to their high bytes:
  // 68, 34, 17 and 85.
  const UInt8 back = 17476 >> 8, top = 8738 >> 8, dark = 4369 >> 8, light = 21845 >> 8;
  EXPECT_TRUE(port.IsColour(30, 20, back, back, back)) << "the panel";
  EXPECT_TRUE(port.IsColour(10, 20, top, top, top)) << "left edge";
  EXPECT_TRUE(port.IsColour(30, 10, top, top, top)) << "top edge";
  // The rectangle is top 10, left 10, bottom 30, right 50, and its right and bottom coordinates
  // lie outside it. The last painted column is therefore 49 and the last row 29.
  EXPECT_TRUE(port.IsColour(49, 20, dark, dark, dark)) << "right edge, one pixel in";
  EXPECT_TRUE(port.IsColour(30, 29, dark, dark, dark)) << "bottom edge, one pixel in";
  EXPECT_TRUE(port.IsColour(11, 20, light, light, light)) << "highlight one pixel in from the left";
  EXPECT_TRUE(port.IsColour(30, 11, light, light, light)) << "highlight one pixel down from the top";
  EXPECT_TRUE(port.IsColour(55, 20, 255, 255, 255)) << "outside";
}

TEST(EtchedLine, IsGreyWithWhiteOnePixelBelow) {
  OffscreenPort port(40, 20);
  gGDI.MoveTo(5, 5);
  // The line runs from the pen position set just above, so the MoveTo must come first; row 7 shows
  // that nothing is painted below the white line.
  DrawEtchedLine(30, 5);
  const UInt8 grey = 37000 >> 8;
  EXPECT_TRUE(port.IsColour(15, 5, grey, grey, grey));
  EXPECT_TRUE(port.IsColour(15, 6, 255, 255, 255));
  EXPECT_TRUE(port.IsColour(15, 7, 0, 0, 0));
}

namespace {

// Takes the place of the scene and keeps the arguments of the last label call instead of drawing.
// The starting arrow, scale and angle differ from the values the test expects, so a call that
// never comes fails the checks.
class LabelRecorder : public TSceneServices {
 public:
  void DrawSelectionLabel(FPoint const& where, ConstStr255Param text, short arrow, TFontFace* font,
                          TOpenGLColour& colour, double scale, double angle) override {
    fWhere = where;
    // A Pascal string holds its length in byte 0 and its characters from byte 1.
    fText = std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    fArrow = arrow;
    fSize = font != nullptr ? font->GetFontSize() : 0;
    fColour = colour;
    fScale = scale;
    fAngle = angle;
  }
  FPoint fWhere;
  std::string fText;
  short fArrow = -1;
  long fSize = 0;
  TOpenGLColour fColour;
  double fScale = 0, fAngle = -1;
};

}  // namespace

TEST(LabeledCross, DrawsACrossAndTheLabelBesideIt) {
  OffscreenPort port(40, 40);
  LabelRecorder recorder;
  // The services pointer is global and the recorder is local, so it has to be cleared again before
  // the test returns.
  TSceneServices::Set(&recorder);
  const TOpenGLColour green(0, 1, 0, 1);
  DrawLabeledCross(FPoint(20, 15), green, LStr255("M 31"));
  TSceneServices::Set(nullptr);
  // FPoint takes v before h while IsColour takes h before v: the centre is column 15, row 20, and
  // both arms are probed 4 pixels from it.
  EXPECT_TRUE(port.IsColour(11, 20, 0, 255, 0)) << "horizontal arm";
  EXPECT_TRUE(port.IsColour(15, 24, 0, 255, 0)) << "vertical arm";
  EXPECT_TRUE(port.IsColour(25, 20, 0, 0, 0));
  EXPECT_EQ(recorder.fText, "M 31");
  EXPECT_EQ(recorder.fWhere, FPoint(20, 19)) << "4 pixels right of the centre with no scene";
  EXPECT_EQ(recorder.fArrow, 0);
  EXPECT_EQ(recorder.fSize, 18);
  EXPECT_EQ(recorder.fScale, 1.0);
  EXPECT_EQ(recorder.fAngle, 0.0);
  EXPECT_TRUE(recorder.fColour.CompareColours(green));
  PenState pen;
  GetPenState(&pen);
  // The pen must be one pixel square after the call, or later lines in the port would come out
  // thicker.
  EXPECT_EQ(pen.pnSize.h, 1);
  EXPECT_EQ(pen.pnSize.v, 1);
}

namespace {

// A stopwatch the test moves on by hand.
class HandTimer : public TTimer {
 public:
  void Reset() override { fElapsed = 0; }
  double ElapsedSeconds() override { return fElapsed; }
  double fElapsed = 0;
};

UInt16 sModifiers = 0;
UInt16 ReadModifiers() { return sModifiers; }

}  // namespace

TEST(ModifierKeys, AreReadAtMostFiftyTimesASecond) {
  HandTimer timer;
  TModiferKeys::sStopwatch = &timer;
  TModiferKeys::sReadModifiers = &ReadModifiers;
  sModifiers = 0x0200;  // shift
  EXPECT_FALSE(IsShiftKeyDown()) << "the first call starts the stopwatch; no reading yet";
  timer.fElapsed = 0.03;
  EXPECT_TRUE(IsShiftKeyDown());
  EXPECT_FALSE(IsOptionKeyDown());
  // The new state is set before the clock passes the limit, so the next two checks can tell a kept
  // reading from a fresh one.
  sModifiers = 0x0800 | 0x1000 | 0x0100;  // option, control, command; shift released
  timer.fElapsed = 0.01;
  EXPECT_TRUE(IsShiftKeyDown()) << "within 0.02 s the earlier reading stands";
  EXPECT_FALSE(IsOptionKeyDown());
  timer.fElapsed = 0.021;
  EXPECT_FALSE(IsShiftKeyDown());
  EXPECT_TRUE(IsOptionKeyDown());
  EXPECT_TRUE(IsControlKeyDown());
  EXPECT_TRUE(IsCommandKeyDown());
  TModiferKeys::sSpaceKeyDown = true;
  EXPECT_TRUE(IsSpaceKeyDown());
  TModiferKeys::sSpaceKeyDown = false;
  // The timer is local and these hooks are static, so they are put back here. The checks above are
  // EXPECTs, which carry on after a failure and so still reach these lines.
  TModiferKeys::sStopwatch = nullptr;
  TModiferKeys::sReadModifiers = &GetCurrentKeyModifiers;
}

TEST(PixMapWrappers, SizeCountsOnlyTheLowFourteenBitsOfRowBytes) {
  PixMap map;
  map.bounds = Rect{0, 0, 10, 20};
  // The top two bits of rowBytes are flags, and the set high bit makes the value negative as an
  // SInt16. Masked, it gives 80 bytes x 10 rows = 800; the second case sets both flags and gives
  // 100 x 10 = 1000.
  map.rowBytes = SInt16(0x8000 | 80);
  PixMap* master = &map;
  EXPECT_EQ(GetSizeOfPixMap(&master), 800);
  map.rowBytes = SInt16(0xC000 | 100);
  EXPECT_EQ(GetSizeOfPixMap(&master), 1000);
  char pixels[4];
  map.baseAddr = pixels;
  EXPECT_EQ(OstrelGetPixBaseAddr(&master), pixels);
  UInt8 bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  CV_ZeroMemory(bytes, 5);
  EXPECT_EQ(bytes[4], 0);
  // Byte 5 is the first past the five cleared, so it must keep its 6.
  EXPECT_EQ(bytes[5], 6);
}

TEST(PixMapWrappers, LocalRectanglesBecomeGlobal) {
  OffscreenPort port(20, 20);
  SetOrigin(5, 7);  // the port's top-left is now local (h 5, v 7)
  QDRect r(10, 10, 20, 30);
  LocalToGlobalRect(r);
  // The origin is subtracted from each side in place: top 10 - 7 = 3, left 10 - 5 = 5, bottom 20 -
  // 7 = 13, right 30 - 5 = 25.
  EXPECT_EQ(r, QDRect(3, 5, 13, 25));
}
