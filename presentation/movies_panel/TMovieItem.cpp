#include "presentation/movies_panel/TMovieItem.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "presentation/movies_panel/MoviesPanelGeometry.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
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

void TMovieItem::ColumnRect2TextRect(DataBrowserPropertyID column, SInt16 nestingLevel, FRect& rect) {
  const float columnLeft = rect.left;
  TDataBrowserItem::ColumnRect2TextRect(column, nestingLevel, rect);
  if (column == TMovieBrowser::kLabelColumn && !IsContainer() && fDataBrowser != nullptr)
    rect.left = columnLeft + float(fDataBrowser->fCellMarginH);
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

TMoviePosterFrameItem::TMoviePosterFrameItem(TMoviesPanelEntry* entry) : TMovieItem(entry, 16) {}

TMoviePosterFrameItem::~TMoviePosterFrameItem() = default;

SInt16 TMoviePosterFrameItem::GetLineHeight(const FRect& frame) {
  if (!IsExpanded() || fDataBrowser == nullptr) return kClosedHeight;
  // The value cell's width is its column's. (The row's own rectangle is not asked for: finding
  // it measures the rows above, this one among them.)
  const TColumnInfo* column = fDataBrowser->FindColumn(TMovieBrowser::kValueColumn);
  float width = frame.right - frame.left;
  SInt32 left = 0;
  if (column != nullptr && fDataBrowser->GetColumnLeft(column, left)) width = float(column->GetCurrentWidth());
  const float w = movies_panel::PosterWidth(width, float(fDataBrowser->fCellMarginH));
  const TMoviesPanelEntry::Poster* poster = nullptr;
  if (fCacheEntry != nullptr && (fCacheEntry->HasPosterBeenMade() || fDataBrowser->IsVisible()))
    poster = fCacheEntry->GetPoster();
  return SInt16(poster != nullptr ? movies_panel::PosterRowHeight(w, poster->width, poster->height)
                                  : movies_panel::PosterRowHeight(w, 0, 0));
}

OSStatus TMoviePosterFrameItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                  SInt16& truncation, FRect& textRect, SInt16& justification) {
  const OSStatus status = TMovieItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  if (status == kSupplied && column == TMovieBrowser::kLabelColumn && fDataBrowser != nullptr) {
    const float band = float(kClosedHeight - 2 * fDataBrowser->fCellMarginV);
    textRect.bottom = std::min(textRect.bottom, textRect.top + band);
  }
  return status;
}

void TMoviePosterFrameItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& cell) {
  if (column != TMovieBrowser::kValueColumn || !IsExpanded() || fCacheEntry == nullptr || fDataBrowser == nullptr)
    return;
  const TMoviesPanelEntry::Poster* poster = fCacheEntry->GetPoster();
  if (poster == nullptr || poster->rgba == nullptr || poster->width <= 0 || poster->height <= 0) {
    ReleasePoster();  // the medium has none (or is no longer in the cache)
    return;
  }
  if (fPosterTexture == nullptr || fPosterPixels != poster->rgba ||
      fPosterTexture->GetWidth() != poster->width || fPosterTexture->GetHeight() != poster->height) {
    ReleasePoster();
    auto texture = std::make_unique<TUITexture>();
    const std::size_t bytes = std::size_t(poster->width) * std::size_t(poster->height) * 4u;
    if (!texture->LoadPixels(poster->rgba, bytes, poster->width, poster->height)) return;
    fPosterTexture = std::move(texture);
    fPosterPixels = poster->rgba;
  }
  const float flagArea = float(fDataBrowser->fDisclosureGap) + float(fDataBrowser->fDisclosureWidth);
  fPosterTexture->Draw(
      movies_panel::PosterRect(cell, float(fDataBrowser->fCellMarginH), flagArea, poster->width, poster->height), 1.0);
}

void TMoviePosterFrameItem::HandleNotification(SInt32 notification) {
  if (notification == kNotifyClosed || notification == kNotifyParentClosed) ReleasePoster();
  TMovieItem::HandleNotification(notification);
}

void TMoviePosterFrameItem::ReleasePoster() {
  fPosterTexture.reset();
  fPosterPixels = nullptr;
}
