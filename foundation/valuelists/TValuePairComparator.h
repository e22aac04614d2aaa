#pragma once
// Orders of the pairs of a value list. Items are the addresses of the list's TValuePair*
// slots; a key is a name as a length-prefixed string.

#include "foundation/containers/LComparator.h"

// Byte order of the names: unsigned bytes over the common length, then the shorter first.
// Names are case-sensitive. Every list in the program uses this order.
class TFastValuePairComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                 UInt32 sizeTwo) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static const TFastValuePairComparator sValuePairComparator;
};

// The localised text order of the names (letters first without regard to case and marks,
// then marks, case and bytes).
class TValuePairComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                 UInt32 sizeTwo) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static const TValuePairComparator sValuePairComparator;
};

// The comparator lists use when none is given. The static instances are immutable, so lists
// on different threads may share them.
const LComparator* DefaultValuePairComparator();
