/*
 * Connects one panel's or window's calendar list, month view, buttons and viewer with the shared
 * calendar manager. Messages from the controls arrive in ListenToMessage, which works out the
 * calendar and event they concern and then opens a dialog, filters the rows or calls the manager.
 * The manager's changes come back through UpdateCalendars, which adjusts the rows and then has the
 * month view recalculate. Rows hold plain pointers to the manager's calendars and events, so a row
 * must go when its calendar or event does. Days chosen in the month view feed the filter and can
 * also move the sky's date.
 */
#include "events/calendar/views/TCalendarController.h"

#include <algorithm>

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarDialog.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarEventDialogs.h"
#include "events/calendar/views/TCalendarView.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/UPasteboard.h"
#include "framework/LDialogBox.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LStaticText.h"
#include "framework/UReanimator.h"
#include "location/TLocation.h"
#include "platform/LException.h"
#include "framework/LControl.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/TAlertCompletion.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// The manager has a constant of the same name with another value, 10220. The item numbers below
// belong to list 10223, except kCalendarTabTitle, which counts in kTabTitles.
constexpr SInt16 kCalendarStrings = 10223;
constexpr SInt16 kCheckTitle = 3, kNameTitle = 4, kStartTitle = 7, kEndTitle = 8;
constexpr SInt16 kLogNameItem = 11, kLogDescriptionItem = 12, kInterestingNameItem = 13,
                 kInterestingDescriptionItem = 14;
constexpr SInt16 kDeleteUserItem = 16, kDeleteUserExplanation = 17, kDeleteOtherItem = 18,
                 kDeleteOtherExplanation = 19, kDeleteEventItem = 20, kDeleteEventExplanation = 21,
                 kDeleteCalendarDefault = 22, kDeleteCalendarOther = 23, kDeleteEventDefault = 24,
                 kDeleteEventOther = 25;
constexpr SInt16 kUntitledCalendarItem = 1, kExportFailedTitleItem = 49, kExportFailedExplanationItem = 50;
constexpr SInt16 kTabTitles = 10132, kCalendarTabTitle = 15;
constexpr PaneIDT kSideTabsPane = 'TabP';
constexpr ResIDT kCalendarWindowLayout = 1220;
constexpr PaneIDT kWindowTabsPane = 'SesT';
constexpr SInt16 kCheckboxThemeMetric = 50;
constexpr SInt16 kBrowserIndent = 10;

// The show popup: menu item and stored value; item 0 ends the table.
const UMenus::tMenuItems kShowTable[] = {{1, 0, 0},   {3, 3, 0},   {4, 7, 0},   {5, 8, 0},
                                         {6, 9, 0},   {8, 10, 0},  {9, 11, 0},  {10, 12, 0},
                                         {11, 13, 0}, {13, 2, 0},  {15, 25, 0}, {999, 999, 0}};
// Menu item 1 stores 0 and item 2 stores 2; MonthSelectionChanged moves the sky's date for the
// stored 2.
const UMenus::tMenuItems kClickTable[] = {{1, 0, 0}, {2, 2, 0}, {999, 999, 0}};

void DefaultToday(SLongDateRec& out) { out.Today(); }

// Null stands for three cases alike: no container, no pane with that id, or a pane of another
// class. Callers therefore need a single test, and a layout may leave out controls.
template <class T>
T* FindAs(LView* container, PaneIDT id) {
  return container != nullptr ? dynamic_cast<T*>(container->FindPaneByID(id)) : nullptr;
}

// Gates event editing and the calendar window's button. Without a product the answer is no; the
// click handlers then treat a double click as a single one.
bool Advanced() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->HasCobaltFeatures();
}

LStr255 WithArgument(SInt16 item, const TCVString& argument) {
  LStr255 text(kCalendarStrings, item);
  // The length must fit the one-byte count of an LStr255: without the limit, 300 characters would
  // be cast to a length of 44.
  const UInt32 length = std::min<UInt32>(argument.GetLength(), 255);
  text.ReplaceArg(1, LStr255(argument.GetTextPtr(), UInt8(length)));
  return text;
}

// The question before a calendar goes; without a calendar it only informs.
class TDeletingCalendarCompletion : public TAlertCompletion {
 public:
  TDeletingCalendarCompletion(LWindow* window, TCalendarList* list)
      : TAlertCompletion(nullptr), fWindow(window), fList(list) {}
  bool ObeyCommand(CommandT command, void* ioParam) override {
    // Commands other than the three answers go to the base class, but the result is false whatever
    // it returns, because of the && false.
    if (command != UModalDialogs::kAnswerOK && command != UModalDialogs::kAnswerCancel &&
        command != UModalDialogs::kAnswerOther)
      return TAlertCompletion::ObeyCommand(command, ioParam) && false;
    if (fWindow != nullptr) fWindow->SetSheetHandler(nullptr);
    // Copied to a local because the object deletes itself before the removal and its fields cannot
    // be read after that. Just kAnswerOther removes the calendar; the other two answers merely end
    // the question.
    TCalendarList* list = fList;
    delete this;
    if (command == UModalDialogs::kAnswerOther && list != nullptr) TCalendarManager::RemoveCalendar(list);
    return true;
  }
  LWindow* fWindow;
  TCalendarList* fList;
};

