#pragma once
// Orders observing-log entries by date (items are TEnclosure pointers stored in an LArray):
// +1 when entry a's date minus entry b's is above 0, else -1, so equal dates come in no
// defined order. Another kind of enclosure counts as dated 0. No key lookups.

#include "foundation/containers/LComparator.h"

class TLogEnclosureComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;
};
