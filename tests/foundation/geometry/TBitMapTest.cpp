/*
 * Checks a one-bit-per-pixel map whose leftmost pixel is the high bit of its byte. Writes are read
 * back both through Get and from the raw bytes, so matching errors in Set and Get cannot cancel
 * out.
 */
#include "foundation/geometry/TBitMap.h"

#include <gtest/gtest.h>

#include "platform/LException.h"

namespace {

TEST(TBitMap, LayoutOfAQuickDrawBitMap) {
  TBitMap map(17, 3);
  EXPECT_EQ(map.GetRowBytes(), 4);  // whole 16-bit words per row
  EXPECT_EQ(map.GetBounds().bottom, 3);
  EXPECT_EQ(map.GetBounds().right, 17);
  EXPECT_EQ(map.GetWidth(), 17);
  EXPECT_EQ(map.GetHeight(), 3);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(map.GetBaseAddress()[k], 0) << k;

  map.Set(9, 2, true);
  // Row 2 starts at byte 2 * 4 = 8; x = 9 is the second bit of the next byte.
  EXPECT_EQ(map.GetBaseAddress()[9], 1 << 6);
  EXPECT_EQ(map.Get(9, 2), 1);
  EXPECT_EQ(map.Get(8, 2), 0);
  EXPECT_EQ(map.Get(9, 1), 0);

  map.Set(0, 0, 7);  // any non-zero value sets
  EXPECT_EQ(map.GetBaseAddress()[0], 0x80);
  map.Set(16, 1, true);
  EXPECT_EQ(map.GetBaseAddress()[4 + 2], 0x80);
  map.Set(9, 2, false);
  EXPECT_EQ(map.Get(9, 2), 0);
  EXPECT_EQ(map.GetBaseAddress()[9], 0);
  EXPECT_EQ(map.Get(0, 0), 1);
}

TEST(TBitMap, EveryCellIsIndependent) {
  TBitMap map(33, 5);
  for (long y = 0; y < 5; ++y)
    for (long x = 0; x < 33; ++x) map.Set(x, y, (x * 7 + y * 3) % 5 == 0);
  // Reading starts only after the whole pattern is written, which exposes writes that disturb a
  // neighbour.
  for (long y = 0; y < 5; ++y)
    for (long x = 0; x < 33; ++x) EXPECT_EQ(map.Get(x, y), (x * 7 + y * 3) % 5 == 0 ? 1 : 0) << x << "," << y;
}

TEST(TBitMap, SizesOutsideTheRecordAreRefused) {
  TBitMap empty(0, 0);
  EXPECT_EQ(empty.GetRowBytes(), 0);
  try {
    TBitMap bad(-1, 4);
    FAIL();
  } catch (LException const& e) {
    EXPECT_EQ(e.GetErrorCode(), paramErr);
  }
  // 300000 pixels need 37500 bytes per row, above the signed limit of 32767.
  EXPECT_THROW(TBitMap(300000, 1), LException);  // row bytes beyond 16 bits
}

}  // namespace
