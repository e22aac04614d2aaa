#pragma once
// The ordering of the chunk records of a sparse chunk set: by wrapped column, then by row.

#include "foundation/containers/LComparator.h"
#include "platform/MacTypes.h"

// One set chunk of a sparse store: the wrapped RA column, then the Dec row.
struct TSetChunk {
  SInt32 fColumn;
  SInt32 fRow;
};

class TSetPointComparator : public LComparator {
 public:
  ~TSetPointComparator() override;

  // The difference of the columns when they differ, else of the rows.
  SInt32 Compare(void const* itemOne, void const* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is a TSetChunk.
  SInt32 CompareToKey(void const* item, UInt32 size, void const* key) const override;
  LComparator* Clone() const override;

  // The program's one instance; never deleted by its users.
  static TSetPointComparator sSetPointComparator;
};
