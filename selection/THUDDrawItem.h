#pragma once
// One row of a dome text block: its text and where it stands in the block (pixels from the
// block's top-left corner, before the block is turned), with the width reserved for it.

#include "foundation/strings/LString.h"

struct THUDDrawItem {
  LStr255 text;
  float v = 0.0f;      // from the block's top
  float h = 0.0f;      // from the block's left
  float width = 0.0f;  // reserved for the row
};
