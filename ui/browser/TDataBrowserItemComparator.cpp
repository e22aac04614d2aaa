/*
 * Sorts a browser's row pointers and matches rows against a key string, leaving the ascending
 * comparison itself to a derived class. Both routes ask Descending on every call, so a changed
 * sort direction takes effect at the next comparison.
 */
#include "ui/browser/TDataBrowserItemComparator.h"

#include "ui/browser/TDataBrowser.h"

TDataBrowserItemComparator::TDataBrowserItemComparator() = default;
TDataBrowserItemComparator::~TDataBrowserItemComparator() = default;

bool TDataBrowserItemComparator::Descending() const {
  // Without a browser the order is ascending.
  return fDataBrowser != nullptr && fDataBrowser->GetSortDirection();
}

SInt32 TDataBrowserItemComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  // The argument points at the array's slot, not at the row.
  const auto* one = *static_cast<TDataBrowserItem* const*>(itemOne);
  const auto* two = *static_cast<TDataBrowserItem* const*>(itemTwo);
  const SInt32 result = CompareRows(one, two);
  return Descending() ? -result : result;
}

SInt32 TDataBrowserItemComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return CompareKey(*static_cast<TDataBrowserItem* const*>(item), *static_cast<const LStr255*>(key));
}

SInt32 TDataBrowserItemComparator::CompareKey(const TDataBrowserItem* row, const LStr255& key) const {
  const SInt32 result = CompareRowToKey(row, key);
  return Descending() ? -result : result;
}
