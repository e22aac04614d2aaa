/*
 * Keeps items of one fixed size as raw bytes in a single vector, addressed by indexes that start
 * at 1. Insertions and removals shift the bytes, update the count and then tell the attached
 * iterators, while sorting, swapping and assigning change items without telling them. Sorted order
 * is kept only when both the flag and a comparator are set. Items are copied with memcpy, so no
 * constructor or destructor of theirs runs.
 */
#include "framework/LArray.h"

#include <algorithm>
#include <cstring>

#include "foundation/valuelists/LComparator.h"
#include "framework/LArrayIterator.h"

LArray::LArray(UInt32 itemSize, LComparator* comparator, bool keepSorted)
    : fItemSize(std::max<UInt32>(1, itemSize)), fComparator(comparator), fKeepSorted(keepSorted) {}

// The comparator is cloned because each array owns its own; iterators stay with the original
// array.
LArray::LArray(const LArray& other)
    : fItemSize(other.fItemSize),
      fCount(other.fCount),
      fItems(other.fItems),
      fComparator(other.fComparator ? other.fComparator->Clone() : nullptr),
      fKeepSorted(other.fKeepSorted) {}

LArray& LArray::operator=(const LArray& other) {
  // Without this test, assigning an array to itself would empty it before its items were copied.
  if (this == &other) return *this;
  RemoveAllItems();  // tells the iterators
  fItemSize = other.fItemSize;
  fItems = other.fItems;
  fCount = other.fCount;
  fComparator.reset(other.fComparator ? other.fComparator->Clone() : nullptr);
  fKeepSorted = other.fKeepSorted;
  return *this;
}

LArray::~LArray() {
  for (LArrayIterator* iterator : fIterators) iterator->ArrayDied();
}

// Replaces index_Last in the caller's variable by the real index; in an empty array that becomes 0
// and is refused.
bool LArray::ValidIndex(ArrayIndexT& index) const {
  if (index == index_Last) index = fCount;
  return index >= 1 && index <= fCount;
}

bool LArray::FetchItemAt(ArrayIndexT index, void* item) const {
  if (!ValidIndex(index) || item == nullptr) return false;
  std::memcpy(item, At(index), fItemSize);
  return true;
}

// The pointer leads into the vector's storage, so an insertion or removal can leave it stale.
void* LArray::GetItemPtr(ArrayIndexT index) { return ValidIndex(index) ? At(index) : nullptr; }

const void* LArray::GetItemPtr(ArrayIndexT index) const { return ValidIndex(index) ? At(index) : nullptr; }

SInt32 LArray::Compare(const void* a, const void* b) const {
  if (fComparator) return fComparator->Compare(a, b, fItemSize, fItemSize);
  return std::memcmp(a, b, fItemSize);
}

bool LArray::Equal(const void* a, const void* b) const {
  if (fComparator) return fComparator->IsEqualTo(a, b, fItemSize, fItemSize);
  return std::memcmp(a, b, fItemSize) == 0;
}

// Searches from the front even in a sorted array and returns the first match.
LArray::ArrayIndexT LArray::FetchIndexOf(const void* item) const {
  if (item == nullptr) return index_Bad;
  for (ArrayIndexT i = 1; i <= fCount; ++i) {
    if (Equal(At(i), item)) return i;
  }
  return index_Bad;
}

// Binary search for the place after all items not greater than the given one; the array must
// already be in order. For 10, 20, 20, 30 and a new 20, middle 3 moves low to 4, middle 4 moves
// high to 4, and the result is 4, so equal items stay in order of insertion.
LArray::ArrayIndexT LArray::SortedIndexFor(const void* item) const {
  ArrayIndexT low = 1;
  ArrayIndexT high = fCount + 1;  // the answer lies in [low, high]
  while (low < high) {
    const ArrayIndexT middle = low + (high - low) / 2;
    if (Compare(At(middle), item) <= 0) low = middle + 1;
    else high = middle;
  }
  return low;
}

LArray::ArrayIndexT LArray::InsertItemsAt(UInt32 count, ArrayIndexT index, const void* item) {
  if (count == 0 || item == nullptr) return index_Bad;
  // A sorted array ignores the requested index. Otherwise an index below 1 inserts at the front
  // and one beyond the count appends.
  if (fKeepSorted && fComparator) index = SortedIndexFor(item);
  else if (index < 1 || index > fCount) index = index < 1 ? 1 : fCount + 1;
  // Copy first: item may point into the array itself.
  std::vector<UInt8> copy(static_cast<const UInt8*>(item), static_cast<const UInt8*>(item) + fItemSize);
  const std::size_t at = std::size_t(index - 1) * fItemSize;
  fItems.insert(fItems.begin() + std::ptrdiff_t(at), std::size_t(count) * fItemSize, 0);
  for (UInt32 i = 0; i < count; ++i) std::memcpy(fItems.data() + at + std::size_t(i) * fItemSize, copy.data(), fItemSize);
  fCount += SInt32(count);
  for (LArrayIterator* iterator : fIterators) iterator->ItemsInserted(count, index);
  return index;
}

