#pragma once
// Filling the standard alert's layout: the texts, the kind's mark and the three buttons.
// Shared by the modal alert and the sheet.

#include "platform/MacTypes.h"

class LPane;
class LStr255;
class LWindow;

namespace UModalDialogs::alertbuttons {

// The text of a button argument: the alert's own text for kDefaultText, item `button` of
// string list `list` otherwise, its first "&" removed when stripAmpersand is set.
LStr255 ButtonText(SInt16 list, SInt16 button, SInt16 position, bool stripAmpersand);

// Pixels: between the cancel and the default button; between a button's text and its sides.
constexpr SInt16 kButtonGap = 8;
constexpr SInt16 kButtonTextMargin = 12;

// Throws LException('nilP') when the layout lacks a pane. Buttons that are kNoButton are hidden;
// a button whose text is wider than it grows (the default and cancel buttons leftwards).
void FillStandardAlert(LWindow* dialog, SInt16 alertType, const LStr255& message, const LStr255& explanation,
                       SInt16 list, SInt16 button1, SInt16 button2, SInt16 button3, bool stripAmpersand);

// Widens the button to its text and margins when the text does not fit, keeping its right
// edge or its left edge in place.
void FitButtonToText(LPane* button, const LStr255& text, bool keepRightEdge);

}  // namespace UModalDialogs::alertbuttons
