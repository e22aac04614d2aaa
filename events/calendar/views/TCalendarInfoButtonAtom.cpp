/*
 * Paints a detail row as a title on the left and a push button on the right, and turns a click on
 * that button into a calendar message. Drawing and hit testing both start from ButtonRect, so they
 * agree on where the button begins. While the mouse is held, TrackingResult keeps fPressed current
 * for DrawItem to paint from; a release inside ends in ButtonWasPressed, which calls the listener
 * directly.
 */
#include "events/calendar/views/TCalendarInfoButtonAtom.h"

#include "events/calendar/views/TCalendarEventBrowser.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/LListener.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserButtons.h"

namespace {

const RGBColor kTitleColour{0x3333, 0x3333, 0x3333};
const RGBColor kInactiveColour{0x7777, 0x7777, 0x7777};
constexpr UInt16 kActiveState = 1, kInactiveState = 8;

// The right and bottom edges count as outside: with a button from 104 to 290, h 104 hits and h 290
// misses.
bool Inside(const FRect& rect, Point p) {
  return p.h >= rect.left && p.h < rect.right && p.v >= rect.top && p.v < rect.bottom;
}

}  // namespace

TCalendarInfoButtonAtom::TCalendarInfoButtonAtom(const LStr255& title, const LStr255& buttonText, SInt32 command,
                                                 LListener* listener, TCalendarEvent* event)
    : TDataBrowserItem(true),
      fTitle(title),
      fButtonText(buttonText),
      fCommand(command),
      fListener(listener),
      fEvent(event) {}

OSStatus TCalendarInfoButtonAtom::GetItemDescriptor(DataBrowserPropertyID, LStr255&, SInt16&, SInt16&, FRect&,
                                                    SInt16&) {
  return -1;
}

// In a row 300 wide that starts at 0, split is 100 and the button runs from 104 to 290. Its height
// of 18, begun 2 below the top, leaves 2 free beneath it in a row of kLineHeight.
FRect TCalendarInfoButtonAtom::ButtonRect(const FRect& row) const {
  const float split = (row.right - row.left) / float(kDivider);
  const float top = row.top + 2.0f;
  return FRect(top, row.left + split + 4.0f, top + 18.0f, row.right - 10.0f);
}

void TCalendarInfoButtonAtom::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != kEntireRow) return;
  const bool active = GetDataBrowser() == nullptr || (GetDataBrowser()->IsActive() && GetDataBrowser()->IsEnabled());
  const float split = (rect.right - rect.left) / float(kDivider);
  if (fTitle.Length() > 0)
    UThemeDrawing::DrawTextBox(fTitle, FRect(rect.top, rect.left + 10.0f, rect.top + kLineHeight, rect.left + split - 4.0f),
                               -1, UThemeDrawing::kTruncateEnd, active ? kTitleColour : kInactiveColour);
  UDataBrowserButtons::DrawButton(fButtonText, fPressed, active ? kActiveState : kInactiveState, ButtonRect(rect), 0);
}

SInt32 TCalendarInfoButtonAtom::TrackingResult(DataBrowserPropertyID, const FRect& textRect, Point point, UInt16) {
  // textRect stands in for the row only when there is no browser or it has no bounds for this
  // item.
  FRect row = textRect;
  if (TDataBrowser* browser = GetDataBrowser()) {
    VRect bounds;
    if (browser->GetImageItemBounds(this, bounds))
      row = FRect(float(bounds.top), float(bounds.left), float(bounds.bottom), float(bounds.right));
  }
  FRect button = ButtonRect(row);
  // Only as wide as its title: a click beside it is no press.
  const float width = float(UDataBrowserButtons::MeasureText(fButtonText, 0, kActiveState));
  if (button.left + width < button.right) button.right = button.left + width;
  if (!Inside(button, point)) return kHandledByRow;
  const bool releasedInside = UDataBrowserButtons::TrackPress(
      GetDataBrowser(), [&button](Point p) { return Inside(button, p); },
      [this](bool pressed) {
        fPressed = pressed;
        UpdateItem(0);
      });
  fPressed = false;
  UpdateItem(0);
  if (releasedInside) ButtonWasPressed();
  return kHandledByRow;
}

void TCalendarInfoButtonAtom::ButtonWasPressed() {
  if (fListener == nullptr) return;
  // The message is a local, so the listener must not keep a pointer to it after the call.
  const TCalendarMessage message(fCommand, fEvent, nullptr);
  fListener->ListenToMessage(&message);
}
