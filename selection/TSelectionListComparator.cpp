/*
 * Orders selections by the raw bytes of their displayed names; sorting and key lookup share one
 * routine, so a search agrees with the sorted order.
 */
#include "selection/TSelectionListComparator.h"

#include <algorithm>
#include <cstring>

#include "foundation/strings/LString.h"
#include "selection/TSelection.h"

TSelectionListComparator TSelectionListComparator::sComparator;

namespace {

SInt32 CompareNames(const TSelection* one, const TSelection* two, const TSituation* situation) {
  LStr255 a;
  LStr255 b;
  if (one != nullptr) one->GetUserFormattedName(a, situation, true);
  if (two != nullptr) two->GetUserFormattedName(b, situation, true);
  // Only the shared length is compared first: "M10" precedes "M2" at the second byte, while "M1"
  // and "M10" tie over two bytes and the shorter goes first.
  const std::size_t common = std::min<std::size_t>(a.Length(), b.Length());
  const int bytes = std::memcmp(a.ConstTextPtr(), b.ConstTextPtr(), common);
  if (bytes != 0) return bytes < 0 ? -1 : 1;
  return a.Length() == b.Length() ? 0 : (a.Length() < b.Length() ? -1 : 1);
}

}  // namespace

SInt32 TSelectionListComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  return CompareNames(*static_cast<TSelection* const*>(itemOne), *static_cast<TSelection* const*>(itemTwo), fSituation);
}

// The item is the address of a slot holding a pointer, but the key is the pointer itself, hence
// one dereference fewer.
SInt32 TSelectionListComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return CompareNames(*static_cast<TSelection* const*>(item), static_cast<const TSelection*>(key), fSituation);
}

LComparator* TSelectionListComparator::Clone() const { return new TSelectionListComparator(fSituation); }
