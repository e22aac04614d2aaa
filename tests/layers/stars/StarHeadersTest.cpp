// The headers of the guide-star (type 7) and Hipparcos/Tycho (type 10) catalogue files.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/files/LHandleStream.h"
#include "layers/stars/HubbleHeader.h"
#include "layers/stars/THTHeader.h"
#include "tests/support/FileBytes.h"

namespace {

// Writes each header to a stream in memory, checks the size and selected bytes of the result, and
// reads it back into a second header. Fields that the writer must clear are given nonzero values
// first, so a plain copy of them would fail. Reading starts at the stream's marker, so the marker
// is put back to 0 before each read.
TEST(HubbleHeader, WritesTwoZeroBytesAfterTheMetaChunkedHeader) {
  HubbleHeader header;
  header.fFlag = 0xAB;
  header.fDecStrips = 24;
  LHandleStream stream;
  header.WriteSelf(&stream);
  const std::vector<unsigned char> bytes = testsupport::StreamBytes(stream);
  ASSERT_EQ(bytes.size(), 106u);
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes[104], 0);
  EXPECT_EQ(bytes[105], 0);
  // A file's flag byte is kept when read.
  LHandleStream other;
  header.WriteSelf(&other);
  // The writer puts 0 in byte 104 whatever fFlag holds, so a nonzero flag has to be patched into
  // the stream to test the reader.
  other.SetMarker(104, streamFrom_Start);
  other.WriteUInt8(5);
  other.SetMarker(0, streamFrom_Start);
  HubbleHeader read(&other);
  EXPECT_EQ(read.fFlag, 5);
  EXPECT_EQ(read.fDecStrips, 24);
}

TEST(THTHeader, FourHundredThirtyTwoBytesWithItsBlocksAndValues) {
  THTHeader header;
  header.fAuxSize = 88546;
  header.fAuxOffset = 17012808;
  header.f3DSize = 28 * 100;
  header.f3DOffset = 17101354;
  header.fMagnitudeValue = 14.56;
  header.fParallaxValue = 5.0;
  header.fHighProperMotionSize = 28 * 7;
  header.fHighProperMotionOffset = 18000000;
  header.fProperMotionSplit = 500.0;
  header.fMaximumProperMotion = 10308.3;
  // Nonzero on purpose: the zeros expected from byte 160 on then show that WriteSelf clears the
  // reserved fields.
  header.fReserved1 = 99;
  header.fReserved4[10] = 1;
  LHandleStream stream;
  header.WriteSelf(&stream);
  const std::vector<unsigned char> bytes = testsupport::StreamBytes(stream);
  ASSERT_EQ(bytes.size(), 432u);
  EXPECT_EQ(bytes[0], 10);
  // The auxiliary size at 104, the proper-motion split as a big-endian double at 144.
  EXPECT_EQ(bytes[107], 88546 & 0xFF);
  EXPECT_EQ(bytes[144], 0x40);  // 500.0 = 0x407F400000000000
  EXPECT_EQ(bytes[145], 0x7F);
  for (std::size_t i = 160; i < 432; ++i) EXPECT_EQ(bytes[i], 0) << i;  // reserved, cleared

  // Writing left the marker at the end, behind the 432 bytes.
  stream.SetMarker(0, streamFrom_Start);
  THTHeader read(&stream);
  EXPECT_EQ(read.fAuxSize, 88546);
  EXPECT_EQ(read.fAuxOffset, 17012808);
  EXPECT_EQ(read.f3DSize, 2800);
  EXPECT_EQ(read.f3DOffset, 17101354);
  EXPECT_DOUBLE_EQ(read.fMagnitudeValue, 14.56);
  EXPECT_DOUBLE_EQ(read.fParallaxValue, 5.0);
  EXPECT_EQ(read.fHighProperMotionSize, 196);
  EXPECT_EQ(read.fHighProperMotionOffset, 18000000);
  EXPECT_DOUBLE_EQ(read.fProperMotionSplit, 500.0);
  EXPECT_DOUBLE_EQ(read.fMaximumProperMotion, 10308.3);
  // Zero and not 99, because the value was cleared on writing.
  EXPECT_EQ(read.fReserved1, 0);
}

}  // namespace
