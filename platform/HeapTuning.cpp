#include "platform/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <climits>

bool TuneHeapForFrames(HeapTuning const& tuning) {
#if defined(__GLIBC__)
  const auto asInt = [](std::size_t bytes) { return bytes > std::size_t(INT_MAX) ? INT_MAX : int(bytes); };
  // mallopt answers 1 on success, 0 on a value out of its range.
  const bool trim = mallopt(M_TRIM_THRESHOLD, asInt(tuning.fTrimThresholdBytes)) == 1;
  const bool mmap = mallopt(M_MMAP_THRESHOLD, asInt(tuning.fMmapThresholdBytes)) == 1;
  return trim && mmap;
#else
  (void)tuning;
  return false;
#endif
}
