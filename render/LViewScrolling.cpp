// LView: scrolling pinned to the image.

#include <algorithm>

#include "render/LView.h"

bool LView::ScrollPinnedImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) {
  const SPoint32 now = GetFrameInImage();
  // 64-bit sums: deltas from callers may be large.
  const auto pin = [](SInt64 wanted, SInt32 imageSize, SInt32 frameSize) {
    const SInt64 last = std::max<SInt64>(0, SInt64(imageSize) - frameSize);
    return SInt32(std::clamp<SInt64>(wanted, 0, last));
  };
  const SInt32 left = pin(SInt64(now.h) + leftDelta, fImageSize.width, fFrameSize.width);
  const SInt32 top = pin(SInt64(now.v) + topDelta, fImageSize.height, fFrameSize.height);
  if (left == now.h && top == now.v) return false;
  ScrollImageTo(left, top, refresh);
  return true;
}
