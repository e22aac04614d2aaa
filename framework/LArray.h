#pragma once
// LArray: an array of fixed-size items counted from 1, stored by value as bytes. The index
// index_Last (2147483647) stands for the end: inserting there appends (or, in an array kept
// sorted by its comparator, places the item at its sorted position), and removing that many
// items from index 1 removes them all. Iterators (LArrayIterator) registered with the array
// follow insertions and removals made while they walk it.
//
// Items are compared with the comparator when there is one, else byte for byte.

#include <memory>
#include <vector>

#include "platform/MacTypes.h"

class LArrayIterator;
class LComparator;

class LArray {
 public:
  using ArrayIndexT = SInt32;
  static constexpr ArrayIndexT index_Bad = 0;
  static constexpr ArrayIndexT index_First = 1;
  static constexpr ArrayIndexT index_Last = 0x7FFFFFFF;

  // The array takes over the comparator. Items are itemSize bytes (at least 1).
  explicit LArray(UInt32 itemSize = sizeof(void*), LComparator* comparator = nullptr, bool keepSorted = false);
  LArray(const LArray& other);  // copies the items and a clone of the comparator, no iterators
  LArray& operator=(const LArray& other);
  virtual ~LArray();

  SInt32 GetCount() const { return fCount; }
  UInt32 GetItemSize() const { return fItemSize; }
  // True for 1 ... count; index_Last becomes the last index (false when empty).
  bool ValidIndex(ArrayIndexT& index) const;

  // Copies the item at index into item; false (item untouched) past the ends.
  bool FetchItemAt(ArrayIndexT index, void* item) const;
  // The item's storage, valid until the array changes; null past the ends.
  void* GetItemPtr(ArrayIndexT index);
  const void* GetItemPtr(ArrayIndexT index) const;
  // The index of the first item equal to item; index_Bad when there is none.
  ArrayIndexT FetchIndexOf(const void* item) const;

  // Inserts count copies of item before index (index past the end or index_Last: at the
  // end, or at the sorted place when kept sorted); answers the index of the first one.
  virtual ArrayIndexT InsertItemsAt(UInt32 count, ArrayIndexT index, const void* item);
  ArrayIndexT AddItem(const void* item) { return InsertItemsAt(1, index_Last, item); }
  // Removes count items from index on (clipped to the end; index_Last counts as the last).
  virtual void RemoveItemsAt(UInt32 count, ArrayIndexT index);
  void RemoveAllItems() { RemoveItemsAt(UInt32(index_Last), index_First); }
  // Removes the first item equal to item, when there is one.
  void Remove(const void* item);
  // Overwrites count items from index on with copies of item (those past the end are not
  // added); answers index, or index_Bad when it is out of range.
  ArrayIndexT AssignItemsAt(UInt32 count, ArrayIndexT index, const void* item);
  void SwapItems(ArrayIndexT a, ArrayIndexT b);
  // Moves one item so that it ends at toIndex.
  void MoveItem(ArrayIndexT fromIndex, ArrayIndexT toIndex);
  // Makes room for count items in all without changing the items.
  void AdjustAllocation(UInt32 count);

  // Shell sort with the gaps 1, 4, 13, 40 ... (h = 3h + 1); nothing without a comparator.
  virtual void Sort();
  // Takes over the comparator (deleting the one held); null compares bytes.
  void SetComparator(LComparator* comparator);
  LComparator* GetComparator() const { return fComparator.get(); }
  // Keeping sorted sorts the items now.
  void SetKeepSorted(bool keepSorted);
  bool IsKeptSorted() const { return fKeepSorted; }

  // Marks a walk in progress; nests.
  void Lock() { ++fLockCount; }
  void Unlock() {
    if (fLockCount > 0) --fLockCount;
  }
  bool IsLocked() const { return fLockCount > 0; }

  // Kept in step by LArrayIterator.
  void AttachIterator(LArrayIterator* iterator);
  void DetachIterator(LArrayIterator* iterator);

 protected:
  SInt32 Compare(const void* a, const void* b) const;
  bool Equal(const void* a, const void* b) const;
  // Where an item goes in the sorted order: after every item not greater than it.
  ArrayIndexT SortedIndexFor(const void* item) const;
  UInt8* At(ArrayIndexT index) { return fItems.data() + std::size_t(index - 1) * fItemSize; }
  const UInt8* At(ArrayIndexT index) const { return fItems.data() + std::size_t(index - 1) * fItemSize; }

  UInt32 fItemSize;
  SInt32 fCount = 0;
  std::vector<UInt8> fItems;
  std::unique_ptr<LComparator> fComparator;
  bool fKeepSorted;
  SInt32 fLockCount = 0;
  std::vector<LArrayIterator*> fIterators;  // not owned
};
