#pragma once
// UDataBrowserWell: a sunken well of wrapped text under a row's title line, for rows that
// show a description below their cells (variable row heights).

#include "platform/MacTypes.h"

struct FRect;

class UDataBrowserWell {
 public:
  // rect: the title line. The well lies 10 pixels inside rect's left and right edges, from 2
  // pixels below its bottom; the UTF-16 text is wrapped to the well's width less 20 and lies 10
  // pixels inside the well (left, right, top); the well is 20 pixels taller than the text.
  // height: the row's height for all of it (rect's height + the well's + 7).
  static void MeasureWellDimensions(const UInt16* text, UInt32 length, const FRect& rect, FRect& textRect,
                                    FRect& wellRect, SInt16& height);
  // Nothing for an empty text; otherwise the well, then the text wrapped in textRect.
  // state: a theme drawing state (1 active, 8 inactive).
  static void DrawWellAndText(const UInt16* text, UInt32 length, const FRect& textRect, const FRect& wellRect,
                              UInt16 state);
};
