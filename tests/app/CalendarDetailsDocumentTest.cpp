// The calendar's details and actions in the running program's calendar window: what the
// detail viewer shows for a calendar, an event and the chosen days; an event's recorded sky
// view run from a calendar file (the sky changes, nothing else happens, and it can be undone);
// addresses from calendars opened only when they are web pages or mail; the event dialog on
// a copy of the event; and the new-calendar sheet importing a file and subscribing to an
// address served from the loopback.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ApplicationTest.h"
#include "app/TAppSelectionSceneHost.h"
#include "document/TMultiUndoer.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TInterestingEvent.h"
#include "events/calendar/TCalendarEvent.h"
#include "observing/enclosures/TEnclosure.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarEventDialogs.h"
#include "events/calendar/views/TCalendarInfoButtonAtom.h"
#include "events/calendar/views/TCalendarPanel.h"
#include "events/calendar/views/TCalendarView.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCheckBox.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LStaticText.h"
#include "framework/LTextEditView.h"
#include "info/TSpacerItem.h"
#include "location/TLocation.h"
#include "panels/date_entry/TEditDateView.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Text.h"
#include "ui/browser/TSeparatorItem.h"
#include "ui/browser/TStatusItem.h"

namespace fs = std::filesystem;

namespace {

// The folder's starting calendar: one all-day event and the user-calendar mark. Later tests lean
// on both, expecting a single event in "Mine" and the 'UsrC' box switched on.
const char* kMine =
    "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Mine\r\nX-CVUSERCALENDAR:TRUE\r\nBEGIN:VEVENT\r\nUID:b@test\r\n"
    "DTSTART;VALUE=DATE:20260310\r\nSUMMARY:Party\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// A row of the viewer as text: "status Title=Text", "button Title=Caption", "spacer N",
// "line".
std::string Describe(TDataBrowserItem* row) {
  // A status row keeps its text in one of two fields, and fPascalText tells which one to read.
  // Characters from 0x80 up in the Unicode text become '?', so expected rows can be written in
  // plain ASCII.
  if (auto* status = dynamic_cast<TStatusItem*>(row)) {
    std::string text = status->fPascalText ? Text(status->fText) : std::string();
    if (!status->fPascalText)
      for (char16_t c : status->fUnicodeText) text += c < 0x80 ? char(c) : '?';
    return "status " + Text(status->fTitle) + "=" + text;
  }
  // A button with no title of its own comes out as "button =Caption", as the Refresh button of a
  // subscription does.
  if (auto* button = dynamic_cast<TCalendarInfoButtonAtom*>(row))
    return "button " + Text(button->GetTitle()) + "=" + Text(button->GetButtonText());
  if (auto* spacer = dynamic_cast<TSpacerItem*>(row)) return "spacer " + std::to_string(spacer->GetHeight());
  if (auto* line = dynamic_cast<TSeparatorItem*>(row))
    return "line " + std::to_string(line->fHeight) + "/" + std::to_string(line->fThickness);
  // A null row also ends here, because dynamic_cast of a null pointer gives null in each test
  // above.
  return "?";
}

// Reads the detail viewer from top to bottom as text, so that tests can compare whole layouts. The
// pointers are fetched again on each call, since rebuilding the details may replace the rows.
std::vector<std::string> ViewerRows(TCalendarController* controller) {
  std::vector<std::string> out;
  TDataBrowser* viewer = controller->GetViewer();
  // When the controller has a parent row for the details, its children are the rows; otherwise the
  // viewer's top-level items are. A parent without children may give a null array, which the loop
  // takes as no rows.
  DataBrowserItemArray* rows = controller->GetViewerParent() != nullptr ? controller->GetViewerParent()->GetChildren()
                                                                       : &viewer->GetItems();
  // Positions in the array run from 1 to the count inclusive.
  for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    out.push_back(Describe(row));
  }
  return out;
}

// Finds the first open window of the wanted dialog type, or null. Tests use null as the sign that
// a sheet has closed. The window is not the caller's to delete, and a pointer from before the
// closing must not be used again.
template <class T>
T* FindDialog() {
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* dialog = dynamic_cast<T*>(window)) return dialog;
  return nullptr;
}

// Runs the event loop until the background downloads have all called back (ten seconds at
// most).
bool DeliverDownloads() {
  // A thousand rounds of 0.01 seconds make up the limit. The downloads call back from the event
  // loop, so sleeping here instead would leave them queued.
  for (int i = 0; i < 1000 && gInternetConnection != nullptr && gInternetConnection->CountQueued() > 0; ++i)
    RunEventLoopFor(0.01);
  // False means that something was still queued when the time ran out. Having no connection object
  // counts as nothing to wait for.
  return gInternetConnection == nullptr || gInternetConnection->CountQueued() == 0;
}

// The hooks below are free functions with no test object to write to, so what they record is kept
// in globals. SetUp empties the lists of openings and refusals before each test.
std::vector<std::string> gOpened;
// Takes the place of the browser: the address is noted and success returned, and nothing is
// opened.
bool RecordOpening(const std::string& address) {
  gOpened.push_back(address);
  return true;
}
std::vector<std::string> gRefusals;
// Keeps the explanation and drops the title. One entry stands for one refusal, so the tests can
// count them.
void RecordRefusal(const LStr255&, const LStr255& explanation) { gRefusals.push_back(Text(explanation)); }
bool gRemoteCommandsRan = false;
// The contents do not matter here: the test that installs this handler requires that it is never
// called.
void RecordRemoteCommands(TValueList*) { gRemoteCommandsRan = true; }
fs::path gChosenFile;
// Answers the file question without showing a chooser. It reads gChosenFile at the moment it is
// called, so a test can press the same button again with another file.
bool ChooseTestFile(LFile& file) {
  file = LFile(gChosenFile.string());
  return true;
}

// CORVANTIS_CALENDAR_SHOT_SECONDS=<n>: the windows stay up that long at the moments worth
// looking at (run under a display to take screenshots).
int HoldSeconds() {
  // Text that is not a number gives 0 through atoi, the same as an unset variable, so the tests
  // then run without pauses.
  const char* value = std::getenv("CORVANTIS_CALENDAR_SHOT_SECONDS");
  return value != nullptr ? std::atoi(value) : 0;
}
void HoldForLooking() {
  if (HoldSeconds() > 0) RunEventLoopFor(double(HoldSeconds()));
}

