#pragma once
// UThemeDrawing: the pieces of the appearance theme that lists draw, through the drawing layer
// (gGDI) into the OpenGL view that holds them: the theme's metrics, the list background and
// the highlight colours, the disclosure triangle, the list-header button, the list frame, the
// focus ring and text boxes truncated to their rectangle. Rectangles are in the focused
// pane's drawing coordinates, pixels, vertical downward.

#include "platform/MacTypes.h"

class LStr255;
struct FRect;

class UThemeDrawing {
 public:
  // Theme metrics (GetThemeMetric).
  enum : SInt16 {
    kThemeMetricDisclosureButtonHeight = 17,
    kThemeMetricListHeaderHeight = 20,
    kThemeMetricDisclosureButtonWidth = 22,
    kThemeMetricSmallCheckBoxWidth = 51,
  };
  // Drawing states.
  enum : UInt16 { kThemeStateActive = 1, kThemeStatePressed = 2, kThemeStateInactive = 8 };
  // Theme brushes: the list view's background, the primary and secondary highlights.
  enum : SInt16 { kThemeBrushListViewBackground = 10, kThemeBrushPrimaryHighlight = -3, kThemeBrushSecondaryHighlight = -4 };
  // Truncation places of text boxes.
  enum : SInt16 { kTruncateEnd = 0, kTruncateMiddle = 0x4000 };

  // Pixels; the disclosure button width is always 10.
  static SInt32 GetThemeMetric(SInt16 metric);
  static void GetBrushColour(SInt16 brush, RGBColor& colour);
  // Paints the rectangle with the brush's colour.
  static void PaintWithBrush(const FRect& rect, SInt16 brush);
  // The text colour of list rows: selected rows on the primary highlight are drawn light.
  static void GetListTextColour(bool selected, bool active, RGBColor& colour);

  // A filled triangle centred in rect, pointing down when open, right otherwise.
  static void DrawDisclosureTriangle(const FRect& rect, bool open, bool active, bool highlighted);
  // A list-header button: on marks the sort column, sortUp the ascending indicator.
  static void DrawListHeaderButton(const FRect& rect, UInt16 state, bool pressed, bool on, bool sortUp);
  static void DrawListFrame(const FRect& rect, bool active);
  // A two-pixel ring just outside rect when hasFocus; nothing otherwise.
  static void DrawFocusRing(const FRect& rect, bool hasFocus);
  // The text on one line within rect (justification 0 left, 1 centred, -1 right), truncated
  // with an ellipsis to the rectangle's width; nothing when rect has no width. Emphasised text
  // is bold, measured bold for its truncation.
  static void DrawTextBox(const LStr255& text, const FRect& rect, SInt16 justification, SInt16 truncation,
                          const RGBColor& colour, bool emphasised = false);
  // Shortens text with an ellipsis (Mac Roman 0xC9) at the end or in the middle until it fits,
  // measured in the list text's font, or with measure (e.g. in the font now set).
  static void TruncateToWidth(LStr255& text, SInt32 width, SInt16 truncation);
  using TextMeasure = SInt16 (*)(ConstStr255Param text);
  static void TruncateToWidth(LStr255& text, SInt32 width, SInt16 truncation, TextMeasure measure);

  // The sunken frame of a well around rect, without filling the centre.
  static void DrawGenericWell(const FRect& rect, bool active);
  // The busy arrows in rect at the step (eight positions a turn).
  static void DrawChasingArrows(const FRect& rect, UInt32 step, bool active);
};
