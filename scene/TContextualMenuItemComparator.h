#pragma once
// Orders contextual-menu items (items of a TArray<TContextualMenuItem*>) by their order
// numbers, and items of equal order by their texts in upper case (ASCII letters only),
// compared byte by byte.

#include "foundation/containers/LComparator.h"

class TContextualMenuItemComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is an item pointer.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TContextualMenuItemComparator; }

  static TContextualMenuItemComparator sSingleInstance;
};
