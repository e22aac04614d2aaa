// The heap keeps what a frame frees: blocks of a few megabytes come from the heap rather
// than mappings of their own, and freeing them gives nothing back to the system.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "platform/HeapTuning.h"

namespace {

TEST(HeapTuning, FreedFrameMemoryStaysInTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator stands in for the C library's";
#endif
  ASSERT_TRUE(TuneHeapForFrames());
  // 4 MiB: by default (128 KiB) a mapping of its own, unmapped again when freed.
  constexpr std::size_t kBlock = std::size_t(4) << 20;
  const struct mallinfo2 before = mallinfo2();
  void* block = std::malloc(kBlock);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, kBlock);  // touched, as a renderer's scratch memory is
  const struct mallinfo2 held = mallinfo2();
  EXPECT_EQ(held.hblks, before.hblks);  // no mapping of its own
  std::free(block);
  const struct mallinfo2 after = mallinfo2();
  // Nothing trimmed: the heap is as large as while the block was held, and the block's
  // bytes are free in it for the next frame.
  EXPECT_EQ(after.arena, held.arena);
  EXPECT_GE(after.fordblks, kBlock);
}

}  // namespace
