#pragma once
// Orders selections (items of a TSelectionList) by the names the user reads, compared byte
// by byte; the situation is the one the names are formed for (null in the shared instance).

#include "foundation/containers/LComparator.h"

class TSituation;

class TSelectionListComparator : public LComparator {
 public:
  explicit TSelectionListComparator(const TSituation* situation = nullptr) : fSituation(situation) {}

  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is a selection pointer.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static TSelectionListComparator sComparator;

 private:
  const TSituation* fSituation;  // not owned
};
