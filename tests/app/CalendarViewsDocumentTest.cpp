// The calendar views in the running program: the calendar tab of a sky window, disabled while
// the calendars load and enabled by the calendar manager's periodical; the document's "Add to
// Calendar" command adding its sky view to the user's calendar (the recorded view kept as
// data, cut only where it is shown); and the calendar window of its menu command.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarDialog.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarPanel.h"
#include "events/calendar/views/TCalendarView.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPopupButton.h"
#include "framework/LTextEditView.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "tests/support/OutsideCalendarReaders.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/Text.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "time/SLongDateRec.h"
#include "render/TOpenGLView.h"
#include "foundation/system/TOstrelOS.h"

namespace {

// The tests build on this holding exactly one event: after one addition the calendar counts 2, and
// an outside reader lists three lines, the calendar, this party and the new event. VALUE=DATE
// gives a day without a time, so the start reads back as plain 20260310.
const char* kMine =
    "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Mine\r\nX-CVUSERCALENDAR:TRUE\r\nBEGIN:VEVENT\r\nUID:b@test\r\n"
    "DTSTART;VALUE=DATE:20260310\r\nSUMMARY:Party\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Takes the first calendar dialog in the program's window list, which keeps ownership. Null is a
// result in its own right: after OK, the tests read it as proof that the dialog has closed.
TCalendarDialog* FindDialog() {
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* dialog = dynamic_cast<TCalendarDialog*>(window)) return dialog;
  return nullptr;
}

