#pragma once
// TArrayIterator<T>: an LArrayIterator over a TArray<T> that hands out typed items. It
// follows insertions and removals during the walk as LArrayIterator does.

#include "foundation/containers/LArrayIterator.h"
#include "foundation/containers/TArray.h"

template <class T>
class TArrayIterator : public LArrayIterator {
 public:
  explicit TArrayIterator(TArray<T>& array, ArrayIndexT position = from_Start) : LArrayIterator(array, position) {}

  bool Next(T& outItem) { return LArrayIterator::Next(&outItem); }
  bool Previous(T& outItem) { return LArrayIterator::Previous(&outItem); }
  bool Current(T& outItem) const { return LArrayIterator::Current(&outItem); }
};
