/*
 * Keeps fixed-size items end to end in one byte vector and turns indices counted from 1 into byte
 * offsets. Insertions go through InsertRaw and removals through RemoveRaw, which update the count
 * and then tell the attached iterators; the public methods settle the index and the order
 * beforehand. Comparisons go through CompareItems or ItemsEqual, which ask the comparator or fall
 * back on bytes. fIsSorted records that the order is known, and Sort returns early on it, so code
 * that disturbs the order has to clear it.
 */
#include "foundation/containers/LArray.h"

#include <algorithm>
#include <cstring>

#include "foundation/containers/LArrayIterator.h"
#include "foundation/containers/LComparator.h"

TSpinningArrowsPane* LArray::sSpinningArrowsPane = nullptr;
void (*LArray::sSpinChasingArrows)(TSpinningArrowsPane* pane) = nullptr;

namespace {

// A gap h is used from kGapItemsFactor * h + 2 items on, so that each of its chains holds
// more than four items; below 18 items a sort is one insertion pass (gap 1).
constexpr std::size_t kGapItemsFactor = 4;

}  // namespace

LArray::LArray(UInt32 itemSize, LComparator* comparator, Boolean keepSorted)
    : fItemSize(std::max<UInt32>(itemSize, 1)), fComparator(comparator), fKeepSorted(keepSorted != 0) {}

LArray::~LArray() {
  // An iterator that outlives the array loses its pointer here, so its own destructor does not
  // call Detach on a destroyed array.
  for (LArrayIterator* iterator : fIterators) iterator->ArrayDeleted();
  if (fOwnsComparator) delete fComparator;
}

bool LArray::ValidIndex(ArrayIndexT& index) const {
  // The caller's variable is rewritten, so address arithmetic after this call uses a real index.
  // In an empty array index_Last becomes 0 and fails the range test.
  if (index == index_Last) index = ArrayIndexT(fCount);
  return index >= 1 && index <= ArrayIndexT(fCount);
}

void* LArray::GetItemPtr(ArrayIndexT index) {
  return ValidIndex(index) ? ItemAddress(index) : nullptr;
}

const void* LArray::GetItemPtr(ArrayIndexT index) const {
  return ValidIndex(index) ? ItemAddress(index) : nullptr;
}

bool LArray::FetchItemAt(ArrayIndexT index, void* outItem) const {
  if (!ValidIndex(index)) return false;
  if (outItem != nullptr) std::memcpy(outItem, ItemAddress(index), fItemSize);
  return true;
}

ArrayIndexT LArray::FetchIndexOf(const void* item, UInt32 size) const {
  if (item == nullptr) return index_Bad;
  if (size == 0) size = fItemSize;
  // A linear walk even when the array is sorted; the stored item is passed first and the sought
  // one second.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fCount); ++i) {
    if (ItemsEqual(ItemAddress(i), item, fItemSize, size)) return i;
  }
  return index_Bad;
}

ArrayIndexT LArray::AddItem(const void* item, UInt32 size) { return InsertItemsAt(1, index_Last, item, size); }

ArrayIndexT LArray::InsertItemsAt(UInt32 count, ArrayIndexT atIndex, const void* item, UInt32 size) {
  if (count == 0) return index_Bad;
  if (size == 0) size = fItemSize;
  if (fKeepSorted) {
    atIndex = item != nullptr ? FetchInsertIndexOf(item, size) : index_First;
  } else {
    // With 5 items, index_Last becomes 6, the place after the end, and 0 or a negative index
    // becomes 1.
    atIndex = std::clamp<ArrayIndexT>(atIndex, index_First, ArrayIndexT(fCount) + 1);
  }
  InsertRaw(atIndex, count, item, size);
  if (!fKeepSorted && fCount > 1) fIsSorted = false;
  return atIndex;
}

void LArray::RemoveItemsAt(UInt32 count, ArrayIndexT atIndex) {
  if (count == 0 || !ValidIndex(atIndex)) return;
  // With 10 items, removing 5 from index 8 on is cut to 10 - 8 + 1 = 3.
  count = std::min<UInt32>(count, fCount - UInt32(atIndex) + 1);
  RemoveRaw(atIndex, count);
}

void LArray::Remove(const void* item, UInt32 size) {
  const ArrayIndexT index = FetchIndexOf(item, size);
  if (index != index_Bad) RemoveRaw(index, 1);
}

