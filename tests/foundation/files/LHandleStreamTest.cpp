// A stream that owns a relocatable block and keeps it at exactly its length.
#include "foundation/files/LHandleStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/AddressSanitizer.h"

#if CORVANTIS_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

#include "platform/Handles.h"

TEST(LHandleStream, WritesGrowTheBlockToTheExactLength) {
  LHandleStream stream;
  EXPECT_EQ(stream.GetLength(), 0);
  EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), 0);

  stream.WriteInt32(1);
  stream.WriteDouble(2.0);
  EXPECT_EQ(stream.GetLength(), 12);
  EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), 12);

  // Overwriting inside the stream does not grow it; writing across the end does.
  stream.SetMarker(10, streamFrom_Start);
  SInt32 count = 4;
  EXPECT_EQ(stream.PutBytes("wxyz", count), noErr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(stream.GetLength(), 14);
  EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), 14);

  stream.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(stream.ReadInt32(), 1);
  char tail[4];
  stream.SetMarker(10, streamFrom_Start);
  stream.ReadBlock(tail, 4);
  EXPECT_EQ(0, std::memcmp(tail, "wxyz", 4));
  count = 1;
  EXPECT_EQ(stream.GetBytes(tail, count), -19);
  EXPECT_EQ(count, 0);
}

TEST(LHandleStream, SetLengthResizesTheBlock) {
  LHandleStream stream;
  stream.WriteBlock("abcdef", 6);
  stream.SetLength(2);
  EXPECT_EQ(stream.GetMarker(), 2);
  EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), 2);
  stream.SetLength(5);
  EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), 5);
  // The bytes the longer length uncovers are zero, not the old "cde".
  stream.SetMarker(0, streamFrom_Start);
  char out[5];
  stream.ReadBlock(out, 5);
  EXPECT_EQ(0, std::memcmp(out, "ab\0\0\0", 5));
}

TEST(LHandleStream, AdoptsAndDetachesBlocks) {
  LHandleStream stream(HandleFromBytes("Polaris", 7));
  EXPECT_EQ(stream.GetLength(), 7);
  EXPECT_EQ(stream.GetMarker(), 0);
  stream.SetMarker(0, streamFrom_End);

  Handle detached = stream.DetachDataHandle();
  EXPECT_EQ(GetHandleSize(detached), 7);
  EXPECT_EQ(0, std::memcmp(*detached, "Polaris", 7));
  EXPECT_EQ(stream.GetLength(), 0);
  EXPECT_EQ(stream.GetMarker(), 0);
  EXPECT_NE(stream.GetDataHandle(), detached);

  stream.SetDataHandle(detached);  // adopted back
  EXPECT_EQ(stream.GetLength(), 7);
  stream.SetDataHandle(nullptr);
  EXPECT_EQ(stream.GetLength(), 0);
  stream.WriteInt16(0x4142);  // a stream without a block makes one when written to
  EXPECT_EQ(stream.GetLength(), 2);
  EXPECT_EQ(0, std::memcmp(*stream.GetDataHandle(), "AB", 2));
}

TEST(LHandleStream, GetLineStopsAfterTheLineFeed) {
  LHandleStream stream(HandleFromBytes("ab\ncdefg\n\nh", 11));
  char line[16];
  struct Case {
    SInt32 maximum;
    const char* expected;
  };
  const Case cases[] = {{16, "ab\n"}, {3, "cde"}, {16, "fg\n"}, {16, "\n"}, {16, "h"}, {16, ""}};
  for (const auto& c : cases) {
    const SInt32 n = stream.GetLine(line, c.maximum);
    EXPECT_EQ(std::string(line, size_t(n)), c.expected);
  }
  EXPECT_EQ(stream.GetMarker(), 11);
}

TEST(LHandleStream, DuplicateToMallocPointerCopiesAndReleases) {
  char* copy = LHandleStream::DuplicateToMallocPointer(HandleFromBytes("Deneb", 5));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(0, std::memcmp(copy, "Deneb", 5));
  std::free(copy);
  EXPECT_EQ(LHandleStream::DuplicateToMallocPointer(NewHandle(0)), nullptr);
  EXPECT_EQ(LHandleStream::DuplicateToMallocPointer(nullptr), nullptr);
}

// A stream written a byte at a time (as a catalogue is written field by field) moves its
// block a few times, not at every write: with an allocator that cannot grow a block in
// place, each move copies the whole block.
TEST(LHandleStream, WrittenAByteAtATimeItMovesItsBlockAFewTimes) {
  LHandleStream stream;
  constexpr SInt32 kBytes = 20000;
  int moves = 0;
  const char* last = nullptr;
  for (SInt32 i = 0; i < kBytes; ++i) {
    const char byte = char('a' + i % 26);
    SInt32 one = 1;
    ASSERT_EQ(stream.PutBytes(&byte, one), noErr);
    if (*stream.GetDataHandle() != last) ++moves;
    last = *stream.GetDataHandle();
  }
  EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), kBytes);
  EXPECT_LT(moves, 40);
  const char* data = *stream.GetDataHandle();
  for (SInt32 i = 0; i < kBytes; i += 997) EXPECT_EQ(data[i], char('a' + i % 26)) << i;
#if CORVANTIS_ADDRESS_SANITIZER
  // The room beyond the size stays out of bounds for the sanitizer.
  EXPECT_FALSE(__asan_address_is_poisoned(data + kBytes - 1));
  EXPECT_TRUE(__asan_address_is_poisoned(data + kBytes + 1));
#endif
  // Cut down to a little (a new, smaller block): the first bytes stay.
  stream.SetLength(10);
  EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), 10);
  EXPECT_EQ(std::memcmp(*stream.GetDataHandle(), "abcdefghij", 10), 0);
}
