// The textured controls of the drawing layer: interface pictures cut into cells.

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

namespace {

// Loads a picture on first use and tells whether it can be drawn. A null texture or a failed load
// gives false, and the drawing methods then skip that picture. A failed load is tried again at the
// next call, as nothing remembers the failure.
bool Ready(TUITexture* texture, const LStr255& fileName) {
  if (texture == nullptr) return false;
  if (!texture->IsLoaded()) texture->Load(fileName);
  return texture->IsLoaded();
}

FRect ToFRect(const Rect& r) { return FRect(float(r.top), float(r.left), float(r.bottom), float(r.right)); }

// Columns first..first + width of the strip, its full height.
FRect Columns(const TUITexture& strip, float first, float width) {
  return FRect(0.0f, first, float(strip.GetHeight()), first + width);
}

// Rows first..first + height of the strip, its full width.
FRect Rows(const TUITexture& strip, float first, float height) {
  return FRect(first, 0.0f, first + height, float(strip.GetWidth()));
}

}  // namespace

// Cells come in off and on pairs: 0 and 1 active, 2 and 3 inactive or unavailable, 4 and 5
// pressed. Only kThemeButtonOn counts as on, so any other value takes the off cell. Cell 6, for
// rollover, is used only when groups is true; otherwise rollover falls back to cell 0, as unknown
// states do.
SInt16 TOstrelGDI::TexturedButtonCell(UInt32 state, UInt16 value, bool groups) {
  const bool on = value == kThemeButtonOn;
  switch (state) {
    case kThemeStateInactive:
    case kThemeStateUnavailable:
    case kThemeStateUnavailableInactive:
      return on ? 3 : 2;
    case kThemeStateActive:
      return on ? 1 : 0;
    case kThemeStatePressed:
      return on ? 5 : 4;
    case kThemeStateRollover:
      return groups ? 6 : 0;
    default:
      return 0;
  }
}

// Draws one cell of a strip whose cells lie side by side. The height comes from the picture, not
// from the destination, whose bottom is ignored. The width is the cell's own when fixedWidth is
// true, otherwise the cell is stretched to the destination's width.
void TOstrelGDI::DrawIndexedTexture(TUITexture* strip, const LStr255& fileName, const Rect* destination, short,
                                    short index, short cellWidth, Boolean fixedWidth) {
  if (destination == nullptr || !Ready(strip, fileName)) return;
  FRect target = ToFRect(*destination);
  target.bottom = target.top + float(strip->GetHeight());
  if (fixedWidth) target.right = target.left + float(cellWidth);
  // With cells 16 wide, index 2 takes columns 32 to 48.
  strip->DrawScaled(target, Columns(*strip, float(index) * cellWidth, cellWidth), 1.0);
}

// The strip holds three cells, each capWidth wide: start, middle and end. The caps keep their
// length and only the middle is stretched. A horizontal control takes its height from the strip
// through DrawIndexedTexture, while a vertical one fills the destination's width.
void TOstrelGDI::DrawTexture3(TUITexture* strip, const LStr255& fileName, const Rect* destination, short,
                              short capWidth, Boolean horizontal) {
  if (destination == nullptr || !Ready(strip, fileName)) return;
  const FRect whole = ToFRect(*destination);
  if (horizontal) {
    Rect start = *destination, end = *destination;
    start.right = SInt16(start.left + capWidth);
    end.left = SInt16(end.right - capWidth);
    DrawIndexedTexture(strip, fileName, &start, 0, 0, capWidth, true);
    DrawIndexedTexture(strip, fileName, &end, 0, 2, capWidth, true);
    // For a destination from 0 to 100 and caps of 10, the middle runs from 10 to 90. When the
    // destination is no longer than both caps together, the middle is left out and the caps may
    // overlap.
    if (start.right < end.left) {
      Rect middle = *destination;
      middle.left = start.right;
      middle.right = end.left;
      DrawIndexedTexture(strip, fileName, &middle, 0, 1, capWidth, false);
    }
    return;
  }
  // Vertical: the cells, still side by side in the strip, drawn capWidth high at the ends of
  // the destination and across its width; the middle stretched between.
  const float cap = float(capWidth);
  const float h = float(strip->GetHeight());
  const FRect startCap(whole.top, whole.left, whole.top + cap, whole.right);
  const FRect endCap(whole.bottom - cap, whole.left, whole.bottom, whole.right);
  strip->DrawScaled(startCap, FRect(0.0f, 0.0f, h, cap), 1.0);
  strip->DrawScaled(endCap, FRect(0.0f, 2.0f * cap, h, 3.0f * cap), 1.0);
  if (startCap.bottom < endCap.top)
    strip->DrawScaled(FRect(startCap.bottom, whole.left, endCap.top, whole.right), FRect(0.0f, cap, h, 2.0f * cap), 1.0);
}

