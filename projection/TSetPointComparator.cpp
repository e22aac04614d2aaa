/*
 * Ranks chunk records for ordered containers and sorts: columns decide, and rows only break ties.
 */
#include "projection/TSetPointComparator.h"

TSetPointComparator TSetPointComparator::sSetPointComparator;

TSetPointComparator::~TSetPointComparator() = default;

SInt32 TSetPointComparator::Compare(void const* itemOne, void const* itemTwo, UInt32, UInt32) const {
  auto const* a = static_cast<TSetChunk const*>(itemOne);
  auto const* b = static_cast<TSetChunk const*>(itemTwo);
  // The sign gives the order: columns 3 and 5 yield -2, so the first record sorts earlier.
  if (a->fColumn != b->fColumn) return a->fColumn - b->fColumn;
  return a->fRow - b->fRow;
}

SInt32 TSetPointComparator::CompareToKey(void const* item, UInt32 size, void const* key) const {
  return Compare(item, key, size, sizeof(TSetChunk));
}

LComparator* TSetPointComparator::Clone() const { return new TSetPointComparator; }
