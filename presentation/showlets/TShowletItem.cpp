#include "presentation/showlets/TShowletItem.h"

#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/showlets/TShowletBrowser.h"
#include "presentation/showlets/TVLGShowlet.h"
#include "render/TUITexture.h"
#include "time/UTimeFormatting.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserServices.h"

namespace {

constexpr float kIconSide = 16.0f, kIconGap = 4.0f, kTimeMarginGain = 4.0f;

bool Inside(const FRect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

}  // namespace

TShowletItem::TShowletItem(TVLGShowlet* showlet) : TDataBrowserItem(true), fShowlet(showlet) {}

TUITexture* TShowletItem::Picture(SInt16 item) {
  static TUITexture sShowletIconPicture, sStopButtonTexture, sPlayButtonTexture, sPlayFromPauseButtonTexture;
  static bool tried[4] = {};
  TUITexture* texture = nullptr;
  int index = 0;
  switch (item) {
    case kIconItem: texture = &sShowletIconPicture, index = 0; break;
    case kStopButtonItem: texture = &sStopButtonTexture, index = 1; break;
    case kPlayButtonItem: texture = &sPlayButtonTexture, index = 2; break;
    case kPlayFromPauseButtonItem: texture = &sPlayFromPauseButtonTexture, index = 3; break;
    default: return nullptr;
  }
  if (!tried[index]) {
    tried[index] = true;
    texture->Load(LStr255(kPictureNames, item));
  }
  return texture->IsLoaded() ? texture : nullptr;
}

TUITexture* TShowletItem::ButtonTexture() const {
  if (fShowlet == nullptr) return nullptr;
  switch (fShowlet->GetState()) {
    case kShowletPlaying: return Picture(kStopButtonItem);
    case kShowletPaused: return Picture(kPlayFromPauseButtonItem);
    default: return Picture(kPlayButtonItem);
  }
}

bool TShowletItem::ShowsButton() const {
  return fShowlet != nullptr && (IsSelected() || fShowlet->GetState() != kShowletInactive);
}

FRect TShowletItem::ButtonRect(const FRect& cell) const {
  const TUITexture* picture = ButtonTexture();
  if (picture == nullptr || picture->GetHeight() <= 0) return FRect(cell.top, cell.left, cell.top, cell.left);
  const float height = cell.bottom - cell.top;
  const float width = std::trunc(float(picture->GetWidth()) * height / float(picture->GetHeight()));
  const float left = cell.left + std::trunc((cell.right - cell.left - width) / 2.0f);
  return FRect(cell.top, left, cell.bottom, left + width);
}

OSStatus TShowletItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&,
                                         FRect& textRect, SInt16&) {
  if (fShowlet == nullptr) return kNotSupported;
  const bool inactive = fShowlet->GetState() == kShowletInactive;
  switch (column) {
    case TShowletBrowser::kNameColumn:
      text = fShowlet->GetName();
      return kSupplied;
    case TShowletBrowser::kStatusColumn:
      text = inactive ? LStr255() : fShowlet->GetStatusMessage();
      return kSupplied;
    case TShowletBrowser::kTimeColumn:
      // The narrow column takes a whole "hh:mm:ss" with thinner margins.
      textRect.left -= kTimeMarginGain;
      textRect.right += kTimeMarginGain;
      text.Assign("");
      if (!inactive) UTimeFormatting::SecondsToStandardTimeString(static_cast<unsigned long>(fShowlet->GetTime()), text);
      return kSupplied;
    default:
      return kNotSupported;
  }
}

void TShowletItem::DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                                  SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) {
  if (column != TShowletBrowser::kNameColumn) {
    TDataBrowserItem::DrawThemedItem(selected, text, rect, font, state, justification, truncation, column);
    return;
  }
  FRect shifted = rect;
  if (TUITexture* icon = Picture(kIconItem)) {
    const float top = rect.top + std::trunc((rect.bottom - rect.top - kIconSide) / 2.0f);
    icon->Draw(FRect(top, rect.left, top + kIconSide, rect.left + kIconSide), 1.0);
  }
  shifted.left += kIconSide + kIconGap;
  TDataBrowserItem::DrawThemedItem(selected, text, shifted, font, state, justification, truncation, column);
}

void TShowletItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != TShowletBrowser::kControlsColumn) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  if (!ShowsButton()) return;
  if (TUITexture* picture = ButtonTexture()) picture->Draw(ButtonRect(rect), 1.0);
}

SInt32 TShowletItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                    UInt16 modifiers) {
  if (column == TShowletBrowser::kControlsColumn && fShowlet != nullptr && fDataBrowser != nullptr && ShowsButton()) {
    // The button lies in the whole cell, not its text rectangle.
    VRect cell;
    const TColumnInfo* info = fDataBrowser->FindColumn(column);
    if (info != nullptr && fDataBrowser->GetColumnRect(this, info, cell)) {
      const FRect whole(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
      if (Inside(ButtonRect(whole), point)) {
        fShowlet->RequestVLGToToggleState();
        UpdateItem(0);
        return kHandledByRow;
      }
    }
  }
  return TDataBrowserItem::TrackingResult(column, textRect, point, modifiers);
}

void TShowletItem::RememberOpen(bool open) const {
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  if (preferences == nullptr || fShowlet == nullptr) return;
  LStr255 key(kKeyStrings, kOpenKeyItem);
  key.Append(fShowlet->GetGroupName());
  key.Append('/');
  key.Append(fShowlet->GetName());
  const Boolean allowed = preferences->fAllowNewEntries;
  preferences->fAllowNewEntries = true;
  preferences->SetBoolean(key, open, false);
  preferences->fAllowNewEntries = allowed;
}

void TShowletItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
      if (fShowlet != nullptr) fShowlet->RequestVLGToToggleState();
      return;
    case kNotifyDoubleClicked:
      if (fShowlet == nullptr) return;
      if (fShowlet->GetState() == kShowletInactive)
        fShowlet->RequestVLGToToggleState();
      else
        fShowlet->RequestVLGToRewindAndPlay();
      return;
    case kNotifyDeselected:
      return;
    case kNotifyInserted:
    case kNotifyOpened:
    case kNotifyClosed:
      RememberOpen(IsExpanded());
      return;
    default:
      TDataBrowserItem::HandleNotification(notification);
      return;
  }
}
