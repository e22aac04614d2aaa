/*
 * Orders the time-unit rows for the browser and matches a typed key against them. Both comparisons
 * ask the browser for its sort column on each call, so a change of column takes effect without a
 * new comparator. Names are compared as upper-case copies, byte by byte, which leaves the units
 * themselves untouched.
 */
#include "panels/time/TTimeUnitComparator.h"

#include <cstdint>

#include "foundation/strings/LString.h"
#include "panels/time/TTimeUnitDialog.h"
#include "panels/time/TTimeUnitItem.h"
#include "time/TTimeStep.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// A fixed order within one run: the rows' addresses.
SInt32 ByAddress(const TDataBrowserItem* one, const TDataBrowserItem* two) {
  const auto a = reinterpret_cast<std::uintptr_t>(one), b = reinterpret_cast<std::uintptr_t>(two);
  // The row at the higher address counts as the smaller: 100 against 200 gives 1, and 200 against
  // 100 gives -1.
  return a == b ? 0 : (b > a ? 1 : -1);
}

LStr255 UpperName(const TTimeUnitItem* row) {
  // A row without a step is compared as if its name were empty.
  LStr255 name = row->GetTimeStep() != nullptr ? row->GetTimeStep()->fUnitName : LStr255();
  name.ToUppercaseFasterANSIonly();
  return name;
}

SInt32 CompareUpper(LStr255 a, LStr255 b) {
  return LString::CompareBytes(a.ConstTextPtr(), b.ConstTextPtr(), a.Length(), b.Length());
}

}  // namespace

SInt32 TTimeUnitComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  const auto* a = dynamic_cast<const TTimeUnitItem*>(one);
  const auto* b = dynamic_cast<const TTimeUnitItem*>(two);
  // Without a browser there is no sort column to go by, so the rows count as equal, as do rows of
  // another type.
  if (a == nullptr || b == nullptr || fDataBrowser == nullptr) return 0;
  const UInt32 column = fDataBrowser->GetSortColumn();
  // When either row lacks a step there is no length to compare, and the address order at the end
  // decides.
  if (column == TTimeUnitDialog::kDurationColumn && a->GetTimeStep() != nullptr && b->GetTimeStep() != nullptr)
    return a->GetTimeStep()->fUnitValue > b->GetTimeStep()->fUnitValue ? 1 : -1;
  if (column == TTimeUnitDialog::kNameColumn) {
    const SInt32 byName = CompareUpper(UpperName(a), UpperName(b));
    if (byName != 0) return byName;
  }
  return ByAddress(one, two);
}

SInt32 TTimeUnitComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const auto* unit = dynamic_cast<const TTimeUnitItem*>(row);
  if (unit == nullptr || fDataBrowser == nullptr || fDataBrowser->GetSortColumn() != TTimeUnitDialog::kNameColumn)
    return 0;
  LStr255 upperKey(key);
  upperKey.ToUppercaseFasterANSIonly();
  return CompareUpper(UpperName(unit), upperKey);
}
