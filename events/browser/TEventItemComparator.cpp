/*
 * Puts the rows of an events browser in order and matches a row against a typed key. The browser's
 * sort column decides what is compared: the ideal times as numbers for the ideal columns,
 * otherwise the upper-cased texts that the rows supply for their cells.
 */
#include "events/browser/TEventItemComparator.h"

#include "foundation/geometry/FRect.h"

#include <functional>

#include "events/browser/TEventItem.h"
#include "ui/browser/TDataBrowser.h"

namespace {

LStr255 UpperCell(const TDataBrowserItem* row, DataBrowserPropertyID column) {
  LStr255 text;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect{};
  // GetItemDescriptor is not const, hence the cast. A result other than 0 means that the row has
  // no text for the column, and it then sorts as empty.
  if (const_cast<TDataBrowserItem*>(row)->GetItemDescriptor(column, text, font, truncation, rect, justification) != 0)
    text = "";
  text.ToUppercaseFasterANSIonly();
  return text;
}

}  // namespace

SInt32 TEventItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  if (one == two || fDataBrowser == nullptr) return 0;
  const DataBrowserPropertyID column = fDataBrowser->GetSortColumn();
  auto* a = dynamic_cast<const TEventItem*>(one);
  auto* b = dynamic_cast<const TEventItem*>(two);
  if ((column == kColumnEventIdealDate || column == kColumnEventIdealTime || column == kColumnEventIdealLocal) && a != nullptr && b != nullptr)
    return a->GetEventIdealTime() - b->GetEventIdealTime() < 0.0 ? -1 : 1;
  const LStr255 x = UpperCell(one, column), y = UpperCell(two, column);
  const SInt16 order = LString::CompareBytes(x.ConstTextPtr(), y.ConstTextPtr(), x.Length(), y.Length());
  if (order != 0) return order;
  // std::less gives a consistent order even for pointers to unrelated objects, which a plain <
  // does not promise.
  return std::less<const void*>()(one, two) ? -1 : 1;
}

SInt32 TEventItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  if (fDataBrowser == nullptr) return 0;
  LStr255 upperKey = key;
  upperKey.ToUppercaseFasterANSIonly();
  // The key is matched against the name, whatever the sort column is.
  const LStr255 cell = UpperCell(row, kColumnName);
  // The cell is cut to the key's length, so that "MO" is compared with the first two letters of
  // "MOON".
  const UInt8 length = std::min(cell.Length(), upperKey.Length());
  return LString::CompareBytes(cell.ConstTextPtr(), upperKey.ConstTextPtr(), length, upperKey.Length());
}
