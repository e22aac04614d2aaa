// The internet object's downloads against a local web server: the foreground download into a
// file replaces its destination only with a complete download of the expected size, the
// background queue calls each callback exactly once (written, failed, dropped, cancelled),
// holds at most twenty, and its health test allows a try a minute after a failure, three at
// most; the online test makes no traffic while internet use is off.

#include "internet/UNetscape.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/EventLoop.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::LocalWebServer;
using Reply = LocalWebServer::Reply;
using Behaviour = LocalWebServer::Behaviour;

std::string Bytes(std::size_t count) { return std::string(count, 'x'); }

// A file that cannot be opened reads as an empty string, so the tests that need a file to be
// absent ask fs::exists instead. Binary mode keeps line ends unchanged for the comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted because directory_iterator gives entries in no specified order, while the callers compare
// the whole list.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every callback: which item (its data) and with what status.
std::vector<std::pair<int, long>> gCalls;
// The data pointer carries a small number in its own bits and is never dereferenced. Calls are
// appended as they come, so comparing gCalls checks order and repeats as well as statuses.
void Record(long status, void* data) { gCalls.emplace_back(int(reinterpret_cast<std::intptr_t>(data)), status); }
void* Tag(int n) { return reinterpret_cast<void*>(std::intptr_t(n)); }

// Runs the event loop in slices of a hundredth of a second, since queued downloads report from it,
// and gives up after 60 seconds. The deadline uses the real steady clock, so it still passes while
// FakeClock stands still. The condition is asked once more at the end, so one met in the last
// slice still counts.
template <typename Condition>
bool RunUntil(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition() && std::chrono::steady_clock::now() < end) RunEventLoopFor(0.01);
  return condition();
}

// The time FakeClock answers, in seconds. It is a global because the clock is a plain function
// with no object to hold state.
double gNow = 0.0;
double FakeClock() { return gNow; }

// Gives each test a fresh server, folder and connection. The connection is declared last and so
// destroyed first, while the server and folder it uses still exist. gCalls outlives the fixture
// and is emptied in SetUp.
class InternetDownloads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fServer.Running());
    gCalls.clear();
    fServer.Serve("/a", Reply{200, "alpha", Behaviour::kAnswer, ""});
    fServer.Serve("/b", Reply{200, "beta", Behaviour::kAnswer, ""});
    fServer.Serve("/missing", Reply{404, "<html>Not here</html>", Behaviour::kAnswer, ""});
    fServer.Serve("/stall", Reply{200, "", Behaviour::kStall, ""});
    fServer.Serve("/999", Reply{200, Bytes(999), Behaviour::kAnswer, ""});
    // Short time-outs, so that a request for /stall ends in about two seconds.
    fConnection.SetTimeoutsForTesting(2, 2);
  }
  void TearDown() override {
    // Whatever a test left queued is cancelled here. Its callbacks still land in gCalls, which the
    // next SetUp clears.
    fConnection.StopAllDownloading();
    // The clock is set for the whole class, not for one connection, so a fake one would carry over
    // into later tests.
    UNetscape::SetClockForTesting(nullptr);
  }
  std::string Path(const char* name) const { return (fFolder.Path() / name).string(); }

  LocalWebServer fServer;
  testsupport::ScratchFolder fFolder{"internet_downloads"};
  UNetscape fConnection;
};

