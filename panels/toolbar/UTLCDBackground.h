#pragma once
// The LCD look of the main toolbar's displays, from the current theme: the background pieces
// (theme textures 12 to 16: left end, middle, right end, right end with the pop-up arrow and
// that end in night viewing), the theme's font colour and the tool icon strip (textures 27
// and 28). Rectangles in the pane's local pixels.

#include "platform/MacTypes.h"

struct FRect;

class UTLCDBackground {
 public:
  // The tool strip's cells (pixels).
  static constexpr SInt16 kToolCellWidth = 18;

  // Left end at the left edge, right end (with the arrow when asked) at the right edge, the
  // middle stretched between, each the full height.
  static void Draw3Pieces(const FRect& frame, bool withPopupArrow);
  static void GetFontColour(RGBColor& out);
  // One cell of the tool icon strip (0 grabber of the automatic tool, 1 grabber, 2
  // constellation selector, 3 location scroller, 4 arrow, 5 separation, 6 zoom, 7 panorama
  // tracker), drawn with its top-left corner at (left, top).
  static void DrawToolIcon(SInt32 index, float left, float top);
};
