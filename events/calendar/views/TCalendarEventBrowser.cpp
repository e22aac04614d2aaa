/*
 * Presents calendars and their events as browser rows and turns clicks, checkboxes and menu
 * choices into calls on the controller. The rows keep plain pointers to their calendar, event and
 * controller, and produce cell text on request. Date cells show the local time of the controller's
 * scene, while sorting goes through RowKey and uses the stored dates. A right click builds a popup
 * whose items depend on what the calendar or event offers; the chosen command travels to the
 * controller's ListenToMessage as a TCalendarMessage.
 */
#include "events/calendar/views/TCalendarEventBrowser.h"

#include <algorithm>
#include <cstring>

#include "document/TSituation.h"
#include "events/TInterestingEvent.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarController.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "location/TLocation.h"
#include "scene/TScene.h"
#include "time/UTimeFormatting.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {

constexpr SInt16 kCalendarStrings = 10223, kAllDayStrings = 10278;
constexpr SInt16 kActiveState = 1, kInactiveState = 0;

LStr255 Cut(const TCVString& text) {
  const UInt32 length = std::min<UInt32>(text.GetLength(), 255);
  return LStr255(text.GetTextPtr(), UInt8(length));
}

// Sort key taken from the stored date, not the local one, so the order of rows does not depend on
// the scene's location. The text is compared byte by byte in CompareCalendarKeys.
LStr255 DateKey(const SLongDateRec& date) {
  TCVString text;
  TCalendarEvent::GetDateAndTime(text, date, false);
  return Cut(text);
}

// The date in the local time of the controller's scene, as date and time text.
LStr255 LocalText(const TCalendarController* controller, const SLongDateRec& date) {
  SLongDateRec local(date);
  TScene* scene = controller != nullptr ? controller->GetScene() : nullptr;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  // Without a scene, situation or location the stored date is shown unshifted, so the cell is not
  // left blank.
  if (situation != nullptr && situation->GetLocation() != nullptr) {
    double jd = date.GetJulianDate();
    situation->GetLocation()->AdjustTimeToLocal(jd);
    local.SetJulianDate(jd);
  }
  LStr255 text;
  UTimeFormatting::Civil2String(local, text, 0, UTimeFormatting::kLocalTimeFormat);
  return text;
}

// Some popup commands appear only when this is true; a missing product counts as false.
bool Advanced() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->HasCobaltFeatures();
}

void Append(LMenu* menu, SInt16 item, SInt32 command) {
  // The current item count as position puts each command at the end, so the popups show commands
  // in the order of the calls.
  menu->InsertCommand(LStr255(kCalendarStrings, item), command, menu->CountItems());
}

void Separator(LMenu* menu) { menu->InsertSeparator(menu->CountItems()); }

TDataBrowserItem* RowAt(DataBrowserItemArray* rows, ArrayIndexT i) {
  // Starts as null so that a fetch that stores nothing gives a row callers can test. Indexes run
  // from 1 to GetCount.
  TDataBrowserItem* row = nullptr;
  rows->FetchItemAt(i, row);
  return row;
}

}  // namespace

// Orders by unsigned byte value, then by length, giving exactly -1, 0 or 1. Index 0 of an LStr255
// holds the length, so the text starts at 1. AB against ABC: the first 2 bytes agree, 2 is less
// than 3, result -1. Case counts: Z (90) comes before a (97).
SInt32 CompareCalendarKeys(const LStr255& one, const LStr255& two) {
  const size_t a = one.Length(), b = two.Length();
  const int c = std::memcmp(&one[1], &two[1], std::min(a, b));
  if (c != 0) return c < 0 ? -1 : 1;
  if (a == b) return 0;
  return a < b ? -1 : 1;
}

// ---------------------------------------------------------------- the browser

TCalendarEventBrowser::TCalendarEventBrowser(LStream* stream) : TDataBrowser(stream) {}

// Depth-first search: each row is tested before its children. out is written only on a hit, so a
// false result leaves it as it was.
bool TCalendarEventBrowser::FindEventInternal(const TCalendarEvent* event, DataBrowserItemArray* rows,
                                              TDataBrowserItem*& out) {
  if (rows == nullptr) return false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = RowAt(rows, i);
    if (auto* eventRow = dynamic_cast<TCalendarBrowserEventItem*>(row); eventRow != nullptr && eventRow->fEvent == event) {
      out = row;
      return true;
    }
    if (row != nullptr && row->IsContainer() && row->GetNumberOfChildren() > 0 &&
        FindEventInternal(event, row->GetChildren(), out))
      return true;
  }
  return false;
}

