// The calendars through the running program: loaded at start-up on the calendar manager's
// thread (on the main thread on the dome controller, never on an edition without them), and
// a changed calendar written at quit; the events panel's findings marked in the sky window's
// month view.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventItem.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarPanel.h"
#include "events/calendar/views/TCalendarView.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TEventsPanel.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const char* kProvided =
    "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Provided\r\nBEGIN:VEVENT\r\nUID:a@test\r\nDTSTART:20260307T120000Z\r\n"
    "SUMMARY:Full Moon\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
const char* kMine =
    "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Mine\r\nX-CVUSERCALENDAR:TRUE\r\nBEGIN:VEVENT\r\nUID:b@test\r\n"
    "DTSTART;VALUE=DATE:20260310\r\nSUMMARY:Party\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

class CalendarStartUp : public ApplicationTest {
 protected:
  CalendarStartUp() : ApplicationTest("calendars") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fFolders->Write(fFolders->DataPath("Calendars/Provided.ics"), kProvided);
    fFolders->Write(fFolders->PreferencesPath("Calendars/Mine.ics"), kMine);
  }
  void TearDown() override {
    if (fApp) fApp->ShutDownCalendarManager();
    ApplicationTest::TearDown();
  }
};

TEST_F(CalendarStartUp, TheThreadLoadsBothFoldersAndAChangedCalendarIsWrittenAtQuit) {
  if (!StartedUp()) return;
  fApp->Initialize();
  ASSERT_TRUE(TCalendarManager::StartUp());
  // The hand-over reaches the main thread's periodical.
  RunEventLoopFor(1.2);
  const std::vector<TCalendarList*>& calendars = TCalendarManager::GetCalendars();
  ASSERT_EQ(calendars.size(), 2u);
  EXPECT_FALSE(calendars[0]->fUserCalendar);
  TCalendarList* mine = calendars[1];
  ASSERT_TRUE(mine->fUserCalendar);
  ASSERT_EQ(mine->CountEvents(), 1u);
  ASSERT_NE(TCalendarManager::GetInterestingEventCalendar(), nullptr);
  // The edition keeps an observing log: its calendar is there, empty on a first start.
  ASSERT_NE(TCalendarManager::GetLogCalendar(), nullptr);
  EXPECT_EQ(TCalendarManager::GetLogCalendar()->CountEvents(), 0u);

  const std::string provided = Slurp(fFolders->DataPath("Calendars/Provided.ics"));
  mine->GetEvents()[0]->fSummary.Assign("Star party");
  mine->GetEvents()[0]->SetModified();
  fApp->ShutDownCalendarManager();
  EXPECT_FALSE(TCalendarManager::IsInitialized());
  const std::string written = Slurp(fFolders->PreferencesPath("Calendars/Mine.ics"));
  EXPECT_NE(written.find("SUMMARY:Star party\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("UID:b@test\r\n"), std::string::npos);
  EXPECT_EQ(Slurp(fFolders->DataPath("Calendars/Provided.ics")), provided) << "unchanged: not written";
}

TEST_F(CalendarStartUp, TheDomeControllerLoadsThemOnTheMainThreadAndAnEditionWithoutThemNever) {
  if (!StartedUp()) return;
  TProduct::SetProduct(MakeEditionProfile('d').release());
  fApp->Initialize();
  EXPECT_TRUE(TCalendarManager::IsInitialized()) << "at once, before any thread could";
  EXPECT_EQ(TCalendarManager::GetCalendars().size(), 2u);
  fApp->ShutDownCalendarManager();

  TProduct::SetProduct(MakeEditionProfile('g').release());
  fApp->StartCalendarManager(false);
  RunEventLoopFor(2.5);
  EXPECT_FALSE(TCalendarManager::IsInitialized());
  EXPECT_TRUE(TCalendarManager::GetCalendars().empty());
}

// The generated calendar of interesting events holds what the sky window's events panel
// found, one event a row with the row's descriptor and times, and writes out as iCalendar.
TEST_F(CalendarStartUp, TheEventsPanelsFindingsBecomeTheGeneratedCalendar) {
  if (!StartedUp()) return;
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();  // the first sky window, with its events panel
  ASSERT_TRUE(TCalendarManager::StartUp());
  RunEventLoopFor(1.2);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(document->GetWindow(), nullptr);
  auto* panel = dynamic_cast<TEventsPanel*>(document->GetWindow()->FindPaneByID(TEventsPanel::class_ID));
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetEventBrowserView(), nullptr);
  TEventsBrowser* browser = panel->GetEventBrowserView()->fEventsBrowser;
  ASSERT_NE(browser, nullptr);
  // The panel's search (as its button runs it); the browser tells the calendars it changed.
  panel->GetEventBrowserView()->RefreshEventsBrowser();
  panel->GetEventBrowserView()->FinishSearch();
  std::vector<const TInterestingEvent*> found;
  DataBrowserItemArray& rows = browser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* eventRow = dynamic_cast<TEventItem*>(row); eventRow != nullptr && eventRow->GetEvent() != nullptr)
      found.push_back(eventRow->GetEvent());
  }
  ASSERT_FALSE(found.empty()) << "a week from today holds moon phases at least";

  TCalendarList* generated = TCalendarManager::GetInterestingEventCalendar();
  ASSERT_NE(generated, nullptr);
  ASSERT_EQ(generated->CountEvents(), found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const TCalendarEvent* event = generated->GetEvents()[i];
    LStr255 descriptor;
    found[i]->GetDescriptor(descriptor);
    EXPECT_EQ(std::string(event->fSummary.GetTextPtr(), event->fSummary.GetLength()),
              std::string(reinterpret_cast<const char*>(descriptor.ConstTextPtr()), descriptor.Length()));
    EXPECT_NEAR(event->fStart.GetJulianDate(), found[i]->fStartTime, 1.0 / 86400.0) << "to the second";
    EXPECT_NE(event->fInterestingEvent, found[i]) << "the calendar keeps copies, not the panel's own events";
  }
  TCVString text;
  ASSERT_TRUE(generated->GetVCalendar(text));
  const std::string written(text.GetTextPtr(), text.GetLength());
  EXPECT_NE(written.find("BEGIN:VEVENT\r\n"), std::string::npos) << written.substr(0, 400);
  EXPECT_NE(written.find("DTSTAMP:"), std::string::npos);
}