// Works like the calendar question above, but also carries the event's calendar, which RemoveEvent
// needs.
class TDeletingEventCompletion : public TAlertCompletion {
 public:
  TDeletingEventCompletion(LWindow* window, TCalendarEvent* event, TCalendarList* list)
      : TAlertCompletion(nullptr), fWindow(window), fEvent(event), fList(list) {}
  bool ObeyCommand(CommandT command, void* ioParam) override {
    if (command != UModalDialogs::kAnswerOK && command != UModalDialogs::kAnswerCancel &&
        command != UModalDialogs::kAnswerOther)
      return TAlertCompletion::ObeyCommand(command, ioParam) && false;
    if (fWindow != nullptr) fWindow->SetSheetHandler(nullptr);
    TCalendarEvent* event = fEvent;
    TCalendarList* list = fList;
    delete this;
    if (command == UModalDialogs::kAnswerOther && event != nullptr) TCalendarManager::RemoveEvent(event, list);
    return true;
  }
  LWindow* fWindow;
  TCalendarEvent* fEvent;
  TCalendarList* fList;
};

}  // namespace

// The source of today's date for FilterEvent. Pointing it at another function shifts the filters
// that depend on today together.
void (*TCalendarController::sToday)(SLongDateRec& out) = &DefaultToday;

// Made from a layout, it joins the commander chain of the panel or window that reads it
// (the layout's default commander): commands it does not handle, and the menus' states, go
// up that chain. Without it, every menu item greyed while the calendar's list had the keys.
TCalendarController::TCalendarController(LStream* stream) : LView(stream), LCommander() {}

TCalendarController::~TCalendarController() {
  // The browser's rows go after this body (with the commanders below this one) and tell of
  // their deselection: by then the viewer may be gone with the window or panel.
  fViewer = nullptr;
  fViewerParent = nullptr;
  // The browser and the month view may live on after this controller, so their links to it and to
  // each other are cut here.
  if (fBrowser != nullptr) fBrowser->fController = nullptr;
  if (fCalendarView != nullptr) fCalendarView->SetBrowser(nullptr);
  if (GetScene() != nullptr) TSceneAssociationMixin::SetScene(nullptr);
}

// ---------------------------------------------------------------- wiring

void TCalendarController::HookUpControls(LView* container) {
  // May be called for more than one container: a field already filled is kept and its control is
  // not listened to again, so the first container holding a pane wins.
  if (container == nullptr) return;
  if (fCalendarView == nullptr) {
    fCalendarView = FindAs<TCalendarView>(container, TCalendarView::kPaneID);
    // The same view kept as a broadcaster pointer, so that a dying broadcaster can be compared
    // with it without casting an object that is partly destroyed.
    fCalendarBroadcaster = fCalendarView;
    if (fCalendarView != nullptr) fCalendarView->AddListener(this);
  }
  // These controls are only listened to; they need no field because their state is never changed
  // here.
  for (PaneIDT id : {PaneIDT('PrMn'), PaneIDT('Tody'), PaneIDT('NxMn'), PaneIDT('PrYr'), PaneIDT('ThYr'),
                     PaneIDT('NxYr'), PaneIDT('MnPh'), PaneIDT('Logs'), PaneIDT('Evts'), PaneIDT('CNow'),
                     PaneIDT('CVTm')})
    if (auto* control = FindAs<LControl>(container, id)) control->AddListener(this);
  auto hook = [&](LControl*& field, PaneIDT id) {
    if (field != nullptr) return;
    field = FindAs<LControl>(container, id);
    if (field != nullptr) field->AddListener(this);
  };
  hook(fNewCalendarButton, 'NewC');
  hook(fEditCalendarButton, 'EdtC');
  hook(fEditEventButton, 'EdtE');
  hook(fDeleteCalendarButton, 'DelC');
  hook(fNewEventButton, 'NewE');
  hook(fDeleteEventButton, 'DelE');
  hook(fCalendarWindowButton, 'CalW');
  hook(fExportButton, 'ExpC');
  if (fShowPopup == nullptr) {
    fShowPopup = FindAs<LPopupButton>(container, 'Show');
    if (fShowPopup != nullptr) fShowPopup->AddListener(this);
  }
  if (fPatternField == nullptr) {
    fPatternField = FindAs<LEditText>(container, 'Ptrn');
    if (fPatternField != nullptr) fPatternField->AddListener(this);
  }
  if (fClickActionPopup == nullptr) {
    fClickActionPopup = FindAs<LPopupButton>(container, 'clkA');
    if (fClickActionPopup != nullptr) fClickActionPopup->AddListener(this);
  }
  if (!Advanced()) {
    // Hiding is needed besides disabling: the click handlers may enable the two event buttons
    // again through Able, which does not ask Advanced.
    for (LControl* button : {fNewEventButton, fDeleteEventButton, fCalendarWindowButton}) {
      if (button == nullptr) continue;
      button->Hide();
      button->Disable();
    }
    if (auto* text = FindAs<LStaticText>(container, 'evtT')) text->Hide();
  }
}

