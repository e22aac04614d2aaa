#pragma once
// Orders selections (items of a TSelectionList) by their kind (the four-character type
// code as a 32-bit number), and selections of one kind by their magnitude in the
// situation, the brightest first.

#include "foundation/containers/LComparator.h"

class TSituation;

class TSelectionListTypeAndMagComparator : public LComparator {
 public:
  explicit TSelectionListTypeAndMagComparator(const TSituation* situation) : fSituation(situation) {}

  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is a selection pointer.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TSelectionListTypeAndMagComparator(fSituation); }

 private:
  const TSituation* fSituation;  // not owned
};