// The month view of the sky window's calendar panel marks the days of the events panel's
// findings as soon as the search ends: the generated calendar, empty when the calendars were
// listed at start-up, gets its row in the panel's list, through which the month counts.
TEST_F(CalendarStartUp, TheMonthMarksTheDaysOfTheEventsPanelsFindingsWithoutItsListBeingOpened) {
  if (!StartedUp()) return;
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();
  ASSERT_TRUE(TCalendarManager::StartUp());
  RunEventLoopFor(1.2);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  auto* events = dynamic_cast<TEventsPanel*>(document->GetWindow()->FindPaneByID(TEventsPanel::class_ID));
  ASSERT_NE(events, nullptr);
  ASSERT_NE(events->GetEventBrowserView(), nullptr);
  TCalendarList* generated = TCalendarManager::GetInterestingEventCalendar();
  ASSERT_NE(generated, nullptr);
  ASSERT_EQ(TCalendarPanel::GetPanels().size(), 1u);
  TCalendarPanel* panel = TCalendarPanel::GetPanels()[0];
  TCalendarView* month = panel->GetCalendarView();
  ASSERT_NE(month, nullptr);
  ASSERT_NE(panel->GetEventBrowser(), nullptr);
  const bool listedAtStart = panel->GetEventBrowser()->FindListItem(generated) != nullptr;

  events->GetEventBrowserView()->RefreshEventsBrowser();
  events->GetEventBrowserView()->FinishSearch();
  ASSERT_GT(generated->CountEvents(), 0u) << "a week from today holds moon phases at least";
  EXPECT_NE(panel->GetEventBrowser()->FindListItem(generated), nullptr) << "listed at start: " << listedAtStart;
  int marked = 0, days = 0;
  for (SInt32 i = 0; i < TCalendarView::kCellCount; ++i) {
    const TCalendarView::tCalendarCell& cell = month->GetCell(i);
    const bool hasEvent = TCalendarManager::CountEventsInCalendar(generated, &cell.date, TCalendarEvent::kInterestingEvent) > 0;
    days += hasEvent ? 1 : 0;
    if (hasEvent && cell.interestingCount > 0) ++marked;
  }
  ASSERT_GT(days, 0) << "the findings fall in the six weeks shown";
  EXPECT_EQ(marked, days) << "every day with a finding carries its marker";
}

}  // namespace