// Fixture for tests that run the whole program on folders of their own. A test that needs a
// calendar has to write its file before TCalendarManager::StartUp(), since that is what loads it.
// Clicks and pixel reads go through the real windows, so the helpers need a control or month view
// that is already placed in one.
class CalendarViewsDocument : public ApplicationTest {
 protected:
  CalendarViewsDocument() : ApplicationTest("calendarviews") {}
  // The calendars are shut down while the program and its folders still exist, because a changed
  // calendar is written at that moment. A test may already have shut them down itself, as the
  // dated view's does, so this can be the second call. fApp is null when the program never came
  // up.
  void TearDown() override {
    if (fApp) fApp->ShutDownCalendarManager();
    ApplicationTest::TearDown();
  }
  // A user's calendar with one event on the 10th of the current month, and the markers'
  // pictures.
  void WriteAnEventOnTheTenthOfThisMonth() {
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void, and a
    // missing picture also leaves the calendar unwritten.
    for (const char* name : {"Interface/CalendarLogMarker.png", "Interface/CalendarEventMarker.png",
                             "Interface/CalendarStarPartyMarker.png", "Interface/CalendarUserMarker.png"})
      ASSERT_TRUE(fFolders->TakeBuiltDataFile(name)) << name;
    SLongDateRec today;
    today.Today();
    char text[400];
    // Only year and month are filled in; the 10 after them is literal text. In March 2026 the line
    // becomes DTSTART;VALUE=DATE:20260310. The 10th exists in every month, and the current month
    // is the one the view opens on, so the marker is on show without paging.
    std::snprintf(text, sizeof text,
                  "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Mine\r\nX-CVUSERCALENDAR:TRUE\r\nBEGIN:VEVENT\r\n"
                  "UID:c@test\r\nDTSTART;VALUE=DATE:%04d%02d10\r\nSUMMARY:Party\r\nEND:VEVENT\r\n"
                  "END:VCALENDAR\r\n",
                  int(today.year), int(today.month));
    fFolders->Write(fFolders->PreferencesPath("Calendars/Mine.ics"), text);
  }
  // The cell of the 10th of the month shown.
  static const TCalendarView::tCalendarCell* Tenth(TCalendarView* month) {
    // The day number alone is not enough, because the grid also shows days of the neighbouring
    // months. Six weeks are 42 cells: a February of 28 days starting in the first cell leaves 14
    // for March, whose own 10th would match too. Null means no such cell, which callers assert
    // against.
    for (SInt32 i = 0; i < TCalendarView::kCellCount; ++i) {
      const TCalendarView::tCalendarCell& cell = month->GetCell(i);
      if (cell.inVisibleMonth && cell.date.day == 10) return &cell;
    }
    return nullptr;
  }
  // A press and release in the middle of the control, given to the window as the event loop
  // hands the user's click to it.
  static void ClickInWindow(LWindow* window, PaneIDT id) {
    LPane* control = window->FindPaneByID(id);
    ASSERT_NE(control, nullptr) << id;
    // A hidden control still has a frame, so without this check the click would go to a spot where
    // the user sees nothing to click.
    ASSERT_TRUE(control->IsVisible()) << id;
    SDimension16 size;
    control->GetFrameSize(size);
    const SPoint32 at = control->GetPortLocation();
    // Point takes the vertical value first. A control at h 100, v 40 that is 60 wide and 20 high
    // gives v 40 + 10 = 50 and h 100 + 30 = 130, in the window's port coordinates.
    Point middle{SInt16(at.v + size.height / 2), SInt16(at.h + size.width / 2)};
    testsupport::ScriptedMouse mouse;
    // The scripted mouse is a local object, so the hooks that were in place must be back before
    // this function returns. That is why the result of the click is kept in a variable and
    // asserted only after the hooks are restored.
    TOstrelOSHooks* saved = gOS.GetHooks();
    gOS.SetHooks(&mouse);
    // Drops motion, button-down and button-up events still waiting in SDL's queue (the range
    // includes both ends), so that real mouse input cannot mix with the scripted click.
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
    LPane* root = window;
    // Converts the point in place from port to the window's local coordinates. The click is handed
    // to the window and not to the control, so it also proves that the window leads a click at
    // this spot to the right control.
    root->PortToLocalPoint(middle);
    const bool clicked = mouse.Drag(root, middle, {});
    gOS.SetHooks(saved);
    ASSERT_TRUE(clicked) << id;
  }
  // The pixels of a rectangle of the month view, as the OpenGL view it lies in draws it.
  static std::vector<unsigned char> Drawn(TCalendarView* month, const Rect& rect) {
    // Climbs from the month's parent to the nearest enclosing OpenGL view and stops there. An
    // empty result means that there is no such view or that it could not be drawn; callers skip
    // their test on it instead of failing.
    TOpenGLView* face = nullptr;
    for (LView* view = month->GetSuperView(); view != nullptr && face == nullptr; view = view->GetSuperView())
      face = dynamic_cast<TOpenGLView*>(view);
    if (face == nullptr) return {};
    SDimension16 size;
    face->GetFrameSize(size);
    std::vector<unsigned char> pixels;
    if (!testsupport::DrawViewAndReadBack(face, size.width, size.height, pixels, {1.0f, 1.0f, 1.0f}, 2)) return {};
    Point topLeft{rect.top, rect.left}, bottomRight{rect.bottom, rect.right};
    // Both corners go from the month's coordinates to the port's, and then lose the OpenGL view's
    // origin, because the pixels start at that view's corner. With the origin at h 200, v 100, a
    // corner at port h 260, v 130 becomes column 60, row 30.
    month->LocalToPortPoint(topLeft);
    month->LocalToPortPoint(bottomRight);
    const SPoint32 origin = face->GetPortLocation();
    const Rect at{SInt16(topLeft.v - origin.v), SInt16(topLeft.h - origin.h), SInt16(bottomRight.v - origin.v),
                  SInt16(bottomRight.h - origin.h)};
    std::vector<unsigned char> inside;
    // Bottom and right are exclusive, and three bytes are kept for each pixel, so a rectangle 10
    // wide and 8 high gives 240 bytes, row by row from the top. The rectangle must lie inside the
    // drawn view, since the index is not checked against the buffer.
    for (int y = at.top; y < at.bottom; ++y)
      for (int x = at.left; x < at.right; ++x) {
        const std::size_t i = testsupport::PixelIndexFromTop(size.width, size.height, x, y);
        inside.insert(inside.end(), pixels.begin() + long(i), pixels.begin() + long(i) + 3);
      }
    return inside;
  }
  // Finds the calendar by the name its file gives in X-WR-CALNAME, not by its position in the
  // list. Null until the calendars are loaded, or when no file of that name was written.
  TCalendarList* Mine() {
    for (TCalendarList* list : TCalendarManager::GetCalendars())
      if (Text(list->fName) == "Mine") return list;
    return nullptr;
  }
};

