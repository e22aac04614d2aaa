// The pixel dimmers shared by the software drawing paths, against hand-worked pixels.

#include "render/UPixelDimmers.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelDimmers, ThirtyTwoBitPixelsScaleEachChannelAndLoseTheTopByte) {
  struct Case {
    long factor;
    unsigned long pixel, expected;
  };
  constexpr Case kCases[] = {
      {65536, 0xFF804020, 0xFF804020},  // above 65535: untouched, top byte and all
      {32768, 0xFF804020, 0x00402010},  // a half: each channel halved, the top byte cleared
      {65535, 0x00FFFFFF, 0x00FEFEFE},  // just under 1.0 truncates
      {0, 0x00FFFFFF, 0},
  };
  for (const Case& c : kCases) {
    unsigned long pixel = c.pixel;
    DimDown32(c.factor, pixel);
    EXPECT_EQ(pixel, c.expected) << std::hex << c.pixel << " by " << std::dec << c.factor;
  }
}

TEST(PixelDimmers, SixteenBitPixelsKeepTheDimmestGreyAtOneThirtySecondOrLess) {
  struct Case {
    long factor;
    unsigned short pixel;
    unsigned long format;
    unsigned short expected;
  };
  constexpr Case kCases[] = {
      {2048, 0xFFFF, kPixelFormat565, 0x0821},
      {2048, 0x7FFF, 0, 0x0421},
      {2048, 0x0000, kPixelFormat565, 0x0000},  // black stays black
      {2049, 0xFFFF, kPixelFormat565, 0x0020},  // scaled: 31 x 2049 >> 16 = 0, 63 x 2049 >> 16 = 1
      {32768, 0xFFFF, kPixelFormat565, 0x7BEF},  // 15, 31, 15
      {32768, 0xFFFF, 0, 0x3DEF},               // 1-5-5-5: 15, 15, 15 and the top bit cleared
      {65536, 0xFFFF, 0, 0xFFFF},
  };
  for (const Case& c : kCases) {
    unsigned short pixel = c.pixel;
    DimDown16(c.factor, pixel, c.format);
    EXPECT_EQ(pixel, c.expected) << std::hex << c.pixel << " by " << std::dec << c.factor;
  }
}

}  // namespace
