#pragma once
// STAND-IN for the drawing layer's theme and texture calls that the buttons, wells and busy
// arrows use, until the drawing layer (TOstrelGDI) has them: theme text measured and drawn in
// our fonts, textured buttons from a strip of looks, one cell of a picture strip, a picture at
// its own size, the sunken well and the chasing arrows. Rectangles in port pixels.

#include "platform/MacTypes.h"

class LStr255;
class TUITexture;
struct FRect;

class UButtonDrawing {
 public:
  // Theme fonts.
  enum : SInt16 { kThemeSystemFont = 0, kThemeSmallSystemFont = 1 };
  // Draw states of theme text and textured buttons.
  enum : UInt32 {
    kThemeStateInactive = 0,
    kThemeStateActive = 1,
    kThemeStatePressed = 2,
    kThemeStateRollover = 6,
    kThemeStateUnavailableInactive = 7,
  };
  enum : SInt16 { kTruncateMiddle = 0x4000 };

  // Pixels: the size of the theme font.
  static SInt16 ThemeFontSize(SInt16 themeFont);
  // The text's width and line height (h, v) in pixels in the theme font.
  static Point GetThemeTextDimensions(const LStr255& text, SInt16 themeFont, UInt32 drawState);
  // The text on one line within rect, justification 1 centred (0 left, -1 right), in the
  // colour; with truncate, shortened at the place (the middle: kTruncateMiddle) to the width.
  // Nothing when rect has no width.
  static void DrawThemeTextBox(const LStr255& text, const FRect& rect, SInt16 themeFont, UInt32 drawState,
                               SInt16 justification, bool truncate, SInt16 truncationPlace, const RGBColor* colour);

  // A button of rect's size from a texture of seven looks (rows), each of five cells of
  // cellWidth pixels: left end, alternative left end, middle, right end, alternative right end.
  // The state and selected flag choose the look: inactive 0/7/8: 2 (3 selected); active 1: 0
  // (1 selected); pressed 2: 4 (5 selected); mouse over 6: 6. The ends are drawn at their
  // width, the middle stretched between them; the look's height is stretched to rect's.
  // Loads the texture by name when it is not loaded.
  static void DrawTexturedButton3(TUITexture& texture, const LStr255& name, const FRect& rect, UInt32 drawState,
                                  bool selected, bool horizontal, bool leftVariant, bool rightVariant,
                                  SInt32 cellWidth);
  // Which look of the strip the state and the selected flag choose.
  static SInt32 LookOfState(UInt32 drawState, bool selected);
  // Cell index (cells of cellWidth side by side) at rect's top-left corner, at its own size.
  static void DrawIndexedTexture(TUITexture& texture, const FRect& rect, SInt32 index, SInt32 cellWidth);
  // The picture at its own size with its top-left corner at (left, top), opaque.
  static void DrawTextureAt(const TUITexture& texture, SInt32 left, SInt32 top);

  // The sunken frame of a well around rect, without filling the centre.
  static void DrawThemeGenericWell(const FRect& rect, bool active);
  // The chasing arrows in rect at the step (eight positions a turn).
  static void DrawThemeChasingArrows(const FRect& rect, UInt32 step, bool active);
};