TEST_F(CalendarViewsDocument, TheSkyWindowsCalendarTabWaitsForTheCalendarsAndItsPanelListsThem) {
  if (!StartedUp()) return;
  fFolders->Write(fFolders->PreferencesPath("Calendars/Mine.ics"), kMine);
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Calendar"));
  ASSERT_NE(tab, nullptr);
  // The document already exists here, so its tab and panel were made before the hand-over. The
  // tab's state is read only after the event loop has run, since the periodical that enables it
  // needs the loop.
  ASSERT_TRUE(TCalendarManager::StartUp());
  RunEventLoopFor(1.2);  // the periodical's hand-over
  EXPECT_TRUE(tab->IsEnabledSelf());
  ASSERT_EQ(TCalendarPanel::GetPanels().size(), 1u);
  TCalendarPanel* panel = TCalendarPanel::GetPanels()[0];
  ASSERT_NE(panel->GetController(), nullptr);
  ASSERT_NE(panel->GetCalendarView(), nullptr);
  // Compares pointers: panel, controller, month view and list have to refer to the very same
  // objects, otherwise a click in one would change a view that is not on the screen.
  EXPECT_EQ(panel->GetController()->GetCalendarView(), panel->GetCalendarView());
  EXPECT_EQ(panel->GetCalendarView()->GetBrowser(), panel->GetEventBrowser());
  TCalendarList* mine = Mine();
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(panel->GetEventBrowser()->FindListItem(mine), nullptr);

  // With the tab's list taking the keys, the menus ask along the chain that reaches the
  // program: its own commands stay enabled.
  LCommander* target = panel->GetTargetWeShouldUse();
  ASSERT_NE(target, nullptr);
  // Starts as false so that a true afterwards can only have been set by the command chain.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  target->ProcessCommandStatus(4532, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled) << "the calendar window's menu item";
}

TEST_F(CalendarViewsDocument, AddToCalendarKeepsTheSkyViewAsDataInTheUsersCalendar) {
  if (!StartedUp()) return;
  fFolders->Write(fFolders->PreferencesPath("Calendars/Mine.ics"), kMine);
  fApp->Initialize();
  ASSERT_TRUE(TCalendarManager::StartUp());
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  // Read before the command, as the moment the event should carry. The comparison allows 1/86400
  // of a day, one second, because a calendar date holds whole seconds while a Julian date is a
  // fraction.
  const double jd = document->GetSituation()->GetTime()->GetJulianDate();

  // The command returns with the dialog still open, so the test can look at the proposed event and
  // edit it before it is accepted.
  ASSERT_TRUE(document->ObeyCommand(4006, nullptr));
  TCalendarDialog* dialog = FindDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetLayoutID(), TCalendarDialog::kLayout);
  TCalendarEvent* event = dialog->GetEvent();
  ASSERT_NE(event, nullptr);
  EXPECT_NEAR(event->fStart.GetJulianDate(), jd, 1.0 / 86400.0);
  EXPECT_FALSE(event->fAllDay) << "the event is at the view's moment";
  EXPECT_FALSE(event->fLocation.IsEmpty()) << "the view's place";
  EXPECT_NE(Text(event->fCommand).find("Situation"), std::string::npos) << Text(event->fCommand).substr(0, 200);
  // One entry to choose from: the single user calendar written above.
  ASSERT_EQ(dialog->GetCalendarPopup()->GetMaxValue(), 1);
  auto* name = dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'));
  ASSERT_NE(name, nullptr);
  name->SetText("Orion at dusk");
  // Copied out before OK, because the dialog and the event it holds must not be used once the
  // dialog has closed.
  const std::string command = Text(event->fCommand);
  const TMessage ok(msg_OK, 0);
  // Hands the dialog the message directly instead of clicking its OK button.
  dialog->ListenToMessage(&ok);
  EXPECT_EQ(FindDialog(), nullptr);
  TCalendarList* mine = Mine();
  ASSERT_NE(mine, nullptr);
  // The party from the file and the new event. The new one is appended, which is why back() finds
  // it below; the changed flag is what gets the calendar written at quit.
  ASSERT_EQ(mine->CountEvents(), 2u);
  TCalendarEvent* added = mine->GetEvents().back();
  EXPECT_EQ(Text(added->fSummary), "Orion at dusk");
  EXPECT_EQ(Text(added->fCommand), command) << "kept as it came; adding ran nothing";
  EXPECT_TRUE(mine->HasChanged());
}