// Runs each test in a started program with a document and its calendar window open. When the
// program could not start, SetUp returns early with the pointers still null and the test body runs
// all the same, which is why each test first asks StartedUp().
class CalendarDetails : public ApplicationTest {
 protected:
  CalendarDetails() : ApplicationTest("calendardetails") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // The file has to be in place before the program initialises and the manager starts, because
    // the calendar is looked up by name further down without any other loading.
    fFolders->Write(fFolders->PreferencesPath("Calendars/Mine.ics"), kMine);
    fApp->Initialize();
    ASSERT_TRUE(TCalendarManager::StartUp());
    fDocument = fApp->MakeNewDocument();
    ASSERT_NE(fDocument, nullptr);
    // The calendar window is expected among the open windows once this command returns. The loop
    // asks each window for the pane with the calendar window's ID, and the cast drops anything of
    // another type.
    fApp->ObeyCommand(4532, nullptr);
    for (LWindow* w : LWindow::GetWindowList())
      if (auto* found = dynamic_cast<TCalendarWindow*>(w->FindPaneByID(TCalendarWindow::class_ID))) fWindow = found;
    ASSERT_NE(fWindow, nullptr);
    fController = fWindow->GetController();
    ASSERT_NE(fController, nullptr);
    ASSERT_NE(fController->GetViewer(), nullptr) << "the window hands its detail list to the controller";
    EXPECT_NE(fController->GetScene(), nullptr) << "the window follows the top document's sky";
    fMine = Named("Mine");
    ASSERT_NE(fMine, nullptr);
    gOpened.clear();
    gRefusals.clear();
    // Refusals are recorded from here on, so a refused address adds an entry to gRefusals for the
    // test to count.
    TCalendarController::sReportRefusal = &RecordRefusal;
  }
  // Puts back what a test may have replaced, then takes the program down from the inside out. The
  // hooks are static and would otherwise carry over into the next test.
  void TearDown() override {
    TCalendarController::sReportRefusal = nullptr;
    TNewCalendarDialog::sChooseFile = nullptr;
    UNetscape::SetBrowserOpener(nullptr);
    TCorvantisDoc::SetRemoteCommandHandler(nullptr);
    // Late downloads call back while the calendars still exist; shutting the manager down first
    // could leave a callback with nothing to work on.
    DeliverDownloads();
    // The program object may be missing when SetUp gave up early.
    if (fApp) fApp->ShutDownCalendarManager();
    ApplicationTest::TearDown();
  }
  // Looks a calendar up by its exact name and returns the first match, or null. Tests also use the
  // null to show that a calendar was not added.
  TCalendarList* Named(const std::string& name) {
    for (TCalendarList* list : TCalendarManager::GetCalendars())
      if (Text(list->fName) == name) return list;
    return nullptr;
  }
  // Adds a one-hour event starting at 20:00 on the given day and returns it. The manager receives
  // the pointer and the tests never delete it; they go on setting fields on it, so details must be
  // shown after those fields are set.
  TCalendarEvent* AddEvent(TCalendarList* list, const char* summary, int year, int month, int day) {
    auto* event = new TCalendarEvent;
    event->fSummary = TCVString(summary);
    SLongDateRec date(SInt16(year), SInt16(month), SInt16(day), 20, 0, 0);
    event->fStart.SetJulianDate(date.GetJulianDate());
    // Julian dates count days, so 1/24 is one hour and the event ends at 21:00.
    event->fEnd.SetJulianDate(date.GetJulianDate() + 1.0 / 24.0);
    TCalendarManager::AddEvent(event, list);
    return event;
  }
  // Does what a click on an event does: selects its row and then tells the controller, which fills
  // the viewer. A failed ASSERT here leaves only this helper, and the calling test continues.
  void Select(TCalendarEvent* event) {
    TDataBrowserItem* row = fWindow->GetEventBrowser()->FindEventItem(event);
    ASSERT_NE(row, nullptr);
    fWindow->GetEventBrowser()->SelectItem(row);
    fController->CalendarEventClicked(event, TCalendarManager::FindList(event), false);
  }
  // Gives the controller a command straight away, without a button or menu. The message lives on
  // the stack for the length of this call. The event, the list or both may be null, as they are
  // for 'NewC'.
  void Send(SInt32 number, TCalendarEvent* event, TCalendarList* list) {
    const TCalendarMessage message(number, event, list);
    fController->ListenToMessage(&message);
  }
  // The top document's time as a Julian date, the value the tests compare before and after an
  // action.
  double SkyTime() const { return fDocument->GetSituation()->GetTime()->GetJulianDate(); }

  // None of these four is owned by the fixture. They point into the running program and are looked
  // up afresh by SetUp for each test.
  TCorvantisDoc* fDocument = nullptr;
  TCalendarWindow* fWindow = nullptr;
  TCalendarController* fController = nullptr;
  TCalendarList* fMine = nullptr;
};

TEST_F(CalendarDetails, AnEventShowsItsFieldsAndItsSkyViewAsAButtonNeverAsText) {
  if (!StartedUp()) return;
  TCalendarEvent* event = AddEvent(fMine, "Mars at opposition", 2027, 2, 19);
  event->fLocation = TCVString("Backyard");
  event->fURL = TCVString("https://example.org/mars");
  event->fDescription = TCVString("Bring the red filter.");
  // A marker in place of a recorded view. The loop at the end searches each row for "SECRET", so
  // the raw command text cannot slip into the viewer unnoticed.
  event->fCommand = TCVString("SECRET-VIEW-TEXT");
  Select(event);
  const std::vector<std::string> rows = ViewerRows(fController);
  // Stops before the fixed indexes and the tail below could run past the end of a shorter list.
  ASSERT_GE(rows.size(), 14u);
  EXPECT_EQ(rows[0], "spacer 10");
  EXPECT_EQ(rows[1], "status Event=Mars at opposition");
  EXPECT_EQ(rows[2], "spacer 10");
  // rfind with position 0 asks whether the row starts with this title. The date text after it is
  // left open in these four rows.
  EXPECT_EQ(rows[3].rfind("status Starts=", 0), 0u) << rows[3];
  EXPECT_EQ(rows[4].rfind("status Ends=", 0), 0u) << rows[4];
  EXPECT_EQ(rows[5], "spacer 10");
  EXPECT_EQ(rows[6].rfind("status Date (UT)=", 0), 0u) << rows[6];
  EXPECT_EQ(rows[7].rfind("status End (UT)=", 0), 0u) << rows[7];
  // The first eight rows are checked one by one above; from index 8 on the rows must match
  // exactly, so an extra or missing row fails as well.
  const std::vector<std::string> tail(rows.begin() + 8, rows.end());
  const std::vector<std::string> expected = {"spacer 10",
                                             "status Place=Backyard",
                                             "button Web address=https://example.org/mars",
                                             "spacer 10",
                                             "button Sky view=Show the Recorded Sky",
                                             "spacer 10",
                                             "status Description=Bring the red filter.",
                                             "spacer 10"};
  EXPECT_EQ(tail, expected);
  for (const std::string& row : rows) EXPECT_EQ(row.find("SECRET"), std::string::npos) << row;
  EXPECT_EQ(fController->GetViewerEventCount(), 1);
}

