// The application update check against a local server: a newer signed version is offered,
// its archive downloads in the background, is verified against its signed digest, unpacked
// and its updater started, and the program quits; a bad signature, a missing release key, a
// tampered archive, an archive with escaping or link entries and a version that is no version
// are all refused without writing outside the updaters folder or starting anything.

#include "internet/updates/UApplicationUpdateCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "tests/internet/updates/UpdateChecksFixture.h"
#include "ui/alerts/UModalDialogs.h"

namespace fs = std::filesystem;

namespace {

using testsupport::MakeZip;
using testsupport::SHA256Text;
using testsupport::ZipItem;

// Button answers that a test queues in sAnswers to play the user. Here kOther stands for the
// choice to download without installing.
constexpr long kOK = UModalDialogs::kAnswerOK, kCancel = UModalDialogs::kAnswerCancel,
               kOther = UModalDialogs::kAnswerOther;

// Each test signs and serves a description with Offer, queues the user's answers in sAnswers, runs
// the check and then reads what was recorded: sAlerts for the alerts, sStarted for started
// programs, sQuits for quit requests. A download goes on after the check returns, so a test that
// accepts one must call RunUntil with DownloadsDone before it looks at the bundle or the archive.
class ApplicationUpdateCheck : public UpdateChecksFixture {
 public:
  // The base set-up has to come first. The name is passed through TProduct and read back
  // afterwards, so fName holds the text after its replacement and the paths built from it match
  // the names the program derives itself.
  void SetUp() override {
    UpdateChecksFixture::SetUp();
    LStr255 name("@CV 9.9 Updater");
    TProduct::GetProduct(true)->ReplaceStandardArguments(name);
    fName = std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
  }

