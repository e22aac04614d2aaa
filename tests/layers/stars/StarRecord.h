#pragma once
// The bytes of one Hipparcos/Tycho star record, zeroed, for the tests that fill a record
// field by field.

#include "layers/stars/THTStar.h"

struct StarRecord {
  unsigned char bytes[THTStar::kLength] = {};
  THTStar& star() { return THTStar::At(bytes); }
};