TEST_F(CalendarDetails, AnAllDayInterestingEventShowsTheFixedDateAndNoEndRow) {
  if (!StartedUp()) return;
  TCalendarEvent* event = AddEvent(fMine, "Full Moon", 2026, 3, 3);
  event->fCategory = TCalendarEvent::kInterestingEvent;
  event->fAllDay = true;
  // Replaces the 20:00 start from AddEvent, so that the date row has a known time, 11:38:00, to
  // compare in full.
  SLongDateRec start(2026, 3, 3, 11, 38, 0);
  event->fStart = start;
  Select(event);
  HoldForLooking();
  const std::vector<std::string> rows = ViewerRows(fController);
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[1], "status Event=Full Moon");
  EXPECT_EQ(rows[6], "status Date (UT)=2026/03/03 at 11:38:00");
  EXPECT_EQ(rows[7], "spacer 10") << "all day: no end row; no best place: one spacer";
  for (const std::string& row : rows) EXPECT_EQ(row.find("End (UT)"), std::string::npos) << row;
  // With the window's scene and a home place, the last row goes there from here.
  EXPECT_EQ(rows.back().rfind("button From here=", 0), 0u) << rows.back();
  // Without a scene there is no home row.
  fController->SetScene(nullptr);
  // Removing the scene does not by itself change rows already built, so the details are made again
  // before they are read.
  fController->RedoViewerEvent(event, false);
  const std::vector<std::string> bare = ViewerRows(fController);
  EXPECT_EQ(bare.back(), "spacer 10");
  for (const std::string& row : bare) EXPECT_EQ(row.find("Starts"), std::string::npos) << "no local times without a sky";
}

TEST_F(CalendarDetails, ABestViewPlaceIsAButtonAndALogEntryOfAnUnknownObjectDoesNothing) {
  if (!StartedUp()) return;
  TCalendarEvent* eclipse = AddEvent(fMine, "Total eclipse", 2027, 8, 2);
  eclipse->fCategory = TCalendarEvent::kInterestingEvent;
  // The event is given the address of this local object, so the pointer has to be cleared again
  // before the test ends. Otherwise the calendar would hold a pointer to a dead object during
  // TearDown.
  TInterestingEvent found(eclipse->fStart.GetJulianDate(), eclipse->fStart.GetJulianDate(),
                          eclipse->fEnd.GetJulianDate(), kEventTotalSolarEclipse, nullptr);
  found.fBestViewPlanet = 3;
  // The place is stored in radians and shown in degrees: 25.5 degrees is about 0.445 and 33.2
  // degrees about 0.579.
  found.fBestViewLatitude = 25.5 * 3.14159265358979 / 180.0;
  found.fBestViewLongitude = 33.2 * 3.14159265358979 / 180.0;
  eclipse->fInterestingEvent = &found;
  Select(eclipse);
  std::vector<std::string> rows = ViewerRows(fController);
  bool place = false;
  // The row must start with the title and latitude and hold the longitude somewhere after, which
  // leaves the exact wording between them open.
  for (const std::string& row : rows)
    if (row.rfind("button Best place=Lat 25.5", 0) == 0 && row.find("Lon 33.2") != std::string::npos) place = true;
  EXPECT_TRUE(place) << ::testing::PrintToString(rows);
  // Cleared while the object is still alive, and before the next event is shown.
  eclipse->fInterestingEvent = nullptr;

  // A log entry: its two buttons, 3 pixels apart; an object the sky does not know makes both
  // do nothing.
  TCalendarEvent* logged = AddEvent(fMine, "Observed", 2027, 8, 3);
  logged->fCategory = TCalendarEvent::kLogEvent;
  logged->fSeeingText = TCVString("Good");
  // Another local that the event only borrows; fLogEnclosure is set back to null on the last line
  // for the same reason.
  TLogEnclosure entry(LStr255("No Such Object 12345"), 987654, 0, logged->fStart.GetJulianDate());
  logged->fLogEnclosure = &entry;
  fController->RedoViewerEvent(logged, false);
  rows = ViewerRows(fController);
  const std::vector<std::string> buttons = {"button Log=Open Log Entry", "spacer 3", "button Object=Centre the Object"};
  // std::search looks for the three rows as one unbroken run, so their order and the spacer
  // between them are checked wherever the group stands in the viewer.
  EXPECT_NE(std::search(rows.begin(), rows.end(), buttons.begin(), buttons.end()), rows.end())
      << ::testing::PrintToString(rows);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "status Seeing=Good"), rows.end());
  // The state before the two commands: the sky's time, the number of windows and the number of
  // undoable actions. All of them must be the same afterwards.
  const double before = SkyTime();
  const size_t windows = LWindow::GetWindowList().size();
  TMultiUndoer* undoer = fDocument->GetSituation()->GetUndoer();
  // The situation may have no undoer; the count is then 0 and the comparison below is skipped.
  const SInt32 actions = undoer != nullptr ? undoer->GetCount() : 0;
  // Both commands of the log entry are sent directly, the first for the entry itself and the
  // second for its object.
  Send('goEd', logged, fMine);
  Send('vTgt', logged, fMine);
  EXPECT_EQ(LWindow::GetWindowList().size(), windows);
  EXPECT_EQ(SkyTime(), before);
  if (undoer != nullptr) {
    EXPECT_EQ(undoer->GetCount(), actions) << "nothing to undo: nothing happened";
  }
  logged->fLogEnclosure = nullptr;
}

