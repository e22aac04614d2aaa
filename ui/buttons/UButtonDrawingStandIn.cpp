/*
 * Draws theme text, textured buttons, picture cells, wells and busy arrows through gGDI and
 * TUITexture. The text calls set the font before they measure or draw, and the textured button
 * turns a state into a row of its strip through LookOfState. No drawing state is kept here between
 * calls, but the font and colour stay set in gGDI afterwards, so a caller that goes on drawing
 * sets its own.
 */
#include "ui/buttons/UButtonDrawingStandIn.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

namespace {

// The interface's font; the theme fonts are its sizes.
const LStr255 kThemeFontName("Geneva");
constexpr RGBColor kActiveText{0x0000, 0x0000, 0x0000};
constexpr RGBColor kInactiveText{0x7FFF, 0x7FFF, 0x7FFF};
constexpr RGBColor kWellShadow{0x5555, 0x5555, 0x5555};
constexpr RGBColor kWellLight{0xF4F4, 0xF4F4, 0xF6F6};
constexpr RGBColor kWellInactiveShadow{0x9999, 0x9999, 0x9999};
constexpr RGBColor kWellInactiveLight{0xDDDD, 0xDDDD, 0xDDDD};
constexpr RGBColor kArrowLit{0x2222, 0x2222, 0x2222};
constexpr RGBColor kArrowDim{0xBBBB, 0xBBBB, 0xBBBB};

constexpr int kLooks = 7;
constexpr int kCells = 5;

void UseThemeFont(SInt16 themeFont) {
  gGDI.TextName(kThemeFontName);
  gGDI.TextSize(UButtonDrawing::ThemeFontSize(themeFont));
}

// The width of text in the font now set.
SInt16 WidthInCurrentFont(ConstStr255Param text) { return gGDI.StringWidth(text); }

}  // namespace

SInt16 UButtonDrawing::ThemeFontSize(SInt16 themeFont) { return themeFont == kThemeSystemFont ? 13 : 11; }

Point UButtonDrawing::GetThemeTextDimensions(const LStr255& text, SInt16 themeFont, UInt32) {
  UseThemeFont(themeFont);
  Point size;
  size.h = gGDI.StringWidth(text);
  // Line height is the font size plus 4: 17 pixels for the system font, 15 for any other.
  size.v = SInt16(ThemeFontSize(themeFont) + 4);
  return size;
}

void UButtonDrawing::DrawThemeTextBox(const LStr255& text, const FRect& rect, SInt16 themeFont, UInt32 drawState,
                                      SInt16 justification, bool truncate, SInt16 truncationPlace,
                                      const RGBColor* colour) {
  if (rect.right <= rect.left || text.Length() == 0) return;
  LStr255 shown(text);
  UseThemeFont(themeFont);
  if (truncate) {
    // Measured with the font set above, so UseThemeFont must come first; the caller's text stays
    // whole because only the copy is shortened.
    UThemeDrawing::TruncateToWidth(shown, SInt32(rect.right - rect.left),
                                   truncationPlace == kTruncateMiddle ? UThemeDrawing::kTruncateMiddle
                                                                      : UThemeDrawing::kTruncateEnd,
                                   &WidthInCurrentFont);
  }
  const bool dim = drawState == kThemeStateInactive || drawState == kThemeStateUnavailableInactive;
  // A colour passed in wins over the state; without one, states 0 and 7 give grey and the others
  // black.
  const RGBColor& ink = colour != nullptr ? *colour : dim ? kInactiveText : kActiveText;
  gGDI.RGBForeColor(&ink);
  // For the system font 13 * 0.8 + 0.5 is 10.9, floored to 10, so the baseline lies 11 below the
  // top; at size 11 it lies 10 below.
  const float size = float(ThemeFontSize(themeFont));
  // The first line's baseline: the font's ascent (about 0.8 of its size) below the top.
  const float baseline = rect.top + std::floor(size * 0.8f + 0.5f) + 1.0f;
  float h = rect.left;
  Justification j = 0;
  // DrawJustifiedString gets an anchor that matches its code: the centre with 2, the right edge
  // with 1, the left edge with 0.
  if (justification == 1) {
    h = (rect.left + rect.right) / 2.0f;
    j = 2;
  } else if (justification == -1) {
    h = rect.right;
    j = 1;
  }
  gGDI.DrawJustifiedString(FPoint(baseline, h), shown, j);
}

SInt32 UButtonDrawing::LookOfState(UInt32 drawState, bool selected) {
  switch (drawState) {
    case kThemeStateActive: return selected ? 1 : 0;
    case kThemeStatePressed: return selected ? 5 : 4;
    case kThemeStateRollover: return 6;
    default: return selected ? 3 : 2;  // inactive 0, 7 or 8
  }
}

