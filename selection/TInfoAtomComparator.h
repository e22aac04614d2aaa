#pragma once
// Sorts an array of info atoms (TArray<TInfoAtom*>) by type number, ascending.

#include "foundation/containers/LComparator.h"

class TInfoAtomComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TInfoAtomComparator; }

  static TInfoAtomComparator sSingleInstance;
};
