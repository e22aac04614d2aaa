/*
 * Sorts slides by descending drawing depth; the overloads taking untyped items unwrap pointers to
 * slide pointers and end in the same sign computation as the static one.
 */
#include "presentation/slides/TSlideComparator.h"

#include "presentation/slides/TSlide.h"

namespace {
// The sign of b - a without overflow.
SInt32 SignOfDifference(SInt32 a, SInt32 b) { return b > a ? 1 : b < a ? -1 : 0; }
}  // namespace

SInt32 TSlideComparator::Compare(TSlide const* a, TSlide const* b) {
  if (a == b) return 0;
  // Depths 5 and 3 give -1, so the deeper slide sorts first.
  return SignOfDifference(a->GetDrawDepth(), b->GetDrawDepth());
}

SInt32 TSlideComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  return Compare(*static_cast<TSlide* const*>(itemOne), *static_cast<TSlide* const*>(itemTwo));
}

SInt32 TSlideComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return SignOfDifference((*static_cast<TSlide* const*>(item))->GetDrawDepth(), *static_cast<const SInt32*>(key));
}
