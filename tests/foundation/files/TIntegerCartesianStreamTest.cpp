// TIntegerCartesian in streams.
#include <gtest/gtest.h>

#include "foundation/files/LDataStream.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "platform/LException.h"

namespace {

TEST(TIntegerCartesianStream, ThreeBigEndianInt32) {
  unsigned char buffer[12] = {};
  LDataStream stream(buffer, sizeof buffer);
  TIntegerCartesian const i(0x01020304, -2, 2147483647);
  i.WriteSelf(&stream);
  unsigned char const expected[12] = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F, 0xFF, 0xFF, 0xFF};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(buffer[k], expected[k]) << k;

  stream.SetMarker(0, streamFrom_Start);
  TIntegerCartesian back;
  back.ReadSelf(&stream);
  EXPECT_EQ(back.x, i.x);
  EXPECT_EQ(back.y, i.y);
  EXPECT_EQ(back.z, i.z);

  // A stream too short for the record: the write does not pass as done.
  unsigned char small[8] = {};
  LDataStream shortStream(small, sizeof small);
  EXPECT_THROW(i.WriteSelf(&shortStream), LException);
  // Typed reads report nothing: what the stream cannot supply reads as zero.
  shortStream.SetMarker(0, streamFrom_Start);
  back.ReadSelf(&shortStream);
  EXPECT_EQ(back.x, i.x);
  EXPECT_EQ(back.y, i.y);
  EXPECT_EQ(back.z, 0);
}

}  // namespace
