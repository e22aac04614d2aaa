/*
 * Orders Go menu entries by comparing their SInt32 order numbers, through one shared object
 * without state.
 */
#include "document_dialogs/TGoComparator.h"

TGoComparator TGoComparator::sGoComparator;

SInt32 TGoComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  const SInt32 one = *static_cast<const SInt32*>(itemOne);
  const SInt32 two = *static_cast<const SInt32*>(itemTwo);
  // Comparing rather than subtracting avoids overflow between a large positive and a large
  // negative number.
  return one < two ? -1 : (one > two ? 1 : 0);
}

SInt32 TGoComparator::CompareToKey(const void* item, UInt32 size, const void* key) const {
  return Compare(item, key, size, sizeof(SInt32));
}

LComparator* TGoComparator::Clone() const { return new TGoComparator; }
