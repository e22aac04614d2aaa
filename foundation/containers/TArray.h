#pragma once
// TArray<T>: an LArray of items of type T (numbers, records, pointers: trivially copyable
// values, copied byte for byte). The array does not own what pointer items point to.

#include <type_traits>

#include "foundation/containers/LArray.h"

template <class T>
class TArray : public LArray {
  static_assert(std::is_trivially_copyable_v<T>, "TArray items are copied byte for byte");

 public:
  explicit TArray(LComparator* comparator = nullptr, Boolean keepSorted = false)
      : LArray(sizeof(T), comparator, keepSorted) {}

  // The typed forms hide the untyped ones of LArray (reachable as LArray::AddItem ...).
  ArrayIndexT AddItem(const T& item) { return LArray::AddItem(&item, sizeof(T)); }
  ArrayIndexT InsertItemsAt(UInt32 count, ArrayIndexT atIndex, const T& item) {
    return LArray::InsertItemsAt(count, atIndex, &item, sizeof(T));
  }
  ArrayIndexT AssignItemsAt(UInt32 count, ArrayIndexT atIndex, const T& item) {
    return LArray::AssignItemsAt(count, atIndex, &item, sizeof(T));
  }
  bool FetchItemAt(ArrayIndexT index, T& outItem) const { return LArray::FetchItemAt(index, &outItem); }
  ArrayIndexT FetchIndexOf(const T& item) const { return LArray::FetchIndexOf(&item, sizeof(T)); }
  void Remove(const T& item) { LArray::Remove(&item, sizeof(T)); }
  // Copies the last item into outItem and removes it; false for an empty array.
  bool RemoveLastItem(T& outItem) {
    if (!FetchItemAt(index_Last, outItem)) return false;
    RemoveItemsAt(1, index_Last);
    return true;
  }
};