TEST_F(InternetDownloads, AFileIsReplacedOnlyByACompleteDownloadOfTheExpectedSize) {
  struct Case {
    const char* path;
    long expected;
    bool replaced;
  };
  const Case cases[] = {
      {"/999", 1000, false},  // one byte short
      {"/999", 999, true},
      {"/999", 0, true},      // no expected size
      {"/missing", 0, false}, // an error page is no data
      {"/stall", 0, false},
  };
  const fs::path destination = fFolder.Path() / "Planets.ssd";
  for (const Case& c : cases) {
    // Written anew for each case, so a replacement made by an earlier case cannot pass for this
    // one's result.
    std::ofstream(destination, std::ios::trunc) << "old";
    const bool result = fConnection.DownloadURLToFile(LStr255(fServer.URL(c.path).c_str()), destination.string(),
                                                      LStr255(), c.expected);
    EXPECT_EQ(result, c.replaced) << c.path << " " << c.expected;
    // Bytes(999) fits both cases that replace the file, as both fetch /999. Another replacing case
    // with a different page would need its own expected content.
    EXPECT_EQ(ReadFile(destination), c.replaced ? Bytes(999) : "old") << c.path << " " << c.expected;
    EXPECT_EQ(Names(fFolder.Path()), std::vector<std::string>{"Planets.ssd"}) << "no temporary file stays";
  }
  // A destination that did not exist is made.
  EXPECT_TRUE(fConnection.DownloadURLToFile(LStr255(fServer.URL("/a").c_str()), Path("new.dat"), LStr255(), 0));
  EXPECT_EQ(ReadFile(Path("new.dat")), "alpha");
}

TEST_F(InternetDownloads, WithInternetUseOffNothingTouchesTheNetwork) {
  fConnection.SetInternetEnabled(false);
  // The probe address points at the test's own server, so that a probe sent in spite of the
  // setting would show in the connection count.
  fConnection.SetProbeAddress(fServer.URL("/missing"));
  std::string memory;
  const std::string file = Path("f");
  EXPECT_FALSE(fConnection.GoOnline());
  EXPECT_FALSE(fConnection.URLVerySimpleDownLoadNoUI(fServer.URL("/a"), &file, nullptr));
  EXPECT_FALSE(fConnection.URLVerySimpleDownLoadNoUI(fServer.URL("/a"), nullptr, &memory));
  EXPECT_FALSE(fConnection.DownloadURLToFile(LStr255(fServer.URL("/a").c_str()), file, LStr255(), 0));
  EXPECT_FALSE(fConnection.URLAsyncDownLoadToFile(fServer.URL("/a").c_str(), file.c_str(), &Record, Tag(1)));
  // Checked before the event loop runs: the refused request has already reported its cancellation
  // from inside the queueing call.
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, long>>{{1, UNetscape::kDownloadCancelled}}));
  // Gives any postponed request time to reach the server before its connections are counted.
  RunEventLoopFor(0.05);
  EXPECT_EQ(fServer.Connections(), 0);
}

TEST_F(InternetDownloads, TheOnlineTestCountsAMissingProbePageAsAnAnswer) {
  fConnection.SetProbeAddress(fServer.URL("/missing"));
  EXPECT_TRUE(fConnection.GoOnline());
  EXPECT_EQ(fServer.RequestedPaths(), std::vector<std::string>{"/missing"});
  // A network that does not answer: false, and nothing is shown.
  int port = 0;
  {
    // Lives only inside this block; its port number is kept to make an address where nothing
    // should answer.
    LocalWebServer gone;
    port = gone.Port();
  }
  fConnection.SetProbeAddress("http://127.0.0.1:" + std::to_string(port) + "/asdf.html");
  static int shown = 0;
  // Both handlers raise the same counter, and the comma expression makes the question answer no.
  // The counter is static so that the lambdas can use it without a capture.
  UNetscape::SetAddressQuestions([](const std::string&) { return ++shown, false; },
                                 [](const std::string&) { ++shown; });
  EXPECT_FALSE(fConnection.GoOnline());
  EXPECT_FALSE(fConnection.GoOnline());
  EXPECT_EQ(shown, 0);
  UNetscape::SetAddressQuestions(nullptr, nullptr);
}

TEST_F(InternetDownloads, MemoryDownloadsAreBoundedByThePreference) {
  fServer.Serve("/large", Reply{200, Bytes(100 * 1024), Behaviour::kAnswer, ""});
  TValueList preferences(false, 2);
  preferences.fAllowNewEntries = true;
  fConnection.WritePreferences(&preferences);
  // The defaults are written first and this one entry is then overridden with 64. The test shows
  // that 102,400 bytes exceed that limit and the five bytes of "alpha" do not.
  preferences.SetInt32(10108, 203, 64, false);
  fConnection.ReadPreferences(&preferences);
  std::string memory;
  EXPECT_FALSE(fConnection.URLVerySimpleDownLoadNoUI(fServer.URL("/large"), nullptr, &memory));
  EXPECT_TRUE(memory.empty());
  EXPECT_TRUE(fConnection.URLVerySimpleDownLoadNoUI(fServer.URL("/a"), nullptr, &memory));
  EXPECT_EQ(memory, "alpha");
  // With neither a file nor a string to receive the data, the download is refused.
  EXPECT_FALSE(fConnection.URLVerySimpleDownLoadNoUI(fServer.URL("/a"), nullptr, nullptr));
}

