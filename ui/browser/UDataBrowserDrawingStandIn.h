#pragma once
// STAND-IN, to be replaced on merge: the cell helpers' two drawing services that other parts
// of the toolkit provide. MeasureWrappedText stands for MeasureUnicodeString of the
// styled-text helpers (UTF-16 text measured in the default text style, wrapped to a width),
// DrawWrappedText for drawing it so; DrawSmallTexturedButton for the textured-button drawing
// of the drawing layer (TOstrelGDI::DrawTexturedButton3 with the small button's texture).
// Until then the class library's own font and plain control faces are used.

#include <string>

#include "platform/MacTypes.h"

struct FRect;

namespace UDataBrowserDrawingStandIn {

// The Mac Roman lines of the UTF-16 text wrapped at spaces to width pixels (a word wider
// than the width stands on a line of its own).
std::string ToMacRoman(const UInt16* text, UInt32 length);
// The height in pixels of the text wrapped to width; 0 for an empty text.
SInt32 MeasureWrappedText(const UInt16* text, UInt32 length, SInt32 width);
void DrawWrappedText(const UInt16* text, UInt32 length, const FRect& rect, bool active);
// state: 1 active, 8 inactive (a theme drawing state).
void DrawSmallTexturedButton(const FRect& rect, UInt16 state, bool pressed);

}  // namespace UDataBrowserDrawingStandIn
