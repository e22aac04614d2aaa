/*
 * Adds a push button to a heading row. Drawing and mouse tracking both take the button's place
 * from GetButtonRect, so the visible button and the clickable area agree. While the mouse is held,
 * tracking changes fPressed and asks for a redraw, and DrawItem turns that flag into the pressed
 * face.
 */
#include "ui/browser/TGroupHeadingButton.h"

#include "framework/UControlAppearance.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserButtons.h"

// The width is measured once here; a later change of fButtonTitle doesn't alter it.
TGroupHeadingButton::TGroupHeadingButton(const LStr255& title, DataBrowserPropertyID column,
                                         const LStr255& buttonTitle)
    : TGroupHeading(title, column),
      fButtonTitle(buttonTitle),
      fButtonWidth(UControlAppearance::TextWidth(buttonTitle) + 20) {}

// With the row's right edge at 300, a margin of 7 and a title 40 wide, the button spans 233 to
// 293.
FRect TGroupHeadingButton::GetButtonRect(const FRect& row) const {
  const float margin = GetDataBrowser() != nullptr ? float(GetDataBrowser()->fCellMarginH) : 7.0f;
  const float right = row.right - margin;
  return FRect(row.top + 2.0f, right - float(fButtonWidth), row.top + 20.0f, right);
}

// Draws only in the pass for the entire row, whose rectangle the button is placed in; passes for
// single columns draw nothing here.
void TGroupHeadingButton::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != kEntireRow) return;
  const bool active = GetDataBrowser() == nullptr || (GetDataBrowser()->IsActive() && GetDataBrowser()->IsEnabled());
  const FRect button = GetButtonRect(rect);
  UControlAppearance::DrawFace(button, active, fPressed, false);
  UControlAppearance::DrawText(FRect(button.top + 1.0f, button.left, button.bottom, button.right), fButtonTitle, 1,
                               active);
}

SInt32 TGroupHeadingButton::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                           UInt16 modifiers) {
  if (column != kEntireRow) return TGroupHeading::TrackingResult(column, textRect, point, modifiers);
  const FRect button = GetButtonRect(textRect);
  const auto inside = [&button](Point p) {
    return p.h >= button.left && p.h < button.right && p.v >= button.top && p.v < button.bottom;
  };
  if (!inside(point)) return TGroupHeading::TrackingResult(column, textRect, point, modifiers);
  const bool releasedInside = UDataBrowserButtons::TrackPress(GetDataBrowser(), inside, [this](bool pressed) {
    fPressed = pressed;
    UpdateItem(0);
  });
  // The click runs after tracking has ended. A release outside skips it, but the row still counts
  // the press as handled.
  if (releasedInside) DoButtonClick();
  return kHandledByRow;
}
