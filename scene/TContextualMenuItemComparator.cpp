/*
 * Both entry points unwrap their arguments and share CompareItems, so sorting and searching by key
 * follow the same order.
 */
#include "scene/TContextualMenuItemComparator.h"

#include "selection/TContextualMenuItem.h"

TContextualMenuItemComparator TContextualMenuItemComparator::sSingleInstance;

namespace {

SInt32 CompareItems(const TContextualMenuItem* one, const TContextualMenuItem* two) {
  // Null sorts before every item, and two nulls are equal.
  if (one == nullptr || two == nullptr) return one == two ? 0 : (one == nullptr ? -1 : 1);
  // The difference of two 32-bit order numbers, taken wide so that it cannot overflow.
  const SInt64 difference = SInt64(one->fOrder) - SInt64(two->fOrder);
  if (difference != 0) return difference < 0 ? -1 : 1;
  // Copies, because the upper-casing works in place and the menu must show the titles unchanged.
  LStr255 a(one->fTitle);
  LStr255 b(two->fTitle);
  a.ToUppercaseFasterANSIonly();
  b.ToUppercaseFasterANSIonly();
  return LString::CompareBytes(a.ConstTextPtr(), b.ConstTextPtr(), a.Length(), b.Length());
}

}  // namespace

SInt32 TContextualMenuItemComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  // The array passes the address of its element, itself a pointer, hence the extra dereference; a
  // key below is the item pointer itself.
  return CompareItems(*static_cast<TContextualMenuItem* const*>(itemOne),
                      *static_cast<TContextualMenuItem* const*>(itemTwo));
}

SInt32 TContextualMenuItemComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return CompareItems(*static_cast<TContextualMenuItem* const*>(item), static_cast<const TContextualMenuItem*>(key));
}
