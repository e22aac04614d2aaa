#pragma once
// Orders the entries of a Go menu being built by their order numbers, smaller first.

#include "foundation/containers/LComparator.h"

class TGoComparator : public LComparator {
 public:
  // The items are the order numbers (SInt32) of two entries.
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static TGoComparator sGoComparator;
};