  // A bundle archive as the maker makes it, with the version and the program's folder.
  std::string Archive() const {
    const std::string app = fName + ".app/";
    // An entry is given as name, contents, link flag and permission bits. Names ending in a slash
    // are folders, and the updater and the program get 0755 so that they are executable once
    // unpacked.
    return MakeZip({{app, ""},
                    {app + "corvantis-updater", "#!/bin/false\n", false, 0755},
                    {app + "version.txt", "9.9\n"},
                    {app + "payload/", ""},
                    {app + "payload/app/", ""},
                    {app + "payload/app/corvantis", "new\n", false, 0755}});
  }
  // Serves a description of the version whose archive has the bytes signed (digest and size)
  // and served the bytes served.
  void Offer(const std::string& version, const std::string& signedBytes, const std::string& servedBytes) {
    // The served bytes go to the server while digest and size below come from signedBytes. Passing
    // the same string twice gives a matching offer; passing two different ones gives a validly
    // signed description whose archive fails verification.
    fServer.Serve("/u.zip", {200, servedBytes, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
    ServeSigned("/latest.txt", ListText({{"LatestVersion", version},
                                         {"ArchiveURL", fServer.URL("/u.zip")},
                                         {"ArchiveSHA256", SHA256Text(signedBytes)},
                                         {"ArchiveSize", std::to_string(signedBytes.size())}}));
  }
  fs::path Updaters() const { return fFolder / "program/Updaters"; }
  fs::path Bundle() const { return Updaters() / (fName + ".app"); }
  fs::path ArchivePath() const { return Updaters() / (fName + ".zip"); }
  // Everything in the scratch folder outside the updaters folder (the program's own folders).
  std::vector<std::string> Outside() const {
    // Paths are taken relative to the scratch folder, and rfind with position 0 works as a prefix
    // test that drops the updaters folder with its contents. Directory iteration has no fixed
    // order, so the names are sorted before they are compared with kProgramFolders.
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(fFolder.Path())) {
      const std::string name = fs::relative(e.path(), fFolder.Path()).string();
      if (name.rfind("program/Updaters", 0) != 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Static, so that its address can be handed to RunUntil as a plain function without a fixture
  // object.
  static bool DownloadsDone() { return gInternetConnection->CountQueued() == 0; }

  std::string fName;
  // The folders that exist before a check, in the sorted order Outside returns. A test comparing
  // the two fails on a stray file as well as on a missing folder.
  const std::vector<std::string> kProgramFolders{"data", "prefs", "program", "program/app"};
};

TEST_F(ApplicationUpdateCheck, ANewerSignedVersionIsDownloadedVerifiedUnpackedAndStarted) {
  const std::string archive = Archive();
  Offer("9.9", archive, archive);
  sAnswers = {kOK, kOK, kOK};  // download and install; (background note); quit and install
  // True means that a download was begun, not that it has finished. The unpacking, the start of
  // the updater and the quit request are looked for only after RunUntil.
  EXPECT_TRUE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
  ASSERT_TRUE(RunUntil(&DownloadsDone));
  // The first title is built from the alert text by putting 9.9 in place of the two characters @1.
  // If that text lost its @1, find would return npos and replace would throw.
  EXPECT_EQ(Titles(), (std::vector<std::string>{AlertItem(1).replace(AlertItem(1).find("@1"), 2, "9.9"),
                                                 AlertItem(54), AlertItem(56)}));
  EXPECT_TRUE(fs::is_regular_file(Bundle() / "corvantis-updater"));
  EXPECT_FALSE(fs::exists(ArchivePath()));  // unpacked, then deleted
  // An assertion rather than an expectation, because the next line reads element 0. The started
  // path is compared with the canonical one, in which symbolic links are resolved.
  ASSERT_EQ(sStarted.size(), 1u);
  EXPECT_EQ(fs::path(sStarted[0]), fs::canonical(Bundle() / "corvantis-updater"));
  EXPECT_EQ(sQuits, std::vector<bool>{false});  // asking about unsaved documents
  EXPECT_EQ(Outside(), kProgramFolders);
}

TEST_F(ApplicationUpdateCheck, AnOlderOrTheSameVersionIsNoUpdate) {
  const std::string archive = Archive();
  // The program counts as 6.4.3 here, so the first text is the same version and the second an
  // older one with fewer parts.
  for (const char* version : {"6.4.3", "6.4"}) {
    sAlerts.clear();
    Offer(version, archive, archive);
    EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
    EXPECT_EQ(Titles(), std::vector<std::string>{AlertItem(52)}) << version;
    // The start-up check says nothing.
    sAlerts.clear();
    EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, false));
    EXPECT_TRUE(sAlerts.empty());
  }
  // The archive is on offer in both rounds, so an absent request shows that the version was judged
  // before anything was downloaded.
  EXPECT_FALSE(Requested("/u.zip"));
  EXPECT_FALSE(fs::exists(Updaters()));
  EXPECT_EQ(Outside(), kProgramFolders);
}

// A check that learnt nothing about a newer version says it failed, and why, never that the
// program is up to date; the check at start-up shows no alert.
TEST_F(ApplicationUpdateCheck, ACheckThatLearntNothingIsReportedAsAFailureWithItsReason) {
  const std::string archive = Archive();
  // One way for a check to fail: serve sets up the replies, and reason is a piece of text that the
  // alert's message must contain.
  struct Case {
    const char* name;
    std::function<void()> serve;
    const char* reason;
  };
  const Case cases[] = {
      {"no description (404)", [] {}, "the server answered 404"},
      {"no signature (404)",
       [&] { fServer.Serve("/latest.txt", {200, ListText({{"LatestVersion", "9.9"}}), testsupport::LocalWebServer::Behaviour::kAnswer, ""}); },
       "its signature: the server answered 404"},
      {"server error", [&] { fServer.Serve("/latest.txt", {503, "busy", testsupport::LocalWebServer::Behaviour::kAnswer, ""}); },
       "the server answered 503"},
      {"signed, but no value list", [&] { ServeSigned("/latest.txt", "no list at all"); }, "no list of values"},
      {"no version", [&] { Offer("", archive, archive); }, "names no version"},
      {"a version that is no version", [&] { Offer("1.0';touch x'", archive, archive); }, "names no version"},
      {"a path for a version", [&] { Offer("6.5/../../x", archive, archive); }, "names no version"},
      {"newer, without its updater",
       [&] { ServeSigned("/latest.txt", ListText({{"LatestVersion", "9.9"}})); }, "without its updater"},
  };
  for (const Case& c : cases) {
    // Both addresses go back to 404 before the case installs its own replies. Without this a
    // signature left by an earlier case would still be served, and the cases that depend on a
    // missing one would fail for another reason.
    fServer.Serve("/latest.txt", {404, "gone", testsupport::LocalWebServer::Behaviour::kAnswer, ""});
    fServer.Serve("/latest.txt.sig", {404, "gone", testsupport::LocalWebServer::Behaviour::kAnswer, ""});
    c.serve();
    sAlerts.clear();
    EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true)) << c.name;
    ASSERT_EQ(sAlerts.size(), 1u) << c.name;
    EXPECT_EQ(sAlerts[0].title, AlertItem(25)) << c.name;
    EXPECT_EQ(sAlerts[0].type, 0) << c.name;  // a stop alert
    // The reason is searched for as a part of the message, so the wording around it may change
    // without breaking the test.
    EXPECT_NE(sAlerts[0].message.find(c.reason), std::string::npos) << c.name << ": " << sAlerts[0].message;
    sAlerts.clear();
    EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, false)) << c.name;
    EXPECT_TRUE(sAlerts.empty()) << c.name;
  }
  EXPECT_FALSE(Requested("/u.zip"));
  EXPECT_FALSE(fs::exists(Updaters()));
  // One of the version texts contains the command touch x. A file x in the working folder would
  // show that the text had reached a shell.
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_EQ(Outside(), kProgramFolders);
}