ArrayIndexT LArray::AssignItemsAt(UInt32 count, ArrayIndexT atIndex, const void* item, UInt32 size) {
  if (count == 0 || !ValidIndex(atIndex)) return index_Bad;
  if (size == 0) size = fItemSize;
  count = std::min<UInt32>(count, fCount - UInt32(atIndex) + 1);
  if (fKeepSorted) {
    RemoveRaw(atIndex, count);
    // index_Last is only a placeholder here: in an array kept sorted InsertItemsAt searches for
    // the place itself.
    return InsertItemsAt(count, index_Last, item, size);
  }
  for (UInt32 i = 0; i < count; ++i) CopyItemInto(ItemAddress(atIndex + ArrayIndexT(i)), item, size);
  if (fCount > 1) fIsSorted = false;
  return atIndex;
}

bool LArray::SwapItems(ArrayIndexT indexA, ArrayIndexT indexB) {
  if (fKeepSorted || !ValidIndex(indexA) || !ValidIndex(indexB)) return false;
  if (indexA != indexB) {
    // Iterators are not told, so one standing on indexA keeps its index and is now on the other
    // item.
    std::swap_ranges(ItemAddress(indexA), ItemAddress(indexA) + fItemSize, ItemAddress(indexB));
    fIsSorted = false;
  }
  return true;
}

bool LArray::MoveItem(ArrayIndexT fromIndex, ArrayIndexT toIndex) {
  if (fKeepSorted || !ValidIndex(fromIndex) || !ValidIndex(toIndex)) return false;
  if (fromIndex == toIndex) return true;
  // Taken out and put back, so that iterators see a removal and an insertion.
  std::vector<unsigned char> item(ItemAddress(fromIndex), ItemAddress(fromIndex) + fItemSize);
  RemoveRaw(fromIndex, 1);
  // toIndex counts in the array without the item: moving index 1 of A B C D to 3 leaves B C D,
  // then gives B C A D.
  InsertRaw(toIndex, 1, item.data(), fItemSize);
  // Has to follow RemoveRaw, which sets the flag when a two-item array drops to one item.
  fIsSorted = false;
  return true;
}

void LArray::AdjustAllocation(UInt32 extraItems) {
  fItems.reserve((std::size_t(fCount) + extraItems) * fItemSize);
}

void LArray::SetComparator(LComparator* comparator, Boolean owns) {
  // Passing the current comparator again does not delete it, so its ownership can be changed
  // alone.
  if (comparator != fComparator && fOwnsComparator) delete fComparator;
  fComparator = comparator;
  fOwnsComparator = comparator != nullptr && owns != 0;
  fIsSorted = fCount <= 1;
  if (fKeepSorted) Sort();
}

void LArray::SetKeepSorted(Boolean keepSorted) {
  fKeepSorted = false;
  if (keepSorted) {
    Sort();
    // Set after sorting, because FetchInsertIndexOf's binary search relies on items already in
    // order.
    fKeepSorted = true;
  }
}

void LArray::Sort() {
  if (fIsSorted) return;
  // Items already in order (rows added in order, then sorted when a list shows them) are
  // confirmed with one comparison each, instead of a Shell sort pass for every gap that
  // would move nothing.
  bool inOrder = true;
  for (std::size_t i = 1; i < fCount && inOrder; ++i)
    inOrder = CompareItems(fItems.data() + (i - 1) * fItemSize, fItems.data() + i * fItemSize, fItemSize, fItemSize) <= 0;
  if (!inOrder) {
    // Shell sort, gaps h = 3h + 1; only a result above 0 exchanges two items.
    const std::size_t n = fCount;
    // The starting gap grows with the count: 18 items reach gap 4 (4 * 4 + 2), and 54 reach gap 13
    // (4 * 13 + 2).
    std::size_t gap = 1;
    while (kGapItemsFactor * (3 * gap + 1) + 2 <= n) gap = 3 * gap + 1;
    std::vector<unsigned char> held(fItemSize);
    // Integer division walks the gaps back down, 13, 4, 1, and then gives 0, which ends the loop.
    for (; gap >= 1; gap /= 3) {
      for (std::size_t i = gap; i < n; ++i) {
        unsigned char* item = fItems.data() + i * fItemSize;
        // Held aside because the shifts below overwrite its slot. With gap 1 and 3 5 4, the 4 is
        // held, 5 moves up a slot, 3 stops the walk and 4 lands between them.
        std::memcpy(held.data(), item, fItemSize);
        std::size_t j = i;
        while (j >= gap && CompareItems(fItems.data() + (j - gap) * fItemSize, held.data(), fItemSize, fItemSize) > 0) {
          std::memcpy(fItems.data() + j * fItemSize, fItems.data() + (j - gap) * fItemSize, fItemSize);
          j -= gap;
        }
        std::memcpy(fItems.data() + j * fItemSize, held.data(), fItemSize);
        if (sSpinningArrowsPane != nullptr && sSpinChasingArrows != nullptr) sSpinChasingArrows(sSpinningArrowsPane);
      }
    }
  }
  fIsSorted = true;
}

