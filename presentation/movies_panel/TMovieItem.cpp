#include "presentation/movies_panel/TMovieItem.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "render/TOstrelGDI.h"
#include "time/UTimeFormatting.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// The heading band's colours: a group's heading and a divider's band.
constexpr RGBColor kHeadingColour{0xC8C8, 0xCDCD, 0xD8D8};
constexpr RGBColor kDividerColour{0xD8D8, 0xDCDC, 0xE4E4};

void FillBand(const FRect& rect) {
  gGDI.PaintRect(rect);
}

}  // namespace

// ---------------------------------------------------------------- headings and dividers

bool TMediaGroupItem::UsesColumn(DataBrowserPropertyID column) const {
  return column != TMovieBrowser::kValueColumn;
}

OSStatus TMediaGroupItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16&,
                                            FRect&, SInt16&) {
  if (column != TMovieBrowser::kLabelColumn) return kNotSupported;
  text = fTitle;
  font = TMovieItem::kLabelStyle;
  return kSupplied;
}

bool TMediaGroupItem::DrawItemBackground(const FRect& rect, bool active, bool& handled) {
  if (GetParent() != nullptr) return TDataBrowserItem::DrawItemBackground(rect, active, handled);
  gGDI.RGBForeColor(&kHeadingColour);
  FillBand(FRect(rect.top, rect.left, rect.top + 22.0f, rect.right));
  return true;
}

bool TDividerItem::DrawItemBackground(const FRect& rect, bool, bool&) {
  gGDI.RGBForeColor(&kDividerColour);
  FillBand(FRect(rect.top + 5.0f, rect.left, rect.top + 13.0f, rect.right));
  return true;
}

// ---------------------------------------------------------------- a medium's rows

TMovieBrowser* TMovieItem::GetMovieBrowser() const { return dynamic_cast<TMovieBrowser*>(fDataBrowser); }

OSStatus TMovieItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16&, FRect&,
                                       SInt16&) {
  if (column == TMovieBrowser::kLabelColumn) {
    text = fLabelItem > 0 ? LStr255(kLabelStrings, fLabelItem) : LStr255();
    font = kLabelStyle;
    return kSupplied;
  }
  if (column == TMovieBrowser::kValueColumn && GetValueText(text)) {
    font = kValueStyle;
    return kSupplied;
  }
  return kNotSupported;
}

SInt32 TMovieItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) {
  if (column == TMovieBrowser::kValueColumn) return kHandledByRow;
  return TDataBrowserItem::TrackingResult(column, textRect, point, modifiers);
}

bool TMovieNameGroupItem::GetValueText(LStr255& text) {
  text = fCacheEntry != nullptr ? fCacheEntry->GetName() : LStr255();
  text.StripLeadingSpaces();
  return true;
}

bool TMovieDurationItem::GetValueText(LStr255& text) {
  text = LStr255(kLabelStrings, 4);
  if (fCacheEntry == nullptr) return true;
  const SInt32 duration = fCacheEntry->GetDuration(), scale = fCacheEntry->GetTimeScale();
  if (duration > 0 && scale > 0 && duration / scale > 1)
    UTimeFormatting::SecondsToStandardTimeString(static_cast<unsigned long>(duration / scale), text);
  return true;
}

SInt16 TMoviePosterFrameItem::GetLineHeight(const FRect& frame) {
  if (!IsExpanded() || fDataBrowser == nullptr) return 18;
  VRect cell;
  const TColumnInfo* column = fDataBrowser->FindColumn(TMovieBrowser::kValueColumn);
  float width = frame.right - frame.left;
  if (column != nullptr && fDataBrowser->GetColumnRect(this, column, cell)) width = float(cell.right - cell.left);
  const float w = width - 2.0f * float(fDataBrowser->fCellMarginH);
  const TMoviesPanelEntry::Poster* poster = nullptr;
  if (fCacheEntry != nullptr && (fCacheEntry->HasPosterBeenMade() || fDataBrowser->IsVisible()))
    poster = fCacheEntry->GetPoster();
  if (poster != nullptr && poster->width > 0) return SInt16(SInt32(w * float(poster->height) / float(poster->width)) + 30);
  return SInt16(SInt32(w * 0.6f) + 30);
}

void TMoviePosterFrameItem::DrawItem(DataBrowserPropertyID column, bool, const FRect&) {
  // The poster is fetched for the room it takes; the row draws no picture of it.
  if (column == TMovieBrowser::kValueColumn && IsExpanded() && fCacheEntry != nullptr) fCacheEntry->GetPoster();
}