void TCalendarController::SetBrowser(TCalendarEventBrowser* browser) {
  fBrowser = browser;
  if (browser == nullptr) return;
  SInt32 metric = 0;
  gGDI.GetThemeMetric(kCheckboxThemeMetric, &metric);
  // The check column gets the same minimum, maximum and initial width, which fixes its size: a
  // metric of 18 gives 22.
  const SInt16 check = SInt16(metric + 4);
  struct Column {
    DataBrowserPropertyID id;
    SInt16 title, minimum, maximum, initial;
    bool sortable, f1, f2, f3;
  };
  const Column columns[] = {
      {TCalendarEventBrowser::kCheckColumn, kCheckTitle, check, check, check, false, true, true, true},
      {TCalendarEventBrowser::kNameColumn, kNameTitle, 25, 400, 250, true, false, true, true},
      {TCalendarEventBrowser::kStartColumn, kStartTitle, 25, 400, 100, true, false, true, true},
      {TCalendarEventBrowser::kEndColumn, kEndTitle, 25, 400, 100, true, false, true, false},
  };
  for (const Column& c : columns) {
    const LStr255 title(kCalendarStrings, c.title);
    auto* column = new TColumnInfo(c.id, title, title, c.minimum, c.maximum, c.initial, c.sortable, 0, c.f1, c.f2,
                                   c.f3);
    browser->AddColumn(column, true);
  }
  browser->SetDisclosureColumn(TCalendarEventBrowser::kNameColumn);
  browser->SetSortColumn(TCalendarEventBrowser::kStartColumn);
  browser->fDeleteAllowed = true;
  browser->fTypeAheadEnabled = true;
  browser->fVariableRowHeights = true;
  browser->fIndent = kBrowserIndent;
  browser->SetComparator(new TCalendarItemComparator, true);
  // SetCalendar makes the same link, so the browser and the month view may arrive in either order.
  if (fCalendarView != nullptr) fCalendarView->SetBrowser(browser);
  browser->fController = this;
}

void TCalendarController::SetCalendar(TCalendarView* view) {
  if (fCalendarView == nullptr && view != nullptr) view->AddListener(this);
  fCalendarView = view;
  // Must change together with fCalendarView: ListenToMessage matches a dying broadcaster against
  // this pointer to know when to clear both.
  fCalendarBroadcaster = view;
  if (view != nullptr && fBrowser != nullptr) view->SetBrowser(fBrowser);
}

// Stores the viewer, then replays the current selection as a single click so that the new viewer
// is filled at once. Nothing is replayed while this panel is hidden or no row is selected.
void TCalendarController::SetViewer(TDataBrowser* viewer, TDataBrowserItem* parent) {
  fViewer = viewer;
  fViewerParent = parent;
  if (fBrowser == nullptr || viewer == nullptr || !IsVisible() || fBrowser->GetSelectedItem() == nullptr) return;
  TDataBrowserItem *listRow = nullptr, *eventRow = nullptr;
  TCalendarList* list = nullptr;
  TCalendarEvent* event = nullptr;
  ParseCalendarDBItems(fBrowser->GetSelectedItem(), listRow, eventRow, list, event);
  // An event's row also yields its calendar's row, so the event has to be tested first.
  if (eventRow != nullptr) CalendarEventClicked(event, list, false);
  else if (listRow != nullptr) CalendarListClicked(list, false);
}

void TCalendarController::FinishCreateSelf() {
  LView::FinishCreateSelf();
  HookUpControls(this);
  if (auto* browser = FindAs<TCalendarEventBrowser>(this, TCalendarEventBrowser::class_ID)) SetBrowser(browser);
  if (fNewCalendarButton != nullptr) fNewCalendarButton->Enable();
  if (fCalendarWindowButton != nullptr && Advanced()) fCalendarWindowButton->Enable();
  // These depend on the selection; CalendarEventClicked and CalendarListClicked enable them to
  // suit the chosen row.
  for (LControl* button : {fNewEventButton, fEditCalendarButton, fEditEventButton, fDeleteCalendarButton,
                           fDeleteEventButton, fExportButton})
    if (button != nullptr) button->Disable();
  fWindow = GetWindow();
  fShowSelection = kShowAll;
  if (fShowPopup != nullptr) fShowPopup->SetValue(UMenus::TranslateToMenuItem(kShowTable, kShowAll));
  // The pattern field stays away until SetShowSelection meets one of the text filters.
  if (fPatternField != nullptr) {
    fPatternField->Disable();
    fPatternField->Hide();
  }
  FilterLists(false);
  if (fBrowser != nullptr) {
    fBrowser->SelectFirstItem();
    TDataBrowserItem* first = fBrowser->GetSelectedItem();
    // When the first calendar is already open, its first event lies directly below it. The
    // calendar is row 1, so row 2 selects that event instead.
    if (dynamic_cast<TCalendarBrowserListItem*>(first) != nullptr && first->IsExpanded() &&
        first->GetNumberOfChildren() > 0)
      fBrowser->SetSelectedRow(2);
    // A viewer given before the rows existed could show nothing then; setting it again shows the
    // selection just made.
    if (fViewer != nullptr && IsVisible()) SetViewer(fViewer, fViewerParent);
  }
  if (fClickActionPopup != nullptr) fClickActionPopup->SetValue(UMenus::TranslateToMenuItem(kClickTable, fClickAction));
  // A controller outside a sky window follows the top document's sky.
  if (GetScene() == nullptr) {
    if (TCorvantisDoc* document = TCorvantisDoc::GetTopDocument()) {
      TScene* scene = document->GetScene();
      // The document may have no scene of its own; its situation's scene serves then.
      if (scene == nullptr && document->GetSituation() != nullptr)
        scene = dynamic_cast<TScene*>(document->GetSituation()->GetScene());
      if (scene != nullptr) SetScene(scene);
    }
  }
}

