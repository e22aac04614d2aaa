/*
 * Compares list rows by name for sorting and for finding a row by key, both through CompareNames
 * so that the two agree on the order.
 */
#include "observing/lists/TObservingListItemComparator.h"

#include "observing/lists/TObservingListItem.h"
#include "ui/browser/TDataBrowser.h"

namespace {

constexpr DataBrowserPropertyID kNameColumn = 'Name';

// Takes the names by value because it changes them to upper case; the rows keep their spelling.
SInt32 CompareNames(LStr255 one, LStr255 two) {
  one.ToUppercaseFasterANSIonly();
  two.ToUppercaseFasterANSIonly();
  return LString::CompareWhileKeepingNumbersInOrder(one.ConstTextPtr(), two.ConstTextPtr(), one.Length(),
                                                    two.Length());
}

}  // namespace

SInt32 TObservingListItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  if (one == two) return 0;
  const TDataBrowser* browser = GetDataBrowser();
  // Zero means equal, so rows are not ordered when another column sorts or no browser is set.
  if (browser == nullptr || browser->GetSortColumn() != kNameColumn) return 0;
  auto* a = dynamic_cast<const TObservingListItem*>(one);
  auto* b = dynamic_cast<const TObservingListItem*>(two);
  if (a == nullptr || b == nullptr) return 0;
  return CompareNames(a->GetName(), b->GetName());
}

SInt32 TObservingListItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const TDataBrowser* browser = GetDataBrowser();
  auto* list = dynamic_cast<const TObservingListItem*>(row);
  if (browser == nullptr || list == nullptr || browser->GetSortColumn() != kNameColumn) return 0;
  // The row is the first operand, so a negative result means that it sorts before the key.
  return CompareNames(list->GetName(), key);
}
