#pragma once
// Compares two lines (Pascal strings) of a delimited file in alias order by their first
// fields: each line is cut before its first delimiter (the whole line without one).

#include "foundation/containers/LComparator.h"

class TDelimitedStringComparator : public LComparator {
 public:
  explicit TDelimitedStringComparator(unsigned char delimiter) : fDelimiter(delimiter) {}

  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is a line too.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TDelimitedStringComparator(fDelimiter); }

 private:
  unsigned char fDelimiter;
};