TDataBrowserItem* TCalendarEventBrowser::FindEventItem(const TCalendarEvent* event) {
  if (event == nullptr) return nullptr;
  TDataBrowserItem* out = nullptr;
  return FindEventInternal(event, &GetItems(), out) ? out : nullptr;
}

// Looks at the top level only, unlike FindEventItem; an event row fails the cast to null and is
// passed over.
TDataBrowserItem* TCalendarEventBrowser::FindListItem(const TCalendarList* list) {
  if (list == nullptr) return nullptr;
  DataBrowserItemArray& rows = GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    auto* row = dynamic_cast<TCalendarBrowserListItem*>(RowAt(&rows, i));
    if (row != nullptr && row->fList == list) return row;
  }
  return nullptr;
}

SInt32 TCalendarEventBrowser::CountEvents(const SLongDateRec* day, SInt32 category) {
  SInt32 count = 0;
  DataBrowserItemArray& rows = GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    auto* row = dynamic_cast<TCalendarBrowserListItem*>(RowAt(&rows, i));
    // Calendars that are unchecked add nothing to the count. The numbers come from the manager,
    // not from counting the event rows in the browser.
    if (row == nullptr || row->fList == nullptr || !row->GetCheckboxValue(kCheckColumn)) continue;
    count += SInt32(TCalendarManager::CountEventsInCalendar(row->fList, day, category));
  }
  return count;
}

void TCalendarEventBrowser::DeleteKeyHit() {
  if (fDeleteAllowed && fController != nullptr) fController->DeleteSelectedItems();
}

// ---------------------------------------------------------------- calendar rows

TCalendarBrowserListItem::TCalendarBrowserListItem(TCalendarList* list, TCalendarController* controller)
    : TDataBrowserItem(true), fList(list), fController(controller) {}

OSStatus TCalendarBrowserListItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&,
                                                     FRect&, SInt16&) {
  text = LStr255();
  if (column == TCalendarEventBrowser::kNameColumn && fList != nullptr) text = Cut(fList->fName);
  // The checkbox cell has no text: it answers -1 here and is painted by DrawItem.
  if (column == TCalendarEventBrowser::kCheckColumn) return -1;
  return 0;
}

void TCalendarBrowserListItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != TCalendarEventBrowser::kCheckColumn) return;
  TDataBrowser* browser = GetDataBrowser();
  FRect box(rect);
  if (browser != nullptr) box.right += browser->fCellMarginH;
  const bool active = browser == nullptr || browser->IsActive();
  UDataBrowserCheckbox::DrawCheckbox(box, GetCheckboxValue(column), active ? kActiveState : kInactiveState);
}

void TCalendarBrowserListItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
      if (fController != nullptr) fController->CalendarListClicked(fList, false);
      return;
    case kNotifyDeselected:
      // Deselecting is reported as a click on no calendar, with null.
      if (fController != nullptr) fController->CalendarListClicked(nullptr, false);
      return;
    case kNotifyDoubleClicked:
      if (fController != nullptr) fController->CalendarListClicked(fList, true);
      return;
    case kNotifyInserted:
    case kNotifyOpened:
    case kNotifyClosed:
      return;
    default:
      TDataBrowserItem::HandleNotification(notification);
  }
}

// Answers for the calendar whatever the column; CountEvents and the controller's ShowChosenDays
// rely on it to leave out hidden calendars.
bool TCalendarBrowserListItem::GetCheckboxValue(DataBrowserPropertyID) const { return fShown; }

void TCalendarBrowserListItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column == TCalendarEventBrowser::kCheckColumn) fShown = value;
  if (fController == nullptr || fList == nullptr) return;
  // fShown is set before the message goes out, so a listener that asks the row already gets the
  // new state. The message number is the calendar's own, its value 1 for shown and 0 for hidden.
  const TMessage message(fList->fCheckboxMessage, fShown ? 1 : 0);
  fController->ListenToMessage(&message);
}

SInt16 TCalendarBrowserListItem::GetLineHeight(const FRect&) {
  TDataBrowser* browser = GetDataBrowser();
  return browser != nullptr ? browser->fRowHeight : 20;
}

