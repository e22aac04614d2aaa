#pragma once
// UDataBrowserCheckbox: a small check box drawn in a list cell by the rows themselves.

#include "platform/MacTypes.h"

struct FRect;

class UDataBrowserCheckbox {
 public:
  // The small check box (12 pixels) at rect's left, centred vertically; checked when on.
  // state: a theme drawing state (1 active, 2 pressed, 8 inactive).
  static void DrawCheckbox(const FRect& rect, bool on, UInt16 state);
  // The same box centred across rect as well, on a whole pixel: for a column that holds the
  // check box alone, so that its borders keep clear of the column's edges.
  static void DrawCentredCheckbox(const FRect& rect, bool on, UInt16 state);

  static constexpr float kBoxSize = 12.0f;  // the theme's small check box, pixels
};