TEST_F(InternetDownloads, EachQueuedDownloadCallsBackOnceInTurn) {
  ASSERT_TRUE(fConnection.URLAsyncDownLoadToFile(fServer.URL("/a").c_str(), Path("a").c_str(), &Record, Tag(1)));
  EXPECT_TRUE(fConnection.IsDownloading());
  ASSERT_TRUE(fConnection.URLAsyncDownLoadToFile(fServer.URL("/missing").c_str(), Path("m").c_str(), &Record, Tag(2)));
  ASSERT_TRUE(fConnection.URLAsyncDownLoadToFile(fServer.URL("/b").c_str(), Path("b").c_str(), &Record, Tag(3)));
  // The count includes the download that IsDownloading already reports, not just those waiting
  // behind it.
  EXPECT_EQ(fConnection.CountQueued(), 3);
  EXPECT_TRUE(gCalls.empty()) << "callbacks come from the main loop";
  ASSERT_TRUE(RunUntil([&] { return gCalls.size() == 3 && fConnection.CountQueued() == 0; }));
  // Extra time in which a repeated callback would show up as a fourth entry.
  RunEventLoopFor(0.05);
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, long>>{
                        {1, UNetscape::kDownloadWritten}, {2, UNetscape::kDownloadFailed}, {3, UNetscape::kDownloadWritten}}));
  EXPECT_EQ(ReadFile(Path("a")), "alpha");
  EXPECT_FALSE(fs::exists(Path("m"))) << "an error page is never written";
  EXPECT_EQ(ReadFile(Path("b")), "beta");
  EXPECT_FALSE(fConnection.IsDownloading());
  EXPECT_TRUE(fConnection.BackgroundDownloadingAppearsToBeWorking()) << "the last one succeeded";
}

TEST_F(InternetDownloads, TwentyWaitAtMostAndStoppingCancelsTheLastQueuedFirst) {
  // The stalled page keeps the first download from finishing, so no place comes free while the
  // queue fills.
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(fConnection.BackgroundDownLoadBusy(), false) << i;
    ASSERT_TRUE(fConnection.URLAsyncDownLoadToFile(fServer.URL("/stall").c_str(), Path("s").c_str(), &Record, Tag(i)));
  }
  EXPECT_TRUE(fConnection.BackgroundDownLoadBusy());
  // A full queue refuses without calling back: tag 21 appears neither here nor among the
  // cancellations below. The caller learns of it only from the return value.
  EXPECT_FALSE(fConnection.URLAsyncDownLoadToFile(fServer.URL("/a").c_str(), Path("a").c_str(), &Record, Tag(21)));
  EXPECT_EQ(fConnection.CountQueued(), 20);
  EXPECT_NE(fConnection.DownloadInfoLine().find("20"), std::string::npos) << fConnection.DownloadInfoLine();
  EXPECT_TRUE(gCalls.empty());
  fConnection.StopAllDownloading();
  std::vector<std::pair<int, long>> expected;
  for (int i = 20; i >= 1; --i) expected.emplace_back(i, UNetscape::kDownloadCancelled);
  // All twenty callbacks have run by the time StopAllDownloading returns, from tag 20 down to tag
  // 1.
  EXPECT_EQ(gCalls, expected);
  EXPECT_EQ(fConnection.CountQueued(), 0);
  EXPECT_TRUE(fConnection.DownloadInfoLine().empty());
  RunEventLoopFor(0.1);
  EXPECT_EQ(gCalls.size(), 20u) << "the cancelled download never reports again";
  EXPECT_FALSE(fs::exists(Path("s")));
}