// The cell keeps its width from the left edge, whatever the right edge of the destination is, but
// it is stretched to the destination's height, unlike in DrawIndexedTexture.
void TOstrelGDI::DrawTexturedButton(TUITexture* strip, const LStr255& fileName, const Rect* destination, short,
                                    UInt32 state, UInt16 value, short cellWidth) {
  if (destination == nullptr || !Ready(strip, fileName)) return;
  const SInt16 cell = TexturedButtonCell(state, value, false);
  FRect target = ToFRect(*destination);
  target.right = target.left + float(cellWidth);
  strip->DrawScaled(target, Columns(*strip, float(cell) * cellWidth, cellWidth), 1.0);
}

// Each state has a group of five cells: two starts (0 and 2), two ends (1 and 4) and one middle
// (3). The variant flags choose the start and the end independently, so a control can combine
// either start with either end.
void TOstrelGDI::DrawTexturedButton3(TUITexture* strip, const LStr255& fileName, const Rect* destination, short,
                                     UInt32 state, UInt16 value, Boolean horizontal, Boolean startVariantA,
                                     Boolean endVariantB, short cellSize) {
  if (destination == nullptr || !Ready(strip, fileName)) return;
  // A pressed button that is on has cell 5, so its group begins at 25: the start is 25 or 27, the
  // end 29 or 26, and the middle 28. Rollover has its own group here, beginning at 30.
  const SInt16 base = SInt16(5 * TexturedButtonCell(state, value, true));
  const SInt16 startCell = SInt16(base + (startVariantA ? 0 : 2));
  const SInt16 endCell = SInt16(base + (endVariantB ? 4 : 1));
  const SInt16 middleCell = SInt16(base + 3);
  const float size = float(cellSize);
  const FRect whole = ToFRect(*destination);
  // The strip's layout follows the control: cells lie side by side for a horizontal one and are
  // stacked for a vertical one. DrawTexture3 differs, as its cells are side by side in both cases.
  const auto source = [&](SInt16 cell) {
    return horizontal ? Columns(*strip, float(cell) * size, size) : Rows(*strip, float(cell) * size, size);
  };
  FRect start = whole, end = whole;
  if (horizontal) {
    start.right = whole.left + size;
    end.left = whole.right - size;
  } else {
    start.bottom = whole.top + size;
    end.top = whole.bottom - size;
  }
  strip->DrawScaled(start, source(startCell), 1.0);
  strip->DrawScaled(end, source(endCell), 1.0);
  const bool room = horizontal ? start.right < end.left : start.bottom < end.top;
  // The caps are already drawn; in a destination too short to leave a gap between them there is
  // nothing for the middle to cover.
  if (!room) return;
  FRect middle = whole;
  if (horizontal) {
    middle.left = start.right;
    middle.right = end.left;
  } else {
    middle.top = start.bottom;
    middle.bottom = end.top;
  }
  strip->DrawScaled(middle, source(middleCell), 1.0);
}

// Uses three separate pictures instead of cells of one strip. The end pictures keep their own
// length along the control and are stretched across it, and the middle one fills what remains. A
// picture that is null or fails to load is skipped without stopping the others.
void TOstrelGDI::Draw3Textures(TUITexture* start, const LStr255& startFile, TUITexture* middle,
                               const LStr255& middleFile, TUITexture* end, const LStr255& endFile,
                               const Rect* destination, Boolean horizontal, short) {
  if (destination == nullptr) return;
  const bool haveStart = Ready(start, startFile), haveMiddle = Ready(middle, middleFile);
  const bool haveEnd = Ready(end, endFile);
  const FRect whole = ToFRect(*destination);
  FRect first = whole, last = whole;
  if (horizontal) {
    // A start picture that is not ready takes no room, so the middle reaches the edge on that
    // side. In a destination 100 wide with a start of 12 and no end, the middle runs from 12 to
    // 100.
    first.right = whole.left + (haveStart ? float(start->GetWidth()) : 0.0f);
    last.left = whole.right - (haveEnd ? float(end->GetWidth()) : 0.0f);
  } else {
    first.bottom = whole.top + (haveStart ? float(start->GetHeight()) : 0.0f);
    last.top = whole.bottom - (haveEnd ? float(end->GetHeight()) : 0.0f);
  }
  if (haveStart) start->Draw(first, 1.0);
  if (haveEnd) end->Draw(last, 1.0);
  if (!haveMiddle) return;
  FRect between = whole;
  if (horizontal) {
    between.left = first.right;
    between.right = last.left;
  } else {
    between.top = first.bottom;
    between.bottom = last.top;
  }
  middle->Draw(between, 1.0);
}