SInt32 LArray::CompareItems(const void* a, const void* b, UInt32 sizeA, UInt32 sizeB) const {
  if (fComparator != nullptr) return fComparator->Compare(a, b, sizeA, sizeB);
  const int order = std::memcmp(a, b, std::min(sizeA, sizeB));
  if (order != 0) return order;
  // When the shared bytes match, the shorter item comes first, so AB sorts before ABC.
  return sizeA == sizeB ? 0 : (sizeA < sizeB ? -1 : 1);
}

bool LArray::ItemsEqual(const void* a, const void* b, UInt32 sizeA, UInt32 sizeB) const {
  // Asks IsEqualTo rather than Compare, since a comparator may override equality separately from
  // its order.
  if (fComparator != nullptr) return fComparator->IsEqualTo(a, b, sizeA, sizeB);
  return CompareItems(a, b, sizeA, sizeB) == 0;
}

ArrayIndexT LArray::FetchInsertIndexOf(const void* item, UInt32 size) const {
  // Binary search for the first item that compares above the new one.
  ArrayIndexT low = 1, high = ArrayIndexT(fCount) + 1;
  // Inserting 20 into 10 20 20 30 looks at index 3 (not above, low becomes 4), then at index 4
  // (above, high becomes 4), and answers 4, after the equal items.
  while (low < high) {
    const ArrayIndexT middle = low + (high - low) / 2;
    if (CompareItems(ItemAddress(middle), item, fItemSize, size) > 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

void LArray::Attach(LArrayIterator* iterator) { fIterators.push_back(iterator); }

void LArray::Detach(LArrayIterator* iterator) {
  fIterators.erase(std::remove(fIterators.begin(), fIterators.end(), iterator), fIterators.end());
}

void LArray::CopyItemInto(unsigned char* destination, const void* item, UInt32 size) const {
  const UInt32 copied = item != nullptr ? std::min(size, fItemSize) : 0;
  // memmove, because AssignItemsAt may be given an item that lies in this array, even the very
  // slot being written.
  if (copied > 0) std::memmove(destination, item, copied);
  if (copied < fItemSize) std::memset(destination + copied, 0, fItemSize - copied);
}

void LArray::InsertRaw(ArrayIndexT atIndex, UInt32 count, const void* item, UInt32 size) {
  // The item may lie inside this array's own storage: copy it out before the storage moves.
  std::vector<unsigned char> one(fItemSize);
  CopyItemInto(one.data(), item, size);
  const std::size_t offset = std::size_t(atIndex - 1) * fItemSize;
  fItems.insert(fItems.begin() + std::ptrdiff_t(offset), std::size_t(count) * fItemSize, 0);
  for (UInt32 i = 0; i < count; ++i) std::memcpy(fItems.data() + offset + std::size_t(i) * fItemSize, one.data(), fItemSize);
  fCount += count;
  // Told after the storage and count have changed, so iterators adjust to the array as it now
  // stands.
  for (LArrayIterator* iterator : fIterators) iterator->ItemsInserted(atIndex, count);
}

void LArray::RemoveRaw(ArrayIndexT atIndex, UInt32 count) {
  const std::size_t offset = std::size_t(atIndex - 1) * fItemSize;
  fItems.erase(fItems.begin() + std::ptrdiff_t(offset),
               fItems.begin() + std::ptrdiff_t(offset + std::size_t(count) * fItemSize));
  fCount -= count;
  if (fCount <= 1 && !fKeepSorted) fIsSorted = true;
  for (LArrayIterator* iterator : fIterators) iterator->ItemsRemoved(atIndex, count);
}