TEST_F(ApplicationUpdateCheck, AnUpdateServerThatRefusesTheConnectionIsAFailedCheck) {
  // Nothing listens on the port any more: the connection is refused.
  int port = 0;
  {
    // The server lives only inside this block. Its port number is kept, and the destructor has run
    // before the address is used below.
    testsupport::LocalWebServer gone;
    port = gone.Port();
  }
  UUpdateCheckServices::Get().applicationDescription = "http://127.0.0.1:" + std::to_string(port) + "/latest.txt";
  EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
  ASSERT_EQ(Titles(), std::vector<std::string>{AlertItem(25)});
  // Only the beginning of the reason is compared, which names the step that failed. The connection
  // error after it is left open.
  EXPECT_NE(sAlerts[0].message.find("the description: "), std::string::npos) << sAlerts[0].message;
}

TEST_F(ApplicationUpdateCheck, SixPointFiveIsNewerThanSixPointFourPointThree) {
  const std::string archive = Archive();
  // The parts must be compared as numbers: 6.4.10 is newer than 6.4.3 because 10 is greater than
  // 3, although as plain text it would sort first. 6.5 is newer despite having fewer parts, since
  // 5 against 4 decides.
  for (const char* version : {"6.5", "7.0", "6.4.10"}) {
    sAlerts.clear();
    Offer(version, archive, archive);
    // Declining ends the check at the offer, so exactly one alert is expected and the result is
    // false.
    sAnswers = {kCancel};
    EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
    ASSERT_EQ(sAlerts.size(), 1u) << version;
    EXPECT_EQ(sAlerts[0].type, 2) << version;  // the offer
  }
}

TEST_F(ApplicationUpdateCheck, AnUnsignedOrForeignDescriptionIsRefusedWithAnAlert) {
  const std::string archive = Archive();
  testsupport::TestSigningKey stranger;
  Offer("9.9", archive, archive);
  // Replaces the properly signed description that Offer has just served, this time signed with a
  // key the program does not hold. The archive stays available, which gives the check for its
  // request below a meaning.
  ServeSigned("/latest.txt", ListText({{"LatestVersion", "9.9"}, {"ArchiveURL", fServer.URL("/u.zip")}}), stranger);
  EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
  EXPECT_EQ(Titles(), std::vector<std::string>{AlertItem(61)});

  // The program as shipped until the maintainer makes the release key: nothing verifies.
  sAlerts.clear();
  UUpdateCheckServices::Get().key = update_signature::ReleaseKey();
  // This part runs only while the release key is a placeholder. With a real key it is skipped and
  // the test still covers the foreign signature.
  if (update_signature::IsPlaceholder(update_signature::ReleaseKey())) {
    EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
    EXPECT_EQ(Titles(), std::vector<std::string>{AlertItem(59)});
  }
  EXPECT_FALSE(Requested("/u.zip"));
  EXPECT_TRUE(sStarted.empty());
}

TEST_F(ApplicationUpdateCheck, ATamperedArchiveIsDeletedAndNothingStarts) {
  const std::string archive = Archive();
  std::string tampered = archive;
  // Changing one letter in place keeps the length, so the signed size still matches and only the
  // digest can reveal the difference. The text new must stand verbatim in the archive's bytes, or
  // find returns npos and the index is out of range.
  tampered[tampered.find("new")] = 'N';
  Offer("9.9", archive, tampered);
  sAnswers = {kOK, kOK, kOK};
  EXPECT_TRUE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
  ASSERT_TRUE(RunUntil(&DownloadsDone));
  // The offer and the background note come before this alert, so only the last title is compared.
  EXPECT_EQ(Titles().back(), AlertItem(63));
  EXPECT_FALSE(fs::exists(ArchivePath()));
  EXPECT_FALSE(fs::exists(Bundle()));
  EXPECT_TRUE(sStarted.empty());
  EXPECT_TRUE(sQuits.empty());
}