TEST_F(CalendarDetails, CalendarsShowTheirNameAndASubscriptionItsRefreshButton5PixelsLower) {
  if (!StartedUp()) return;
  fController->RedoViewerList(fMine);
  // With no description and no subscription address there are just the name and its two spacers;
  // empty fields leave no rows behind.
  EXPECT_EQ(ViewerRows(fController), (std::vector<std::string>{"spacer 10", "status Calendar=Mine", "spacer 10"}));
  // A calendar with a description and a reload address, which bring the extra rows and the Refresh
  // button. The list is handed to the manager below and not deleted here.
  auto* subscribed = new TCalendarList(TCVString("Launches"), TCVString("Rockets"));
  subscribed->fReloadURL = TCVString("https://example.org/launches.ics");
  subscribed->fStoredInFolder = false;
  TCalendarManager::AddCalendar(subscribed);
  fController->RedoViewerList(subscribed);
  EXPECT_EQ(ViewerRows(fController),
            (std::vector<std::string>{"spacer 10", "status Calendar=Launches", "spacer 10", "status Description=Rockets",
                                      "spacer 10", "status Subscription=https://example.org/launches.ics", "spacer 5",
                                      "button =Refresh", "spacer 10"}));
}

TEST_F(CalendarDetails, ThreeChosenDaysWithTwoEventsEachShowSixEventsDividedByLines) {
  if (!StartedUp()) return;
  // Two events on each of three days make six events, and six events need five dividing lines.
  for (int day : {10, 11, 12}) {
    AddEvent(fMine, ("A" + std::to_string(day)).c_str(), 2027, 5, day);
    AddEvent(fMine, ("B" + std::to_string(day)).c_str(), 2027, 5, day);
  }
  auto* hidden = new TCalendarList(TCVString("Hidden"), TCVString(""));
  hidden->fStoredInFolder = false;
  TCalendarManager::AddCalendar(hidden);
  // This day lies in the middle of the chosen range, so the event would be a seventh one in the
  // viewer if the check box of its calendar were ignored.
  AddEvent(hidden, "Not shown", 2027, 5, 11);
  TDataBrowserItem* hiddenRow = fWindow->GetEventBrowser()->FindListItem(hidden);
  ASSERT_NE(hiddenRow, nullptr);
  // Switches the calendar off through its row in the browser, as a user would, and before the days
  // are chosen.
  hiddenRow->SetCheckboxValue(TCalendarEventBrowser::kCheckColumn, false);

  TCalendarView* month = fWindow->GetCalendarView();
  ASSERT_NE(month, nullptr);
  month->SetVisibleMonth(SLongDateRec(2027, 5, 1, 12, 0, 0));
  // The grid has 42 cells, six weeks of seven days, and some belong to the neighbouring months.
  // The inVisibleMonth test keeps a 10th of another month from being taken; -1 means that none was
  // found.
  SInt32 first = -1;
  for (SInt32 i = 0; i < 42; ++i)
    if (month->GetCell(i).inVisibleMonth && month->GetCell(i).date.day == 10) first = i;
  ASSERT_GE(first, 0);
  // Gives the middle of a cell, clear of its edges. A Point holds the vertical coordinate first,
  // so top and bottom come before left and right.
  auto centre = [&](SInt32 i) {
    const Rect& r = month->GetCell(i).cell;
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  };
  month->ClickCell(centre(first), 0, 1);
  // The cells follow each other day by day, so first + 2 is the 12th, and the shift key extends
  // the choice from the 10th across the 11th.
  month->ClickCell(centre(first + 2), shiftKey, 1);
  const std::vector<std::string> rows = ViewerRows(fController);
  int events = 0, lines = 0;
  for (const std::string& row : rows) {
    if (row.rfind("status Event=", 0) == 0) ++events;
    if (row == "line 1/5") ++lines;
    EXPECT_EQ(row.find("Not shown"), std::string::npos);
  }
  EXPECT_EQ(events, 6);
  // Five lines for six events also shows that no line stands after the last event.
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(fController->GetViewerEventCount(), 6);
  // Each line has a spacer before it.
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i] == "line 1/5") {
      EXPECT_EQ(rows[i - 1], "spacer 10");
    }
}