TEST_F(InternetDownloads, ADownloadThatCannotStartCallsBackBeforeTheQueueingCallAnswers) {
  // The callback runs inside this call, so a caller must have its data ready before queueing.
  EXPECT_FALSE(fConnection.URLAsyncDownLoadToFile("javascript:alert(1)", Path("x").c_str(), &Record, Tag(1)));
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, long>>{{1, UNetscape::kDownloadCancelled}}));
  EXPECT_EQ(fConnection.CountQueued(), 0);
  EXPECT_FALSE(fConnection.BackgroundDownloadingAppearsToBeWorking());
}

TEST_F(InternetDownloads, AfterAFailureATryIsAllowedOnceAMinuteThreeTimesAtMost) {
  gNow = 1000.0;
  UNetscape::SetClockForTesting(&FakeClock);
  // A connection of its own, made once the fake clock is in place, so the times it notes come from
  // gNow.
  UNetscape connection;
  connection.SetTimeoutsForTesting(2, 2);
  ASSERT_TRUE(connection.URLAsyncDownLoadToFile(fServer.URL("/missing").c_str(), Path("m").c_str(), &Record, Tag(1)));
  ASSERT_TRUE(RunUntil([&] { return !gCalls.empty(); }));
  EXPECT_EQ(gCalls.back().second, UNetscape::kDownloadFailed);
  EXPECT_FALSE(connection.BackgroundDownloadingAppearsToBeWorking());
  // The first failure is at 1000: 1030 is too early, 1061 allows a try. That try fails at 1061, so
  // 1091 is too early and 1122 allows the second; the third comes at 1183.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    gNow += 30.0;
    EXPECT_FALSE(connection.BackgroundDownloadingAppearsToBeWorking()) << attempt << ": within the minute";
    gNow += 31.0;
    EXPECT_TRUE(connection.BackgroundDownloadingAppearsToBeWorking()) << attempt;
    // The try fails again.
    gCalls.clear();
    // gCalls has to be empty by now, or the wait below would end at once on the previous failure.
    ASSERT_TRUE(connection.URLAsyncDownLoadToFile(fServer.URL("/missing").c_str(), Path("m").c_str(), &Record, Tag(1)));
    ASSERT_TRUE(RunUntil([&] { return !gCalls.empty(); }));
  }
  // Ten minutes is far beyond the one-minute wait, so the refusal comes from the number of tries.
  gNow += 600.0;
  EXPECT_FALSE(connection.BackgroundDownloadingAppearsToBeWorking()) << "three tries in a run";
  // A success sets it working again at any time.
  connection.SetProbeAddress(fServer.URL("/a"));
  // The success comes from the online test, not from the queue, and still lifts the limit.
  EXPECT_TRUE(connection.GoOnline());
  EXPECT_TRUE(connection.BackgroundDownloadingAppearsToBeWorking());
}

TEST(InternetPreferences, AreWrittenAndReadAndAMissingLastCheckMeansNever) {
  UNetscape written;
  written.FactoryDefaultPrefs();
  written.SetLastUpdateCheck(2461000.5);
  TValueList list(false, 2);
  list.fAllowNewEntries = true;
  written.WritePreferences(&list);
  // Changed in the list after writing, so the values read below must come from the list and not
  // from the defaults.
  list.SetBoolean(10108, 26, 0, false);
  list.SetInt32(10108, 40, 30, false);
  UNetscape read;
  read.ReadPreferences(&list);
  EXPECT_DOUBLE_EQ(read.GetLastUpdateCheck(), 2461000.5);
  EXPECT_FALSE(read.GetCheckForUpdates());
  EXPECT_EQ(read.GetUpdateIntervalDays(), 30);
  EXPECT_TRUE(read.GetAskBeforeDataUpdate());

  // The reading object still holds 2461000.5 from before, so the 0.0 below shows that a missing
  // entry resets the value.
  list.DeleteEntry(10108, 25);
  read.ReadPreferences(&list);
  EXPECT_EQ(read.GetLastUpdateCheck(), 0.0);
  read.FactoryDefaultPrefs();
  EXPECT_TRUE(read.GetCheckForUpdates());
  EXPECT_EQ(read.GetUpdateIntervalDays(), 7);
}

}  // namespace
