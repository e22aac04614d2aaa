/*
 * Turns the event selected in the events list into the label and value texts of the information
 * rows, and runs the actions of the two button rows. The rows share a pointer to that list and go
 * from its selected row to the event each time they need it, so a null selection has to be handled
 * everywhere. GetItemDescriptor is the centre: it asks the virtual GetDescriptor for the value,
 * the time rows then shorten the answer to fit, and the button rows decline the cell and paint it
 * in DrawItem. A click goes through TrackingResult to ButtonWasPressed, which reads the selection
 * again and sends a scene to the event.
 */
#include "events/panel/TEventInfoItem.h"

#include "document/TSituation.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TEventsPanel.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "framework/UControlAppearance.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"
#include "location/TLocation.h"
#include "scene/TScene.h"
#include "ui/browser/UDataBrowserButtons.h"

namespace {

constexpr SInt16 kPanelStrings = 10224;
constexpr SInt16 kNameLabel = 4, kStartLabel = 5, kEndLabel = 6, kViewFromHereTitle = 7, kBestPlaceLabel = 10,
                 kStartLocalLabel = 14, kEndLocalLabel = 15, kHomeLabel = 16, kIdealLocalLabel = 33;
// Theme fonts: the small system font and its emphasized form.
constexpr SInt16 kSmallFont = 1, kSmallEmphasizedFont = 2;
constexpr SInt16 kTruncateEnd = 0, kTruncateMiddle = 16384;
constexpr SInt16 kFlushRight = -1;
constexpr float kButtonHeight = 18.0f;
constexpr UInt16 kActiveState = 1, kInactiveState = 8;

// The left and top edges belong to the rectangle, the right and bottom ones do not: with left 10
// and right 60, a point at 10 is inside and one at 60 is outside.
bool Inside(const FRect& rect, Point p) {
  return p.h >= rect.left && p.h < rect.right && p.v >= rect.top && p.v < rect.bottom;
}

// The events view that holds the list, when the list is a panel's.
TEventBrowserView* ViewOf(TEventsBrowser* list) {
  // The climb starts at the list's superview and stops at the nearest events view; a null list
  // skips the loop and gives null.
  for (LView* view = list != nullptr ? list->GetSuperView() : nullptr; view != nullptr; view = view->GetSuperView())
    if (auto* events = dynamic_cast<TEventBrowserView*>(view)) return events;
  return nullptr;
}

// The scene a button acts on: the active one, else that of the panel that shows the list.
TScene* SceneFor(TEventsBrowser* list) {
  if (TScene* active = TScene::GetActiveScene()) return active;
  TEventBrowserView* view = ViewOf(list);
  return view != nullptr ? view->GetScene() : nullptr;
}

}  // namespace

TEventInfoItem::TEventInfoItem(TEventsBrowser* events, const LStr255& label)
    : TDataBrowserItem(true), fEventsBrowser(events), fLabel(label) {
  fEditable = false;
}

TEventInfoItem::~TEventInfoItem() = default;

// The rows are made with new and nothing here deletes them: the caller takes them over, as
// TEventsPanel does by inserting each into its browser in this order.
std::vector<TEventInfoItem*> TEventInfoItem::MakeInformationRows(TEventsBrowser* events) {
  auto label = [](SInt16 item) { return LStr255(kPanelStrings, item); };
  return {new TEventInfoNameItem(events, label(kNameLabel)),
          new TEventInfoStartTimeItem(events, label(kStartLabel)),
          new TEventInfoEndTimeItem(events, label(kEndLabel)),
          new TEventInfoStartTimeLocalItem(events, label(kStartLocalLabel)),
          new TEventInfoIdealTimeLocalItem(events, label(kIdealLocalLabel)),
          new TEventInfoEndTimeLocalItem(events, label(kEndLocalLabel)),
          new TEventInfoOtherLocationItem(events, label(kBestPlaceLabel)),
          new TEventInfoHomeLocationItem(events, label(kHomeLabel))};
}

TEventItem* TEventInfoItem::SelectedEventRow() const {
  if (fEventsBrowser == nullptr) return nullptr;
  // The cast gives null both for no selection and for a selected row that is not an event, so
  // callers see the two cases as one.
  return dynamic_cast<TEventItem*>(fEventsBrowser->GetSelectedItem());
}

TInterestingEvent* TEventInfoItem::SelectedEvent() const {
  TEventItem* row = SelectedEventRow();
  return row != nullptr ? row->GetEvent() : nullptr;
}