TEST_F(ApplicationUpdateCheck, ASignedArchiveWithEscapingOrLinkEntriesIsNotUnpacked) {
  const std::string app = fName + ".app/";
  // Taken from program/Updaters, ../../escaped ends up in the scratch folder itself. The second
  // path starts inside the bundle and needs three steps up to reach the same place, so checking
  // how a name begins would not catch it. The third archive makes the updater a link to /bin/sh.
  for (const std::vector<ZipItem>& items : std::vector<std::vector<ZipItem>>{
           {{app + "corvantis-updater", "x", false, 0755}, {"../../escaped", "x"}},
           {{app + "corvantis-updater", "x", false, 0755}, {app + "../../../escaped", "x"}},
           {{app + "corvantis-updater", "/bin/sh", true}}}) {
    sAlerts.clear();
    const std::string archive = MakeZip(items);
    // Signature, size and digest are all valid here, so the refusal must come from examining the
    // entries.
    Offer("9.9", archive, archive);
    sAnswers = {kOK, kOK, kOK};
    EXPECT_TRUE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
    ASSERT_TRUE(RunUntil(&DownloadsDone));
    EXPECT_EQ(Titles().back(), AlertItem(63));
    // The first two archives also hold a harmless updater entry. The bundle must still be absent,
    // which means that one bad entry rejects the whole archive.
    EXPECT_FALSE(fs::exists(Bundle()));
    EXPECT_TRUE(sStarted.empty());
    EXPECT_EQ(Outside(), kProgramFolders);
  }
}

TEST_F(ApplicationUpdateCheck, AStaleArchiveIsUsedOnlyWhenItMatchesItsDigest) {
  const std::string archive = Archive();
  Offer("9.9", archive, archive);
  // The folder is made by hand because the archive has to lie there before the first check has
  // run.
  fs::create_directories(Updaters());
  // A stale archive of other bytes is deleted; the offer to download follows.
  std::ofstream(ArchivePath(), std::ios::binary) << "stale";
  sAnswers = {kCancel};
  EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
  EXPECT_FALSE(fs::exists(ArchivePath()));
  EXPECT_EQ(sAlerts.back().type, 2);
  EXPECT_EQ(Titles().back(), AlertItem(1).replace(AlertItem(1).find("@1"), 2, "9.9"));

  // The signed archive from an earlier run is unpacked, deleted, and its updater offered.
  sAlerts.clear();
  // The temporary stream is destroyed at the end of the statement, which closes the file, so the
  // check below reads the complete archive.
  std::ofstream(ArchivePath(), std::ios::binary) << archive;
  sAnswers = {kOK};
  // False although the updater is started, because no download was begun. The archive on disk
  // matched the signed digest, and so /u.zip is not requested either.
  EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
  EXPECT_EQ(Titles(), std::vector<std::string>{AlertItem(6)});
  EXPECT_FALSE(fs::exists(ArchivePath()));
  EXPECT_EQ(sStarted.size(), 1u);
  EXPECT_FALSE(Requested("/u.zip"));
}

TEST_F(ApplicationUpdateCheck, DownloadOnlyFetchesWithoutStartingAndChecksAgainNextTime) {
  const std::string archive = Archive();
  Offer("9.9", archive, archive);
  // A recent date is set first so that the 0.0 expected after the check can only come from the
  // check itself. That reset is what makes the next start look again.
  fInternet->SetLastUpdateCheck(sNow);
  sAnswers = {kOther};
  EXPECT_TRUE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, false));
  EXPECT_EQ(fInternet->GetLastUpdateCheck(), 0.0);
  ASSERT_TRUE(RunUntil(&DownloadsDone));
  // Download only still verifies and unpacks; it leaves out starting the updater and the alerts
  // around it.
  EXPECT_TRUE(fs::is_directory(Bundle()));
  EXPECT_TRUE(sStarted.empty());
  EXPECT_EQ(sAlerts.size(), 1u);  // no background note, no start question
}

TEST_F(ApplicationUpdateCheck, OfflineShowsOneAlertAndFetchesNothing) {
  // The address used to test for a connection points to a local port where no server is expected.
  // The description is not requested afterwards, so this probe must come before any fetch.
  fInternet->SetProbeAddress("http://127.0.0.1:1/asdf.html");
  EXPECT_FALSE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
  EXPECT_EQ(Titles(), std::vector<std::string>{AlertItem(17)});
  EXPECT_FALSE(Requested("/latest.txt"));
}

TEST_F(ApplicationUpdateCheck, AFailedDownloadOffersARetryAndReleasesTheRequestOnce) {
  const std::string archive = Archive();
  Offer("9.9", archive, archive);
  // Must follow Offer, which serves a good archive at the same address. The description stays
  // valid, so the check gets as far as the download before anything fails.
  fServer.Serve("/u.zip", {500, "broken", testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  // The first two answers accept the download and the background note, and the last declines the
  // retry. Accepting it would ask for the same broken reply again.
  sAnswers = {kOK, kOK, kCancel};
  EXPECT_TRUE(UApplicationUpdateCheck::CheckForApplicationUpdates(*fInternet, true));
  ASSERT_TRUE(RunUntil(&DownloadsDone));
  EXPECT_EQ(Titles().back(), AlertItem(10));
  EXPECT_FALSE(fs::exists(Bundle()));
  EXPECT_FALSE(fs::exists(ArchivePath()));
}

}  // namespace
