#pragma once
// LComparator: the class library's ordering of the items of an array. An item is passed as
// the address of its storage in the array together with its size; a key is whatever the
// comparator says it is. Results are negative, 0 or positive.

#include "platform/MacTypes.h"

class LComparator {
 public:
  virtual ~LComparator();

  virtual SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                         UInt32 sizeTwo) const = 0;
  virtual bool IsEqualTo(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                         UInt32 sizeTwo) const;
  virtual SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const = 0;
  virtual bool IsEqualToKey(const void* item, UInt32 size, const void* key) const;
  // A new comparator of the same kind; the caller owns it.
  virtual LComparator* Clone() const = 0;
};
