#pragma once
// LArrayIterator: walks an LArray forward or backward, following the changes made to the
// array while it walks. Items inserted after the current item are visited going forward,
// those inserted at or before it are not; when the current item is removed, the walk goes on
// with the items that followed (forward) or preceded (backward) it.

#include "framework/LArray.h"

class LArrayIterator {
 public:
  enum Start { from_Start, from_End };

  explicit LArrayIterator(LArray& array, Start start = from_Start);
  LArrayIterator(const LArrayIterator&) = delete;
  LArrayIterator& operator=(const LArrayIterator&) = delete;
  virtual ~LArrayIterator();

  // Copies the next (previous) item into item; false at the end.
  bool Next(void* item);
  bool Previous(void* item);
  void ResetTo(Start start);
  // The index of the item returned last; 0 when there is none (or it was removed).
  LArray::ArrayIndexT GetCurrentIndex() const { return fCurrentRemoved ? 0 : fCurrent; }
  LArray& GetArray() const { return *fArray; }

  // Called by the array.
  void ItemsInserted(UInt32 count, LArray::ArrayIndexT index);
  void ItemsRemoved(UInt32 count, LArray::ArrayIndexT index);
  void ArrayDied() { fArray = nullptr; }

 protected:
  LArray* fArray;
  // Index of the item returned last, or the place between items (the item before it) after
  // that item was removed.
  LArray::ArrayIndexT fCurrent = 0;
  bool fCurrentRemoved = false;
};
