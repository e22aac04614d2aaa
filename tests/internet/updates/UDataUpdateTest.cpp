// The data update against a local server: the files a signed list names are fetched when
// missing or more than a day older than the server's copy, verified against their signed size
// and digest and swapped in together; names that would leave their folder, the application
// folder and the plug-ins folder are refused, and a failure half-way leaves the old files whole.

#include "internet/updates/UDataUpdate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "internet/updates/UStartUpUpdateChecks.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "tests/internet/updates/UpdateChecksFixture.h"
#include "ui/alerts/UModalDialogs.h"

namespace fs = std::filesystem;

namespace {

using testsupport::SHA256Text;
using Entries = std::vector<std::pair<std::string, std::string>>;

constexpr long kOK = UModalDialogs::kAnswerOK, kCancel = UModalDialogs::kAnswerCancel;
// 2026-12-16 00:00 UT, the server's copies' date in the lists below.
constexpr double kServerDate = 2461390.5;
// The same moment as kServerDate in the form the lists use, so the two must be changed together.
// 2461390.5 less 2440587.5, the Julian date of 1970-01-01, is 20803 days, which leads to
// 2026-12-16.
constexpr const char* kServerDateText = "2026-12-16-00-00-00";

// One file of an offered list. The constructor's defaults let a test leave out trailing values, so
// {"Stars.dat", "stars"} is a dated file that goes straight into the data folder. A folder names a
// subfolder and a location names another base, such as Preferences; with dated false the list
// carries no date for the file.
struct File {
  File(std::string n, std::string b, std::string f = "", std::string l = "", bool d = true)
      : name(std::move(n)), bytes(std::move(b)), folder(std::move(f)), location(std::move(l)), dated(d) {}
  std::string name;
  std::string bytes;
  std::string folder;    // "" for none
  std::string location;  // "" for none
  bool dated = true;
};

// Tests place old copies with Local, serve files and their signed list with Offer, run the update
// and compare the contents or the whole Tree afterwards. To simulate a bad file or list, a test
// replaces a reply after calling Offer, since Offer computes matching sizes and digests itself.
class DataUpdate : public UpdateChecksFixture {
 public:
  void SetUp() override {
    UpdateChecksFixture::SetUp();
    // Noon on the day of the server's copies. It differs from the file dates, so a test can tell
    // that the date of the last check was taken from the clock.
    sNow = kServerDate + 0.5;
    sAnswers = {kOK};  // the question before an interactive update
  }
  // Serves the files at /f<n> and a signed list of them, numbered from 1.
  void Offer(const std::vector<File>& files, const Entries& extra = {}) {
    // The extra entries come first in the list, ahead of the numbered files.
    Entries entries = extra;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const File& f = files[i];
      const std::string n = std::to_string(i + 1);
      fServer.Serve("/f" + n, {200, f.bytes, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
      entries.push_back({"File" + n, f.name});
      entries.push_back({"URL" + n, fServer.URL("/f" + n)});
      // Size and digest are taken from the same bytes that are served, so an untouched offer
      // always verifies.
      entries.push_back({"Size" + n, std::to_string(f.bytes.size())});
      entries.push_back({"SHA256" + n, SHA256Text(f.bytes)});
      // Optional values are left out entirely when unset, so the update meets a missing key and
      // not an empty value.
      if (f.dated) entries.push_back({"Date" + n, kServerDateText});
      if (!f.folder.empty()) entries.push_back({"Folder" + n, f.folder});
      if (!f.location.empty()) entries.push_back({"Location" + n, f.location});
    }
    ServeSigned("/data.txt", ListText(entries));
  }
  // A local file with contents, dated hours before the server's copy.
  void Local(const std::string& relative, const std::string& bytes, double hoursOlder) {
    const std::string path = fFolder.Write(relative, bytes);
    // Turns the Julian date into Unix seconds. For 12 hours this is 2461390.5 - 0.5 - 2440587.5 =
    // 20802.5 days, times 86400 = 1797336000, which is noon on the day before.
    const double unix = (kServerDate - hoursOlder / 24.0 - 2440587.5) * 86400.0;
    const struct utimbuf times = {time_t(unix), time_t(unix)};
    ::utime(path.c_str(), &times);
  }
  std::vector<std::string> Tree() const {
    std::vector<std::string> names;
    // Lists folders as well as files, so comparing the whole tree also reveals temporary files or
    // folders left behind.
    for (const auto& e : fs::recursive_directory_iterator(fFolder.Path()))
      names.push_back(fs::relative(e.path(), fFolder.Path()).string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DataUpdate, NewFilesAreFetchedVerifiedAndPutInTheirFolders) {
  // Three destinations in one list: the data folder itself, a subfolder of it that does not exist
  // yet, and the preferences folder.
  Offer({{"Stars.dat", "stars"}, {"Comets.txt", "comets", "Orbits"}, {"Prefs.txt", "prefs", "", "Preferences"}});
  EXPECT_TRUE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_EQ(UDataUpdate::LastReplaced(), 3);
  EXPECT_EQ(fFolder.Read("data/Stars.dat"), "stars");
  EXPECT_EQ(fFolder.Read("data/Orbits/Comets.txt"), "comets");
  EXPECT_EQ(fFolder.Read("prefs/Prefs.txt"), "prefs");
  EXPECT_EQ(Titles(), (std::vector<std::string>{AlertItem(49), AlertItem(21)}));
  EXPECT_EQ(fInternet->GetLastUpdateCheck(), sNow);
  EXPECT_EQ(Tree(), (std::vector<std::string>{"data", "data/Orbits", "data/Orbits/Comets.txt", "data/Stars.dat", "prefs",
                                              "prefs/Prefs.txt", "program", "program/app"}));
}

TEST_F(DataUpdate, ALocalCopyUpToADayOlderIsKeptAndAnOlderOneFetched) {
  // The copies of 12 and 25 hours lie on either side of the one-day limit. The undated file is
  // just one hour older, so it would be kept if its list entry had a date.
  Local("data/Twelve.dat", "old12", 12);
  Local("data/TwentyFive.dat", "old25", 25);
  Local("data/Undated.dat", "oldundated", 1);
  Offer({{"Twelve.dat", "new12"}, {"TwentyFive.dat", "new25"}, {"Undated.dat", "newundated", "", "", false}});
  EXPECT_TRUE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_EQ(fFolder.Read("data/Twelve.dat"), "old12");
  EXPECT_EQ(fFolder.Read("data/TwentyFive.dat"), "new25");
  EXPECT_EQ(fFolder.Read("data/Undated.dat"), "newundated");  // no date: always fetched
  // The decision to keep a file rests on the date in the list, so nothing is requested for it.
  EXPECT_FALSE(Requested("/f1"));
}

TEST_F(DataUpdate, NumberingStopsAtTheFirstGap) {
  fServer.Serve("/f4", {200, "four", testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  // The list names File1, File2 and File4. The fourth entry is complete and its file is served, so
  // only the missing File3 can be the reason it is ignored. As extra entries are written first,
  // File4 even stands ahead of File1.
  Offer({{"One.dat", "one"}, {"Two.dat", "two"}},
        {{"File4", "Four.dat"}, {"URL4", fServer.URL("/f4")}, {"Size4", "4"}, {"SHA2564", SHA256Text("four")}});
  EXPECT_TRUE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_EQ(UDataUpdate::LastReplaced(), 2);
  EXPECT_FALSE(fs::exists(fFolder / "data/Four.dat"));
  EXPECT_FALSE(Requested("/f4"));
}

TEST_F(DataUpdate, NamesThatWouldLeaveTheirFolderAreRefusedAndNothingIsWritten) {
  fFolder.MakeFolder("program/app/Plug-ins");
  UUpdateCheckServices::Get().pluginsFolder = [] { return std::string(); };
  // From the data folder, ../../escaped-by-update-test leads to the parent of the scratch folder,
  // and the folder ../.. with a plain name leads to the same place. The others try an absolute
  // folder, a name that is itself the parent folder, and the application's location. Each list
  // starts with a good file to show that nothing is written even for the valid part.
  const std::vector<std::vector<File>> refused = {
      {{"Good.dat", "good"}, {"../../escaped-by-update-test", "evil"}},
      {{"Good.dat", "good"}, {"escaped-by-update-test", "evil", "../.."}},
      {{"Good.dat", "good"}, {"x", "evil", "/etc"}},
      {{"Good.dat", "good"}, {"..", "evil"}},
      {{"Good.dat", "good"}, {"corvantis", "evil", "", "Application"}},
  };
  for (const auto& files : refused) {
    sAlerts.clear();
    sAnswers = {kOK};
    Offer(files);
    EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
    EXPECT_EQ(Titles().back(), AlertItem(23));
    EXPECT_FALSE(UDataUpdate::LastFailure().empty());
    // Good.dat is missing from the expected tree, so the list is refused as a whole.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"data", "prefs", "program", "program/app", "program/app/Plug-ins"}));
  }
  // This place lies outside the scratch folder and Tree cannot see it, so it is checked
  // separately.
  EXPECT_FALSE(fs::exists(fFolder.Path().parent_path() / "escaped-by-update-test"));
  EXPECT_FALSE(Requested("/f2"));
}

TEST_F(DataUpdate, NothingLandsInThePlugInsFolder) {
  fFolder.MakeFolder("data/Plug-ins");
  // Static storage lets the lambda below use the string without a capture and keeps it alive after
  // the test body ends. It is assigned on a separate line because an initialiser would run only
  // once, while the scratch path may differ if the test is repeated.
  static std::string plugins;
  plugins = fFolder.PathTo("data/Plug-ins");
  UUpdateCheckServices::Get().pluginsFolder = [] { return plugins; };
  // The plug-ins folder lies inside the data folder here, so the name Plug-ins does not leave its
  // base. The refusal has to come from comparing the destination with the plug-ins folder.
  Offer({{"Good.dat", "good"}, {"Evil.so", "evil", "Plug-ins"}});
  EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_FALSE(fs::exists(fFolder / "data/Plug-ins/Evil.so"));
  EXPECT_FALSE(fs::exists(fFolder / "data/Good.dat"));
}

TEST_F(DataUpdate, AFailureHalfWayLeavesTheOldSetWhole) {
  // Two days older than the server's copies, so all three files are due and the set can only
  // change together.
  Local("data/One.dat", "old one", 48);
  Local("data/Two.dat", "old two", 48);
  Local("data/Three.dat", "old three", 48);
  Offer({{"One.dat", "new one"}, {"Two.dat", "new two"}, {"Three.dat", "new three"}});
  // Four ways for the second file to fail: a 404, seven bytes of the right length but with another
  // digest, three bytes where seven were signed, and the right bytes cut off by a dropped
  // connection.
  for (const testsupport::LocalWebServer::Reply& broken :
       {testsupport::LocalWebServer::Reply{404, "gone", testsupport::LocalWebServer::Behaviour::kAnswer, ""},
        testsupport::LocalWebServer::Reply{200, "new twX", testsupport::LocalWebServer::Behaviour::kAnswer, ""},
        testsupport::LocalWebServer::Reply{200, "new", testsupport::LocalWebServer::Behaviour::kAnswer, ""},
        testsupport::LocalWebServer::Reply{200, "new two", testsupport::LocalWebServer::Behaviour::kDropHalfWay, ""}}) {
    sAlerts.clear();
    sAnswers = {kOK};
    // Only the reply for the second file changes. The signed list still describes the seven bytes
    // of new two, and the first and third files stay good, so an update that swapped files in one
    // by one would leave a mixed set.
    fServer.Serve("/f2", broken);
    EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
    EXPECT_EQ(Titles().back(), AlertItem(23));
    EXPECT_EQ(fFolder.Read("data/One.dat"), "old one");
    EXPECT_EQ(fFolder.Read("data/Two.dat"), "old two");
    EXPECT_EQ(fFolder.Read("data/Three.dat"), "old three");
    EXPECT_EQ(Tree(), (std::vector<std::string>{"data", "data/One.dat", "data/Three.dat", "data/Two.dat", "prefs",
                                                "program", "program/app"}));
  }
}

TEST_F(DataUpdate, AnUnverifiedListIsNeverApplied) {
  testsupport::TestSigningKey stranger;
  Offer({{"Stars.dat", "stars"}});
  // The same file is named again, but the list is signed with a key the program does not hold. It
  // replaces the valid list from Offer.
  ServeSigned("/data.txt", ListText({{"File1", "Stars.dat"}, {"URL1", fServer.URL("/f1")}}), stranger);
  EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_EQ(Titles().back(), AlertItem(61));
  // Quiet editions apply only verified lists, and say nothing.
  for (char edition : {'a', 'i', 's'}) {
    sAlerts.clear();
    UUpdateCheckServices::Get().productChar = edition;
    // The refusal is the same as in the interactive case and shows only in the result, as these
    // editions raise no alert.
    EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
    EXPECT_TRUE(sAlerts.empty());
  }
  EXPECT_FALSE(fs::exists(fFolder / "data/Stars.dat"));
  EXPECT_FALSE(Requested("/f1"));
}

TEST_F(DataUpdate, QuietEditionsApplyAVerifiedListWithoutAsking) {
  UUpdateCheckServices::Get().productChar = 'a';
  // Drops the answer queued by SetUp, because no question is expected.
  sAnswers.clear();
  Offer({{"Stars.dat", "stars"}});
  EXPECT_TRUE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_TRUE(sAlerts.empty());
  EXPECT_EQ(fFolder.Read("data/Stars.dat"), "stars");
}

TEST_F(DataUpdate, DecliningSetsTheDateAndFetchesNothing) {
  sAnswers = {kCancel};
  Offer({{"Stars.dat", "stars"}});
  EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  // Declining counts as a check, so the question does not return until the next one is due. The
  // list itself is not requested, which shows that the question comes before the fetch.
  EXPECT_EQ(fInternet->GetLastUpdateCheck(), sNow);
  EXPECT_FALSE(Requested("/data.txt"));
}

TEST_F(DataUpdate, AnEmptyListIsAnUpdateWithNothingToDo) {
  // Correctly signed but without a File1, so the numbering ends at once. The result is false as
  // for a failure, yet the date is set and the alert is a different one.
  ServeSigned("/data.txt", ListText({{"Unrelated", "1"}}));
  EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_EQ(Titles().back(), AlertItem(15));
  EXPECT_EQ(fInternet->GetLastUpdateCheck(), sNow);
}

TEST_F(DataUpdate, OfflineOrAMissingListLeavesTheDateOfTheLastCheck) {
  // A marker unlike sNow. It must survive both failed updates below, so that a failure does not
  // put off the next check.
  fInternet->SetLastUpdateCheck(1.0);
  fServer.Serve("/data.txt", {404, "no", testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_EQ(Titles().back(), AlertItem(19));
  sAnswers = {kOK};
  fInternet->SetProbeAddress("http://127.0.0.1:1/asdf.html");
  EXPECT_FALSE(UDataUpdate::UpdateFromURL(*fInternet, fServer.URL("/data.txt")));
  EXPECT_EQ(Titles().back(), AlertItem(17));
  EXPECT_EQ(fInternet->GetLastUpdateCheck(), 1.0);
}

// At start-up: the data update first, which sets the date of the last check; the application
// check after it; nothing when the checks are not due or no key can verify.
TEST_F(DataUpdate, TheStartUpChecksRunWhenDueDataFirst) {
  Offer({{"Stars.dat", "stars"}});
  ServeSigned("/latest.txt", ListText({{"LatestVersion", "6.4.3"}}));
  // Eight days back makes the checks due. The version served above equals the program's own, so
  // the application check runs without offering anything.
  fInternet->SetLastUpdateCheck(sNow - 8);
  sAnswers = {kOK};
  EXPECT_TRUE(startup_update_checks::RunWhenDue(*fInternet, nullptr, true, nullptr));
  EXPECT_EQ(fFolder.Read("data/Stars.dat"), "stars");
  EXPECT_EQ(fInternet->GetLastUpdateCheck(), sNow);
  const std::vector<std::string> paths = fServer.RequestedPaths();
  const auto data = std::find(paths.begin(), paths.end(), "/data.txt");
  const auto latest = std::find(paths.begin(), paths.end(), "/latest.txt");
  // Only the second path needs an assertion. If /data.txt had not been requested, its iterator
  // would be the end, which is not less than the other, and the comparison below would fail.
  ASSERT_NE(latest, paths.end());
  EXPECT_LT(data, latest);

  // Not due a day later.
  sNow += 1;
  EXPECT_FALSE(startup_update_checks::RunWhenDue(*fInternet, nullptr, true, nullptr));
  // Due, but the program carries no key: nothing is fetched.
  sNow += 10;
  UUpdateCheckServices::Get().key = update_signature::PublicKey{};
  // The server has already answered the earlier run, so the count before and after is compared
  // instead of looking for particular paths.
  const int requests = fServer.Requests();
  EXPECT_FALSE(startup_update_checks::RunWhenDue(*fInternet, nullptr, true, nullptr));
  EXPECT_EQ(fServer.Requests(), requests);
}

}  // namespace