// The calendar file other calendar programs read: the event at the view's date and time,
// without an end (an event of one moment), in CR LF lines.
TEST_F(CalendarViewsDocument, AddToCalendarOfADatedViewWritesAnEventAtItsDateAndTime) {
  if (!StartedUp()) return;
  const std::string file = fFolders->PreferencesPath("Calendars/Mine.ics");
  fFolders->Write(file, kMine);
  fApp->Initialize();
  ASSERT_TRUE(TCalendarManager::StartUp());
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  // A Julian day begins at noon, so .5 is midnight: 2455034.5 is 2009-07-22 at 0h. The remaining
  // 0.1076 day is 9296.64 seconds, or 2 h 34 min 56.64 s.
  constexpr double kDated = 2455034.6076;  // 2009-07-22 02:34:57 UT
  document->GetSituation()->GetTime()->SetJulianDate(kDated);
  ASSERT_TRUE(document->ObeyCommand(4006, nullptr));
  TCalendarDialog* dialog = FindDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetEvent(), nullptr);
  EXPECT_FALSE(dialog->GetEvent()->fAllDay);
  EXPECT_NEAR(dialog->GetEvent()->fStart.GetJulianDate(), kDated, 1.0 / 86400.0);
  // A copy by value, since it is needed after the dialog has gone.
  const SLongDateRec start = dialog->GetEvent()->fStart;
  if (auto* name = dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'))) name->SetText("Perseids");
  const TMessage ok(msg_OK, 0);
  dialog->ListenToMessage(&ok);
  ASSERT_EQ(FindDialog(), nullptr);

  // The calendars are written as the program ends.
  fApp->ShutDownCalendarManager();
  char expected[32];
  // Built from the event's own start, so the seconds may be rounded either way, 56 or 57. The
  // check below then ties the first 13 characters, the date, the T, the hour and the minute, to
  // the known moment.
  std::snprintf(expected, sizeof expected, "%04d%02d%02dT%02d%02d%02dZ", int(start.year), int(start.month),
                int(start.day), int(start.hour), int(start.minute), int(start.second));
  ASSERT_EQ(std::string(expected).substr(0, 13), "20090722T0234");
  const auto lines = testsupport::ReadWithOutsideCalendarReaders(file);
  // The message's at() would throw for a missing key, but googletest evaluates it only when the
  // check fails, and then the key is there.
  EXPECT_EQ(lines.count("form"), 0u) << lines.at("form").front();
  for (const char* reader : {"python-icalendar", "libical"}) {
    SCOPED_TRACE(reader);
    ASSERT_EQ(lines.count(reader), 1u) << "the reader ran";
    const std::vector<std::string>& seen = lines.at(reader);
    ASSERT_EQ(seen.size(), 3u);  // the calendar, the party, the view
    // rfind from position 0 tests for a prefix. The fields are separated by tabs, so the two tabs
    // before Party enclose an empty end; the view's line below is checked for the same empty
    // field.
    EXPECT_EQ(seen[1].rfind("event\tb@test\t20260310\t\tParty\t", 0), 0u) << "the day's event as it was read";
    const std::string view = seen[2];
    EXPECT_NE(view.find(std::string("\t") + expected + "\t\tPerseids\t"), std::string::npos) << view;
  }
}

