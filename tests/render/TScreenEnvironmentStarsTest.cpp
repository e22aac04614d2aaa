// Stars plotted into an off-screen environment's 32-bit pixels: anti-aliased spots whose
// coverage adds light (1/256-pixel boxes), the rounded cross of large spots, coloured spots,
// spots at the edge of the world, and the star icons by size class.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/VRect.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TScreenEnvironment.h"
#include "platform/QuickDraw.h"

namespace {

constexpr unsigned long kBlack = 0xFF000000ul;  // what a cleared world holds
constexpr unsigned long kWhite = 0xFFFFFFFFul;

class StarPlotting : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fEnvironment.Setup(TScreenEnvironment::kOffScreen, QDRect(0, 0, kSide, kSide), QDPoint(0, 0), nullptr));
    fEnvironment.StartDrawing();
    Fill(kBlack);
  }
  void TearDown() override { fEnvironment.StopDrawing(); }

  void Fill(unsigned long value) {
    for (short y = 0; y < kSide; ++y)
      for (short x = 0; x < kSide; ++x) fEnvironment.PBSetPixel(x, y, value);
  }
  unsigned long Pixel(short x, short y) {
    unsigned char* address = nullptr;
    return fEnvironment.PBGetPixel(x, y, address);
  }
  static int Red(unsigned long p) { return int((p >> 16) & 0xFF); }
  static int Green(unsigned long p) { return int((p >> 8) & 0xFF); }
  static int Blue(unsigned long p) { return int(p & 0xFF); }
  // The lit pixels' bounding box (left, top, right, bottom; pixels, inclusive) and count.
  struct Lit {
    int left = 1000, top = 1000, right = -1, bottom = -1, count = 0;
  };
  Lit LitPixels() {
    Lit lit;
    for (short y = 0; y < kSide; ++y)
      for (short x = 0; x < kSide; ++x)
        if ((Pixel(x, y) & 0xFFFFFF) != 0) {
          lit.left = std::min<int>(lit.left, x);
          lit.right = std::max<int>(lit.right, x);
          lit.top = std::min<int>(lit.top, y);
          lit.bottom = std::max<int>(lit.bottom, y);
          ++lit.count;
        }
    return lit;
  }

  static constexpr short kSide = 64;
  TScreenEnvironment fEnvironment;
};

TEST_F(StarPlotting, ATwoPixelSpotOnAPixelCentreSharesItsLightByTheAreaCovered) {
  // 512/256 = 2 pixels wide, centred on the middle of pixel (10, 10).
  fEnvironment.PlotAntiAliased(512, VPoint(2688, 2688), nullptr);
  EXPECT_EQ(Pixel(10, 10), kWhite) << "fully covered";
  // Half covered: level 12 of 24, the grey 32767 >> 8; quarter covered: level 6.
  for (auto [x, y] : {std::pair{9, 10}, {11, 10}, {10, 9}, {10, 11}}) EXPECT_EQ(Pixel(x, y), 0x007F7F7Ful) << x << "," << y;
  for (auto [x, y] : {std::pair{9, 9}, {11, 9}, {9, 11}, {11, 11}}) EXPECT_EQ(Pixel(x, y), 0x003F3F3Ful) << x << "," << y;
  EXPECT_EQ(Pixel(12, 10), kBlack) << "untouched";
}

TEST_F(StarPlotting, ASpotOnAPixelCornerLightsFourPixelsAndVisitsItsLastRowWithNoArea) {
  Fill(0xFF102030ul);
  fEnvironment.PlotAntiAliased(512, VPoint(2560, 2560), nullptr);
  for (auto [x, y] : {std::pair{9, 9}, {10, 9}, {9, 10}, {10, 10}}) EXPECT_EQ(Pixel(x, y), kWhite);
  // Row and column 11 receive an area of 0: the channels stay, the top byte is cleared as
  // by every partial write.
  EXPECT_EQ(Pixel(11, 10), 0x00102030ul);
  EXPECT_EQ(Pixel(10, 11), 0x00102030ul);
  EXPECT_EQ(Pixel(8, 10), 0xFF102030ul);
}

TEST_F(StarPlotting, LightAddsUpAndSaturates) {
  // A pixel covered by a quarter five times over: 63 each time, capped at 255 a channel.
  for (int i = 0; i < 5; ++i) fEnvironment.PlotAntiAliased(512, VPoint(2688, 2688), nullptr);
  EXPECT_EQ(Pixel(9, 9), 0x00FFFFFFul);
  fEnvironment.SetPixelByArea(30, 30, 16384);
  fEnvironment.SetPixelByArea(30, 30, 16384);
  EXPECT_EQ(Pixel(30, 30), 0x007E7E7Eul);
}

