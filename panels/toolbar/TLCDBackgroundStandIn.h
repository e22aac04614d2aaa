#pragma once
// STAND-IN for the theme manager's LCD pieces (theme textures 12 to 16: left end, middle,
// right end, right end with popup arrow, and its night-viewing form), the theme's font
// colour and the tool icon strip (textures 27 and 28), until the theme manager has them:
// the pieces are painted as a dark panel with a lighter rim, the arrow as a small triangle,
// the tool icons as small line drawings. Rectangles in the pane's local pixels.

#include "platform/MacTypes.h"

struct FRect;

class UTLCDBackground {
 public:
  // The width of the end pieces (pixels).
  static constexpr float kEndWidth = 6.0f;
  static constexpr float kPopupEndWidth = 17.0f;

  // Left end at the left edge, right end (with the arrow when asked) at the right edge, the
  // middle stretched between, each the full height.
  static void Draw3Pieces(const FRect& frame, bool withPopupArrow);
  static void GetFontColour(RGBColor& out);
  // One cell of the tool icon strip (0 grabber of the automatic tool, 1 grabber, 2
  // constellation selector, 3 location scroller, 4 arrow, 5 separation, 6 zoom, 7 panorama
  // tracker), 18 pixels wide, drawn with its top-left corner at (left, top).
  static void DrawToolIcon(SInt32 index, float left, float top);
  // Night viewing, set by whoever owns it (the application); false until then.
  static bool sNightViewing;
};
