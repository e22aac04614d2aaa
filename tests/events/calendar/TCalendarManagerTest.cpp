// The calendar manager over real calendar folders: loading in stages (here and on its own
// thread), the watchers' codes, the events of a day, the generated calendar of the
// observing log, writing at quit and subscriptions downloaded from a loopback server.

#include "events/calendar/TCalendarManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "document/UOptions.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarWatcher.h"
#include "foundation/containers/LArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TCVString.h"
#include "foundation/system/TProduct.h"
#include "observing/enclosures/TEnclosure.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TStationaryLocation.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedFolders.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "internet/UNetscape.h"
#include "platform/EventLoop.h"
#include "tests/support/Text.h"

namespace fs = std::filesystem;

namespace {

// Opened as binary so the CR LF endings the tests look for arrive unaltered. A missing file gives
// an empty string rather than an error, so a comparison with expected text fails instead.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Builds a calendar with one event per summary, each at noon universal time of the given day. The
// identifier comes from the summary: "Party" gets UID:Party@test, so two equal summaries in one
// calendar would share an identifier. Whatever is passed as extra goes in unaltered among the
// calendar's own properties and must bring its own CR LF.
std::string Calendar(const std::string& name, const std::vector<std::string>& summaries, const char* day = "20080307",
                     const std::string& extra = "") {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:" + name + "\r\n" + extra;
  for (const std::string& summary : summaries)
    text += std::string("BEGIN:VEVENT\r\nUID:") + summary + "@test\r\nDTSTART:" + day + "T120000Z\r\nSUMMARY:" +
            summary + "\r\nEND:VEVENT\r\n";
  return text + "END:VCALENDAR\r\n";
}

// The answers are read from the two flags at every call, so a test can switch a feature off after
// SetUp, as long as it does so before loading begins.
class TestEdition : public TProduct {
 public:
  bool AllowCalendarUI() const override { return fCalendars; }
  bool AllowLogEntries() const override { return fLogs; }
  bool fCalendars = true, fLogs = true;
};

// The observing log: entries of the test's own.
class TestLog : public TDudiPlugin {
 public:
  // Taking the place of the only instance makes this object the observing log for the code under
  // test. It has to exist before start-up in a test that expects log entries to be loaded.
  TestLog() : TDudiPlugin(nullptr, false) { sOnlyInstance = this; }
  // Both bounds are exclusive: an entry dated exactly at either end is left out. The enclosures
  // are made with new and never deleted here, so they belong to whoever asked for the list.
  void BuildListOfLogsAroundDate(double from, double to, LArray& list) override {
    for (const auto& [name, jd] : fEntries) {
      if (jd <= from || jd >= to) continue;
      TEnclosure* item = new TLogEnclosure(LStr255(name.c_str()), 0, 0, jd);
      // The array's items are the pointers themselves, hence the address of the pointer and not
      // the enclosure.
      list.InsertItemsAt(1, LArray::index_Last, &item);
    }
  }
  std::vector<std::pair<std::string, double>> fEntries;
};

// One call of a watcher. The pointers may outlive what they point to, because a removed event or
// calendar is gone by the time a test looks, so they are compared and not followed.
struct Told {
  SInt32 code;
  TCalendarEvent* event;
  TCalendarList* list;
};

// The tests never register a watcher; declaring one is enough to be told. Where the declaration
// stands therefore decides what is recorded: changes made before it are missing from fTold.
class RecordingWatcher : public TCalendarWatcher {
 public:
  void UpdateCalendars(SInt32 code, TCalendarEvent* event, TCalendarList* list) override {
    fTold.push_back({code, event, list});
  }
  std::vector<Told> fTold;
};

class CalendarManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // Folders remembered from an earlier test must go before caching, or this one would read and
    // write the wrong place. The folders of this test already exist, as fFolders is built with the
    // fixture, before SetUp.
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
    fEdition = new TestEdition;
    TProduct::SetProduct(fEdition);
    gInternetConnection = new UNetscape;
  }
  // The order matters. Downloads stop first, because their completions lead back into the manager.
  // The manager shuts down next, while the folders are still known, since it writes changed
  // calendars then. Some tests have already called Shutdown themselves, so a second call must do
  // no harm.
  void TearDown() override {
    gInternetConnection->StopAllDownloading();
    TCalendarManager::Shutdown();
    delete gInternetConnection;
    gInternetConnection = nullptr;
    TProduct::SetProduct(nullptr);
    UOptions::ForgetFolders();
  }
  // Calendars found in this folder load with fUserCalendar false, those in UserCalendars with it
  // true.
  fs::path DataCalendars() const { return fFolders.DataPath("Calendars"); }
  fs::path UserCalendars() const { return fFolders.PreferencesPath("Calendars"); }
  void WriteData(const std::string& name, const std::string& text) const {
    fFolders.Write((DataCalendars() / name).string(), text);
  }
  void WriteUser(const std::string& name, const std::string& text) const {
    fFolders.Write((UserCalendars() / name).string(), text);
  }
  // Looks for the calendar's own name, not its file's, and gives null when there is none. The
  // first match wins if two share a name.
  TCalendarList* Named(const std::string& name) const {
    for (TCalendarList* list : TCalendarManager::GetCalendars())
      if (Text(list->fName) == name) return list;
    return nullptr;
  }
  // Runs download completions until none is pending.
  static bool DeliverDownloads() {
    // At most 1000 turns of the event loop, so a download that never ends gives false, which the
    // tests assert on, instead of hanging the run. The completions run inside these turns, which
    // means nothing is delivered between a refresh and this call.
    for (int i = 0; i < 1000; ++i) {
      if (gInternetConnection == nullptr || gInternetConnection->CountQueued() == 0) return true;
      RunEventLoopFor(0.01);
    }
    return false;
  }

  testsupport::ScopedFolders fFolders{"calendars"};
  TestEdition* fEdition = nullptr;
};