TEST_F(CalendarDetails, AnImportedEventsSkyViewSetsTheSkyUndoablyAndNothingElse) {
  if (!StartedUp()) return;
  // Installed before the view is made and run, so that remote commands started at any point of the
  // test would set the flag.
  TCorvantisDoc::SetRemoteCommandHandler(&RecordRemoteCommands);
  // The time to come back to: the sky is restored to it after the recording, and the undo at the
  // end must reach it again.
  const double before = SkyTime();
  const double recorded = 2455034.60764;  // 2009-07-22 02:35 UT
  // The recorded view: the document as it is, at another time, with what a calendar may not
  // carry: the remote commands' switch, a quit command and the show-control program's states.
  fDocument->GetSituation()->GetTime()->SetJulianDate(recorded);
  TValueList state(static_cast<unsigned char>(1), 2L);
  // The list is marked as recording just while the document writes itself into it.
  state.fRecording = true;
  fDocument->WriteToValueList(&state);
  state.fRecording = false;
  fDocument->GetSituation()->GetTime()->WriteJulianToValueList(&state, false);
  fDocument->GetSituation()->GetTime()->SetJulianDate(before);
  // These entries are added after the document's own, as a hand-made calendar file could carry
  // them. They must be gone from the list made from the imported event.
  state.SetBoolean(10193, 14, true, 0);
  state.Set(LStr255("Commands"), std::string("Quit"), 0);
  state.SetBoolean(LStr255("VLGShow_Available"), true, 0);
  state.Set(LStr255("VLGShow_State"), std::string("Main/Intro, play"), 0);
  TCalendarEvent source;
  source.fSummary = TCVString("Recorded night");
  // The event turns the list into its command text and then writes itself as a calendar record, so
  // the file has the same form as one the program would write.
  source.SetCVFFromValueList(&state);
  TCVString record;
  source.GetVEvent(record);
  // Outside the calendars folder, so the file can only come in through the sheet.
  const fs::path file = fs::path(fFolders->Root().PathTo("outside")) / "night.ics";
  fs::create_directories(file.parent_path());
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the sheet reads it.
  std::ofstream(file, std::ios::binary) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" << Text(record) << "END:VCALENDAR\r\n";

  // Imported through the new-calendar sheet.
  gChosenFile = file;
  TNewCalendarDialog::sChooseFile = &ChooseTestFile;
  Send('NewC', nullptr, nullptr);
  auto* dialog = FindDialog<TNewCalendarDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->ChooseSource(TNewCalendarDialog::kSourceFile);
  // Stands for the press of the file button: the dialog asks sChooseFile for a file and prepares a
  // calendar from it. Nothing is added before OK.
  const TMessage choose('rtFL', 0);
  dialog->ListenToMessage(&choose);
  ASSERT_NE(dialog->GetPreparedCalendar(), nullptr);
  EXPECT_EQ(dialog->GetPreparedCalendar()->CountEvents(), 1u);
  EXPECT_EQ(dialog->GetMessageText(), "");
  const TMessage ok(msg_OK, 0);
  // The dialog is closed by this and its pointer must not be used afterwards.
  dialog->ListenToMessage(&ok);
  EXPECT_EQ(FindDialog<TNewCalendarDialog>(), nullptr);
  // The file gives no calendar name, so the calendar is called after the file, "night" for
  // night.ics.
  TCalendarList* imported = Named("night");
  ASSERT_NE(imported, nullptr);
  EXPECT_TRUE(fs::exists(fFolders->PreferencesPath("Calendars/night.ics"))) << "kept in the user's folder";
  ASSERT_EQ(imported->CountEvents(), 1u);
  TCalendarEvent* event = imported->GetEvents()[0];

  // The cleaned list keeps the time and drops the rest.
  std::unique_ptr<TValueList> cleaned(TCalendarController::MakeCommandList(event->fCommand));
  unsigned char flag = 0;
  // The same key was set to true in the list above; false as the result means that the entry is no
  // longer there.
  EXPECT_FALSE(cleaned->GetBoolean(10193, 14, flag));
  LStr255 value;
  EXPECT_FALSE(cleaned->Get(LStr255("VLGShow_State"), value));
  EXPECT_FALSE(cleaned->Get(LStr255("VLGShow_Available"), value));

  Select(event);
  Send('goTh', event, imported);
  // The tolerance of 1e-6 of a day is just under a tenth of a second, enough for a time that has
  // passed through text.
  EXPECT_NEAR(SkyTime(), recorded, 1e-6) << "the sky took the recorded time";
  EXPECT_FALSE(gRemoteCommandsRan);
  // A single undo has to bring the old time back; a view run as several actions would need more
  // than one.
  ASSERT_TRUE(fDocument->GetSituation()->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(SkyTime(), before, 1e-6) << "undone as one step";
}

TEST_F(CalendarDetails, OnlyWebAndMailAddressesOfACalendarOpen) {
  if (!StartedUp()) return;
  // From here on an address that passes the checks ends in gOpened and no browser starts.
  UNetscape::SetBrowserOpener(&RecordOpening);
  ASSERT_NE(gInternetConnection, nullptr) << "the program's internet connection object";
  struct Case {
    const char* address;
    bool opened;
    bool reported;
  };
  // For each address: whether it is opened and whether a refusal is reported. Raw blanks are
  // refused, while the same kind of address with %20 opens in spite of its quotes and semicolons.
  // In each row exactly one of the two flags is true.
  const Case cases[] = {
      {"https://example.org/eclipse", true, false},
      {"mailto:club@example.org", true, false},
      {"javascript:alert(1)", false, true},
      {"file:///bin/sh", false, true},  // a program
      {"https://example.org/a b", false, true},
      {"https://example.org/\";rm -rf ~;\"", false, true},
      // Quotes and semicolons reach the opener as they stand, as one argument.
      {"https://example.org/\";rm%20-rf;\"", true, false},
      {"webcal://example.org/x.ics", false, true},
  };
  for (const Case& c : cases) {
    // Both lists are emptied for each address, so the counts below are 0 or 1 for this address
    // alone.
    gOpened.clear();
    gRefusals.clear();
    TCalendarEvent* event = AddEvent(fMine, "Linked", 2027, 1, 1);
    event->fURL = TCVString(c.address);
    Select(event);
    Send('goWb', event, fMine);
    EXPECT_EQ(gOpened.size(), c.opened ? 1u : 0u) << c.address;
    if (c.opened && !gOpened.empty()) {
      // The address must arrive character for character, with nothing quoted, escaped or cut on
      // the way.
      EXPECT_EQ(gOpened[0], c.address);
    }
    EXPECT_EQ(gRefusals.size(), c.reported ? 1u : 0u) << c.address;
  }
  // A calendar's own address opens from the button of its details (no event), its row chosen.
  gOpened.clear();
  fMine->fURL = TCVString("https://example.org/club");
  fWindow->GetEventBrowser()->SelectItem(fWindow->GetEventBrowser()->FindListItem(fMine));
  // Shows the calendar's own details, which replace those of the last event.
  fController->CalendarListClicked(fMine, false);
  TCalendarInfoButtonAtom* button = nullptr;
  DataBrowserItemArray& rows = fController->GetViewer()->GetItems();
  // Goes through the rows for the button and keeps the last one found; the calendar has a web
  // address but no reload address.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* found = dynamic_cast<TCalendarInfoButtonAtom*>(row)) button = found;
  }
  ASSERT_NE(button, nullptr);
  // No event on the button means that its command is for the calendar itself.
  EXPECT_EQ(button->GetEvent(), nullptr);
  // Pressed through the button and not with Send, so the way from the row to the controller is
  // tested too.
  button->ButtonWasPressed();
  EXPECT_EQ(gOpened, std::vector<std::string>{"https://example.org/club"});
}

TEST_F(CalendarDetails, ANewEventTakesTheSkysMomentAndCancelAddsNothing) {
  if (!StartedUp()) return;
  // Julian dates begin at noon, so 2455034.5 is midnight at the start of 22 July. The remaining
  // 0.107638889 of a day is 2.5833 hours, or 02:35.
  const double moment = 2455034.607638889;  // 2009-07-22 02:35 UT
  fDocument->GetSituation()->GetTime()->SetJulianDate(moment);
  const UInt32 count = fMine->CountEvents();
  Send('NewE', nullptr, fMine);
  auto* dialog = FindDialog<TEventDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsNewEvent());
  auto* start = dynamic_cast<TEditDateView*>(dialog->FindPaneByID('StaT'));
  ASSERT_NE(start, nullptr);
  OstrelDateTimeRec shown;
  start->GetDate(shown);
  // AdjustTimeToLocal changes its argument in place, so it works on a copy. The local date may
  // differ from the universal one: in a zone three hours behind, 02:35 on the 22nd is 23:35 on the
  // 21st.
  double local = moment;
  fDocument->GetSituation()->GetLocation()->AdjustTimeToLocal(local);
  SLongDateRec expected;
  expected.SetJulianDate(local);
  // The fields are compared down to the minute; seconds are left out.
  EXPECT_EQ(shown.year, expected.year);
  EXPECT_EQ(shown.month, expected.month);
  EXPECT_EQ(shown.day, expected.day);
  EXPECT_EQ(shown.hour, expected.hour);
  EXPECT_EQ(shown.minute, expected.minute);
  const TMessage cancel(msg_Cancel, 0);
  dialog->ListenToMessage(&cancel);
  EXPECT_EQ(FindDialog<TEventDialog>(), nullptr);
  EXPECT_EQ(fMine->CountEvents(), count);

  // OK keeps the moment as universal time, whatever the local zone.
  Send('NewE', nullptr, fMine);
  // The first dialog is gone after Cancel, so the new one has to be looked up again.
  dialog = FindDialog<TEventDialog>();
  ASSERT_NE(dialog, nullptr);
  dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'))->SetText("Perseids");
  const TMessage ok(msg_OK, 0);
  dialog->ListenToMessage(&ok);
  ASSERT_EQ(fMine->CountEvents(), count + 1);
  // The new event is expected at the end of the calendar's list.
  TCalendarEvent* added = fMine->GetEvents().back();
  EXPECT_EQ(Text(added->fSummary), "Perseids");
  // The dialog showed local time, so these universal values are right only if OK converts the
  // shown time back.
  EXPECT_EQ(added->fStart.year, 2009);
  EXPECT_EQ(added->fStart.month, 7);
  EXPECT_EQ(added->fStart.day, 22);
  EXPECT_EQ(added->fStart.hour, 2);
  EXPECT_EQ(added->fStart.minute, 35);
}

