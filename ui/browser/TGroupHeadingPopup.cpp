/*
 * Puts a pop-up button, or a theme picture in its place, at the end of a heading row. GetIcon
 * looks up the picture and notes its size, and GetButtonRect relies on what it noted, so drawing
 * and tracking both call GetIcon first. A click in that rectangle rebuilds the menu and then shows
 * it through the owned helper.
 */
#include "ui/browser/TGroupHeadingPopup.h"

#include <cmath>

#include "framework/UThemeDrawing.h"
#include "render/TThemeManager.h"
#include "render/TUITexture.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserButtons.h"
#include "ui/popup/TPopupHelper.h"

TGroupHeadingPopup::TGroupHeadingPopup(const LStr255& title, DataBrowserPropertyID column, TPopupHelper* popup,
                                       const LStr255& buttonTitle)
    : TGroupHeading(title, column),
      fButtonTitle(buttonTitle),
      fButtonWidth(UDataBrowserButtons::MeasureText(buttonTitle, 1, UThemeDrawing::kThemeStateActive)),
      fPopup(popup) {}

// Defined here because deleting the helper needs the complete TPopupHelper type, which the header
// only declares.
TGroupHeadingPopup::~TGroupHeadingPopup() = default;

// Takes ownership. Don't pass the helper already held: reset would delete it and keep the pointer.
void TGroupHeadingPopup::SetPopup(TPopupHelper* popup) { fPopup.reset(popup); }

// Looks the picture up afresh on each call without a button title.
TUITexture* TGroupHeadingPopup::GetIcon() {
  if (fButtonTitle.Length() > 0) return nullptr;
  LStr255 file;
  fIcon = TThemeManager::GetTexture(TThemeManager::kContextualPopup, file);
  if (fIcon != nullptr) {
    fIconWidth = fIcon->GetWidth();
    fIconHeight = fIcon->GetHeight();
  }
  return fIcon;
}

FRect TGroupHeadingPopup::GetButtonRect(const FRect& row) const {
  const float margin = GetDataBrowser() != nullptr ? float(GetDataBrowser()->fCellMarginH) : 7.0f;
  const float right = row.right - margin;
  if (fIcon != nullptr) {
    // Centres the picture in the row, dropping half pixels: a row 22 high and a picture 15 high
    // give an offset of 3, not 3.5. The titled button below has a fixed offset and height instead.
    const float top = row.top + std::trunc((row.bottom - row.top - float(fIconHeight)) / 2.0f);
    return FRect(top, right - float(fIconWidth), top + float(fIconHeight), right);
  }
  return FRect(row.top + 2.0f, right - float(fButtonWidth), row.top + 20.0f, right);
}

void TGroupHeadingPopup::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != kEntireRow) return;
  // A heading without a button title shows the theme's contextual-popup picture instead.
  if (TUITexture* icon = GetIcon()) {
    icon->Draw(GetButtonRect(rect), 1.0);
    return;
  }
  const bool active = GetDataBrowser() == nullptr || (GetDataBrowser()->IsActive() && GetDataBrowser()->IsEnabled());
  UDataBrowserButtons::DrawButton(fButtonTitle, false,
                                  active ? UThemeDrawing::kThemeStateActive : UThemeDrawing::kThemeStateInactive,
                                  GetButtonRect(rect), -1);
}

SInt32 TGroupHeadingPopup::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                          UInt16 modifiers) {
  if (column != kEntireRow) return TGroupHeading::TrackingResult(column, textRect, point, modifiers);
  // Called for its side effect: the size it notes makes the hit area match the picture even if the
  // row hasn't been drawn yet.
  GetIcon();
  const FRect button = GetButtonRect(textRect);
  // Left and top edges belong to the button, right and bottom edges don't. A click elsewhere gets
  // the heading's normal handling.
  if (point.h < button.left || point.h >= button.right || point.v < button.top || point.v >= button.bottom)
    return TGroupHeading::TrackingResult(column, textRect, point, modifiers);
  // Must come before the null test, since a subclass may create the helper in this call. If there
  // is still none, no menu appears but the click counts as handled.
  RedoPopup();
  if (fPopup != nullptr) {
    TDataBrowser* browser = GetDataBrowser();
    // The row's right edge, 4 pixels below its top, in the browser's local (image) points.
    const Point where{SInt16(textRect.top + 4.0f), SInt16(textRect.right)};
    fPopup->ShowAndTrack(browser, where);
    if (browser != nullptr) browser->Refresh();
  }
  return kHandledByRow;
}