TEST_F(CalendarManager, LoadsBothFoldersInStagesAndIgnoresOtherFiles) {
  WriteData("Provided.ics", Calendar("Provided", {"Full Moon", "New Moon"}));
  // The contents are a proper calendar, so only the file's extension can keep it out. The next one
  // has the right extension but lies in a subfolder, which is not searched.
  WriteData("notes.txt", Calendar("Not a calendar", {"x"}));
  WriteData("Sub/Inside.ics", Calendar("Inside", {"x"}));
  WriteUser("Mine.ics", Calendar("Mine", {"Party"}));
  WriteUser("Nameless.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  // True means that loading may go on, not that it is finished: after stage 0 the manager still
  // counts as uninitialized.
  EXPECT_TRUE(TCalendarManager::StartUpForStage(0));
  EXPECT_FALSE(TCalendarManager::IsInitialized());
  for (SInt16 stage = 1; stage <= 3; ++stage) EXPECT_TRUE(TCalendarManager::StartUpForStage(stage));
  // Stages 0 to 3 do the work; false for stage 4 says there is nothing left to run.
  EXPECT_FALSE(TCalendarManager::StartUpForStage(4));
  EXPECT_TRUE(TCalendarManager::IsInitialized());
  EXPECT_TRUE(TCalendarManager::StartUp());

  // Provided, Mine and Nameless. The calendar of interesting events exists too, as checked below,
  // but is not part of this list.
  ASSERT_EQ(TCalendarManager::GetCalendars().size(), 3u);
  TCalendarList* provided = Named("Provided");
  ASSERT_NE(provided, nullptr);
  EXPECT_FALSE(provided->fUserCalendar);
  EXPECT_EQ(provided->CountEvents(), 2u);
  EXPECT_EQ(provided->fCheckboxMessage, TCalendarManager::kCheckboxMessage);
  ASSERT_NE(Named("Mine"), nullptr);
  EXPECT_TRUE(Named("Mine")->fUserCalendar);
  EXPECT_NE(Named("Nameless"), nullptr) << "a calendar without a name takes its file's";
  // Loading alone must not mark a calendar as changed, or every quit would write all the files
  // again.
  EXPECT_FALSE(provided->HasChanged());
  ASSERT_NE(TCalendarManager::GetInterestingEventCalendar(), nullptr);
  EXPECT_EQ(TCalendarManager::GetInterestingEventCalendar()->CountEvents(), 0u);
  EXPECT_EQ(TCalendarManager::GetInterestingEventCalendar()->fCheckboxMessage, TCalendarManager::kCheckboxMessage);
}

TEST_F(CalendarManager, AnEditionWithoutCalendarsNeverLoadsThem) {
  // Set after SetUp but before the first stage, which is where the edition is asked. Stage 0 then
  // answers false, and asking for events afterwards finds none instead of failing.
  fEdition->fCalendars = false;
  WriteData("Provided.ics", Calendar("Provided", {"Full Moon"}));
  EXPECT_FALSE(TCalendarManager::StartUpForStage(0));
  EXPECT_FALSE(TCalendarManager::IsInitialized());
  EXPECT_TRUE(TCalendarManager::GetCalendars().empty());
  std::vector<TCalendarEvent*> events;
  SLongDateRec day(2008, 3, 7, 0, 0, 0);
  EXPECT_EQ(TCalendarManager::GetEvents(&events, &day, TCalendarManager::kAllCategories, true), 0u);
}

TEST_F(CalendarManager, StartUpGivesUpAfterAThousandLooks) {
  // Static because the replacement for the sleep is a lambda without captures, so that it converts
  // to a plain function pointer. It is reset by hand since a static keeps its count if the test is
  // repeated in one process.
  static int looks = 0;
  looks = 0;
  auto* sleep = TCalendarManager::sSleepDelay;
  // No stage is run in this test, so StartUp waits for a loading that never comes. With the real
  // sleep its 1000 looks of 100 ms would take 100 seconds; the replacement only counts them.
  TCalendarManager::sSleepDelay = [](long milliseconds) {
    EXPECT_EQ(milliseconds, 100);
    ++looks;
  };
  EXPECT_FALSE(TCalendarManager::StartUp());
  // The pointer is shared by the whole process, so it is put back before anything else can wait
  // with it.
  TCalendarManager::sSleepDelay = sleep;
  EXPECT_EQ(looks, 1000);
}

TEST_F(CalendarManager, OnItsThreadTheStagesRunAndHandOver) {
  WriteData("Provided.ics", Calendar("Provided", {"Full Moon"}));
  // Atomic because the loading thread and the test's thread may both touch it at once.
  static std::atomic<int> handedOver{0};
  handedOver = 0;
  ASSERT_TRUE(TCalendarManager::StartUpOnThread([] { ++handedOver; }));
  // Blocks until the other thread has loaded the calendars. The handover may come a little later,
  // so it has a wait of its own below, bounded at 6000 times 10 ms, one minute.
  ASSERT_TRUE(TCalendarManager::StartUp());
  for (int i = 0; i < 6000 && handedOver == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(handedOver.load(), 1);
  ASSERT_EQ(TCalendarManager::GetCalendars().size(), 1u);
  EXPECT_EQ(TCalendarManager::GetCalendars().front()->CountEvents(), 1u);
}

// Pins the codes by making each change once: 1 calendar added, 2 calendar removed, 3 calendar
// changed, 4 event added, 5 event removed, 6 event changed. The list below is in the order of the
// calls, hence 1, 3, 4, 6, 5, 2.
TEST_F(CalendarManager, WatchersHearEveryChangeWithItsCode) {
  TCalendarManager::StartUpOnMainThread();
  RecordingWatcher watcher;
  TCalendarList* list = TCalendarManager::AddNewCalendar(TCVString("Party"), TCVString("Star parties"));
  ASSERT_NE(list, nullptr);
  TCalendarManager::ChangeCalendar(list);
  // A null calendar is ignored without telling the watchers; otherwise seven calls would be
  // recorded instead of six.
  TCalendarManager::ChangeCalendar(nullptr);
  auto* event = new TCalendarEvent();
  // From here the event belongs to the calendar, and RemoveEvent frees it, so the test has nothing
  // to delete.
  TCalendarManager::AddEvent(event, list);
  TCalendarManager::ChangeEvent(event, list);
  TCalendarManager::RemoveEvent(event, list);
  TCalendarManager::RemoveCalendar(list);
  const std::vector<SInt32> codes = {1, 3, 4, 6, 5, 2};
  // Has to be an assertion that stops the test, because the loop and the checks after it index
  // fTold.
  ASSERT_EQ(watcher.fTold.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(watcher.fTold[i].code, codes[i]) << i;
    EXPECT_EQ(watcher.fTold[i].list, list) << i;
  }
  EXPECT_EQ(watcher.fTold[2].event, event);
  EXPECT_EQ(watcher.fTold[4].event, event) << "the freed event's address, for identity";
  EXPECT_TRUE(TCalendarManager::GetCalendars().empty());
}

TEST_F(CalendarManager, EventsOfADayComeFromTheSourcesOfTheirCategory) {
  fEdition->fLogs = true;
  TestLog log;
  SLongDateRec now;
  now.Now();
  // The entries must be in place before start-up, which reads them. The second lies 30 years back,
  // about 10957 days, well outside the 20 years (7305 days) taken on either side of now, so only M
  // 31 is loaded.
  log.fEntries = {{"M 31", SLongDateRec(2008, 3, 7, 12, 0, 0).GetJulianDate()},
                  {"Far past", now.GetJulianDate() - 30 * 365.25}};
  WriteUser("Mine.ics", Calendar("Mine", {"Party"}));
  // Category 4 is the star party one. The event in Mine.ics names no category and counts as a user
  // event.
  WriteData("Parties.ics",
            "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Parties\r\nBEGIN:VEVENT\r\nDTSTART:20080307T120000Z\r\nSUMMARY:Big\r\n"
            "X-CVCATEGORY:4\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  TCalendarManager::StartUpOnMainThread();
  ASSERT_NE(TCalendarManager::GetLogCalendar(), nullptr);
  ASSERT_EQ(TCalendarManager::GetLogCalendar()->CountEvents(), 1u) << "20 years either side of now";
  // Midnight, while the events are at noon: the date is what has to match, not the moment.
  const SLongDateRec day(2008, 3, 7, 0, 0, 0);
  struct Case {
    SInt32 category;
    std::vector<std::string> summaries;
  };
  // The summaries are compared as ordered vectors. For all categories together the log's event
  // comes first, then the one from the data folder, then the user's.
  const Case cases[] = {
      {TCalendarManager::kAllCategories, {"M 31", "Big", "Party"}},
      {TCalendarEvent::kLogEvent, {"M 31"}},
      {TCalendarEvent::kStarPartyEvent, {"Big"}},
      {TCalendarEvent::kUserEvent, {"Party"}},
  };
  for (const Case& c : cases) {
    std::vector<TCalendarEvent*> events;
    EXPECT_EQ(TCalendarManager::GetEvents(&events, &day, c.category, true), c.summaries.size()) << c.category;
    std::vector<std::string> summaries;
    for (TCalendarEvent* event : events) summaries.push_back(Text(event->fSummary));
    EXPECT_EQ(summaries, c.summaries) << c.category;
    EXPECT_EQ(TCalendarManager::CountEvents(&day, c.category), c.summaries.size()) << c.category;
  }
  const SLongDateRec otherDay(2008, 3, 8, 0, 0, 0);
  EXPECT_EQ(TCalendarManager::CountEvents(&otherDay, TCalendarManager::kAllCategories), 0u);
  std::vector<TCalendarEvent*> events;
  TCalendarManager::GetEvents(&events, &day, TCalendarEvent::kLogEvent, true);
  EXPECT_EQ(TCalendarManager::FindList(events.front()), TCalendarManager::GetLogCalendar());

  // The log changed: its calendar follows and the watchers hear code 3.
  RecordingWatcher watcher;
  // Adding an entry alone changes nothing in the manager; LogsChanged makes it read the log again.
  log.fEntries.push_back({"M 42", SLongDateRec(2008, 3, 7, 20, 0, 0).GetJulianDate()});
  TCalendarManager::LogsChanged();
  EXPECT_EQ(TCalendarManager::GetLogCalendar()->CountEvents(), 2u);
  // One notice for the calendar as a whole, although an event has appeared in it: no code 4 is
  // sent for M 42.
  ASSERT_EQ(watcher.fTold.size(), 1u);
  EXPECT_EQ(watcher.fTold[0].code, 3);
  EXPECT_EQ(watcher.fTold[0].list, TCalendarManager::GetLogCalendar());
}

TEST_F(CalendarManager, OnlyChangedCalendarsAreWrittenAtQuitInsideTheirFolder) {
  const std::string kept = Calendar("Kept", {"Full Moon"});
  WriteUser("Kept.ics", kept);
  WriteData("Subscribed.ics", Calendar("Subscribed", {"Eclipse"}));
  TCalendarManager::StartUpOnMainThread();
  // Stays without events, and a new calendar with nothing in it leaves no file behind.
  TCalendarManager::AddNewCalendar(TCVString("Empty and new"), TCVString(""));
  // Quotation marks, the per cent sign, the ampersand and the apostrophe are all allowed in a file
  // name and have to reach it as they are.
  TCalendarList* mine = TCalendarManager::AddNewCalendar(TCVString("My \"Sky\", 50% & more's"), TCVString(""));
  auto* event = new TCalendarEvent();
  event->fSummary.Assign("Jupiter");
  TCalendarManager::AddEvent(event, mine);
  // A subscription whose name would lead out of its folder.
  TCalendarList* subscribed = Named("Subscribed");
  ASSERT_NE(subscribed, nullptr);
  subscribed->fName.Assign("../../escape");
  // Without a file of its own the calendar is saved under a name made from fName. The leading dot
  // becomes its decimal code 46 and each slash 47, so "../../escape" turns into "46.47..47escape"
  // and stays one name inside the folder. Only a changed calendar is written, hence the flag on
  // the next line.
  subscribed->fHasFile = false;
  subscribed->fChanged = true;
  // Writing happens here, so the files can be examined only afterwards. The calendar pointers from
  // above are not used again.
  TCalendarManager::Shutdown();

  EXPECT_EQ(ReadFile(UserCalendars() / "Kept.ics"), kept) << "unchanged: not written";
  EXPECT_FALSE(fs::exists(UserCalendars() / "Empty and new.ics"));
  const std::string written = ReadFile(UserCalendars() / "My \"Sky\", 50% & more's.ics");
  EXPECT_NE(written.find("SUMMARY:Jupiter\r\n"), std::string::npos);
  EXPECT_NE(written.find("X-CVUSERCALENDAR:TRUE\r\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(DataCalendars() / "46.47..47escape.ics"));
  EXPECT_FALSE(fs::exists(fFolders.Root() / "escape.ics"));
  // Searching backwards from position 0 can match only at the very start of the name, so npos
  // means the name does not begin with that prefix.
  for (const fs::path& folder : {UserCalendars(), DataCalendars()})
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().rfind(".calendar-", 0), std::string::npos) << "no temporary file left";
}

class CalendarSubscriptions : public CalendarManager {
 protected:
  // Only puts a file into the data folder, so it must come before start-up. There is no list to
  // return yet, hence null; the tests fetch it with Named once it has loaded. Its single event
  // "Old" shows later whether a refresh has replaced the contents.
  TCalendarList* Subscribe(const std::string& name, const std::string& path) {
    const std::string text = Calendar(name, {"Old"}, "20080307", "X-CVRELOADURL:" + fServer.URL(path) + "\r\n");
    WriteData(name + ".ics", text);
    return nullptr;
  }
  // The caller's pointer comes back as void*, so it must be the address of a vector of long that
  // outlives the download.
  static void Heard(long status, void* data) { static_cast<std::vector<long>*>(data)->push_back(status); }
  static std::vector<std::string> Summaries(const TCalendarList* list) {
    std::vector<std::string> summaries;
    for (const TCalendarEvent* event : list->GetEvents()) summaries.push_back(Text(event->fSummary));
    return summaries;
  }
  // The folder for temporary files is shared with the rest of the system and may already hold such
  // files, so the count is of use only as a difference between before and after.
  static std::size_t TemporaryFiles() {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
      if (entry.path().filename().string().rfind("CVCalendar-", 0) == 0) ++count;
    return count;
  }
  // Destroyed after TearDown has run, so the server is still there when the remaining downloads
  // are stopped.
  testsupport::LoopbackHttpServer fServer;
};

TEST_F(CalendarSubscriptions, OnlyAWholeCalendarAnsweredWith2xxReplacesTheEvents) {
  // Carries another name and another reload address on purpose. Neither may be taken over, or a
  // server could rename the user's calendar or send later refreshes elsewhere.
  const std::string fresh = Calendar("Renamed by the server", {"New 1", "New 2"}, "20080308",
                                     "X-CVRELOADURL:http://elsewhere.invalid/x.ics\r\n");
  fServer.Serve("/good.ics", {200, fresh, false, 0});
  fServer.Serve("/html.ics", {200, "<html><body>Please log in</body></html>", false, 0});
  fServer.Serve("/cut.ics", {200, fresh.substr(0, fresh.size() / 2), true, 0});
  // The last line with its CR LF is 15 characters, so cutting 20 also takes the end of END:VEVENT
  // and leaves "END:VEV". The status is 200 all the same. A local file without its end still
  // loads, but a downloaded one is refused.
  fServer.Serve("/short.ics", {200, fresh.substr(0, fresh.size() - 20), false, 0});
  struct Case {
    const char* path;
    long status;  // heard by the caller
    bool replaced;
  };
  // The caller hears 0 for success, the server's own status when that is the reason, and
  // kExchangeFailed when a reply with 200 does not hold a whole calendar.
  const Case cases[] = {
      {"/good.ics", 0, true},
      {"/missing.ics", 404, false},
      {"/html.ics", TCalendarManager::kExchangeFailed, false},
      {"/cut.ics", TCalendarManager::kExchangeFailed, false},
      {"/short.ics", TCalendarManager::kExchangeFailed, false},
  };
  const std::size_t temporaryBefore = TemporaryFiles();
  for (const Case& c : cases) {
    // Skipping the slash and cutting at the dot turns "/good.ics" into the calendar name
    // "Subgood". The second loop repeats this to find the same calendar.
    const std::string name = std::string("Sub") + (c.path + 1);
    Subscribe(name.substr(0, name.find('.')), c.path);
  }
  TCalendarManager::StartUpOnMainThread();
  for (const Case& c : cases) {
    const std::string name = std::string("Sub") + (c.path + 1);
    TCalendarList* list = Named(name.substr(0, name.find('.')));
    ASSERT_NE(list, nullptr) << c.path;
    // Copied before the refresh, since comparing the field with itself afterwards would prove
    // nothing.
    const std::string reload = Text(list->fReloadURL);
    std::vector<long> heard;
    testing::internal::CaptureStderr();
    TCalendarManager::RefreshCalendar(list, &Heard, &heard);
    // The refresh returns with the download still under way; the callback runs only in
    // DeliverDownloads.
    EXPECT_TRUE(TCalendarManager::IsAttemptingDownload());
    ASSERT_TRUE(DeliverDownloads());
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(heard.size(), 1u) << c.path;
    EXPECT_EQ(heard[0], c.status) << c.path;
    EXPECT_FALSE(TCalendarManager::IsAttemptingDownload());
    const std::vector<std::string> expected =
        c.replaced ? std::vector<std::string>{"New 1", "New 2"} : std::vector<std::string>{"Old"};
    EXPECT_EQ(Summaries(list), expected) << c.path;
    EXPECT_EQ(Text(list->fReloadURL), reload) << "the reload address stays";
    EXPECT_EQ(Text(list->fName), name.substr(0, name.find('.'))) << "the name stays";
    // Something is logged exactly when the refresh fails: a success must be silent and a failure
    // must not be.
    EXPECT_EQ(log.empty(), c.replaced) << c.path << ": " << log;
  }
  EXPECT_EQ(TemporaryFiles(), temporaryBefore) << "every request's temporary file is deleted";
}

TEST_F(CalendarSubscriptions, TwoRefreshesAtOnceKeepTheirOwnFiles) {
  fServer.Serve("/a.ics", {200, Calendar("A", {"Only A"}), false, 200});
  fServer.Serve("/b.ics", {200, Calendar("B", {"Only B 1", "Only B 2"}), false, 0});
  Subscribe("First", "/a.ics");
  Subscribe("Second", "/b.ics");
  TCalendarManager::StartUpOnMainThread();
  TCalendarList* first = Named("First");
  TCalendarList* second = Named("Second");
  ASSERT_TRUE(first != nullptr && second != nullptr);
  RecordingWatcher watcher;
  std::vector<long> heard;
  // Both are requested before the event loop runs, so they are pending together. With one shared
  // temporary file the events of one calendar could end up in the other.
  TCalendarManager::RefreshCalendar(first, &Heard, &heard);
  TCalendarManager::RefreshCalendar(second, &Heard, &heard);
  ASSERT_TRUE(DeliverDownloads());
  EXPECT_EQ(heard, (std::vector<long>{0, 0}));
  EXPECT_EQ(Summaries(first), std::vector<std::string>{"Only A"});
  EXPECT_EQ(Summaries(second), (std::vector<std::string>{"Only B 1", "Only B 2"}));
  // The watchers hear one code 3 per calendar, in the order in which the refreshes were asked for.
  ASSERT_EQ(watcher.fTold.size(), 2u);
  EXPECT_EQ(watcher.fTold[0].code, 3);
  EXPECT_EQ(watcher.fTold[0].list, first);
  EXPECT_EQ(watcher.fTold[1].list, second);
}

TEST_F(CalendarSubscriptions, ACalendarRemovedWhileItsDownloadRunsIsLeftAlone) {
  fServer.Serve("/slow.ics", {200, Calendar("Slow", {"Late"}), false, 200});
  Subscribe("Slow", "/slow.ics");
  TCalendarManager::StartUpOnMainThread();
  TCalendarList* list = Named("Slow");
  ASSERT_NE(list, nullptr);
  std::vector<long> heard;
  TCalendarManager::RefreshCalendar(list, &Heard, &heard);
  // The list is gone while its request is still pending, so the completion must not touch it. The
  // caller is still told exactly once, and the late answer does not bring the calendar back.
  TCalendarManager::RemoveCalendar(list);
  ASSERT_TRUE(DeliverDownloads());
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(TCalendarManager::GetCalendars().empty());
}

TEST_F(CalendarSubscriptions, ACalendarWithoutReloadAddressIsNotDownloaded) {
  WriteData("Plain.ics", Calendar("Plain", {"Old"}));
  TCalendarManager::StartUpOnMainThread();
  std::vector<long> heard;
  // Returns without queuing anything, and the callback is never called. Code that waits for the
  // callback has to check for a reload address first.
  TCalendarManager::RefreshCalendar(Named("Plain"), &Heard, &heard);
  EXPECT_EQ(gInternetConnection->CountQueued(), 0);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(fServer.Requests(), 0);
}

}  // namespace

namespace {

TEST_F(CalendarManager, AnEditedCalendarOfAFolderIsWrittenBackThroughAnExchange) {
  WriteUser("Mine.ics", Calendar("Mine", {"Party"}));
  TCalendarManager::StartUpOnMainThread();
  TCalendarList* mine = Named("Mine");
  ASSERT_NE(mine, nullptr);
  mine->GetEvents().front()->fSummary.Assign("Edited party");
  // An event read from a file is written back as it was read unless it is marked, so assigning the
  // summary alone would be lost. ChangeEvent then sees to it that the calendar is written at
  // shutdown.
  mine->GetEvents().front()->SetModified();
  TCalendarManager::ChangeEvent(mine->GetEvents().front(), mine);
  TCalendarManager::Shutdown();
  const std::string written = ReadFile(UserCalendars() / "Mine.ics");
  EXPECT_NE(written.find("SUMMARY:Edited party\r\n"), std::string::npos);
  EXPECT_NE(written.find("UID:Party@test\r\n"), std::string::npos) << "the identifier is kept";
}

}  // namespace

// An event of the observing log reads its dated details from the entry's own file the first
// time it is refreshed; a damaged or missing file leaves them as they were.
TEST_F(CalendarManager, ALogEventReadsItsDetailsFromTheEntryFile) {
  // Julian days begin at noon, so the fraction .25 is 18:00 universal time.
  const double date = 2461390.25;
  TLogEnclosure entry(LStr255("M 42"), 7, 0, date);
  LFile file;
  // The date and the 7 must be those given to the entry above, as they lead to the file the event
  // will look for.
  TLogEnclosure::StaticGetFile(file, 1, date, 7);
  ASSERT_FALSE(file.IsPathEmpty());
  TValueList list(false, 2);
  list.SetDouble(10090, 1, date, 1, 6, 0);
  TStationaryLocation place;  // a place in space names itself by its distance from the Sun
  place.WriteToValueList(&list);
  // A length in days: 0.0625 times 24 is 1.5 hours, shown as 90 minutes. The two numbers after it
  // come out as the seeing, 4, and the transparency, where 0 means that nothing was recorded.
  list.SetDouble(10195, 2, 0.0625, 1, 6, 0);  // an hour and a half
  list.SetInt16(10195, 3, 4, 0);
  list.SetInt16(10195, 4, 0, 0);
  list.WriteToFile(file);

  TCalendarEvent event(&entry);
  // Not forced, yet it reads the file, because a new event counts as stale.
  event.RefreshInformation(false);
  EXPECT_EQ(Text(event.fDurationText), "90 minutes");
  EXPECT_EQ(Text(event.fSeeingText), "4 (good)");
  EXPECT_EQ(Text(event.fTransparencyText), "Not recorded");
  const std::string where = Text(event.fLocation);
  EXPECT_NE(where.find("AU from the Sun"), std::string::npos) << where;
  // A log event counts as all-day although its start keeps the exact time of the entry.
  EXPECT_TRUE(event.fAllDay);
  EXPECT_DOUBLE_EQ(event.fStart.GetJulianDate(), date);

  // Only a stale event or a forced refresh reads the file again.
  fFolders.Write(file.GetPathPtr()->c_str(), "not a value list \x01\x02");
  event.RefreshInformation(false);
  EXPECT_EQ(Text(event.fSeeingText), "4 (good)");
  event.RefreshInformation(true);
  EXPECT_EQ(Text(event.fSeeingText), "4 (good)") << "a damaged file changes nothing";
  std::filesystem::remove(*file.GetPathPtr());
  event.RefreshInformation(true);
  EXPECT_EQ(Text(event.fLocation), where) << "a missing file changes nothing";
}