void TCalendarController::ShowSelf() {
  // The calendars load on a thread of their own at start-up: the panel's tab stays disabled
  // until they are, so the window never waits here.
  if (!TCalendarManager::IsInitialized()) return;
  if (TCorvantisDoc* document = TCorvantisDoc::GetTopDocument(); document != nullptr && document->GetSituation()) {
    auto* scene = dynamic_cast<TScene*>(document->GetSituation()->GetScene());
    LWindow* window = scene != nullptr ? scene->GetWindow() : nullptr;
    auto* tabs = window != nullptr ? dynamic_cast<TSceneTabs*>(window->FindPaneByID(kSideTabsPane)) : nullptr;
    if (tabs != nullptr) {
      TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255(kTabTitles, kCalendarTabTitle));
      if (tab != nullptr && tabs->GetSelectedTabButton() != tab) tabs->SetSelectedTabButton(tab, true, false);
      if (tab != nullptr && tabs->IsCollapsed()) tabs->Expand(gScenePreferences.fAnimatePanels);
    }
  }
  // Needed on each showing, because a panel created before the calendars were loaded had its list
  // left empty by FilterLists.
  FilterLists(false);
}

void TCalendarController::SetScene(TScene* scene) { TSceneAssociationMixin::SetScene(scene); }

LControl* TCalendarController::GetButton(PaneIDT id) const {
  switch (id) {
    case 'NewC': return fNewCalendarButton;
    case 'NewE': return fNewEventButton;
    case 'EdtC': return fEditCalendarButton;
    case 'EdtE': return fEditEventButton;
    case 'DelC': return fDeleteCalendarButton;
    case 'DelE': return fDeleteEventButton;
    case 'CalW': return fCalendarWindowButton;
    case 'ExpC': return fExportButton;
    default: return nullptr;
  }
}

// ---------------------------------------------------------------- the filter

bool TCalendarController::FilterEvent(const TCalendarEvent* event) const {
  if (event == nullptr) return false;
  SLongDateRec today;
  // Asked anew for each event, so the next filtering after midnight already goes by the new day.
  sToday(today);
  const char* pattern = fPattern.GetTextPtr();
  switch (fShowSelection) {
    case kShowAll:
      return true;
    case kShowToday:
      return event->DateEqual(today, true);
    case kShowThisWeek: {
      const SInt16 weekday = today.dayOfWeek;
      SLongDateRec from(today), to(today);
      from.AdjustDays(weekday - 7);
      to.AdjustDays(7 - weekday);
      return !event->DateLesser(from) && !event->DateGreater(to);
    }
    // Only the start counts: an event from 30 June to 2 July belongs to June.
    case kShowThisMonth:
      return event->fStart.year == today.year && event->fStart.month == today.month;
    case kShowThisYear:
      return event->fStart.year == today.year;
    case kShowContains:
      return event->ContainsString(pattern);
    case kShowStartsWith:
      return event->StartsWithString(pattern);
    case kShowEndsWith:
      return event->EndsWithString(pattern);
    case kShowNotContains:
      return !event->ContainsString(pattern);
    case kShowBeforeToday:
      return event->DateLesser(today);
    // With no day selected no event passes, and the list stays empty.
    case kShowSelectedDates:
      return std::any_of(fSelectedDates.begin(), fSelectedDates.end(),
                         [&](const SLongDateRec& day) { return event->DateEqual(day, true); });
    default:
      return true;
  }
}

// Rebuilds the event rows of one calendar. A calendar without a row gets one only when an event
// passes the filter, while an existing row stays even if it ends up without children. FilterLists
// removes the rows first, so there calendars without a match disappear.
void TCalendarController::FilterList(TCalendarList* list, bool openWhenFilled) {
  if (fBrowser == nullptr || list == nullptr) return;
  TDataBrowserItem* row = nullptr;
  {
    // The braces end the deferral before the row is opened below, once its children are in place.
    StDataBrowserDeferAdjustment defer(fBrowser);
    row = fBrowser->FindListItem(list);
    bool inserted = row != nullptr;
    TCalendarBrowserListItem* made = nullptr;
    if (row == nullptr) {
      made = new TCalendarBrowserListItem(list, this);
      row = made;
    } else {
      fBrowser->RemoveChildren(row);
    }
    for (TCalendarEvent* event : list->GetEvents()) {
      if (!FilterEvent(event)) continue;
      // The calendar's row goes in just before its first passing event, since a child needs its
      // parent in the browser.
      if (!inserted) {
        fBrowser->InsertItem(row, nullptr);
        inserted = true;
      }
      fBrowser->InsertItem(new TCalendarBrowserEventItem(event, list, this), row);
    }
    // The row never entered the browser, so it still belongs to this method. This happens with the
    // filter for today and a calendar that has nothing on that day.
    if (!inserted) {
      delete made;
      row = nullptr;
    }
  }
  if (row != nullptr && row->GetNumberOfChildren() > 0 && openWhenFilled) row->SetContainerOpen(true);
}

void TCalendarController::FilterLists(bool openWhenFilled) {
  if (fBrowser == nullptr) return;
  StDataBrowserDeferAdjustment defer(fBrowser);
  fBrowser->RemoveAllRows();
  fBrowser->SetDataBrowserScrollPosition(0, 0);
  // The manager's list is the start-up thread's until the calendars are loaded.
  if (!TCalendarManager::IsInitialized()) return;
  for (TCalendarList* list : TCalendarManager::GetCalendars()) FilterList(list, openWhenFilled);
  if (TCalendarList* log = TCalendarManager::GetLogCalendar()) {
    // The two generated calendars get their name and description from the string list here, on
    // each rebuild, so a change made to them elsewhere does not last.
    log->fName = TCVString(kCalendarStrings, kLogNameItem);
    log->fDescription = TCVString(kCalendarStrings, kLogDescriptionItem);
    log->fChanged = true;
    // Keeps the buttons for adding, editing, deleting and exporting disabled in the click
    // handlers, and makes DeleteCalendar inform instead of ask.
    log->fUserCalendar = false;
    FilterList(log, openWhenFilled);
  }
  if (TCalendarList* interesting = TCalendarManager::GetInterestingEventCalendar()) {
    interesting->fName = TCVString(kCalendarStrings, kInterestingNameItem);
    interesting->fDescription = TCVString(kCalendarStrings, kInterestingDescriptionItem);
    interesting->fChanged = true;
    interesting->fUserCalendar = false;
    FilterList(interesting, openWhenFilled);
  }
}

