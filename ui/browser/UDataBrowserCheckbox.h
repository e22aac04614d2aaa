#pragma once
// UDataBrowserCheckbox: a small check box drawn in a list cell by the rows themselves.

#include "platform/MacTypes.h"

struct FRect;

class UDataBrowserCheckbox {
 public:
  // The small check box (12 pixels) at rect's left, centred vertically; checked when on.
  // state: a theme drawing state (1 active, 2 pressed, 8 inactive).
  static void DrawCheckbox(const FRect& rect, bool on, UInt16 state);
};