OSStatus TEventInfoItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                           SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == TEventsPanelBrowser::kValueColumn) {
    // The text is emptied first because the name and best-place rows leave it untouched when no
    // event row is selected; otherwise whatever the caller passed in would show.
    text = LStr255();
    GetDescriptor(text);
    font = kSmallFont;
    truncation = kTruncateEnd;
    justification = 0;
    return kSupplied;
  }
  if (column == TEventsPanelBrowser::kLabelColumn) {
    text = fLabel;
    // An empty label stays empty instead of becoming a lone colon.
    if (fLabel.Length() > 0) text += ":";
    font = kSmallEmphasizedFont;
    auto* browser = dynamic_cast<TEventsPanelBrowser*>(fDataBrowser);
    // The indent is added on the left and five units are kept free on the right, so the
    // flush-right label does not touch the value column. With an indent of 20, a cell from 0 to
    // 150 leaves 20 to 145. Outside a TEventsPanelBrowser the indent is 0.
    textRect.left += float(browser != nullptr ? browser->GetRowIndent() : 0);
    textRect.right -= 5.0f;
    truncation = kTruncateMiddle;
    justification = kFlushRight;
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

// ---------------------------------------------------------------- name and times

void TEventInfoNameItem::GetDescriptor(LStr255& out) {
  if (TEventItem* row = SelectedEventRow()) out = row->GetName();
}

TEventInfoTimeItem::TEventInfoTimeItem(TEventsBrowser* events, const LStr255& label, Which which, bool local)
    : TEventInfoItem(events, label), fWhich(which), fLocal(local) {}

// This is the full form; the shorter ones are chosen in GetItemDescriptor, where the width of the
// cell is known.
void TEventInfoTimeItem::GetDescriptor(LStr255& out) { Describe(out, kWithSeconds); }

OSStatus TEventInfoTimeItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                               SInt16& truncation, FRect& textRect, SInt16& justification) {
  const OSStatus answer = TEventInfoItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  if (column != TEventsPanelBrowser::kValueColumn || answer != kSupplied) return answer;
  // The values have half the panel's width: a time cut short would lose its hour or its
  // AM/PM, so a cell too narrow for the whole time shows it to the minute, and if need be on
  // the 24-hour clock, which has no AM/PM. (The text box keeps two pixels free at either edge.)
  const SInt32 room = SInt32(textRect.right - textRect.left) - 4;
  // The present text is measured before each shorter form is made, so a form is used only when the
  // one before it did not fit. With room for 100, a full text of 120 is replaced by the minute
  // form; if that takes 95, the second test ends the loop. The 24-hour form is not measured and
  // may still be truncated at its end.
  for (Form form : {kToTheMinute, kTwentyFourHour}) {
    if (UControlAppearance::TextWidth(text) <= room) break;
    text = LStr255();
    Describe(text, form);
  }
  return answer;
}

void TEventInfoTimeItem::Describe(LStr255& out, Form form) {
  TInterestingEvent* event = SelectedEvent();
  if (event == nullptr) {
    out = LStr255();
    return;
  }
  // This is a copy, so the shift to local time below leaves the event's own time alone.
  double jd = fWhich == kStart ? event->fStartTime : fWhich == kIdeal ? event->fIdealTime : event->fEndTime;
  // The marker for a missing time must not be shifted, or the comparison with it further down
  // would no longer recognise it. Without a view, scene, situation or location the time stays as
  // it was.
  if (fLocal && jd != kNoEventTime) {
    TEventBrowserView* view = ViewOf(fEventsBrowser);
    TScene* scene = view != nullptr ? view->GetScene() : nullptr;
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (situation != nullptr && situation->GetLocation() != nullptr) situation->GetLocation()->AdjustTimeToLocalAt(jd);
  }
  LStr255 date, time;
  TEventItem::GetTimeAsString(jd, date, time, form == kWithSeconds);
  if (form == kTwentyFourHour && jd != kNoEventTime) {
    // The clock's hours 0 to 23 with no marker: the universal form of the hour, and a format
    // without the marker's field.
    OstrelDateTimeRec civil;
    // For a local row jd already carries the shift made above, so this form still shows local
    // time.
    UTimeUtilities::Julian2Civil(jd, civil);
    UTimeFormatting::Civil2FormattedString(civil, LStr255("hh:mm"), time, UTimeFormatting::kUniversalTimeFormat);
  }
  out = date;
  // A date text equal to this string stands alone; any other is followed by a space and the time.
  if (date != LStr255(kEventRowStrings, 1)) {
    out += " ";
    out += time;
  }
}

// ---------------------------------------------------------------- buttons

