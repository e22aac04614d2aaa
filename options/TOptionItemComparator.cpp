/*
 * Puts sibling rows in order and matches a row against a typed key. Two rows pass through a chain
 * of tests in which a later one counts only when the earlier ones tie: sort order, upper-cased
 * untranslated name, name length, address. A key is held against the translated, displayed name
 * instead, so the text that orders the rows and the text a key matches can differ.
 */
#include "options/TOptionItemComparator.h"

#include <algorithm>
#include <functional>

#include "foundation/strings/LString.h"
#include "options/TOptionItem.h"

namespace {

unsigned char UpperANSI(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// Byte by byte after upper-casing; the shorter text first when one begins the other.
SInt32 CompareUpper(const LStr255& a, const LStr255& b, std::size_t length) {
  // Callers pass the shorter of the two lengths, so neither text is read past its end.
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char x = UpperANSI(a.ConstTextPtr()[i]);
    const unsigned char y = UpperANSI(b.ConstTextPtr()[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

SInt32 TOptionItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  if (one == two) return 0;
  const auto* a = dynamic_cast<const TOptionItem*>(one);
  const auto* b = dynamic_cast<const TOptionItem*>(two);
  if (a != nullptr && b != nullptr) {
    if (a->GetSortOrder() != b->GetSortOrder()) return a->GetSortOrder() < b->GetSortOrder() ? -1 : 1;
    LStr255 nameA, nameB;
    a->GetOptionName(nameA);
    b->GetOptionName(nameB);
    const std::size_t common = std::min<std::size_t>(nameA.Length(), nameB.Length());
    if (const SInt32 byName = CompareUpper(nameA, nameB, common); byName != 0) return byName;
    if (nameA.Length() != nameB.Length()) return nameA.Length() < nameB.Length() ? -1 : 1;
  }
  // Still equal: the row at the higher address first. Never 0 for two rows.
  return std::greater<const void*>()(one, two) ? -1 : 1;
}

SInt32 TOptionItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const auto* item = dynamic_cast<const TOptionItem*>(row);
  if (item == nullptr) return -1;
  LStr255 name;
  item->GetItemNameForDisplay(name);
  const std::size_t length = std::min<std::size_t>(name.Length(), key.Length());
  if (const SInt32 byName = CompareUpper(name, key, length); byName != 0) return byName;
  // With the name "Stars" the key "st" gives 0, while the name "S" gives -1 for it; an empty key
  // matches any option row.
  return name.Length() < key.Length() ? -1 : 0;
}