TEST_F(CalendarDetails, EditingWorksOnACopyButExecStoresAtOnceAndSaveViewRecordsTheSky) {
  if (!StartedUp()) return;
  TCalendarEvent* event = AddEvent(fMine, "Old title", 2027, 8, 12);
  Select(event);
  Send('EdtE', event, fMine);
  auto* dialog = FindDialog<TEventDialog>();
  ASSERT_NE(dialog, nullptr);
  auto* name = dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'));
  ASSERT_NE(name, nullptr);
  // Only the field in the dialog changes here; the event must keep its old title until the dialog
  // stores its values.
  name->SetText("New title");
  const TMessage cancel(msg_Cancel, 0);
  dialog->ListenToMessage(&cancel);
  EXPECT_EQ(Text(event->fSummary), "Old title") << "Cancel changes nothing";

  Send('EdtE', event, fMine);
  dialog = FindDialog<TEventDialog>();
  ASSERT_NE(dialog, nullptr);
  dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'))->SetText("Executed title");
  // The dialog stores its fields in the event on this message but stays open, unlike on OK.
  const TMessage exec('Exec', 0);
  dialog->ListenToMessage(&exec);
  EXPECT_EQ(Text(event->fSummary), "Executed title") << "'Exec' stores the values at once";
  ASSERT_NE(FindDialog<TEventDialog>(), nullptr) << "and the dialog stays";
  // Cancel drops what was not yet stored. It does not take back what 'Exec' has already put into
  // the event.
  dialog->ListenToMessage(&cancel);
  EXPECT_EQ(Text(event->fSummary), "Executed title");

  // With the save-view box on, OK records the sky as it is now, whatever the text shows.
  Send('EdtE', event, fMine);
  dialog = FindDialog<TEventDialog>();
  ASSERT_NE(dialog, nullptr);
  auto* box = dynamic_cast<LCheckBox*>(dialog->FindPaneByID('svVW'));
  ASSERT_NE(box, nullptr);
  box->SetValue(1);
  const TMessage ok(msg_OK, 0);
  dialog->ListenToMessage(&ok);
  // "Situation" in the command text shows that the document's state was written into it; the event
  // had no sky view before.
  EXPECT_NE(Text(event->fCommand).find("Situation"), std::string::npos) << Text(event->fCommand).substr(0, 200);
  std::unique_ptr<TValueList> recorded(TCalendarController::MakeCommandList(event->fCommand));
  // More than ten entries means a full state of the sky, not just a time or an empty list. The
  // list belongs to the test and is freed by the unique_ptr.
  EXPECT_GT(recorded->GetNumberOfEntries(), 10);
}

TEST_F(CalendarDetails, ALongSkyViewShownCutStaysWholeUnlessItIsEdited) {
  if (!StartedUp()) return;
  TCalendarEvent* event = AddEvent(fMine, "Long view", 2027, 9, 1);
  // The text has to be longer than kCommandShown, or nothing would be cut and the test would prove
  // nothing.
  const std::string whole(40000, 'v');
  event->fCommand.Assign(whole.data(), UInt32(whole.size()));
  Select(event);
  // The sheet with the recorded view as text (Shift) shows it cut.
  TEventDialog* dialog = TEventDialog::CreateEditEventDialog(event, fMine, fController, nullptr, shiftKey);
  ASSERT_NE(dialog, nullptr);
  auto* view = dynamic_cast<LTextEditView*>(dialog->FindPaneByID('CvfC'));
  ASSERT_NE(view, nullptr);
  // GetTextPtr reports the length through its argument; the text itself is not needed.
  SInt32 length = 0;
  view->GetTextPtr(&length);
  EXPECT_EQ(length, TEventDialog::kCommandShown);
  dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'))->SetText("Renamed long view");
  const TMessage ok(msg_OK, 0);
  dialog->ListenToMessage(&ok);
  EXPECT_EQ(Text(event->fSummary), "Renamed long view");
  // If OK wrote the shown text back without checking for an edit, the length would drop from 40000
  // to kCommandShown.
  EXPECT_EQ(event->fCommand.GetLength(), whole.size()) << "renaming an event keeps its whole sky view";
  // Edited text replaces it.
  dialog = TEventDialog::CreateEditEventDialog(event, fMine, fController, nullptr, shiftKey);
  ASSERT_NE(dialog, nullptr);
  view = dynamic_cast<LTextEditView*>(dialog->FindPaneByID('CvfC'));
  // The second argument is the length, six characters for "edited".
  view->SetTextPtr("edited", 6);
  dialog->ListenToMessage(&ok);
  EXPECT_EQ(Text(event->fCommand), "edited");
}