FRect TEventInfoButtonItem::ButtonRect(const FRect& cell) const {
  // The button is as wide as the cell but has a fixed height, so the cell's bottom plays no part.
  // With a cell top of 100 and an inset of 2 it runs from 99 to 117. DrawItem and TrackingResult
  // both use this, which keeps the clickable area on the drawn button.
  auto* browser = dynamic_cast<TEventsPanelBrowser*>(fDataBrowser);
  const float inset = browser != nullptr ? float(browser->GetRowInset()) : 0.0f;
  const float top = cell.top + 1.0f - inset;
  return FRect(top, cell.left, top + kButtonHeight, cell.right);
}

OSStatus TEventInfoButtonItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                 SInt16& truncation, FRect& textRect, SInt16& justification) {
  // DrawItem and TrackingResult make the same test. The three must agree, or a cell could show
  // both text and button, or a button that ignores clicks.
  if (column == TEventsPanelBrowser::kValueColumn && ShowsButton()) {
    // The row draws the cell itself.
    text = LStr255();
    GetDescriptor(text);
    fButtonTitle = text;
    font = kSmallFont;
    truncation = kTruncateEnd;
    justification = 0;
    return kNotSupported;
  }
  return TEventInfoItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TEventInfoButtonItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != TEventsPanelBrowser::kValueColumn || !ShowsButton()) {
    TEventInfoItem::DrawItem(column, selected, rect);
    return;
  }
  LStr255 title;
  GetDescriptor(title);
  fButtonTitle = title;
  // A row without a browser counts as active; otherwise the browser must be both active and
  // enabled.
  const bool active = fDataBrowser == nullptr || (fDataBrowser->IsActive() && fDataBrowser->IsEnabled());
  UDataBrowserButtons::DrawButton(fButtonTitle, fPressed, active ? kActiveState : kInactiveState, ButtonRect(rect), 0);
}

SInt32 TEventInfoButtonItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                            UInt16 modifiers) {
  if (column != TEventsPanelBrowser::kValueColumn || !ShowsButton())
    return TEventInfoItem::TrackingResult(column, textRect, point, modifiers);
  FRect cell = textRect;
  if (fDataBrowser != nullptr) {
    // ButtonRect measures from the top of the cell, so the text rectangle's top and bottom give
    // way to the row's bounds when the browser can supply them. Left and right are kept.
    VRect bounds;
    if (fDataBrowser->GetImageItemBounds(this, bounds)) {
      cell.top = float(bounds.top);
      cell.bottom = float(bounds.bottom);
    }
  }
  const FRect button = ButtonRect(cell);
  // A click beside the button is still reported as handled, but does nothing.
  if (!Inside(button, point)) return kHandledByRow;
  // Each callback stores the pressed state and redraws the row, and DrawItem reads that state.
  // Both lambdas use locals or this row, so they serve only during the call.
  const bool releasedInside = UDataBrowserButtons::TrackPress(
      fDataBrowser, [&button](Point p) { return Inside(button, p); },
      [this](bool pressed) {
        fPressed = pressed;
        UpdateItem(0);
      });
  // The button is put back up before the action runs, whatever state the tracking ended in.
  fPressed = false;
  UpdateItem(0);
  if (releasedInside) ButtonWasPressed();
  return kHandledByRow;
}

bool TEventInfoOtherLocationItem::ShowsButton() const {
  // With no event row selected the button stays, without a title, and ButtonWasPressed ignores it.
  // A selected event without a best view gives plain text.
  if (SelectedEventRow() == nullptr) return true;
  TInterestingEvent* event = SelectedEvent();
  return event != nullptr && event->HasBestView();
}

void TEventInfoOtherLocationItem::GetDescriptor(LStr255& out) {
  if (TEventItem* row = SelectedEventRow()) row->GetOtherLocationName(out);
}

void TEventInfoOtherLocationItem::ButtonWasPressed() {
  TInterestingEvent* event = SelectedEvent();
  // This test is needed although the button is showing, since ShowsButton also answers true when
  // nothing is selected.
  if (event == nullptr || !event->HasBestView()) return;
  if (TScene* scene = SceneFor(fEventsBrowser)) event->GoToEvent(scene, true);
}

// The title does not depend on the selection, and the inherited ShowsButton keeps the button
// visible even when there is no event to view.
void TEventInfoHomeLocationItem::GetDescriptor(LStr255& out) { out.Assign(kPanelStrings, kViewFromHereTitle); }

void TEventInfoHomeLocationItem::ButtonWasPressed() {
  TInterestingEvent* event = SelectedEvent();
  if (event == nullptr) return;
  // False, where the best-place row passes true, keeps the observer's own place, so no best view
  // is required.
  if (TScene* scene = SceneFor(fEventsBrowser)) event->GoToEvent(scene, false);
}