void UButtonDrawing::DrawTexturedButton3(TUITexture& texture, const LStr255& name, const FRect& rect,
                                         UInt32 drawState, bool selected, bool horizontal, bool leftVariant,
                                         bool rightVariant, SInt32 cellWidth) {
  if (!texture.IsLoaded() && !texture.Load(name)) return;
  if (!horizontal || cellWidth <= 0 || texture.GetHeight() < kLooks) return;
  // A strip 140 pixels high has looks of 20; an active selected button takes look 1, rows 20 to
  // 40.
  const float lookHeight = float(texture.GetHeight()) / kLooks;
  const float top = lookHeight * float(LookOfState(drawState, selected));
  const float bottom = top + lookHeight;
  const float cell = float(cellWidth);
  // Half a pixel in from each cell's sides, so that filtering takes nothing of the next cell.
  auto source = [&](int index) { return FRect(top, cell * index + 0.5f, bottom, cell * (index + 1) - 0.5f); };
  const float width = rect.right - rect.left;
  // A button narrower than its two ends shows each end's half.
  const float end = std::min(cell, std::floor(width / 2.0f));
  const FRect left(rect.top, rect.left, rect.bottom, rect.left + end);
  const FRect right(rect.top, rect.right - end, rect.bottom, rect.right);
  texture.DrawScaled(left, source(leftVariant ? 1 : 0), 1.0);
  texture.DrawScaled(right, source(rightVariant ? 4 : 3), 1.0);
  // A width of 15 with cells of 10 gives ends of 7 and a middle of 1; a width of 14 leaves no
  // middle.
  if (width > 2.0f * end) {
    texture.DrawScaled(FRect(rect.top, left.right, rect.bottom, right.left), source(2), 1.0);
  }
  (void)kCells;
}

// Unlike DrawTexturedButton3 this does not load the texture, and only rect's top-left corner
// counts. Index 2 with cells of 16 takes columns 32 to 48.
void UButtonDrawing::DrawIndexedTexture(TUITexture& texture, const FRect& rect, SInt32 index, SInt32 cellWidth) {
  if (!texture.IsLoaded() || cellWidth <= 0) return;
  const float left = float(cellWidth * index);
  const FRect source(0.0f, left, float(texture.GetHeight()), left + float(cellWidth));
  texture.DrawScaled(FRect(rect.top, rect.left, rect.top + float(texture.GetHeight()), rect.left + float(cellWidth)),
                     source, 1.0);
}

void UButtonDrawing::DrawTextureAt(const TUITexture& texture, SInt32 left, SInt32 top) {
  texture.Draw(FRect(float(top), float(left), float(top + texture.GetHeight()), float(left + texture.GetWidth())),
               1.0);
}

void UButtonDrawing::DrawThemeGenericWell(const FRect& rect, bool active) {
  const RGBColor& shadow = active ? kWellShadow : kWellInactiveShadow;
  const RGBColor& light = active ? kWellLight : kWellInactiveLight;
  gGDI.PenNormal();
  // Shadow along the top and left, light along the bottom and right: a frame set in, two
  // pixels deep.
  for (float d = 0.0f; d < 2.0f; d += 1.0f) {
    gGDI.RGBForeColor(&shadow);
    gGDI.PaintRect(FRect(rect.top + d, rect.left + d, rect.top + d + 1.0f, rect.right - d));
    gGDI.PaintRect(FRect(rect.top + d, rect.left + d, rect.bottom - d, rect.left + d + 1.0f));
    // The light strips start one pixel in, so the bottom-left and top-right corners keep the
    // shadow colour.
    gGDI.RGBForeColor(&light);
    gGDI.PaintRect(FRect(rect.bottom - d - 1.0f, rect.left + d + 1.0f, rect.bottom - d, rect.right - d));
    gGDI.PaintRect(FRect(rect.top + d + 1.0f, rect.right - d - 1.0f, rect.bottom - d, rect.right - d));
  }
}

void UButtonDrawing::DrawThemeChasingArrows(const FRect& rect, UInt32 step, bool active) {
  constexpr int kPositions = 8;
  const float cx = (rect.left + rect.right) / 2.0f, cy = (rect.top + rect.bottom) / 2.0f;
  const float radius = std::min(rect.right - rect.left, rect.bottom - rect.top) / 2.0f;
  if (radius < 2.0f) return;
  // In a 16 by 16 rect the radius is 8 and the leading dot's radius 2, so centres lie 6 from the
  // middle and the discs stay inside rect.
  const float dot = std::max(1.0f, radius / 4.0f);
  for (int i = 0; i < kPositions; ++i) {
    // The lit dot goes round clockwise, one position a step; the two behind it fade.
    const int behind = int((step + kPositions - UInt32(i)) % kPositions);
    // At step 0, dot 7 gives (0 + 8 - 7) % 8 = 1, one behind dot 0. An inactive ring is all dim,
    // though its dot sizes still follow the step.
    const RGBColor& ink = active && behind < 3 ? kArrowLit : kArrowDim;
    gGDI.RGBForeColor(&ink);
    // Dot 0 is at the top: sine for x and minus cosine for y run clockwise as y grows downwards.
    const double angle = 2.0 * 3.141592653589793 * i / kPositions;
    const float x = cx + float(std::sin(angle)) * (radius - dot);
    const float y = cy - float(std::cos(angle)) * (radius - dot);
    const float r = behind == 0 ? dot : behind < 3 ? dot * 0.8f : dot * 0.6f;
    // Each dot a small disc of horizontal spans, one a pixel row.
    for (float dy = -r + 0.5f; dy < r; dy += 1.0f) {
      // Half the chord at this row: with r 2 and dy 1.5 it is the root of 1.75, about 1.3 pixels.
      const float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
      gGDI.PaintRect(FRect(y + dy - 0.5f, x - half, y + dy + 0.5f, x + half));
    }
  }
}
