#pragma once
// Sorts an array of info atoms by title: ASCII letters upper-cased, then byte by byte, a
// title before any longer one that begins with it.

#include "foundation/containers/LComparator.h"

class TInfoAtomTitleComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TInfoAtomTitleComparator; }

  static TInfoAtomTitleComparator sSingleInstance;
};