TEST_F(StarPlotting, ALargeSpotIsARoundedCrossAndASmallerOneASquare) {
  const VPoint centre(32 * 256 + 128, 32 * 256 + 128);
  fEnvironment.PlotAntiAliased(1023, centre, nullptr);
  const Lit square = LitPixels();
  EXPECT_EQ(square.right - square.left, 4);  // 4 pixels wide, touching five columns
  EXPECT_EQ(square.count, 25) << "one box: every pixel of its bounding box";

  Fill(kBlack);
  fEnvironment.PlotAntiAliased(16 * 256, centre, nullptr);  // 16 pixels
  const Lit cross = LitPixels();
  EXPECT_EQ(Pixel(32, 32), kWhite);
  // The arms reach out past the central square along both axes, symmetric about the centre
  // to a pixel, and the far corners of the bounding box stay dark: rounded.
  EXPECT_GE(cross.right - cross.left, 14);
  EXPECT_LE(std::abs((cross.right - 32) - (32 - cross.left)), 1);
  EXPECT_LE(std::abs((cross.bottom - 32) - (32 - cross.top)), 1);
  EXPECT_EQ(Pixel(short(cross.left), short(cross.top)) & 0xFFFFFF, 0u);
  EXPECT_EQ(Pixel(short(cross.right), short(cross.bottom)) & 0xFFFFFF, 0u);
  EXPECT_LT(cross.count, (cross.right - cross.left + 1) * (cross.bottom - cross.top + 1));
  EXPECT_EQ(Pixel(short(cross.left), 32), Pixel(short(cross.right), 32)) << "the ends of the left and right arms";
  EXPECT_EQ(Pixel(32, short(cross.top)), Pixel(32, short(cross.bottom))) << "the ends of the top and bottom arms";
}

TEST_F(StarPlotting, AColouredSpotKeepsItsHueAndFaintCoverageStillShows) {
  const TOpenGLColour orange(1.0f, 0.5f, 0.0f, 1.0f);
  fEnvironment.PlotAntiAliased(512, VPoint(20 * 256 + 128, 20 * 256 + 128), &orange);
  const unsigned long middle = Pixel(20, 20);  // fully covered: the colour itself
  EXPECT_EQ(Red(middle), 255);
  EXPECT_NEAR(Green(middle), 127, 1);
  EXPECT_EQ(Blue(middle), 0);
  // Half covered, the coverage boosted to 42430 / 65536 of the colour.
  const unsigned long half = Pixel(21, 20);
  EXPECT_EQ(Red(half), (255 * 42430) >> 16);
  EXPECT_EQ(Green(half), (Green(middle) * 42430) >> 16);
  EXPECT_EQ(Blue(half), 0);
  // A sliver of coverage shows three times brighter: 600 / 65536 of a pixel.
  fEnvironment.SetColourPixelByArea(40, 40, 600, fEnvironment.GetColourValue(CRGBColor(65535, 0, 0)));
  EXPECT_EQ(Pixel(40, 40), 0x00070000ul) << "255 x 1800 / 65536";
}

TEST_F(StarPlotting, SpotsAtTheEdgeLightOnlyThePixelsInsideTheWorld) {
  fEnvironment.PlotAntiAliased(1000, VPoint(0, 0), nullptr);  // one box, pixels -2 to 1
  fEnvironment.PlotAntiAliased(1000, VPoint(kSide * 256, kSide * 256), nullptr);
  EXPECT_EQ(Pixel(0, 0), kWhite);
  EXPECT_EQ(Pixel(kSide - 1, kSide - 1), kWhite);
  const Lit lit = LitPixels();
  EXPECT_EQ(lit.left, 0);
  EXPECT_EQ(lit.right, kSide - 1);
  EXPECT_EQ(lit.count, 8) << "two by two pixels at each corner, none wrapped to the other edge";
}

TEST_F(StarPlotting, StarIconsAreChosenBySizeClassAndCentredOnThePoint) {
  TScreenEnvironment::InitStars();
  struct Case { long size; int width; };  // the icon's side (resources/cicn)
  for (Case c : {Case{3, 13}, Case{8, 17}, Case{9, 21}, Case{10, 25}, Case{11, 29}, Case{60, 29}, Case{-1, 29}}) {
    Fill(kBlack);
    fEnvironment.DrawStarIcon(QDPoint(32, 32), c.size);
    const Lit lit = LitPixels();
    EXPECT_EQ(lit.right - lit.left + 1, c.width) << c.size;
    EXPECT_EQ(lit.bottom - lit.top + 1, c.width) << c.size;
    EXPECT_EQ(lit.left, 32 - c.width / 2) << c.size;
    EXPECT_EQ(Pixel(32, 32), kWhite) << c.size;
    EXPECT_EQ(Pixel(short(lit.left), short(lit.top)), kBlack) << "outside the icon's mask " << c.size;
  }
}

