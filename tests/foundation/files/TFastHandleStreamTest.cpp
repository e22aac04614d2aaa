// The growable memory stream that allocates its block in steps.
#include "foundation/files/TFastHandleStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Handles.h"

// The step is held between 20 and 1000000. A value inside that range is taken as it is and not
// rounded, as 510 shows.
TEST(TFastHandleStream, GrowthStepIsClamped) {
  EXPECT_EQ(TFastHandleStream(5).GetGrowth(), 20);
  EXPECT_EQ(TFastHandleStream(-1).GetGrowth(), 20);
  EXPECT_EQ(TFastHandleStream(510).GetGrowth(), 510);
  EXPECT_EQ(TFastHandleStream(2000000).GetGrowth(), 1000000);
}

// With a step of 20, 45 bytes need three steps, or 60. Ten more bytes make 55 and still fit.
TEST(TFastHandleStream, CapacityGrowsInWholeSteps) {
  TFastHandleStream stream(5);
  EXPECT_EQ(stream.GetCapacity(), 0);
  std::vector<char> bytes(45, 'x');
  SInt32 count = 45;
  EXPECT_EQ(stream.PutBytes(bytes.data(), count), noErr);
  EXPECT_EQ(count, 45);
  EXPECT_EQ(stream.GetLength(), 45);
  EXPECT_EQ(stream.GetCapacity(), 60);

  // Writes inside the capacity do not reallocate; the block never shrinks.
  stream.WriteBlock("0123456789", 10);
  EXPECT_EQ(stream.GetLength(), 55);
  EXPECT_EQ(stream.GetCapacity(), 60);
  stream.SetLength(3);
  EXPECT_EQ(stream.GetCapacity(), 60);
  // The marker stood at 55 and is pulled back to the new end.
  EXPECT_EQ(stream.GetMarker(), 3);
}

TEST(TFastHandleStream, ManySmallWritesReadBack) {
  TFastHandleStream stream(500);
  for (SInt32 i = 0; i < 10000; ++i) stream.WriteInt32(i * 3);
  EXPECT_EQ(stream.GetLength(), 40000);
  EXPECT_GE(stream.GetCapacity(), 40000);
  stream.SetMarker(0, streamFrom_Start);
  bool allMatch = true;
  for (SInt32 i = 0; i < 10000; ++i) allMatch = allMatch && stream.ReadInt32() == i * 3;
  EXPECT_TRUE(allMatch);
  // Goes in as the bytes wanted and comes back as the bytes read, here 0.
  SInt32 count = 4;
  char rest[4];
  EXPECT_EQ(stream.GetBytes(rest, count), -19);  // capacity beyond the length is not data
  EXPECT_EQ(count, 0);
}

// The block keeps its capacity when the length drops to 0, so the old bytes could reappear unless
// growing clears them.
TEST(TFastHandleStream, LengthGrownBackReadsZeros) {
  TFastHandleStream stream(100);
  stream.WriteBlock("secret", 6);
  stream.SetLength(0);
  stream.SetLength(6);
  stream.SetMarker(0, streamFrom_Start);
  char out[6];
  stream.ReadBlock(out, 6);
  EXPECT_EQ(0, std::memcmp(out, "\0\0\0\0\0\0", 6));
}

// The block of 100 bytes is cut to the 6 in use before it is handed over. The caller then owns the
// handle and disposes of it, while the stream starts again empty and can still be written to.
TEST(TFastHandleStream, DetachTrimsToTheLength) {
  TFastHandleStream stream(100);
  stream.WriteBlock("Altair", 6);
  Handle h = stream.DetachDataHandle();
  EXPECT_EQ(GetHandleSize(h), 6);
  EXPECT_EQ(0, std::memcmp(*h, "Altair", 6));
  DisposeHandle(h);
  EXPECT_EQ(stream.GetLength(), 0);
  EXPECT_EQ(stream.GetMarker(), 0);
  stream.WriteInt8(1);
  EXPECT_EQ(stream.GetLength(), 1);
}