void TCalendarController::SetShowSelection(SInt32 value) {
  fShowSelection = value;
  // Relies on the text filters having neighbouring codes from kShowContains to kShowNotContains;
  // any other code placed between them would bring up the pattern field too.
  const bool search = value >= kShowContains && value <= kShowNotContains;
  if (fPatternField != nullptr) {
    if (search) {
      fPatternField->Enable();
      fPatternField->Show();
    } else {
      fPatternField->Hide();
      fPatternField->Disable();
    }
  }
  // The pattern last entered is kept, so coming back to a text filter applies it at once.
  FilterLists(true);
}

void TCalendarController::SetPattern(const char* text) {
  fPattern = TCVString(text != nullptr ? text : "");
  FilterLists(true);
}

// ---------------------------------------------------------------- rows

void TCalendarController::ParseCalendarDBItems(TDataBrowserItem* row, TDataBrowserItem*& listRow,
                                               TDataBrowserItem*& eventRow, TCalendarList*& list,
                                               TCalendarEvent*& event) const {
  // Cleared first, so that a null row or one of another class leaves all four null. For an event's
  // row the calendar's row is looked up as well, and it can be null when the browser has none.
  listRow = eventRow = nullptr;
  list = nullptr;
  event = nullptr;
  if (auto* calendar = dynamic_cast<TCalendarBrowserListItem*>(row)) {
    listRow = calendar;
    list = calendar->fList;
  } else if (auto* item = dynamic_cast<TCalendarBrowserEventItem*>(row)) {
    eventRow = item;
    event = item->fEvent;
    list = item->fList;
    if (list != nullptr && fBrowser != nullptr) listRow = fBrowser->FindListItem(list);
  }
}

// Null is accepted, as a layout may lack any of the buttons, and a control already in the wanted
// state is left alone.
void TCalendarController::Able(LControl* control, bool enable) {
  if (control == nullptr || control->IsEnabledSelf() == enable) return;
  if (enable) control->Enable();
  else control->Disable();
}

void TCalendarController::CalendarEventClicked(TCalendarEvent* event, TCalendarList* list, bool doubleClick) {
  // With the advanced features a double click ends here: it opens the editor for an event in one
  // of the user's calendars and does nothing for others. Without them it goes on as a single
  // click.
  if (doubleClick && event != nullptr && Advanced()) {
    if (list != nullptr && list->fUserCalendar)
      TEventDialog::CreateEditEventDialog(event, list, this, fWindow, GetCurrentKeyModifiers());
    return;
  }
  if (event != nullptr) event->RefreshInformation(true);
  if (fViewer != nullptr) {
    StDataBrowserDeferAdjustment defer(fViewer);
    RedoViewerEvent(event, false);
  }
  // With an event selected, the calendar's own buttons go off. A new event stays possible, since
  // it goes into the selected event's calendar.
  Able(fEditCalendarButton, false);
  Able(fDeleteCalendarButton, false);
  const bool user = event != nullptr && list != nullptr && list->fUserCalendar;
  Able(fNewEventButton, user);
  Able(fEditEventButton, user);
  Able(fDeleteEventButton, user);
  Able(fExportButton, false);
}

void TCalendarController::CalendarListClicked(TCalendarList* list, bool doubleClick) {
  if (doubleClick && list != nullptr && Advanced()) {
    const UInt16 modifiers = GetCurrentKeyModifiers();
    // Holding Shift lets a calendar that is not the user's own into the edit dialog.
    if (!list->fUserCalendar && (modifiers & shiftKey) == 0) return;
    TEditCalendarDialog::CreateEditCalendarDialog(list, this, fWindow, modifiers);
    return;
  }
  if (fViewer != nullptr) RedoViewerList(list);
  // Having a calendar selected turns the calendar buttons on for the user's own, and turns off
  // those that need an event.
  Able(fNewCalendarButton, true);
  const bool user = list != nullptr && list->fUserCalendar;
  Able(fNewEventButton, user);
  Able(fEditCalendarButton, user);
  Able(fDeleteCalendarButton, user);
  Able(fExportButton, user);
  Able(fEditEventButton, false);
  Able(fDeleteEventButton, false);
}

// ---------------------------------------------------------------- the manager's changes

