// A stream over a borrowed block: transfers stop at the block's end, nothing grows.
#include "foundation/files/LDataStream.h"

#include <gtest/gtest.h>

#include <cstring>

// Drives a stream laid over the caller's own arrays through transfers and length changes that
// reach past the block. A transfer starts at the marker, moves what fits, puts the number of bytes
// moved into count and advances the marker. A short transfer answers an error although some bytes
// did move, so count has to be read as well.
TEST(LDataStream, WritePastTheEndWritesWhatFits) {
  char block[10];
  std::memset(block, '.', sizeof block);
  LDataStream stream(block, 10);
  stream.SetMarker(8, streamFrom_Start);
  SInt32 count = 5;
  EXPECT_EQ(stream.PutBytes("ABCDE", count), -20);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(stream.GetMarker(), 10);
  EXPECT_EQ(stream.GetLength(), 10);
  EXPECT_EQ(0, std::memcmp(block, "........AB", 10));
}

TEST(LDataStream, ReadPastTheEndReadsWhatIsThere) {
  char block[] = "0123456789";
  // The array has 11 bytes with its terminator; the stream is given 10, so the NUL lies outside
  // it.
  LDataStream stream(block, 10);
  stream.SetMarker(7, streamFrom_Start);
  char out[8] = {};
  SInt32 count = 8;
  EXPECT_EQ(stream.GetBytes(out, count), -19);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(out, "789");
  count = 1;
  EXPECT_EQ(stream.GetBytes(out, count), -19);
  EXPECT_EQ(count, 0);
  // Asking for nothing at the end succeeds, since nothing falls short.
  count = 0;
  EXPECT_EQ(stream.GetBytes(out, count), noErr);
}

TEST(LDataStream, NegativeCountsMoveNothing) {
  char block[4] = {1, 2, 3, 4};
  LDataStream stream(block, 4);
  char out[4] = {};
  SInt32 count = -3;
  EXPECT_NE(stream.GetBytes(out, count), noErr);
  EXPECT_EQ(count, 0);
  count = -3;
  EXPECT_NE(stream.PutBytes(out, count), noErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(stream.GetMarker(), 0);
}

TEST(LDataStream, NeverGrowsBeyondItsBlock) {
  char block[8] = {};
  LDataStream stream(block, 8);
  stream.SetLength(4);
  EXPECT_EQ(stream.GetLength(), 4);
  stream.SetLength(1000);  // would expose memory the stream does not have
  EXPECT_EQ(stream.GetLength(), 8);
}

TEST(LDataStream, SetBufferClampsTheMarker) {
  char first[20] = {};
  char second[] = "xyz";
  LDataStream stream;
  EXPECT_EQ(stream.GetLength(), 0);
  EXPECT_EQ(stream.GetBuffer(), nullptr);
  // Without a block a typed read yields 0.
  EXPECT_EQ(stream.ReadInt32(), 0);

  stream.SetBuffer(first, 20);
  stream.SetMarker(15, streamFrom_Start);
  // Marker 15 lies outside the new block of 3 bytes, so it is pulled back to 3.
  stream.SetBuffer(second, 3);
  EXPECT_EQ(stream.GetBuffer(), second);
  EXPECT_EQ(stream.GetLength(), 3);
  EXPECT_EQ(stream.GetMarker(), 3);
  stream.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(stream.ReadUInt8(), 'x');
}
