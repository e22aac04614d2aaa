// The heap keeps what a frame frees: blocks of a few megabytes come from the heap rather
// than mappings of their own, and freeing them gives nothing back to the system. Where the
// kernel leaves large pages to the asking, the heap's memory asks for them.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/AddressSanitizer.h"
#include "platform/HeapTuning.h"

namespace {

TEST(HeapTuning, FreedFrameMemoryStaysInTheHeap) {
#if CORVANTIS_ADDRESS_SANITIZER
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

TEST(HeapTuning, LargePagesAreLeftToTheAskingOnlyInTheMadviseMode) {
  EXPECT_TRUE(KernelLeavesLargePagesToTheAsking("always [madvise] never\n"));
  EXPECT_FALSE(KernelLeavesLargePagesToTheAsking("[always] madvise never\n"));
  EXPECT_FALSE(KernelLeavesLargePagesToTheAsking("always madvise [never]\n"));
  EXPECT_FALSE(KernelLeavesLargePagesToTheAsking(""));  // no such file
}

// The flags of the mapping that holds `address`, from /proc/self/smaps ("hg": it asks for
// large pages); empty when no mapping holds it.
std::string MappingFlagsAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= at && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line.substr(8) + " ";
    }
  }
  return {};
}

TEST(HeapTuning, TheHeapAsksForLargePagesWhereTheKernelLeavesThemToTheAsking) {
#if CORVANTIS_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer's allocator stands in for the C library's";
#endif
  std::ifstream settingFile("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string setting;
  std::getline(settingFile, setting);
  if (!KernelLeavesLargePagesToTheAsking(setting)) GTEST_SKIP() << "large pages here: " << setting;
  ASSERT_TRUE(TuneHeapForFrames());
  // A frame-buffer sized block, as start-up allocates them, comes from the stretch that asks
  // (which begins at the first large page's edge after the heap's top, 2 MiB at most in).
  constexpr std::size_t kBlock = std::size_t(8) << 20;
  char* block = static_cast<char*>(std::malloc(kBlock));
  ASSERT_NE(block, nullptr);
  const char* middle = block + kBlock / 2;
  EXPECT_NE(MappingFlagsAt(middle).find(" hg "), std::string::npos) << MappingFlagsAt(middle);
  std::free(block);
}

}  // namespace