void TCalendarController::UpdateCalendars(SInt32 code, TCalendarEvent* event, TCalendarList* list) {
  if (fBrowser != nullptr) {
    // After kEventRemoved the event is already freed: its address serves to find the row, and
    // nothing here may read through it.
    TDataBrowserItem* eventRow = event != nullptr ? fBrowser->FindEventItem(event) : nullptr;
    TDataBrowserItem* listRow = list != nullptr ? fBrowser->FindListItem(list) : nullptr;
    switch (code) {
      case kCalendarAdded:
        if (list != nullptr) {
          StDataBrowserDeferAdjustment defer(fBrowser);
          // The row goes in even when no event passes, unlike in FilterList, so that a newly made,
          // still empty calendar can be seen and selected.
          auto* row = new TCalendarBrowserListItem(list, this);
          fBrowser->InsertItem(row, nullptr);
          for (TCalendarEvent* each : list->GetEvents())
            if (FilterEvent(each)) fBrowser->InsertItem(new TCalendarBrowserEventItem(each, list, this), row);
        }
        break;
      case kCalendarRemoving:
        if (listRow != nullptr) fBrowser->RemoveItem(listRow);
        break;
      case kCalendarChanged:
        if (listRow != nullptr) {
          // FilterList makes the event rows anew, so the selection cannot be kept by pointer; its
          // row number is put back instead.
          const SInt32 selected = fBrowser->GetSelectedRow();
          FilterList(list, true);
          if (selected >= 0) fBrowser->SetSelectedRow(selected);
        } else if (list != nullptr) {
          // A calendar without a row (the generated calendar of interesting events was empty
          // at the last rebuild, before the events panel's search ended) gets one once it holds
          // events: the month view counts its markers through these rows, so without it a
          // panel whose list was never shown would mark no event at all.
          FilterList(list, false);
        }
        break;
      case kEventAdded:
        if (event != nullptr && list != nullptr)
          fBrowser->InsertItem(new TCalendarBrowserEventItem(event, list, this), listRow);
        break;
      case kEventRemoved:
        if (eventRow != nullptr) fBrowser->RemoveItem(eventRow);
        break;
      case kEventChanged:
        if (eventRow != nullptr) fBrowser->UpdateItem(eventRow, nullptr, 0);
        break;
      default:
        // An unknown code gives no hint which row is affected, so everything is rebuilt.
        FilterLists(true);
    }
  }
  // Comes last because the month view counts its markers through the rows; any earlier it would
  // count the old ones.
  if (fCalendarView != nullptr) fCalendarView->RecalcAll();
}

// ---------------------------------------------------------------- deleting and copying

void TCalendarController::DeleteCalendar(TCalendarList* list) {
  // Only asks. The removal happens in the completion object once the user answers, so the calendar
  // is still there when this returns. A calendar without a row is ignored.
  if (list == nullptr || fBrowser == nullptr || fBrowser->FindListItem(list) == nullptr) return;
  if (list->fUserCalendar) {
    UModalDialogs::AskUserSheet(kCalendarStrings, WithArgument(kDeleteUserItem, list->fName),
                                LStr255(kCalendarStrings, kDeleteUserExplanation), kDeleteCalendarDefault,
                                UModalDialogs::kNoButton, kDeleteCalendarOther,
                                new TDeletingCalendarCompletion(fWindow, list), fWindow);
  } else {
    // The completion gets no calendar here, so no answer can remove one.
    UModalDialogs::AskUserSheet(kCalendarStrings, LStr255(kCalendarStrings, kDeleteOtherItem),
                                LStr255(kCalendarStrings, kDeleteOtherExplanation), UModalDialogs::kDefaultText,
                                UModalDialogs::kNoButton, UModalDialogs::kNoButton,
                                new TDeletingCalendarCompletion(fWindow, nullptr), fWindow);
  }
}

void TCalendarController::DeleteEvent(TCalendarEvent* event) {
  if (event == nullptr || fBrowser == nullptr) return;
  // The event's calendar is taken from its row, so an event that the filter hides cannot be
  // deleted this way.
  auto* row = dynamic_cast<TCalendarBrowserEventItem*>(fBrowser->FindEventItem(event));
  if (row == nullptr) return;
  UModalDialogs::AskUserSheet(kCalendarStrings, WithArgument(kDeleteEventItem, event->fSummary),
                              LStr255(kCalendarStrings, kDeleteEventExplanation), kDeleteEventDefault,
                              UModalDialogs::kNoButton, kDeleteEventOther,
                              new TDeletingEventCompletion(fWindow, event, row->fList), fWindow);
}

void TCalendarController::DeleteSelectedItems() {
  if (fBrowser == nullptr || fBrowser->GetSelectedItem() == nullptr) return;
  TDataBrowserItem *listRow = nullptr, *eventRow = nullptr;
  TCalendarList* list = nullptr;
  TCalendarEvent* event = nullptr;
  ParseCalendarDBItems(fBrowser->GetSelectedItem(), listRow, eventRow, list, event);
  // Both rows are set for an event, so testing listRow first would offer to delete the whole
  // calendar.
  if (eventRow != nullptr) DeleteEvent(event);
  else if (listRow != nullptr) DeleteCalendar(list);
}

void TCalendarController::CopySelectedItems() {
  if (fBrowser == nullptr || fBrowser->GetSelectedItem() == nullptr) return;
  TDataBrowserItem *listRow = nullptr, *eventRow = nullptr;
  TCalendarList* list = nullptr;
  TCalendarEvent* event = nullptr;
  ParseCalendarDBItems(fBrowser->GetSelectedItem(), listRow, eventRow, list, event);
  TCVString text;
  if (eventRow != nullptr && event != nullptr) event->GetVEvent(text);
  else if (listRow != nullptr && list != nullptr) list->GetVCalendar(text);
  // Leaves the pasteboard as it was when there is nothing to copy.
  if (text.IsEmpty()) return;
  // The calendar code writes UTF-8: the text goes out as such, not as the 8-bit text
  // flavour, which would read its bytes as Mac Roman.
  UPasteboard::SetData(kPasteboardUTF8Type, text.GetTextPtr(), long(text.GetLength()), true);
}

