#pragma once
// The head of one auxiliary record as handed to callers: where the star record it belongs
// to lies (its byte offset within its chunk's records, the chunk and the strip) and the
// length of the record's text.

#include "platform/MacTypes.h"

struct AuxillaryRecord2 {
  SInt32 fOffset = 0;  // a version-1 block's 16-bit offset, sign-extended
  UInt16 fRAChunk = 0;
  UInt16 fStrip = 0;
  UInt16 fTextLength = 0;
};