TEST_F(CalendarViewsDocument, WithoutAUserCalendarOneIsMadeAndALongViewShowsCut) {
  if (!StartedUp()) return;
  fApp->Initialize();
  ASSERT_TRUE(TCalendarManager::StartUp());
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  TValueList state(static_cast<unsigned char>(1), 2L);
  // Long enough to exceed what the dialog shows. The text alone is 40000 characters and the rest
  // of the list comes on top, hence the checks for more than 40000.
  state.Set(LStr255("Notes"), std::string(40000, 'x'), false);
  // Passing shiftKey selects the layout with the pane that shows the recorded view.
  TCalendarDialog* dialog = TCalendarDialog::AddEventToList(&state, document->GetWindow(), shiftKey);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetLayoutID(), TCalendarDialog::kShiftLayout);
  auto* shown = dynamic_cast<LTextEditView*>(dialog->FindPaneByID('CvfC'));
  ASSERT_NE(shown, nullptr);
  SInt32 length = 0;
  shown->GetTextPtr(&length);
  EXPECT_EQ(length, TCalendarDialog::kCommandShown);
  EXPECT_GT(dialog->GetEvent()->fCommand.GetLength(), 40000u);
  // No user calendar: one was made and registered.
  TCalendarList* made = dialog->SaveCalendarMenu();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->fUserCalendar);
  EXPECT_EQ(Text(made->fName), "Untitled Calendar");
  const TMessage ok(msg_OK, 0);
  dialog->ListenToMessage(&ok);
  EXPECT_EQ(made->CountEvents(), 1u);
  // Proves that OK saved the event's full data and not the shortened text from the pane.
  EXPECT_GT(made->GetEvents()[0]->fCommand.GetLength(), 40000u);
}

TEST_F(CalendarViewsDocument, TheCalendarWindowCommandOpensAWindowOfTheSameViews) {
  if (!StartedUp()) return;
  fFolders->Write(fFolders->PreferencesPath("Calendars/Mine.ics"), kMine);
  fApp->Initialize();
  ASSERT_TRUE(TCalendarManager::StartUp());
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  fApp->FindCommandStatus(4532, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  const size_t before = LWindow::GetWindowList().size();
  fApp->ObeyCommand(4532, nullptr);
  ASSERT_EQ(LWindow::GetWindowList().size(), before + 1);
  TCalendarWindow* window = nullptr;
  // TCalendarWindow is a pane inside an LWindow, not a window itself, so each window is searched
  // for it. Windows without one give null and are passed over.
  for (LWindow* w : LWindow::GetWindowList())
    if (auto* found = dynamic_cast<TCalendarWindow*>(w->FindPaneByID(TCalendarWindow::class_ID))) window = found;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetController(), nullptr);
  EXPECT_EQ(window->GetController()->GetCalendarView(), window->GetCalendarView());
  EXPECT_NE(window->GetEventBrowser()->FindListItem(Mine()), nullptr);
  // It opens on its calendar page, shown at once.
  ASSERT_NE(window->GetWindow(), nullptr);
  auto* pages = dynamic_cast<LMultiPanelView*>(window->GetWindow()->FindPaneByID('SesM'));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->GetCurrentIndex(), 1);
  EXPECT_TRUE(window->GetController()->IsVisible());
  // Its list's commands reach the program too.
  enabled = false;
  window->GetEventBrowser()->ProcessCommandStatus(4532, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
}