// The same plotting into worlds of the other depths the pixel code serves: a 1-5-5-5 and a
// 5-6-5 16-bit world and an 8-bit world with the system colour table, each made here and
// handed to the environment.
class DeepEnvironment : public TScreenEnvironment {
 public:
  explicit DeepEnvironment(OSType format) {
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 32, 32};
    if (QTNewGWorld(&world, format, &bounds, nullptr, nullptr, kNativeEndianPixMap) == noErr) AdoptOffscreen(world);
    StartDrawing();
  }
  ~DeepEnvironment() override { StopDrawing(); }
  unsigned long Pixel(short x, short y) {
    unsigned char* address = nullptr;
    return PBGetPixel(x, y, address);
  }
};

TEST(StarPlottingDeeperWorlds, A1555PixelAddsGreyLevelsFieldByFieldAndSaturates) {
  DeepEnvironment environment(k16BE555PixelFormat);
  ASSERT_TRUE(environment.IsOffscreen());
  ASSERT_EQ(environment.GetPixelDepth(), 16);
  for (short y = 0; y < 32; ++y)
    for (short x = 0; x < 32; ++x) environment.PBSetPixel(x, y, 0x8000);  // black
  // A 2-pixel spot on pixel (10, 10): the middle fully covered, (9, 10) half (level 12, 15
  // in each 5-bit field); each partial write clears the top bit.
  struct Case { int spots; unsigned long edge; };
  for (Case c : {Case{1, 15u << 10 | 15u << 5 | 15u}, Case{2, 30u << 10 | 30u << 5 | 30u}, Case{3, 0x7FFFu}}) {
    environment.PlotAntiAliased(512, VPoint(2688, 2688), nullptr);
    EXPECT_EQ(environment.Pixel(9, 10), c.edge) << c.spots << " spots";
    EXPECT_EQ(environment.Pixel(10, 10), 0xFFFFu) << "full coverage is white outright";
  }
  EXPECT_EQ(environment.Pixel(12, 10), 0x8000u) << "untouched";
}

TEST(StarPlottingDeeperWorlds, AFaintColouredCoverageShowsTheDimmestGreyAt16Bits) {
  struct Case { OSType format; unsigned long dimmest; };
  for (Case c : {Case{k16BE555PixelFormat, 0x0421}, Case{k16LE565PixelFormat, 0x0821}}) {
    DeepEnvironment environment(c.format);
    ASSERT_EQ(environment.GetPixelDepth(), 16);
    environment.PBSetPixel(5, 5, 0);
    environment.PBSetPixel(6, 6, 0);
    environment.SetColourPixelByArea(5, 5, 600, 0xFFFF);
    EXPECT_EQ(environment.Pixel(5, 5), c.dimmest) << c.format;
    environment.SetColourPixelByArea(6, 6, 65536, 0x0C63);
    EXPECT_EQ(environment.Pixel(6, 6), 0x0C63u) << "full coverage adds the colour itself " << c.format;
  }
}

TEST(StarPlottingDeeperWorlds, An8BitPixelTakesTheGreyOfItsLevelPlusTheSpotsAndTurnsWhiteAbove23) {
  DeepEnvironment environment(8);
  ASSERT_EQ(environment.GetPixelDepth(), 8);
  const auto greyIndex = [](long level) {
    const UInt16 g = UInt16(level * 65535 / 24);
    const RGBColor grey{g, g, g};
    return (unsigned long)Color2Index(&grey);  // the world is the current port
  };
  const RGBColor white{65535, 65535, 65535};
  const unsigned long whiteIndex = (unsigned long)Color2Index(&white);
  ASSERT_NE(greyIndex(20), whiteIndex);
  // Area 13653 is level 5 of 24; 32768 level 12.
  struct Case { long before; long area; unsigned long after; };
  for (Case c : {Case{0, 32768, greyIndex(12)}, Case{20, 13653, whiteIndex}, Case{18, 13653, greyIndex(23)},
                 Case{3, 65536, whiteIndex}}) {
    environment.PBSetPixel(4, 4, greyIndex(c.before));
    environment.SetPixelByArea(4, 4, c.area);
    EXPECT_EQ(environment.Pixel(4, 4), c.after) << "level " << c.before << " + area " << c.area;
    environment.PBSetPixel(4, 4, greyIndex(c.before));
    environment.SetColourPixelByArea(4, 4, c.area, 0x12);
    EXPECT_EQ(environment.Pixel(4, 4), c.after) << "coloured light is grey at 8 bits";
  }
}

}  // namespace