TEST_F(CalendarDetails, TheCalendarSheetRenamesOnOKOnlyAndWithShiftEditsTheAddresses) {
  if (!StartedUp()) return;
  // Checks the name in the sheet against the calendar's present name and then types another. A
  // failed ASSERT inside ends the lambda and not the test.
  auto named = [&](TEditCalendarDialog* dialog, const char* text) {
    auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), Text(fMine->fName)) << "the sheet shows the calendar's name";
    field->SetText(text);
  };
  // The last argument holds the modifier keys; 0 opens the plain sheet and shiftKey the one with
  // the address fields.
  TEditCalendarDialog* dialog = TEditCalendarDialog::CreateEditCalendarDialog(fMine, fController, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->FindPaneByID('UrlR'), nullptr) << "the plain sheet has no addresses";
  named(dialog, "Renamed");
  const TMessage cancel(msg_Cancel, 0);
  dialog->ListenToMessage(&cancel);
  EXPECT_EQ(Text(fMine->fName), "Mine") << "Cancel changes nothing";

  dialog = TEditCalendarDialog::CreateEditCalendarDialog(fMine, fController, nullptr, shiftKey);
  ASSERT_NE(dialog, nullptr);
  named(dialog, "Club");
  auto* reload = dynamic_cast<LEditText*>(dialog->FindPaneByID('UrlR'));
  auto* user = dynamic_cast<LCheckBox*>(dialog->FindPaneByID('UsrC'));
  ASSERT_TRUE(reload != nullptr && user != nullptr);
  // The box is on because the calendar file carries the user-calendar mark.
  EXPECT_EQ(user->GetValue(), 1);
  reload->SetText("https://example.org/club.ics");
  const TMessage ok(msg_OK, 0);
  dialog->ListenToMessage(&ok);
  EXPECT_EQ(Text(fMine->fName), "Club");
  EXPECT_EQ(Text(fMine->fReloadURL), "https://example.org/club.ics");
  EXPECT_TRUE(fMine->fUserCalendar);
  // The change mark shows that the calendar differs from its stored form after OK.
  EXPECT_TRUE(fMine->HasChanged());
  TDataBrowserItem* row = fWindow->GetEventBrowser()->FindListItem(fMine);
  ASSERT_NE(row, nullptr) << "the list follows the change";

  // Without a calendar, OK makes a new user calendar of the name.
  const size_t calendars = TCalendarManager::GetCalendars().size();
  dialog = TEditCalendarDialog::CreateEditCalendarDialog(nullptr, fController, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'))->SetText("Brand new");
  dialog->ListenToMessage(&ok);
  ASSERT_EQ(TCalendarManager::GetCalendars().size(), calendars + 1);
  TCalendarList* made = Named("Brand new");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->fUserCalendar);
}

