// The calendars through the running program: loaded at start-up on the calendar manager's
// thread (on the main thread on the dome controller, never on an edition without them), and
// a changed calendar written at quit.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ApplicationTest.h"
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

}  // namespace
