// The bound on the pixels a JPEG file can describe for its size.

#include "platform/ImageJPEG.h"

#include <gtest/gtest.h>

TEST(JPEGFileCanHoldImage, AllowsEveryFileAnEncoderMakesAndRefusesFarLargerFrames) {
  // At most 1024 pixels a byte, rounded up: four times the best libjpeg's encoder reaches
  // (a flat grey image with optimised Huffman tables, 256 pixels a byte).
  struct Case {
    UInt64 fileBytes, width, height;
    bool fits;
  };
  const Case cases[] = {
      {0, 1, 1, false},                         // an empty file holds nothing
      {1, 32, 32, true},                        // 1024 pixels: one byte at the limit
      {1, 33, 32, false},
      {113, 12560, 65296, false},               // the fuzzed frame: 8e8 pixels in 113 bytes
      {262305, 8192, 8192, true},               // flat grey, optimised: libjpeg's own file
      {65536, 8192, 8192, true},                // 1024 pixels a byte exactly
      {65535, 8192, 8192, false},
      {1000000, 0xFFFFFFFFull + 1, 1, false},  // no JPEG side is that long
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JPEGFileCanHoldImage(c.fileBytes, c.width, c.height), c.fits)
        << c.fileBytes << " bytes, " << c.width << " x " << c.height;
  }
}