void LArray::RemoveItemsAt(UInt32 count, ArrayIndexT index) {
  if (index == index_Last) index = fCount;
  if (count == 0 || index < 1 || index > fCount) return;
  // Cuts the count to what is there: with 5 items, removing 10 from index 4 removes 2.
  const UInt32 removed = std::min<UInt32>(count, UInt32(fCount - index + 1));
  const auto first = fItems.begin() + std::ptrdiff_t(std::size_t(index - 1) * fItemSize);
  fItems.erase(first, first + std::ptrdiff_t(std::size_t(removed) * fItemSize));
  fCount -= SInt32(removed);
  for (LArrayIterator* iterator : fIterators) iterator->ItemsRemoved(removed, index);
}

void LArray::Remove(const void* item) {
  const ArrayIndexT index = FetchIndexOf(item);
  if (index != index_Bad) RemoveItemsAt(1, index);
}

LArray::ArrayIndexT LArray::AssignItemsAt(UInt32 count, ArrayIndexT index, const void* item) {
  if (!ValidIndex(index) || item == nullptr) return index_Bad;
  std::vector<UInt8> copy(static_cast<const UInt8*>(item), static_cast<const UInt8*>(item) + fItemSize);
  // Assignment never lengthens the array, and the 64-bit sum cannot overflow for a large count.
  const ArrayIndexT last = std::min<SInt64>(SInt64(index) + count - 1, fCount);
  for (ArrayIndexT i = index; i <= last; ++i) std::memcpy(At(i), copy.data(), fItemSize);
  // The returned index is the one assigned to, even if this sort then moves the item.
  if (fKeepSorted) Sort();
  return index;
}

void LArray::SwapItems(ArrayIndexT a, ArrayIndexT b) {
  if (!ValidIndex(a) || !ValidIndex(b) || a == b) return;
  std::swap_ranges(At(a), At(a) + fItemSize, At(b));
}

// The target index is the item's final position: moving 2 to 4 in A B C D E gives A C D B E.
// Iterators see a removal followed by an insertion.
void LArray::MoveItem(ArrayIndexT fromIndex, ArrayIndexT toIndex) {
  if (!ValidIndex(fromIndex) || !ValidIndex(toIndex) || fromIndex == toIndex) return;
  std::vector<UInt8> item(At(fromIndex), At(fromIndex) + fItemSize);
  RemoveItemsAt(1, fromIndex);
  const bool sorted = fKeepSorted;
  fKeepSorted = false;  // a move places the item where it is asked to go
  InsertItemsAt(1, toIndex, item.data());
  fKeepSorted = sorted;
}

void LArray::AdjustAllocation(UInt32 count) { fItems.reserve(std::size_t(count) * fItemSize); }

void LArray::Sort() {
  if (!fComparator || fCount < 2) return;
  // Knuth's gaps: the largest of 1, 4, 13, 40 ... below a third of the count first.
  SInt32 gap = 1;
  while (gap < fCount / 3) gap = 3 * gap + 1;
  std::vector<UInt8> held(fItemSize);
  // Division steps back through the same gaps, 13, 4, 1, then 0 ends the loop. The pass with gap 1
  // is a plain insertion sort, which completes the order. Equal items may change places in the
  // wider passes.
  for (; gap > 0; gap /= 3) {
    for (ArrayIndexT i = gap + 1; i <= fCount; ++i) {
      std::memcpy(held.data(), At(i), fItemSize);
      ArrayIndexT j = i;
      // Testing j against the gap first keeps j - gap at 1 or more.
      while (j > gap && Compare(At(j - gap), held.data()) > 0) {
        std::memcpy(At(j), At(j - gap), fItemSize);
        j -= gap;
      }
      std::memcpy(At(j), held.data(), fItemSize);
    }
  }
}

// The array takes ownership of the comparator and deletes the previous one.
void LArray::SetComparator(LComparator* comparator) {
  fComparator.reset(comparator);
  if (fKeepSorted) Sort();
}

void LArray::SetKeepSorted(bool keepSorted) {
  fKeepSorted = keepSorted;
  if (fKeepSorted) Sort();
}

void LArray::AttachIterator(LArrayIterator* iterator) { fIterators.push_back(iterator); }

void LArray::DetachIterator(LArrayIterator* iterator) {
  fIterators.erase(std::remove(fIterators.begin(), fIterators.end(), iterator), fIterators.end());
}