void TCalendarController::ExportCalendar(TCalendarList* list) {
  if (list == nullptr) return;
  // The calendar's name, without what a file name may not hold, then the iCalendar ending.
  LStr255 name;
  // Unlike GetProperFileName, this drops the characters instead of writing their codes: "M/31" is
  // offered as "M31.ics". Leading dots go as long as the name is empty, so "..a" gives "a". The
  // limit of 240 leaves room for the ending within 255.
  for (UInt32 i = 0; i < list->fName.GetLength() && name.Length() < 240; ++i) {
    const unsigned char c = static_cast<unsigned char>(list->fName.GetTextPtr()[i]);
    if (c == '/' || c == ':' || c == '\\' || c < ' ' || (c == '.' && name.Length() == 0)) continue;
    name.Append(c);
  }
  // A name made up of dropped characters alone, such as "///", falls back to the untitled one.
  if (name.Length() == 0) name.Assign(kCalendarStrings, kUntitledCalendarItem);
  name.Append(".ics");
  TFileDialog dialog;
  LFile chosen;
  LStr255 chosenName;
  // No chosen file ends the export quietly; the alert below is for a missing path or a failed
  // write.
  if (!dialog.GetFileToSave(chosen, chosenName, name, nullptr)) return;
  std::string path;
  if (chosen.GetFileSystemPath(path) && TCalendarManager::WriteCalendarFile(list, path)) return;
  UModalDialogs::AskUser(2, kCalendarStrings, WithArgument(kExportFailedTitleItem, list->fName), LStr255(kCalendarStrings, kExportFailedExplanationItem),
                         UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton, fWindow);
}

TCalendarList* TCalendarController::SelectedRowCalendar() const {
  if (fBrowser == nullptr || fBrowser->GetSelectedItem() == nullptr) return nullptr;
  TDataBrowserItem *listRow = nullptr, *eventRow = nullptr;
  TCalendarList* list = nullptr;
  TCalendarEvent* event = nullptr;
  ParseCalendarDBItems(fBrowser->GetSelectedItem(), listRow, eventRow, list, event);
  return list;
}

void TCalendarController::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                            UInt16& outMark, StringPtr outName) {
  switch (command) {
    // Cutting also deletes, so it asks for a calendar of the user's own; for a selected event, its
    // calendar decides.
    case cmd_CutRow:
    case cmd_PasteRow: {
      TCalendarList* list = SelectedRowCalendar();
      outEnabled = list != nullptr && list->fUserCalendar;
      outUsesMark = false;
      return;
    }
    // Copying changes nothing, so any selected row will do.
    case cmd_CopyRow:
      outEnabled = fBrowser != nullptr && fBrowser->GetSelectedItem() != nullptr;
      outUsesMark = false;
      return;
    default:
      LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}

bool TCalendarController::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case cmd_CutRow:
      // The copy has to be taken while the row still exists. Deletion waits for the user's answer,
      // so after a refusal the text is on the pasteboard and the row remains.
      CopySelectedItems();
      DeleteSelectedItems();
      return false;
    case cmd_CopyRow:
      CopySelectedItems();
      return false;
    case cmd_PasteRow:
      return false;
    default:
      return LCommander::ObeyCommand(command, ioParam);
  }
}

// ---------------------------------------------------------------- the calendar window

LWindow* TCalendarController::OpenCalendarWindow(TCalendarList* list) {
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateLWindow(kCalendarWindowLayout, LCommander::sTopCommander);
  } catch (const LException&) {
    return nullptr;
  }
  if (window == nullptr) return nullptr;
  // The window's panes draw on a face of their own.
  LDialogBox::PutPanesOnAFace(window);
  // It opens where the last one was closed, on its calendar tab.
  if (sPlaceWindow != nullptr) sPlaceWindow(window);
  if (auto* tabs = dynamic_cast<LControl*>(window->FindPaneByID(kWindowTabsPane))) tabs->SetValue(1);
  window->Show();
  window->Select();
  if (list == nullptr) return window;
  auto* browser = dynamic_cast<TCalendarEventBrowser*>(window->FindPaneByID(TCalendarEventBrowser::class_ID));
  // The list may have no row in the new window, when none of its events pass the filter there; the
  // window then opens without selecting it.
  TDataBrowserItem* row = browser != nullptr ? browser->FindListItem(list) : nullptr;
  if (row != nullptr) {
    browser->SelectItem(row);
    if (row->IsContainer() && !row->IsExpanded()) row->SetContainerOpen(true);
  }
  return window;
}

// ---------------------------------------------------------------- messages

void TCalendarController::MonthSelectionChanged(const TMessage* message) {
  // Messages from any month view other than this controller's own are ignored.
  if (fCalendarView == nullptr || message->GetAssociatedPane() != fCalendarView) return;
  // Must come before the filtering, which compares the events with these dates.
  fCalendarView->GetCalendarDates(&fSelectedDates);
  if (fShowSelection == kShowSelectedDates) FilterLists(true);
  ShowChosenDays();
  if (fClickAction == 2 && GetScene() != nullptr) SetDateOfSky();
}

// Gives 0.0 when the scene, its situation or the time is missing; the new event dialog receives
// that value.
double TCalendarController::SkyJulianDate() const {
  TScene* scene = GetScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  return time != nullptr ? time->GetJulianDate() : 0.0;
}

