#pragma once
// Orders values with units (time steps, elevations, fields of view) by their values, whatever
// their unit names. The items are references to TUnit (the arrays hold TUnit*).

#include "foundation/containers/LComparator.h"

class TUnit;

class TUnitComparator : public LComparator {
 public:
  // -1 when the first value is smaller, 1 when larger, otherwise 0 (also when either is NaN).
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is a TUnit* too.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static SInt32 CompareUnits(const TUnit& one, const TUnit& two);

  // The one comparator the whole program shares.
  static TUnitComparator sTimeUnitComparator;
};
