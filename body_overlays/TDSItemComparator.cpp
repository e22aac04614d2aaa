/*
 * Orders the browser's rows by its current sort column and matches a row against a typed key. Both
 * methods read the column from the browser on each call, so they follow a change of column without
 * being told. Names compare as upper-cased bytes and radii as numbers. Rows with neither key are
 * ordered by address, which keeps two different rows in the same order for as long as they live.
 */
#include "body_overlays/TDSItemComparator.h"

#include <functional>

#include "bodies/PlanetTypes.h"
#include "body_overlays/TDSItem.h"
#include "foundation/strings/UStrings.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "ui/browser/TDataBrowser.h"

namespace {

LStr255 UpperName(const TDSItem* row) {
  LStr255 name;
  if (row != nullptr && row->GetObject() != nullptr) name = LStr255(row->GetObject()->GetName().c_str());
  name.ToUppercaseFasterANSIonly();
  return name;
}

const TDistanceSphere* SphereOf(const TDSItem* row) {
  return row != nullptr ? dynamic_cast<const TDistanceSphere*>(row->GetObject()) : nullptr;
}

// A fixed order of two different rows of no other key.
SInt32 Identity(const TDataBrowserItem* one, const TDataBrowserItem* two) {
  if (one == two) return 0;
  // std::less gives a total order even for unrelated pointers, which the built-in comparison does
  // not promise.
  return std::less<const TDataBrowserItem*>()(one, two) ? -1 : 1;
}

}  // namespace

SInt32 TDSItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  if (one == nullptr || two == nullptr) return 0;
  const auto* a = dynamic_cast<const TDSItem*>(one);
  const auto* b = dynamic_cast<const TDSItem*>(two);
  const TDistanceSphere* sa = SphereOf(a);
  const TDistanceSphere* sb = SphereOf(b);
  const DataBrowserPropertyID column = fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0;
  const bool bothSpheres = sa != nullptr && sb != nullptr;
  // A group against a sphere comes here too, since only a pair of spheres has two radii to
  // compare.
  if (column == TDSItem::kNameColumn && !bothSpheres) {
    const LStr255 nameA = UpperName(a), nameB = UpperName(b);
    const SInt16 order = LString::CompareBytes(nameA.ConstTextPtr(), nameB.ConstTextPtr(), nameA.Length(), nameB.Length());
    if (order != 0) return order;
    return Identity(one, two);
  }
  if ((column == TDSItem::kNameColumn || column == TDSItem::kRadiusColumn) && bothSpheres)
    return sa->GetRadiusInAU() < sb->GetRadiusInAU() ? -1 : 1;
  return Identity(one, two);
}

SInt32 TDSItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  LStr255 upperKey(key);
  upperKey.ToUppercaseFasterANSIonly();
  const auto* item = dynamic_cast<const TDSItem*>(row);
  const DataBrowserPropertyID column = fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0;
  if (column == TDSItem::kNameColumn) {
    const LStr255 name = UpperName(item);
    return LString::CompareBytes(name.ConstTextPtr(), upperKey.ConstTextPtr(), name.Length(), upperKey.Length());
  }
  const TDistanceSphere* sphere = SphereOf(item);
  if (column == TDSItem::kRadiusColumn && sphere != nullptr) {
    unsigned char success = 0;
    const double metres = UStrings::String2Distance(upperKey, success, 9);
    if (!success) return 0;
    // Both sides are in metres. The key "2" means 2 AU, so against a sphere of 1 AU the result is
    // -1 and against one of 3 AU it is 1.
    return metres > sphere->GetRadiusInAU() * kMetresPerAU ? -1 : 1;
  }
  return 0;
}