void TCalendarBrowserListItem::DoRightClickItem(Point localPoint, UInt16) {
  // The popup lives for one click. It holds its own copies of the list and controller pointers and
  // does not refer back to the row.
  auto* popup = new TCalendarListPopup(fList, fController);
  popup->ShowAndTrack(GetDataBrowser(), localPoint);
  delete popup;
}

// ---------------------------------------------------------------- event rows

TCalendarBrowserEventItem::TCalendarBrowserEventItem(TCalendarEvent* event, TCalendarList* list,
                                                     TCalendarController* controller)
    : TDataBrowserItem(true), fEvent(event), fList(list), fController(controller) {}

OSStatus TCalendarBrowserEventItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&,
                                                      FRect&, SInt16&) {
  text = LStr255();
  if (fEvent == nullptr) return 0;
  switch (column) {
    case TCalendarEventBrowser::kNameColumn:
      text = Cut(fEvent->fSummary);
      break;
    case TCalendarEventBrowser::kStartColumn:
      text = LocalText(fController, fEvent->fStart);
      break;
    case TCalendarEventBrowser::kEndColumn:
      // All-day events show the all-day text here, yet RowKey still sorts them by their stored
      // end.
      text = fEvent->fAllDay ? LStr255(kAllDayStrings, 1) : LocalText(fController, fEvent->fEnd);
      break;
    default:
      break;
  }
  return 0;
}

void TCalendarBrowserEventItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
      if (fController != nullptr) fController->CalendarEventClicked(fEvent, fList, false);
      return;
    case kNotifyDeselected:
      if (fController != nullptr) fController->CalendarEventClicked(nullptr, nullptr, false);
      return;
    case kNotifyDoubleClicked:
      if (fController != nullptr) fController->CalendarEventClicked(fEvent, fList, true);
      return;
    case kNotifyInserted:
    case kNotifyOpened:
    case kNotifyClosed:
      return;
    default:
      TDataBrowserItem::HandleNotification(notification);
  }
}

void TCalendarBrowserEventItem::DoRightClickItem(Point localPoint, UInt16) {
  auto* popup = new TCalendarEventPopup(fEvent, fList, fController);
  popup->ShowAndTrack(GetDataBrowser(), localPoint);
  delete popup;
}

// ---------------------------------------------------------------- sorting

bool TCalendarItemComparator::RowKey(const TDataBrowserItem* row, DataBrowserPropertyID column, bool forTyping,
                                     LStr255& out) {
  // Makes the text a row is sorted or found by; false means the row has no key. Event rows give a
  // date key for the two date columns and the summary for any other, the checkbox column included.
  // Calendar rows give their name even under a date column, so they keep an order there.
  const bool dates = column == TCalendarEventBrowser::kStartColumn || column == TCalendarEventBrowser::kEndColumn;
  if (auto* eventRow = dynamic_cast<const TCalendarBrowserEventItem*>(row)) {
    if (eventRow->fEvent == nullptr) return false;
    if (column == TCalendarEventBrowser::kStartColumn) out = DateKey(eventRow->fEvent->fStart);
    else if (column == TCalendarEventBrowser::kEndColumn) out = DateKey(eventRow->fEvent->fEnd);
    else out = Cut(eventRow->fEvent->fSummary);
    return true;
  }
  if (auto* listRow = dynamic_cast<const TCalendarBrowserListItem*>(row)) {
    // When typing under a date column only event rows can match, since a calendar has no date to
    // compare with.
    if (listRow->fList == nullptr || (forTyping && dates)) return false;
    out = Cut(listRow->fList->fName);
    return true;
  }
  return false;
}

SInt32 TCalendarItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  if (one == nullptr || two == nullptr) return -1;
  const DataBrowserPropertyID column = fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0;
  const bool events = dynamic_cast<const TCalendarBrowserEventItem*>(one) != nullptr &&
                      dynamic_cast<const TCalendarBrowserEventItem*>(two) != nullptr;
  const bool lists = dynamic_cast<const TCalendarBrowserListItem*>(one) != nullptr &&
                     dynamic_cast<const TCalendarBrowserListItem*>(two) != nullptr;
  if (!events && !lists) return -1;
  LStr255 a, b;
  if (!RowKey(one, column, false, a) || !RowKey(two, column, false, b)) return -1;
  return CompareCalendarKeys(a, b);
}

