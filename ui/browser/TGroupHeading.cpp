/*
 * Draws a heading row as a band with its title in one column. The background step picks the
 * theme's picture or a plain colour and records the choice in fOnThemePicture; the text step reads
 * it to choose the title's colour. The background must therefore be drawn before the text, or the
 * title follows the previous band.
 */
#include "ui/browser/TGroupHeading.h"

#include "foundation/geometry/FRect.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "render/TUITexture.h"
#include "ui/browser/TDataBrowser.h"

namespace {
// The band drawn when the theme has no group-heading picture, active and inactive.
const RGBColor kBand{0xDCDC, 0xE2E2, 0xEAEA};
const RGBColor kInactiveBand{0xE8E8, 0xE8E8, 0xE8E8};
}  // namespace

TGroupHeading::TGroupHeading(const LStr255& title, DataBrowserPropertyID column)
    : TDataBrowserItem(true), fTitle(title), fColumn(column) {}

// Answers for the title's own column; other columns go to the base class.
OSStatus TGroupHeading::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                          SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column != fColumn)
    return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  text = fTitle;
  justification = 0;
  return kSupplied;
}

// Returns true in both cases, which tells callers such as TDropFlag that the background is painted
// and the browser's own isn't needed.
bool TGroupHeading::DrawItemBackground(const FRect& rect, bool active, bool& handled) {
  handled = false;
  const SInt16 height = GetDataBrowser() != nullptr ? GetDataBrowser()->GetLineHeight(this) : GetLineHeight(rect);
  // The band is at most one line high: in a rectangle from 40 to 80 with a line height of 22 it
  // ends at 62.
  const FRect band(rect.top, rect.left, std::min(rect.bottom, rect.top + float(height)), rect.right);
  LStr255 file;
  if (TUITexture* texture = TThemeManager::GetTexture(
          active ? TThemeManager::kGroupItemActive : TThemeManager::kGroupItemInactive, file)) {
    texture->Draw(band, 1.0);
    fOnThemePicture = true;
  } else {
    fOnThemePicture = false;
    gGDI.RGBForeColor(active ? &kBand : &kInactiveBand);
    gGDI.PaintRect(band);
  }
  return true;
}

// On the picture the selected, font and state arguments play no part; on the plain band the base
// class draws with all of them.
void TGroupHeading::DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                                   SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) {
  if (!fOnThemePicture) {
    TDataBrowserItem::DrawThemedItem(selected, text, rect, font, state, justification, truncation, column);
    return;
  }
  RGBColor colour{};
  TThemeManager::GetThemeDBGroupFontColour(colour);
  UThemeDrawing::DrawTextBox(text, rect, justification, truncation, colour);
  PostGetDescriptor(column);
}