TEST_F(CalendarViewsDocument, ExportWritesTheChosenCalendarWhereTheUserSaysAndNothingWhenCancelled) {
  if (!StartedUp()) return;
  fFolders->Write(fFolders->PreferencesPath("Calendars/Mine.ics"), kMine);
  fApp->Initialize();
  ASSERT_TRUE(TCalendarManager::StartUp());
  ASSERT_NE(fApp->MakeNewDocument(), nullptr);
  fApp->ObeyCommand(4532, nullptr);  // Window > Calendar
  TCalendarWindow* window = nullptr;
  for (LWindow* w : LWindow::GetWindowList())
    if (auto* found = dynamic_cast<TCalendarWindow*>(w->FindPaneByID(TCalendarWindow::class_ID))) window = found;
  ASSERT_NE(window, nullptr);
  TCalendarController* controller = window->GetController();
  ASSERT_NE(controller, nullptr);
  TDataBrowserItem* row = window->GetEventBrowser()->FindListItem(Mine());
  ASSERT_NE(row, nullptr);
  window->GetEventBrowser()->SelectItem(row);
  // The test passes the controller the list click itself, after selecting the row; the export
  // button is then expected to be enabled for this calendar.
  controller->CalendarListClicked(Mine(), false);
  LControl* exportButton = controller->GetButton('ExpC');
  ASSERT_NE(exportButton, nullptr);
  ASSERT_TRUE(exportButton->IsEnabled()) << "a calendar of the user's is chosen";

  ScriptedFilePanels panels;
  const std::string cancelled = fFolders->Root().PathTo("cancelled.ics");
  // The answer has to be queued before the click, because the panel is answered while the click is
  // being handled. The size of fPanels counts the panels opened, 1 here and 2 after the second
  // export.
  panels.QueueCancel();
  exportButton->SimulateHotSpotClick(1);
  EXPECT_FALSE(std::filesystem::exists(cancelled));
  ASSERT_EQ(panels.fPanels.size(), 1u);

  const std::string chosen = fFolders->Root().PathTo("Mine exported.ics");
  panels.QueueChoice(chosen);
  exportButton->SimulateHotSpotClick(1);
  ASSERT_EQ(panels.fPanels.size(), 2u);
  // Opened as binary so that the CR LF line ends reach the check below unconverted on every
  // platform.
  std::ifstream in(chosen, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written.rfind("BEGIN:VCALENDAR", 0), 0u) << written.substr(0, 80);
  EXPECT_NE(written.find("SUMMARY:Party"), std::string::npos);
  EXPECT_NE(written.find("\r\n"), std::string::npos) << "iCalendar's line ends";
}

}  // namespace

// Under the calendar window's month: the moon's phases, the event markers, one marker for all
// kinds and each kind's markers switch on and off where the user clicks them, and "This Year"
// brings the month shown back into the current year.
TEST_F(CalendarViewsDocument, TheCalendarWindowsSwitchesUnderTheMonthHideTheMoonAndTheMarkers) {
  if (!StartedUp()) return;
  WriteAnEventOnTheTenthOfThisMonth();
  fApp->Initialize();
  ASSERT_TRUE(TCalendarManager::StartUp());
  ASSERT_NE(fApp->MakeNewDocument(), nullptr);
  fApp->ObeyCommand(4532, nullptr);
  TCalendarWindow* calendar = nullptr;
  LWindow* window = nullptr;
  for (LWindow* w : LWindow::GetWindowList())
    if (auto* found = dynamic_cast<TCalendarWindow*>(w->FindPaneByID(TCalendarWindow::class_ID))) {
      calendar = found;
      window = w;
    }
  ASSERT_NE(calendar, nullptr);
  TCalendarView* month = calendar->GetCalendarView();
  ASSERT_NE(month, nullptr);
  const TCalendarView::tCalendarCell* tenth = Tenth(month);
  ASSERT_NE(tenth, nullptr);
  ASSERT_EQ(tenth->userCount, 1);
  ASSERT_EQ(tenth->logCount, 0);

  // The pictures to compare with are taken before any click, while every switch is in its starting
  // state. Each later check draws the same rectangle again and compares it byte for byte.
  const std::vector<unsigned char> marked = Drawn(month, tenth->user);
  if (marked.empty()) GTEST_SKIP() << "no OpenGL";
  const std::vector<unsigned char> moon = Drawn(month, tenth->moon);
  const std::vector<unsigned char> log = Drawn(month, tenth->log);

  // One kind's switch: the user's markers go and come back; the log's switch changes nothing
  // on a day without log entries.
  ClickInWindow(window, 'UsrM');
  EXPECT_NE(Drawn(month, tenth->user), marked);
  ClickInWindow(window, 'LogM');
  EXPECT_EQ(Drawn(month, tenth->log), log);
  ClickInWindow(window, 'UsrM');
  EXPECT_EQ(Drawn(month, tenth->user), marked);

  // All markers at once.
  ClickInWindow(window, 'Evts');
  EXPECT_FALSE(month->ShowsMarkers());
  EXPECT_NE(Drawn(month, tenth->user), marked);
  ClickInWindow(window, 'Evts');
  EXPECT_TRUE(month->ShowsMarkers());
  EXPECT_EQ(Drawn(month, tenth->user), marked);

  // The moon's phases.
  ClickInWindow(window, 'MnPh');
  EXPECT_FALSE(month->ShowsMoonPhases());
  EXPECT_NE(Drawn(month, tenth->moon), moon);
  ClickInWindow(window, 'MnPh');
  EXPECT_TRUE(month->ShowsMoonPhases());

  // One marker for all kinds, beside the moon.
  ClickInWindow(window, 'OneM');
  EXPECT_TRUE(month->CombinesMarkers());
  // The cell is looked up again so that the rectangle drawn next belongs to the combined layout.
  tenth = Tenth(month);
  EXPECT_NE(Drawn(month, tenth->user), marked);
  ClickInWindow(window, 'OneM');
  EXPECT_FALSE(month->CombinesMarkers());

  // Two years on, then back to this year's month.
  const SLongDateRec shown = month->GetVisibleMonth();
  // Two steps, so that "This Year" cannot pass by merely going back one: from 2026 to 2028 and
  // straight back to 2026, with the month unchanged.
  ClickInWindow(window, 'NxYr');
  ClickInWindow(window, 'NxYr');
  ASSERT_EQ(month->GetVisibleMonth().year, shown.year + 2);
  ClickInWindow(window, 'ThYr');
  EXPECT_EQ(month->GetVisibleMonth().year, shown.year);
  EXPECT_EQ(month->GetVisibleMonth().month, shown.month);
}

