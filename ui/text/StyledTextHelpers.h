#pragma once
// Styles and measuring of Unicode text through the text layout service (our own, over the
// program's fonts; see TUnicodeTextStyle.h). Each returns the service's status: 0 on success;
// the style makers leave nothing behind on failure.
//
// Both makers set the same nine attributes, in this order: font id, size (16.16 fixed
// point), vertical character setting (0, horizontal), colour, and the bold, italic,
// underline, condensed and extended flags from the QuickDraw face bits 1, 2, 4, 32 and 64
// (outline 8 and shadow 16 are not used).

#include "platform/MacTypes.h"
#include "ui/text/TUnicodeTextStyle.h"

using UniChar = UInt16;
using UniCharCount = UInt32;

// The status of a font that the system does not know.
constexpr OSStatus kATSUInvalidFontErr = -8796;

// A style of the font known by the name, the size (pixels), the face bits and the colour
// (black when none is given). The caller deletes the style.
OSStatus MakeSimpleATSUIStyle(ConstStr255Param fontName, SInt16 size, SInt16 face, const RGBColor* colour,
                              ATSUStyle& outStyle);
// A black style of the theme font.
OSStatus MakeThemeATSUIStyle(UInt16 themeFontID, ATSUStyle& outStyle);

// The bounds of the text in the style, from the pen's start on the baseline: on one line
// (width 0) (-ascent, -before, descent + 1, after); wrapped to the width, soft breaks
// allowed, (-ascent, -before, (ascent + descent) x (lines - 1) + descent, the widest line's
// after). paramErr for no style or a length of 0; no text: 0, with the rect unchanged.
OSStatus MeasureUnicodeString(ATSUStyle style, const UniChar* text, UniCharCount length, SInt16 width, Rect& outRect);

// The font id of a font's full name (the program's font numbers); kATSUInvalidFontErr when
// the system does not know the name.
OSStatus FindFontIDFromName(ConstStr255Param fontName, ATSUFontID& outFont);
