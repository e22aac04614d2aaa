#include "platform/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

bool KernelLeavesLargePagesToTheAsking(std::string_view setting) {
  return setting.find("[madvise]") != std::string_view::npos;
}

namespace {

#if defined(__GLIBC__)
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

// Grows the main heap's free top to at least `bytes` and has the kernel back it with large
// pages. Nothing is touched: the stretch costs memory only as it is allocated.
void AskForLargePages(std::size_t bytes) {
  std::ifstream settingFile("/sys/kernel/mm/transparent_hugepage/enabled");
  const std::string setting((std::istreambuf_iterator<char>(settingFile)), std::istreambuf_iterator<char>());
  if (!KernelLeavesLargePagesToTheAsking(setting) || bytes > std::size_t(INT_MAX)) return;
  // keepcost is the size of the main heap's free top. A block larger than it makes the
  // heap grow by the block and the top pad; freed, it joins the top again.
  const struct mallinfo2 before = mallinfo2();
  if (mallopt(M_TOP_PAD, int(bytes)) != 1) return;
  void* volatile block = std::malloc(before.keepcost + (std::size_t(64) << 10));
  const auto blockAt = reinterpret_cast<std::uintptr_t>(static_cast<void*>(block));
  std::free(block);
  mallopt(M_TOP_PAD, 128 << 10);  // the default again
  // The free top, with the block in it, ends at the program break in a heap of one
  // stretch; another allocator, or a heap of several stretches, is left alone.
  const std::size_t top = mallinfo2().keepcost;
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (blockAt == 0 || top < bytes || end == std::uintptr_t(-1) || blockAt >= end || end - blockAt > top) return;
  const std::uintptr_t first = (end - top + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = end & ~(kLargePage - 1);
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
#endif

}  // namespace

bool TuneHeapForFrames(HeapTuning const& tuning) {
#if defined(__GLIBC__)
  const auto asInt = [](std::size_t bytes) { return bytes > std::size_t(INT_MAX) ? INT_MAX : int(bytes); };
  // mallopt answers 1 on success, 0 on a value out of its range.
  const bool trim = mallopt(M_TRIM_THRESHOLD, asInt(tuning.fTrimThresholdBytes)) == 1;
  const bool mmap = mallopt(M_MMAP_THRESHOLD, asInt(tuning.fMmapThresholdBytes)) == 1;
  if (tuning.fLargePageBytes > 0 && tuning.fLargePageBytes < tuning.fTrimThresholdBytes) {
    AskForLargePages(tuning.fLargePageBytes);
  }
  return trim && mmap;
#else
  (void)tuning;
  return false;
#endif
}
