#pragma once
// LArrayIterator: walks an LArray forward (Next) or backward (Previous), and follows the
// insertions and removals made in the array during the walk.
//
// The iterator is either on an item (the one Next or Previous last gave) or in a gap
// between two items (at the start, at the end, or where its current item was removed).
// Next gives the item after the current one (after the gap), Previous the one before.
// - Items removed before the cursor shift it, so the walk goes on with the same items.
// - The current item removed: the iterator falls into the gap it left, so Next gives the
//   item that followed it and Previous the one that preceded it.
// - Items inserted ahead of the cursor (after the current item for Next, before it for
//   Previous) are visited; items inserted behind it are not. Items inserted into the gap
//   where the iterator stands are ahead for Next.
// A sort moves items without moving iterators.
//
// The array must outlive its iterators or detach them by being destroyed first (the
// iterator then gives no more items).

#include "foundation/containers/LArray.h"

class LArrayIterator {
 public:
  static constexpr ArrayIndexT from_Start = 0;
  static constexpr ArrayIndexT from_End = -1;  // any position past the last item also means the end

  // position: from_Start (Next gives the first item), from_End (Previous gives the last),
  // or an item's index (the iterator is on that item).
  explicit LArrayIterator(LArray& array, ArrayIndexT position = from_Start);
  LArrayIterator(const LArrayIterator&) = delete;
  LArrayIterator& operator=(const LArrayIterator&) = delete;
  virtual ~LArrayIterator();

  void ResetTo(ArrayIndexT position);

  // Copy the next / previous item into outItem (the array's item size) and make it the
  // current one; false, with nothing changed, when there is none. outItem may be null.
  bool Next(void* outItem);
  bool Previous(void* outItem);
  // The current item; false in a gap.
  bool Current(void* outItem) const;
  // The current item's index; index_Bad in a gap.
  ArrayIndexT GetCurrentIndex() const { return fOnItem ? fIndex : LArray::index_Bad; }

  LArray* GetArray() const { return fArray; }

 private:
  friend class LArray;

  void ItemsInserted(ArrayIndexT atIndex, UInt32 count);
  void ItemsRemoved(ArrayIndexT atIndex, UInt32 count);
  void ArrayDeleted() { fArray = nullptr; }

  LArray* fArray;
  // On an item: its index. In a gap: the index of the item after the gap (count + 1 at
  // the end), so that Next gives fIndex and Previous fIndex - 1.
  ArrayIndexT fIndex = 1;
  bool fOnItem = false;
};
