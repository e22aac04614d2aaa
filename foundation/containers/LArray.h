#pragma once
// LArray: the class library's array of fixed-size items, counted from 1.
//
// Items are copied in and out byte for byte (TArray<T> holds trivially copyable values:
// numbers, records, pointers). An array does not own what pointer items point to.
//
// Index conventions:
//   index_Bad (0)               no item; what a failed search answers
//   index_Last (2147483647)     the last item; on insertion "after the last item" (append);
//                               as the count of RemoveItemsAt "every item from the index on"
//
// Order: a comparator (LComparator) orders the items; without one, items compare as byte
// strings. Sort() orders them; an array that keeps itself sorted places every inserted item
// at its sorted position (after the items that compare equal) and ignores the index asked.
//
// Iterators (LArrayIterator, TArrayIterator) registered with the array follow insertions and
// removals made while they walk: see LArrayIterator.h.
//
// Lock/Unlock nest around walks that hold item addresses (GetItemPtr). Removals never move
// the storage; an insertion beyond the room reserved (AdjustAllocation) does, so a walk that
// inserts while holding item addresses reserves room first.

#include <vector>

#include "platform/MacTypes.h"

class LArrayIterator;
class LComparator;
class TSpinningArrowsPane;

using ArrayIndexT = SInt32;

class LArray {
 public:
  static constexpr ArrayIndexT index_Bad = 0;
  static constexpr ArrayIndexT index_First = 1;
  static constexpr ArrayIndexT index_Last = 0x7FFFFFFF;

  // itemSize in bytes (at least 1). The comparator is not owned (SetComparator can hand
  // over ownership).
  explicit LArray(UInt32 itemSize, LComparator* comparator = nullptr, Boolean keepSorted = false);
  LArray(const LArray&) = delete;
  LArray& operator=(const LArray&) = delete;
  virtual ~LArray();  // detaches the iterators still registered; deletes an owned comparator

  UInt32 GetCount() const { return fCount; }
  UInt32 GetItemSize() const { return fItemSize; }
  // Replaces index_Last by the last index; true when the index names an item.
  bool ValidIndex(ArrayIndexT& index) const;

  // The address of the item's bytes in the array, or null for an index that names no item.
  // Valid until the next insertion or removal.
  void* GetItemPtr(ArrayIndexT index);
  const void* GetItemPtr(ArrayIndexT index) const;
  // Copies the item's bytes into outItem (GetItemSize() bytes); false, with outItem
  // untouched, for an index that names no item.
  bool FetchItemAt(ArrayIndexT index, void* outItem) const;
  // The index of the first item equal to the given one (by the comparator), or index_Bad.
  // size: the given item's size for the comparator; 0 means the array's item size.
  ArrayIndexT FetchIndexOf(const void* item, UInt32 size = 0) const;

  // Appends the item (or, in an array that keeps itself sorted, puts it at its sorted
  // place); the item's index.
  ArrayIndexT AddItem(const void* item, UInt32 size = 0);
  // Inserts count copies of the item before index atIndex (clamped to 1 .. count + 1;
  // index_Last appends); in an array kept sorted, at the sorted place. A null item inserts
  // zero bytes; an item shorter than the item size is padded with zero bytes. The index of
  // the first copy, or index_Bad when count is 0.
  ArrayIndexT InsertItemsAt(UInt32 count, ArrayIndexT atIndex, const void* item, UInt32 size = 0);
  // Removes count items from atIndex on (fewer when the end comes first); index_Last as the
  // index names the last item. Nothing happens for an index that names no item.
  void RemoveItemsAt(UInt32 count, ArrayIndexT atIndex);
  // Removes the first item equal to the given one (by the comparator), if any.
  void Remove(const void* item, UInt32 size = 0);
  // Overwrites count items from atIndex on (fewer when the end comes first) with copies of
  // the item. In an array kept sorted the overwritten items move to the item's sorted place.
  // The index of the first overwritten item afterwards, or index_Bad when none was.
  ArrayIndexT AssignItemsAt(UInt32 count, ArrayIndexT atIndex, const void* item, UInt32 size = 0);
  // Exchanges two items / moves an item so that it ends at index toIndex. False for an
  // index that names no item, and in an array that keeps itself sorted (that would break
  // its order).
  bool SwapItems(ArrayIndexT indexA, ArrayIndexT indexB);
  bool MoveItem(ArrayIndexT fromIndex, ArrayIndexT toIndex);

  // Room for extraItems more items without moving the storage.
  void AdjustAllocation(UInt32 extraItems);

  void Lock() { ++fLockCount; }
  void Unlock() {
    if (fLockCount > 0) --fLockCount;
  }
  bool IsLocked() const { return fLockCount > 0; }

  // Installs the comparator (null: byte order); owns says whether the array deletes it.
  // The array is no longer known to be sorted.
  void SetComparator(LComparator* comparator, Boolean owns);
  LComparator* GetComparator() const { return fComparator; }
  // Turning keeping-sorted on sorts the array.
  void SetKeepSorted(Boolean keepSorted);
  bool IsKeptSorted() const { return fKeepSorted; }
  // Whether the items are known to be in the comparator's order (after Sort, or always in an
  // array kept sorted). Inserting at an index, assigning, swapping and moving clear it.
  bool IsSorted() const { return fIsSorted; }
  // Orders the items ascending by the comparator (a Shell sort with the gaps 1, 4, 13, 40,
  // ...); nothing while the array is known to be sorted, and one comparison an item when its
  // items are already in order. Arrays of fewer than 18 items are
  // sorted by straight insertion, which keeps the order of items that compare equal; larger
  // ones do not promise that. Iterators are not moved by a sort.
  void Sort();

  // While set, Sort reports its progress after it places each item, through the hook the
  // user interface installs (sSpinChasingArrows, called with the pane).
  static TSpinningArrowsPane* sSpinningArrowsPane;
  static void (*sSpinChasingArrows)(TSpinningArrowsPane* pane);

 protected:
  // Compares two items (or an item with a given one) by the comparator, or bytewise.
  SInt32 CompareItems(const void* a, const void* b, UInt32 sizeA, UInt32 sizeB) const;
  bool ItemsEqual(const void* a, const void* b, UInt32 sizeA, UInt32 sizeB) const;
  // The index before which an item goes to keep the order: after every item that compares
  // below or equal to it.
  ArrayIndexT FetchInsertIndexOf(const void* item, UInt32 size) const;

  unsigned char* ItemAddress(ArrayIndexT index) { return fItems.data() + std::size_t(index - 1) * fItemSize; }
  const unsigned char* ItemAddress(ArrayIndexT index) const {
    return fItems.data() + std::size_t(index - 1) * fItemSize;
  }

 private:
  friend class LArrayIterator;

  void Attach(LArrayIterator* iterator);
  void Detach(LArrayIterator* iterator);
  void InsertRaw(ArrayIndexT atIndex, UInt32 count, const void* item, UInt32 size);
  void RemoveRaw(ArrayIndexT atIndex, UInt32 count);
  void CopyItemInto(unsigned char* destination, const void* item, UInt32 size) const;

  std::vector<unsigned char> fItems;
  UInt32 fItemSize;
  UInt32 fCount = 0;
  LComparator* fComparator = nullptr;
  bool fOwnsComparator = false;
  bool fKeepSorted = false;
  bool fIsSorted = true;  // an empty array is in order
  UInt32 fLockCount = 0;
  std::vector<LArrayIterator*> fIterators;
};
