/*
 * Orders TUnit objects for containers that hold pointers to them; both overrides unwrap their
 * arguments and leave the decision to CompareUnits, which looks at fUnitValue alone.
 */
#include "ui/fields/TUnitComparator.h"

#include "time/TUnit.h"

TUnitComparator TUnitComparator::sTimeUnitComparator;

SInt32 TUnitComparator::CompareUnits(const TUnit& one, const TUnit& two) {
  if (one.fUnitValue < two.fUnitValue) return -1;
  if (one.fUnitValue > two.fUnitValue) return 1;
  return 0;
}

SInt32 TUnitComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  const TUnit* one = *static_cast<const TUnit* const*>(itemOne);
  const TUnit* two = *static_cast<const TUnit* const*>(itemTwo);
  return CompareUnits(*one, *two);
}

// The item is the address of an array slot and is dereferenced twice, the key is the TUnit's own
// address.
SInt32 TUnitComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return CompareUnits(**static_cast<const TUnit* const*>(item), *static_cast<const TUnit*>(key));
}

LComparator* TUnitComparator::Clone() const { return new TUnitComparator; }
