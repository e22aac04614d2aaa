#pragma once
// UControlAppearance: how the class library's controls look, drawn through the drawing layer
// (gGDI) into the OpenGL view that holds them: the font, the colours of faces, frames and text
// in their enabled, disabled and pressed states, and the small drawing steps they share.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

struct FRect;
class LPane;

class UControlAppearance {
 public:
  static constexpr SInt16 kTextSize = 12;          // pixels
  static constexpr SInt16 kLineHeight = 16;        // pixels between baselines

  // The system font at the size (0: kTextSize) and the text colour of the state.
  static void SetTextStyle(bool enabled, SInt16 size = 0);
  // The colour of a caption on the face of the pane's window: the window's text colour (a
  // theme's own, while it overrides the window's colours); the controls' text colour outside
  // a window.
  static RGBColor FaceTextColour(const LPane* pane);
  // A filled face with a one-pixel frame (rectangle in local coordinates).
  static void DrawFace(const FRect& frame, bool enabled, bool pressed, bool emphasised);
  // The round face of a radio button in the rectangle: a filled disc with a one-pixel ring,
  // and a dot in the middle while it is on.
  static void DrawRoundFace(const FRect& frame, bool enabled, bool pressed, bool on);
  // A text within the rectangle: left (justification 0), centred (1) or right (-1), the first
  // line's baseline a line down from the top, further lines below at each carriage return.
  // With wrap, a line wider than the rectangle goes on below at the last space that fits
  // (a word wider than the rectangle alone stays whole on its line).
  // An enabled text takes the colour given (captions on a window's face take the window's
  // text colour), else the controls' text colour.
  static void DrawText(const FRect& frame, ConstStr255Param text, SInt16 justification, bool enabled,
                       SInt16 size = 0, bool wrap = false, const RGBColor* enabledColour = nullptr);
  // The lines the text takes in a width (pixels) at the size, wrapped as DrawText wraps them.
  static std::vector<std::string> WrapLines(ConstStr255Param text, float width, SInt16 size = 0);
  static SInt16 TextWidth(ConstStr255Param text);
};