SInt32 TCalendarItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  if (row == nullptr) return -1;
  const DataBrowserPropertyID column = fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0;
  LStr255 text;
  if (!RowKey(row, column, true, text)) return -1;
  LStr255 upper(key);
  for (UInt8 i = 1; i <= upper.Length(); ++i)
    if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = UInt8(upper[i] - 'a' + 'A');
  return CompareCalendarKeys(text, upper);
}

// ---------------------------------------------------------------- popups

TCalendarListPopup::TCalendarListPopup(TCalendarList* list, TCalendarController* controller)
    : TPopupHelper(0, 0, nullptr), fList(list), fController(controller) {}

// Editing or deleting the calendar and adding an event are offered for user calendars only, and
// editing and adding also need Advanced. Refresh depends solely on a reload address, so it can
// appear for calendars of either kind.
void TCalendarListPopup::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  const bool user = fList != nullptr && fList->fUserCalendar;
  Append(menu, 32, TCalendarController::cmd_NewCalendar);
  if (user) {
    if (Advanced()) Append(menu, 33, TCalendarController::cmd_EditCalendar);
    Append(menu, 34, TCalendarController::cmd_DeleteCalendar);
  }
  if (fList != nullptr && !fList->fReloadURL.IsEmpty()) Append(menu, 35, TCalendarController::cmd_RefreshCalendar);
  if (user && Advanced()) {
    Separator(menu);
    Append(menu, 36, TCalendarController::cmd_NewEvent);
  }
}

// True says the command was passed on, not that it succeeded. The message carries a null event,
// since only a calendar was clicked.
bool TCalendarListPopup::DoPopup(SInt32 command) {
  if (fController == nullptr) return false;
  const TCalendarMessage message(command, nullptr, fList);
  fController->ListenToMessage(&message);
  return true;
}

TCalendarEventPopup::TCalendarEventPopup(TCalendarEvent* event, TCalendarList* list, TCalendarController* controller)
    : TPopupHelper(0, 0, nullptr), fEvent(event), fList(list), fController(controller) {}

void TCalendarEventPopup::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  Append(menu, 32, TCalendarController::cmd_NewCalendar);
  if (fEvent == nullptr) return;
  if (fList != nullptr && fList->fUserCalendar && Advanced()) {
    Separator(menu);
    Append(menu, 37, TCalendarController::cmd_EditEvent);
    Append(menu, 36, TCalendarController::cmd_NewEvent);
    Append(menu, 38, TCalendarController::cmd_DeleteEvent);
  }
  // Tracks whether the group that starts with the address already has its separator. An address
  // and a log entry give one separator, then items 39, 41 and 42; a log entry without an address
  // gets its separator from separate().
  bool separated = false;
  if (!fEvent->fURL.IsEmpty()) {
    Separator(menu);
    Append(menu, 39, TCalendarController::cmd_OpenAddress);
    separated = true;
  }
  auto separate = [&] {
    if (!separated) Separator(menu);
    separated = true;
  };
  // The recorded view is offered only for the remaining categories: an interesting event or log
  // entry with an fCommand gets no item 40.
  if (fEvent->fCategory == TCalendarEvent::kInterestingEvent) {
    if (fEvent->fInterestingEvent != nullptr) {
      separate();
      Append(menu, 43, TCalendarController::cmd_GoFromHere);
      // Item 44 needs a best-view planet other than 0; item 43 needs only the interesting event
      // itself.
      if (fEvent->fInterestingEvent->fBestViewPlanet != 0) Append(menu, 44, TCalendarController::cmd_GoFromBestPlace);
    }
  } else if (fEvent->fCategory == TCalendarEvent::kLogEvent) {
    if (fEvent->fLogEnclosure != nullptr) {
      separate();
      Append(menu, 41, TCalendarController::cmd_OpenLogEntry);
      Append(menu, 42, TCalendarController::cmd_CentreLogged);
    }
  } else if (!fEvent->fCommand.IsEmpty()) {
    separate();
    Append(menu, 40, TCalendarController::cmd_ShowSkyView);
  }
}

bool TCalendarEventPopup::DoPopup(SInt32 command) {
  if (fController == nullptr) return false;
  const TCalendarMessage message(command, fEvent, fList);
  fController->ListenToMessage(&message);
  return true;
}
