/*
 * Orders the rows of surface features by the browser's current sort column and matches a row
 * against a key. Text columns compare upper-cased copies, number columns go through LargerFirst,
 * and rows that have no feature are ordered by address. CompareRows and CompareRowToKey use the
 * same values for each column, so a new sortable column needs a case in both.
 */
#include "body_overlays/TSFOItemComparator.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "bodies/TSurfaceFeatureOutlines.h"
#include "body_overlays/TSFOItem.h"
#include "foundation/strings/LStringBytes.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// Both strings are taken by value because they are changed to upper case in place.
SInt32 CompareUpper(LStr255 a, LStr255 b) {
  a.ToUppercaseFasterANSIonly();
  b.ToUppercaseFasterANSIonly();
  return LString::CompareBytes(a.ConstTextPtr(), b.ConstTextPtr(), a.Length(), b.Length());
}

// Larger first; never equal.
SInt32 LargerFirst(double a, double b) { return a > b ? -1 : 1; }

SInt32 Identity(const TDataBrowserItem* one, const TDataBrowserItem* two) {
  if (one == two) return 0;
  // The order by address holds as long as the rows live and says nothing about their contents.
  return std::less<const TDataBrowserItem*>()(one, two) ? -1 : 1;
}

}  // namespace

SInt32 TSFOItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  const auto* a = dynamic_cast<const TSFOItem*>(one);
  const auto* b = dynamic_cast<const TSFOItem*>(two);
  if (a == nullptr || b == nullptr || a->GetFeature() == nullptr || b->GetFeature() == nullptr) return Identity(one, two);
  const TSurfaceFeatureItem& fa = *a->GetFeature();
  const TSurfaceFeatureItem& fb = *b->GetFeature();
  switch (fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0) {
    case TSFOItem::kDiameterColumn:
      // The raw diameters are in radii of the body; for rows of one body they sort as the
      // kilometres shown would.
      return LargerFirst(fa.fDiameter, fb.fDiameter);
    case TSFOItem::kTypeColumn:
      // Two craters tie on the type and go on to the name; a crater and a mons are settled here.
      if (const SInt32 order = CompareUpper(fa.fTypeName, fb.fTypeName); order != 0) return order;
      [[fallthrough]];
    case TSFOItem::kNameColumn:
      if (const SInt32 order = CompareUpper(fa.fName, fb.fName); order != 0) return order;
      // Features with the same name put the larger latitude first, so 0.6 comes before 0.2.
      return LargerFirst(a->Latitude(), b->Latitude());
    case TSFOItem::kLatitudeColumn:
      return LargerFirst(a->Latitude(), b->Latitude());
    case TSFOItem::kLongitudeColumn:
      // Longitudes are compared in the 0 to 2 pi range, so 350 degrees sorts ahead of 10 although
      // the column shows it as -10.
      return LargerFirst(a->Longitude(), b->Longitude());
    default:
      return Identity(one, two);
  }
}

SInt32 TSFOItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const auto* item = dynamic_cast<const TSFOItem*>(row);
  if (item == nullptr || item->GetFeature() == nullptr) return 0;
  const std::string keyText = ToStdString(key);
  // The key is read as a number for every column, but the text columns do not use it; a key with
  // no leading number reads as 0.
  const double number = std::strtod(keyText.c_str(), nullptr);
  switch (fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0) {
    case TSFOItem::kNameColumn:
      return CompareUpper(item->GetFeature()->fName, key);
    case TSFOItem::kTypeColumn:
      return CompareUpper(item->GetFeature()->fTypeName, key);
    case TSFOItem::kDiameterColumn:
      return LargerFirst(item->GetFeature()->fDiameter, number);
    case TSFOItem::kLatitudeColumn:
      return LargerFirst(item->Latitude(), number);
    case TSFOItem::kLongitudeColumn:
      return LargerFirst(item->Longitude(), number);
    default:
      return 0;
  }
}
