/*
 * Orders string-list records by list number and answers string lookups straight from the
 * resources, without consulting the record array. The array owns its records and deletes them when
 * destroyed.
 */
#include "foundation/strings/TStringListCache.h"

#include "platform/Resources.h"

TStringListCacheComparator TStringListCacheComparator::sStringListComparator;
TStringListCacheArray sStrxCache;

TStringListCache::~TStringListCache() = default;

TStringListCacheComparator::~TStringListCacheComparator() = default;

namespace {
// Compares instead of subtracting, which could overflow for numbers of opposite sign.
SInt32 Order(SInt32 a, SInt32 b) { return a > b ? 1 : (a < b ? -1 : 0); }
// record points to an array slot holding the pointer; a null slot address counts as list 0.
SInt32 NumberOf(const void* record) {
  return record ? (*static_cast<TStringListCache* const*>(record))->GetListNumber() : 0;
}
}  // namespace

// Items of the array are pointers to records.
SInt32 TStringListCacheComparator::Compare(const void* a, const void* b, UInt32, UInt32) const {
  return Order(NumberOf(a), NumberOf(b));
}

SInt32 TStringListCacheComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return Order(NumberOf(item), key ? *static_cast<const SInt32*>(key) : 0);
}

LComparator* TStringListCacheComparator::Clone() const { return new TStringListCacheComparator; }

TStringListCacheArray::~TStringListCacheArray() {
  while (!fLists.empty()) {
    delete fLists.back();
    fLists.pop_back();
  }
}

void TStringListCacheArray::GetIndString(unsigned char* out, long list, long index) {
  if (out == nullptr) return;
  // Empties the result first, so out holds a valid string even if the lookup writes nothing.
  out[0] = 0;
  ::GetIndString(out, SInt16(list), SInt16(index));
}
