#pragma once
// Text of the heads-up blocks drawn in rectangles through the drawing layer (gGDI), in the
// font made current before: one line truncated to the rectangle's width with an ellipsis,
// justified left or right; and text wrapped into lines of a width. Texts are Mac Roman.

#include <vector>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

struct FRect;

class TSelectionHUDText {
 public:
  // The text, cut and ended by an ellipsis (Mac Roman 0xC9) when wider than width pixels.
  static LStr255 Truncate(const LStr255& text, double width);
  // Draws the truncated text on the rectangle's first line (baseline ascent below its top),
  // against its right edge when rightJustified, else from its left edge.
  static void DrawTruncated(const LStr255& text, const FRect& rect, bool rightJustified, SInt16 ascent);
  // The text broken at spaces and line ends into lines at most width pixels wide (a word
  // wider than that is cut); empty for no text.
  static std::vector<LStr255> Wrap(const unsigned char* text, UInt32 length, double width);
};
