/*
 * Orders the pairs of a value list by name, either by raw bytes or by the Toolbox's text order.
 * Both classes take an item down to its name through NameOf, then pass the bytes after the length
 * byte and the length itself to LString. A search key is already a bare name, so it skips that
 * step.
 */
#include "foundation/valuelists/TValuePairComparator.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// An item is the address of an array slot and the slot holds a pointer to the pair, hence the
// extra dereference.
ConstStringPtr NameOf(const void* item) {
  return (*static_cast<TValuePair* const*>(item))->GetName();
}

}  // namespace

const TFastValuePairComparator TFastValuePairComparator::sValuePairComparator;
const TValuePairComparator TValuePairComparator::sValuePairComparator;

SInt32 TFastValuePairComparator::Compare(const void* itemOne, const void* itemTwo, UInt32,
                                         UInt32) const {
  ConstStringPtr a = NameOf(itemOne);
  ConstStringPtr b = NameOf(itemTwo);
  return LString::CompareBytes(a + 1, b + 1, a[0], b[0]);
}

SInt32 TFastValuePairComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  ConstStringPtr a = NameOf(item);
  auto k = static_cast<ConstStringPtr>(key);
  return LString::CompareBytes(a + 1, k + 1, a[0], k[0]);
}

LComparator* TFastValuePairComparator::Clone() const { return new TFastValuePairComparator; }

SInt32 TValuePairComparator::Compare(const void* itemOne, const void* itemTwo, UInt32,
                                     UInt32) const {
  ConstStringPtr a = NameOf(itemOne);
  ConstStringPtr b = NameOf(itemTwo);
  return LString::ToolboxCompareText(a + 1, b + 1, a[0], b[0]);
}

SInt32 TValuePairComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  ConstStringPtr a = NameOf(item);
  auto k = static_cast<ConstStringPtr>(key);
  return LString::ToolboxCompareText(a + 1, k + 1, a[0], k[0]);
}

LComparator* TValuePairComparator::Clone() const { return new TValuePairComparator; }

// The result points to a static object, so an owner that deletes its comparator, as LArray does,
// must be given a Clone of it.
const LComparator* DefaultValuePairComparator() {
  return &TFastValuePairComparator::sValuePairComparator;
}
