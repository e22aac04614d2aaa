/*
 * Paints list, header, frame, well and progress parts from a fixed palette with filled rectangles,
 * triangles and text, through the shared gGDI. Each drawing method sets the colour it needs and
 * leaves it set, so callers can't count on the foreground colour or text face surviving a call.
 * Rectangles and points take the vertical coordinate first, and vertical values grow downwards.
 * Text is cut to its width before it is drawn, measured in the face it will be drawn in.
 */
#include "framework/UThemeDrawing.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/UControlAppearance.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

namespace {

// Channels are 16 bits wide, an 8-bit value repeated in both bytes: 0x33 becomes 0x3333 and full
// strength is 0xFFFF.
const RGBColor kListBackground{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kPrimaryHighlight{0x3333, 0x6666, 0xCCCC};
const RGBColor kSecondaryHighlight{0xCCCC, 0xCCCC, 0xCCCC};
const RGBColor kListText{0x0000, 0x0000, 0x0000};
const RGBColor kSelectedText{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kInactiveText{0x7777, 0x7777, 0x7777};
const RGBColor kTriangle{0x5555, 0x5555, 0x5555};
const RGBColor kInactiveTriangle{0xAAAA, 0xAAAA, 0xAAAA};
const RGBColor kHeaderFace{0xF2F2, 0xF2F2, 0xF2F2};
const RGBColor kHeaderSortFace{0xD8D8, 0xE4E4, 0xF8F8};
const RGBColor kHeaderPressedFace{0xC4C4, 0xC4C4, 0xC4C4};
const RGBColor kHeaderLine{0xAAAA, 0xAAAA, 0xAAAA};
const RGBColor kFrame{0x8888, 0x8888, 0x8888};
const RGBColor kInactiveFrame{0xBBBB, 0xBBBB, 0xBBBB};
const RGBColor kFocusRing{0x5555, 0x8888, 0xDDDD};
const RGBColor kWellShadow{0x5555, 0x5555, 0x5555};
const RGBColor kWellLight{0xF4F4, 0xF4F4, 0xF6F6};
const RGBColor kWellInactiveShadow{0x9999, 0x9999, 0x9999};
const RGBColor kWellInactiveLight{0xDDDD, 0xDDDD, 0xDDDD};
const RGBColor kArrowLit{0x2222, 0x2222, 0x2222};
const RGBColor kArrowDim{0xBBBB, 0xBBBB, 0xBBBB};

}  // namespace

SInt32 UThemeDrawing::GetThemeMetric(SInt16 metric) {
  // Starts at 0, which is the answer if gGDI leaves the value untouched.
  SInt32 value = 0;
  gGDI.GetThemeMetric(metric, &value);
  return value;
}

void UThemeDrawing::GetBrushColour(SInt16 brush, RGBColor& colour) {
  switch (brush) {
    case kThemeBrushPrimaryHighlight: colour = kPrimaryHighlight; break;
    case kThemeBrushSecondaryHighlight: colour = kSecondaryHighlight; break;
    // Any other brush paints as the white list background.
    default: colour = kListBackground; break;
  }
}

void UThemeDrawing::PaintWithBrush(const FRect& rect, SInt16 brush) {
  RGBColor colour;
  GetBrushColour(brush, colour);
  gGDI.RGBForeColor(&colour);
  gGDI.PaintRect(rect);
}

void UThemeDrawing::GetListTextColour(bool selected, bool active, RGBColor& colour) {
  // Inactive is tested first: a selected row in an inactive list gets grey text, not the white
  // meant for the dark highlight.
  colour = !active ? kInactiveText : selected ? kSelectedText : kListText;
}

void UThemeDrawing::DrawDisclosureTriangle(const FRect& rect, bool open, bool active, bool highlighted) {
  // The highlight counts only while active; an inactive triangle stays pale even in a selected
  // row.
  const RGBColor& rgb = highlighted && active ? kSelectedText : active ? kTriangle : kInactiveTriangle;
  const TOpenGLColour colour(&rgb);
  const float w = rect.right - rect.left, h = rect.bottom - rect.top;
  // The triangle is fitted to the shorter side and centred. In a box 20 wide and 12 high, half is
  // 6: open, the flat side runs 6 to each side at 3.6 above the centre and the tip lies 4.2 below
  // it. Closed, the same shape points right.
  const float side = std::min(w, h);
  const float cv = (rect.top + rect.bottom) / 2.0f, ch = (rect.left + rect.right) / 2.0f;
  const float half = side / 2.0f;
  if (open) {
    // Pointing down: the flat side on top.
    gGDI.DrawTriangle(FPoint(cv - half * 0.6f, ch - half), FPoint(cv - half * 0.6f, ch + half),
                      FPoint(cv + half * 0.7f, ch), TOpenGLDrawer::kOpaque, colour, false, 1.0f);
  } else {
    gGDI.DrawTriangle(FPoint(cv - half, ch - half * 0.6f), FPoint(cv + half, ch - half * 0.6f),
                      FPoint(cv, ch + half * 0.7f), TOpenGLDrawer::kOpaque, colour, false, 1.0f);
  }
}

void UThemeDrawing::DrawListHeaderButton(const FRect& rect, UInt16 state, bool pressed, bool on, bool sortUp) {
  // Pressed wins over the sort column's tint.
  const RGBColor& face = pressed ? kHeaderPressedFace : on ? kHeaderSortFace : kHeaderFace;
  gGDI.RGBForeColor(&face);
  gGDI.PaintRect(rect);
  gGDI.RGBForeColor(&kHeaderLine);
  // One pixel along the bottom, then a divider at the right edge that stops 3 pixels short of top
  // and bottom.
  gGDI.PaintRect(FRect(rect.bottom - 1.0f, rect.left, rect.bottom, rect.right));
  gGDI.PaintRect(FRect(rect.top + 3.0f, rect.right - 1.0f, rect.bottom - 3.0f, rect.right));
  if (on) {
    // The sort indicator at the right: up for ascending order when sortUp, down otherwise.
    const TOpenGLColour colour(state == kThemeStateInactive ? &kInactiveTriangle : &kTriangle);
    // Centred 9 pixels in from the right edge and 8 wide, so 5 pixels stay free beside it, the
    // divider included.
    const float cv = (rect.top + rect.bottom) / 2.0f, ch = rect.right - 9.0f;
    if (sortUp)
      gGDI.DrawTriangle(FPoint(cv + 2.0f, ch - 4.0f), FPoint(cv + 2.0f, ch + 4.0f), FPoint(cv - 3.0f, ch),
                        TOpenGLDrawer::kOpaque, colour, false, 1.0f);
    else
      gGDI.DrawTriangle(FPoint(cv - 2.0f, ch - 4.0f), FPoint(cv - 2.0f, ch + 4.0f), FPoint(cv + 3.0f, ch),
                        TOpenGLDrawer::kOpaque, colour, false, 1.0f);
  }
}

void UThemeDrawing::DrawListFrame(const FRect& rect, bool active) {
  // One-pixel bars just outside the rectangle: crisp, where a smoothed line would straddle
  // two pixels at half strength.
  gGDI.RGBForeColor(active ? &kFrame : &kInactiveFrame);
  // The top and bottom bars reach one pixel past both sides and so fill the corners; the side bars
  // cover just the rectangle's own height.
  gGDI.PaintRect(FRect(rect.top - 1.0f, rect.left - 1.0f, rect.top, rect.right + 1.0f));
  gGDI.PaintRect(FRect(rect.bottom, rect.left - 1.0f, rect.bottom + 1.0f, rect.right + 1.0f));
  gGDI.PaintRect(FRect(rect.top, rect.left - 1.0f, rect.bottom, rect.left));
  gGDI.PaintRect(FRect(rect.top, rect.right, rect.bottom, rect.right + 1.0f));
}

void UThemeDrawing::DrawFocusRing(const FRect& rect, bool hasFocus) {
  // Nothing is erased when the focus is gone: the old ring disappears only when what lies beneath
  // is redrawn.
  if (!hasFocus) return;
  gGDI.RGBForeColor(&kFocusRing);
  // Two pixels thick, from 1 to 3 pixels outside the rectangle; the pixel next to it is left for
  // the line of DrawListFrame.
  gGDI.PaintRect(FRect(rect.top - 3.0f, rect.left - 3.0f, rect.top - 1.0f, rect.right + 3.0f));
  gGDI.PaintRect(FRect(rect.bottom + 1.0f, rect.left - 3.0f, rect.bottom + 3.0f, rect.right + 3.0f));
  gGDI.PaintRect(FRect(rect.top - 1.0f, rect.left - 3.0f, rect.bottom + 1.0f, rect.left - 1.0f));
  gGDI.PaintRect(FRect(rect.top - 1.0f, rect.right + 1.0f, rect.bottom + 1.0f, rect.right + 3.0f));
}

void UThemeDrawing::TruncateToWidth(LStr255& text, SInt32 width, SInt16 truncation) {
  TruncateToWidth(text, width, truncation, &UControlAppearance::TextWidth);
}

// Cuts the caller's string in place. The measure must set the same font and face as the later
// drawing, or the cut text won't fit its box.
void UThemeDrawing::TruncateToWidth(LStr255& text, SInt32 width, SInt16 truncation, TextMeasure measure) {
  TOstrelGDI::TruncateText(text, width, truncation, measure);
}

namespace {

// Sets bold on gGDI before measuring, since bold text runs wider, and leaves it set. DrawTextBox
// draws with the same style and face.
SInt16 EmphasisedTextWidth(ConstStr255Param text) {
  UControlAppearance::SetTextStyle(true);
  gGDI.TextFace(Style(bold));
  return gGDI.StringWidth(text);
}

}  // namespace

void UThemeDrawing::DrawTextBox(const LStr255& text, const FRect& rect, SInt16 justification, SInt16 truncation,
                                const RGBColor& colour, bool emphasised) {
  if (rect.right <= rect.left || text.Length() == 0) return;
  // Works on a copy, so the caller's text stays whole. The width allowed is the box less 2 pixels
  // at each side: 96 for a box 100 wide.
  LStr255 shown(text);
  // DrawText keeps 2 pixels free at its edges.
  if (emphasised) TruncateToWidth(shown, SInt32(rect.right - rect.left) - 4, truncation, &EmphasisedTextWidth);
  else TruncateToWidth(shown, SInt32(rect.right - rect.left) - 4, truncation);
  // Measuring may have changed the text style, so it is set afresh; bold comes after it, as in
  // EmphasisedTextWidth.
  UControlAppearance::SetTextStyle(true);
  if (emphasised) gGDI.TextFace(Style(bold));
  gGDI.RGBForeColor(&colour);
  // DrawText sets the colour of its state: draw the line here in ours.
  const float lineHeight = float(UControlAppearance::kLineHeight);
  // Centres the line vertically; in a box lower than the line, the 0 keeps it starting at the top
  // edge. The baseline lies 4 pixels above the line's bottom.
  const float top = rect.top + std::max(0.0f, (rect.bottom - rect.top - lineHeight) / 2.0f);
  const float baseline = top + lineHeight - 4.0f;
  float h = rect.left + 2.0f;
  // The two codes differ: 1 here means centred and is drawn with 2, -1 means right-aligned and is
  // drawn with 1, anything else is left-aligned. h moves with them to the middle, the right edge
  // or the left edge.
  Justification j = 0;
  if (justification == 1) {
    h = (rect.left + rect.right) / 2.0f;
    j = 2;
  } else if (justification == -1) {
    h = rect.right - 2.0f;
    j = 1;
  }
  gGDI.DrawJustifiedString(FPoint(baseline, h), shown, j);
}

void UThemeDrawing::DrawGenericWell(const FRect& rect, bool active) {
  const RGBColor& shadow = active ? kWellShadow : kWellInactiveShadow;
  const RGBColor& light = active ? kWellLight : kWellInactiveLight;
  gGDI.PenNormal();
  // Shadow along the top and left, light along the bottom and right: a frame set in, two
  // pixels deep.
  for (float d = 0.0f; d < 2.0f; d += 1.0f) {
    // Each round paints a ring one pixel further in. The light bars start one pixel later than the
    // shadow, so the top right and bottom left corners keep the shadow colour.
    gGDI.RGBForeColor(&shadow);
    gGDI.PaintRect(FRect(rect.top + d, rect.left + d, rect.top + d + 1.0f, rect.right - d));
    gGDI.PaintRect(FRect(rect.top + d, rect.left + d, rect.bottom - d, rect.left + d + 1.0f));
    gGDI.RGBForeColor(&light);
    gGDI.PaintRect(FRect(rect.bottom - d - 1.0f, rect.left + d + 1.0f, rect.bottom - d, rect.right - d));
    gGDI.PaintRect(FRect(rect.top + d + 1.0f, rect.right - d - 1.0f, rect.bottom - d, rect.right - d));
  }
}

void UThemeDrawing::DrawChasingArrows(const FRect& rect, UInt32 step, bool active) {
  constexpr int kPositions = 8;
  const float cx = (rect.left + rect.right) / 2.0f, cy = (rect.top + rect.bottom) / 2.0f;
  const float radius = std::min(rect.right - rect.left, rect.bottom - rect.top) / 2.0f;
  // Below a radius of 2 nothing is drawn.
  if (radius < 2.0f) return;
  // A quarter of the radius, at least one pixel. With radius 8 a dot is 2 and the centres sit 6
  // from the middle, so the dots stay inside the rectangle.
  const float dot = std::max(1.0f, radius / 4.0f);
  for (int i = 0; i < kPositions; ++i) {
    // The lit dot goes round clockwise, one position a step; the two behind it fade.
    const int behind = int((step + kPositions - UInt32(i)) % kPositions);
    const RGBColor& ink = active && behind < 3 ? kArrowLit : kArrowDim;
    gGDI.RGBForeColor(&ink);
    // Angle 0 is at the top: sine goes to x and minus cosine to y, so i = 2 lies at the right.
    const double angle = 2.0 * 3.141592653589793 * i / kPositions;
    const float x = cx + float(std::sin(angle)) * (radius - dot);
    const float y = cy - float(std::cos(angle)) * (radius - dot);
    // The size depends on the position alone, so when inactive the round still shows by size,
    // though all dots share the dim ink.
    const float r = behind == 0 ? dot : behind < 3 ? dot * 0.8f : dot * 0.6f;
    // Each dot a small disc of horizontal spans, one a pixel row.
    for (float dy = -r + 0.5f; dy < r; dy += 1.0f) {
      // Half the disc's width at this row: for r = 2 the rows at -1.5, -0.5, 0.5 and 1.5 get about
      // 1.3, 1.9, 1.9 and 1.3. The 0 keeps rounding from handing sqrt a negative number.
      const float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
      gGDI.PaintRect(FRect(y + dy - 0.5f, x - half, y + dy + 0.5f, x + half));
    }
  }
}