// The panel's month section: the switches of each kind of marker and "This Year" under the
// month, clicked in the sky window.
TEST_F(CalendarViewsDocument, ThePanelsMonthSwitchesEachKindOfMarkerAndComesBackToThisYear) {
  if (!StartedUp()) return;
  WriteAnEventOnTheTenthOfThisMonth();
  // The flag is static and outlives this test. It is set before the document is made, so that the
  // new panel opens with its month, and put back before the next assertion, so that a failure
  // cannot leave it changed for other tests.
  const bool wasOpen = TCalendarPanel::sCalendarOpen;
  TCalendarPanel::sCalendarOpen = true;  // as the preferences leave it once the month was open
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  TCalendarPanel::sCalendarOpen = wasOpen;
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(TCalendarManager::StartUp());
  RunEventLoopFor(1.2);  // the periodical's hand-over
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Calendar"));
  ASSERT_NE(tab, nullptr);
  // Comes after the hand-over, since the tab is disabled until then. The tab must be selected and
  // the panel expanded, otherwise the month and its switches are not visible and the clicks below
  // would fail.
  tabs->SetSelectedTabButton(tab, true, false);
  if (tabs->IsCollapsed()) tabs->Expand(false);
  ASSERT_EQ(TCalendarPanel::GetPanels().size(), 1u);
  TCalendarView* month = TCalendarPanel::GetPanels()[0]->GetCalendarView();
  ASSERT_NE(month, nullptr);
  ASSERT_TRUE(month->IsVisible());
  const TCalendarView::tCalendarCell* tenth = Tenth(month);
  ASSERT_NE(tenth, nullptr);
  ASSERT_EQ(tenth->userCount, 1);

  const std::vector<unsigned char> marked = Drawn(month, tenth->user);
  if (marked.empty()) GTEST_SKIP() << "no OpenGL";
  ClickInWindow(window, 'UsrM');
  EXPECT_NE(Drawn(month, tenth->user), marked);
  // Each of the other switches is clicked once and left that way while the user's markers are off.
  // That the picture still returns in full below shows that the user's switch does not depend on
  // them.
  for (PaneIDT other : {PaneIDT('LogM'), PaneIDT('IntM'), PaneIDT('PtyM')}) {
    ClickInWindow(window, other);
    EXPECT_NE(Drawn(month, tenth->user), marked) << "only the user's switch brings them back";
  }
  ClickInWindow(window, 'UsrM');
  EXPECT_EQ(Drawn(month, tenth->user), marked);

  const SLongDateRec shown = month->GetVisibleMonth();
  // One step back, where the calendar window's test goes forward, so "This Year" is tried from
  // both sides.
  ClickInWindow(window, 'PrYr');
  ASSERT_EQ(month->GetVisibleMonth().year, shown.year - 1);
  ClickInWindow(window, 'ThYr');
  EXPECT_EQ(month->GetVisibleMonth().year, shown.year);
  EXPECT_EQ(month->GetVisibleMonth().month, shown.month);
}