void TCalendarController::SetDateOfSky() {
  TScene* scene = GetScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  // The location is needed for both conversions, from the sky's time to civil time and back.
  if (fCalendarView == nullptr || situation == nullptr || situation->GetLocation() == nullptr) return;
  SLongDateRec chosen;
  fCalendarView->GetCalendarDate(chosen, false);
  OstrelDateTimeRec civil;
  // Starts from the sky's present civil date and time and replaces the date alone, so the time of
  // day stays: a sky at 21:30 on 3 March goes to 21:30 on 10 March when that day is chosen.
  situation->GetLocation()->GetCivilDate(civil);
  civil.AssignDateOnly(chosen);
  const double jd = situation->GetLocation()->Civil2Julian(civil);
  TFlowingTime::SetJulianDateViaValueList(situation, jd, false);
}

void TCalendarController::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // The month view may go before this controller (it lies in another panel of the window, or
  // its section is closed first): nothing is sent to it afterwards.
  if (message->GetMessage() == msg_BroadcasterDied) {
    const auto* dying = dynamic_cast<const TBraodcasterMessage*>(message);
    if (dying != nullptr && dying->GetBroadcaster() == fCalendarBroadcaster && fCalendarBroadcaster != nullptr) {
      fCalendarView = nullptr;
      fCalendarBroadcaster = nullptr;
    }
    // Returns for any dying broadcaster, so that no other part of this method handles it.
    return;
  }
  TCalendarEvent* event = nullptr;
  TCalendarList* list = nullptr;
  if (auto* calendarMessage = dynamic_cast<const TCalendarMessage*>(message)) {
    event = calendarMessage->fEvent;
    list = calendarMessage->fList;
  }
  if (fBrowser != nullptr && fBrowser->GetSelectedItem() != nullptr) {
    TDataBrowserItem* row = fBrowser->GetSelectedItem();
    // A button's message names no event, so the selected row supplies it. With an event selected,
    // its calendar is taken too, which lets 'NewE' add to that same calendar. With a calendar
    // selected, the event stays null and DeleteEvent ignores it.
    if (event == nullptr) {
      if (auto* eventRow = dynamic_cast<TCalendarBrowserEventItem*>(row)) {
        event = eventRow->fEvent;
        list = eventRow->fList;
      }
    }
    if (list == nullptr)
      if (auto* listRow = dynamic_cast<TCalendarBrowserListItem*>(row)) list = listRow->fList;
  }
  const SInt32 number = message->GetMessage();
  // These commands belong to the month view and are passed on. The test works by number ranges, so
  // a new message placed inside them would never reach the switch below.
  if ((number >= TCalendarView::msg_ShowToday && number <= TCalendarView::msg_HideMarkers) ||
      (number >= TCalendarView::msg_Recount && number <= TCalendarView::msg_SeparateMarkers) ||
      number == TCalendarView::msg_ShowSkyMonth) {
    if (fCalendarView != nullptr) fCalendarView->ListenToMessage(message);
    return;
  }
  switch (number) {
    case TCalendarView::msg_DaySelected:
    case TCalendarView::msg_SelectionChanged:
      MonthSelectionChanged(message);
      return;
    case TCalendarView::msg_DayDoubleClicked:
      // A double click moves the sky whatever the click action is set to, as long as there is a
      // scene.
      if (fCalendarView != nullptr && message->GetAssociatedPane() == fCalendarView && GetScene() != nullptr)
        SetDateOfSky();
      return;
    case cmd_DeleteEvent:
    case 'DelE':
      DeleteEvent(event);
      return;
    case cmd_DeleteCalendar:
    case 'DelC':
      DeleteCalendar(list);
      return;
    case 'ExpC':
      ExportCalendar(list);
      return;
    case cmd_RefreshCalendar:
    case 'RfrC':
      if (list != nullptr) TCalendarManager::RefreshCalendar(list, nullptr, nullptr);
      return;
    case 'CalW':
      OpenCalendarWindow(nullptr);
      return;
    case 'clkA':
      // Takes effect with the next selection in the month view; the sky does not move now.
      if (fClickActionPopup != nullptr)
        fClickAction = UMenus::TranslateFromMenuItem(kClickTable, fClickActionPopup->GetValue());
      return;
    case 'Show':
      // The popup reports a menu position, which kShowTable turns into the filter's code: item 4
      // gives 7.
      if (fShowPopup != nullptr) SetShowSelection(UMenus::TranslateFromMenuItem(kShowTable, fShowPopup->GetValue()));
      return;
    case 'Ptrn':
      if (fPatternField != nullptr) SetPattern(fPatternField->GetText().c_str());
      return;
    case cmd_NewEvent:
    case 'NewE':
      // Events are added to the user's own calendars only.
      if (list != nullptr && list->fUserCalendar)
        TEventDialog::CreateNewEventDialog(list, this, fWindow, SkyJulianDate(), GetCurrentKeyModifiers());
      return;
    case cmd_EditEvent:
    case 'EdtE':
      // Repeats the button's condition, because the menu command arrives here without passing
      // through the button.
      if (event != nullptr && list != nullptr && list->fUserCalendar)
        TEventDialog::CreateEditEventDialog(event, list, this, fWindow, GetCurrentKeyModifiers());
      return;
    case cmd_NewCalendar:
    case 'NewC':
      TNewCalendarDialog::CreateNewCalendarDialog(fWindow);
      return;
    case cmd_EditCalendar:
    case 'EdtC':
      if (list != nullptr) TEditCalendarDialog::CreateEditCalendarDialog(list, this, fWindow, GetCurrentKeyModifiers());
      return;
    default:
      // Numbers not handled above go on with the event and calendar already worked out from the
      // message or the selected row.
      DoDetailAction(number, event, list);
      return;
  }
}
