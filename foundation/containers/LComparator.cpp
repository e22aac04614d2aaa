/*
 * Derives both equality tests from the ordering, equal meaning a result of 0; a subclass may
 * override either one.
 */
#include "foundation/containers/LComparator.h"

LComparator::~LComparator() = default;

bool LComparator::IsEqualTo(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                            UInt32 sizeTwo) const {
  return Compare(itemOne, itemTwo, sizeOne, sizeTwo) == 0;
}

bool LComparator::IsEqualToKey(const void* item, UInt32 size, const void* key) const {
  return CompareToKey(item, size, key) == 0;
}
