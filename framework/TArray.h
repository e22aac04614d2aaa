#pragma once
// TArray<T>: a typed LArray of values that copy as bytes (pointers, numbers, small records),
// counted from 1. The array does not own what its pointers point to.

#include <type_traits>

#include "framework/LArray.h"
#include "framework/LArrayIterator.h"

template <class T>
class TArray : public LArray {
  static_assert(std::is_trivially_copyable_v<T>, "TArray holds items that copy as bytes");

 public:
  explicit TArray(LComparator* comparator = nullptr, bool keepSorted = false)
      : LArray(sizeof(T), comparator, keepSorted) {}

  ArrayIndexT AddItem(const T& item) { return LArray::AddItem(&item); }
  ArrayIndexT InsertItemsAt(UInt32 count, ArrayIndexT index, const T& item) {
    return LArray::InsertItemsAt(count, index, &item);
  }
  using LArray::InsertItemsAt;
  bool FetchItemAt(ArrayIndexT index, T& item) const { return LArray::FetchItemAt(index, &item); }
  ArrayIndexT FetchIndexOf(const T& item) const { return LArray::FetchIndexOf(&item); }
  void Remove(const T& item) { LArray::Remove(&item); }
  ArrayIndexT AssignItemsAt(UInt32 count, ArrayIndexT index, const T& item) {
    return LArray::AssignItemsAt(count, index, &item);
  }
  bool ContainsItem(const T& item) const { return FetchIndexOf(item) != index_Bad; }

  // The item at a valid index (1 ... count, or index_Last).
  T& operator[](ArrayIndexT index) { return *static_cast<T*>(GetItemPtr(index)); }
  const T& operator[](ArrayIndexT index) const { return *static_cast<const T*>(GetItemPtr(index)); }
};

template <class T>
class TArrayIterator : public LArrayIterator {
 public:
  explicit TArrayIterator(TArray<T>& array, Start start = from_Start) : LArrayIterator(array, start) {}

  bool Next(T& item) { return LArrayIterator::Next(&item); }
  bool Previous(T& item) { return LArrayIterator::Previous(&item); }
};