TEST_F(CalendarDetails, FilesWithoutACalendarSaySoAndUnreadableOnesAreRefused) {
  if (!StartedUp()) return;
  const fs::path folder = fs::path(fFolders->Root().PathTo("outside"));
  fs::create_directories(folder);
  std::ofstream(folder / "notes.ics") << "Just some notes, no calendar here.\n";
  TNewCalendarDialog::sChooseFile = &ChooseTestFile;
  // The sheet opens before gChosenFile is set. That is early enough, since the file is asked for
  // only when the button message arrives.
  Send('NewC', nullptr, nullptr);
  auto* dialog = FindDialog<TNewCalendarDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->ChooseSource(TNewCalendarDialog::kSourceFile);
  gChosenFile = folder / "notes.ics";
  const TMessage choose('rtFL', 0);
  dialog->ListenToMessage(&choose);
  // A readable file without a calendar still gives a prepared calendar, an empty one, along with
  // the message. An unreadable file gives a different message.
  ASSERT_NE(dialog->GetPreparedCalendar(), nullptr);
  EXPECT_EQ(dialog->GetPreparedCalendar()->CountEvents(), 0u);
  EXPECT_NE(dialog->GetMessageText().find("holds no calendar"), std::string::npos) << dialog->GetMessageText();

  // A file named as one of the user's calendars comes in beside it, never over it.
  const std::string mineBefore = [&] {
    std::ifstream in(fFolders->PreferencesPath("Calendars/Mine.ics"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  // This file names no calendar, so it would be called "Mine" after its file. That name is taken,
  // and the new calendar becomes "Mine 2".
  std::ofstream(folder / "Mine.ics", std::ios::binary)
      << "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:o@x\r\nDTSTART:20270101T000000Z\r\nSUMMARY:Other\r\n"
         "END:VEVENT\r\nEND:VCALENDAR\r\n";
  gChosenFile = folder / "Mine.ics";
  // A second choice in the same sheet replaces the calendar prepared from notes.ics, so OK adds
  // the one from Mine.ics.
  dialog->ListenToMessage(&choose);
  const TMessage ok(msg_OK, 0);
  dialog->ListenToMessage(&ok);
  ASSERT_NE(Named("Mine 2"), nullptr);
  ASSERT_NE(Named("Mine"), nullptr);
  EXPECT_EQ(Named("Mine")->CountEvents(), 1u);
  const std::string mineAfter = [&] {
    std::ifstream in(fFolders->PreferencesPath("Calendars/Mine.ics"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  EXPECT_EQ(mineAfter, mineBefore) << "the user's own file is untouched";
  EXPECT_TRUE(fs::exists(fFolders->PreferencesPath("Calendars/Mine 2.ics"))) << "named as the calendar is";

  Send('NewC', nullptr, nullptr);
  dialog = FindDialog<TNewCalendarDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->ChooseSource(TNewCalendarDialog::kSourceFile);
  // This file was never written, so the reading fails.
  gChosenFile = folder / "missing.ics";
  dialog->ListenToMessage(&choose);
  EXPECT_NE(dialog->GetMessageText().find("could not be read"), std::string::npos) << dialog->GetMessageText();
  const TMessage cancel(msg_Cancel, 0);
  dialog->ListenToMessage(&cancel);
  EXPECT_EQ(Named("notes"), nullptr) << "Cancel adds nothing";
}

// Adds a local web server to the fixture, so downloads run through the program's own connection
// without leaving the machine.
class CalendarSubscribing : public CalendarDetails {
 protected:
  // Opens the sheet and fills in the address, but does not start the download; the test sends
  // 'rtUR' for that. Returns null when no sheet came up.
  TNewCalendarDialog* OpenAtAddress(const std::string& address) {
    Send('NewC', nullptr, nullptr);
    auto* dialog = FindDialog<TNewCalendarDialog>();
    if (dialog == nullptr) return nullptr;
    dialog->ChooseSource(TNewCalendarDialog::kSourceAddress);
    if (auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID('fURL'))) field->SetText(address);
    return dialog;
  }
  // A member, so each test has its own server and its own count of requests. It outlives TearDown,
  // which still waits for downloads.
  testsupport::LoopbackHttpServer fServer;
};

// Two events and a name, to be compared with the prepared calendar's count and the name it is
// added under.
const char* kLaunches =
    "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Launches\r\nBEGIN:VEVENT\r\nUID:l1@test\r\n"
    "DTSTART:20270301T120000Z\r\nSUMMARY:Launch 1\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:l2@test\r\n"
    "DTSTART:20270302T120000Z\r\nSUMMARY:Launch 2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

TEST_F(CalendarSubscribing, ADownloadedCalendarIsAddedWithItsAddressAndOneRequestAtATime) {
  if (!StartedUp()) return;
  // The reply is held back by 150 milliseconds, plus the holding time when one is set. Without a
  // delay the first download could be over before the second press is sent.
  fServer.Serve("/launches.ics", {200, kLaunches, false, 150 + 1000 * HoldSeconds()});
  const std::string address = fServer.URL("/launches.ics");
  TNewCalendarDialog* dialog = OpenAtAddress(address);
  ASSERT_NE(dialog, nullptr);
  const TMessage subscribe('rtUR', 0);
  dialog->ListenToMessage(&subscribe);
  EXPECT_TRUE(dialog->IsDownloading());
  auto* progress = dynamic_cast<LStaticText*>(dialog->FindPaneByID('Prgs'));
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->IsVisible());
  dialog->ListenToMessage(&subscribe);  // ignored while the first runs
  // Stays below the server's delay, so the window is still downloading all the while: holding 5
  // seconds runs the loop for 4, and the reply comes after 5.15.
  if (HoldSeconds() > 0) RunEventLoopFor(HoldSeconds() * 0.8);
  ASSERT_TRUE(DeliverDownloads());
  // A single request for two presses.
  EXPECT_EQ(fServer.Requests(), 1);
  EXPECT_FALSE(dialog->IsDownloading());
  EXPECT_FALSE(progress->IsVisible());
  ASSERT_NE(dialog->GetPreparedCalendar(), nullptr);
  EXPECT_EQ(dialog->GetPreparedCalendar()->CountEvents(), 2u);
  // The address is kept as the reload address, which is what makes the calendar a subscription
  // that can be refreshed.
  EXPECT_EQ(Text(dialog->GetPreparedCalendar()->fReloadURL), address);
  const TMessage ok(msg_OK, 0);
  dialog->ListenToMessage(&ok);
  TCalendarList* added = Named("Launches");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Text(added->fReloadURL), address);
}

TEST_F(CalendarSubscribing, FailuresAndRefusedAddressesSayWhyAndAddNothing) {
  if (!StartedUp()) return;
  fServer.Serve("/gone.ics", {404, "Not here", false, 0});
  struct Case {
    std::string address;
    const char* says;
    bool requested;
  };
  // Only the first address reaches the server, which answers with an error. The other three are
  // turned down by their scheme before any request is made.
  const Case cases[] = {
      {fServer.URL("/gone.ics"), "answered 404", true},
      {"ftp://example.org/x.ics", "Only web addresses", false},
      {"file:///etc/passwd", "Only web addresses", false},
      {"javascript:alert(1)", "Only web addresses", false},
  };
  for (const Case& c : cases) {
    // The server's count runs on through the cases, so the difference to this value is what one
    // case added.
    const int before = fServer.Requests();
    TNewCalendarDialog* dialog = OpenAtAddress(c.address);
    ASSERT_NE(dialog, nullptr);
    const TMessage subscribe('rtUR', 0);
    dialog->ListenToMessage(&subscribe);
    // Returns at once for the refused addresses, which put nothing in the queue.
    ASSERT_TRUE(DeliverDownloads());
    EXPECT_EQ(fServer.Requests() - before, c.requested ? 1 : 0) << c.address;
    EXPECT_EQ(dialog->GetPreparedCalendar(), nullptr) << c.address;
    EXPECT_NE(dialog->GetMessageText().find(c.says), std::string::npos) << c.address << ": " << dialog->GetMessageText();
    // Counted just before OK, because there is no prepared calendar and the number must not
    // change.
    const size_t calendars = TCalendarManager::GetCalendars().size();
    const TMessage ok(msg_OK, 0);
    dialog->ListenToMessage(&ok);
    EXPECT_EQ(TCalendarManager::GetCalendars().size(), calendars) << "OK adds nothing";
  }
}

TEST_F(CalendarSubscribing, ClosingTheSheetBeforeTheDownloadEndsIsSafeAndLeavesNoFile) {
  if (!StartedUp()) return;
  // A temporary folder of this test's own, so that other test programs' downloads running
  // beside it are not counted.
  const char* oldTemporary = std::getenv("TMPDIR");
  // A copy is taken because changing the variable may overwrite or free the text that getenv
  // pointed to. The old pointer afterwards serves only to tell whether the variable was set at
  // all.
  const std::string savedTemporary = oldTemporary != nullptr ? oldTemporary : "";
  // The parent folder is read before TMPDIR is changed, and the process number keeps test programs
  // running side by side apart.
  const fs::path temporary = fs::temp_directory_path() / ("cv-subscribe-" + std::to_string(::getpid()));
  fs::create_directories(temporary);
  ::setenv("TMPDIR", temporary.c_str(), 1);
  // The delay of 300 milliseconds keeps the download running when the sheet is cancelled.
  fServer.Serve("/slow.ics", {200, kLaunches, false, 300});
  TNewCalendarDialog* dialog = OpenAtAddress(fServer.URL("/slow.ics"));
  ASSERT_NE(dialog, nullptr);
  const TMessage subscribe('rtUR', 0);
  dialog->ListenToMessage(&subscribe);
  ASSERT_TRUE(dialog->IsDownloading());
  const size_t calendars = TCalendarManager::GetCalendars().size();
  const TMessage cancel(msg_Cancel, 0);
  // Closes the sheet that the download was started for; its reply will arrive when the dialog no
  // longer exists.
  dialog->ListenToMessage(&cancel);
  EXPECT_EQ(FindDialog<TNewCalendarDialog>(), nullptr);
  // Lets the late reply come in and call back, so that its handling without a dialog is tested and
  // its temporary file has had its chance to be removed.
  ASSERT_TRUE(DeliverDownloads());
  EXPECT_EQ(TCalendarManager::GetCalendars().size(), calendars);
  size_t left = 0;
  std::error_code error;
  // Counts just the files with the download's own prefix, whatever else the program may put in the
  // folder.
  for (const auto& entry : fs::directory_iterator(temporary, error))
    if (entry.path().filename().string().rfind("CVSubscribe-", 0) == 0) ++left;
  // A variable that was not set before is removed again, because an empty value is not the same as
  // none. This comes before the last check, so a failure there leaves the environment as it was.
  if (oldTemporary != nullptr) ::setenv("TMPDIR", savedTemporary.c_str(), 1);
  else ::unsetenv("TMPDIR");
  fs::remove_all(temporary, error);
  EXPECT_EQ(left, 0u) << "the download's temporary file goes with it";
}

}  // namespace
