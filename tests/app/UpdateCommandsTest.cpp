// The update commands through the started application: Check for Updates (8003) asks the
// update server and offers a newer signed version, Check for New Data (8054, also sent by the
// preferences window) runs the data update; both are off without the internet object, as on a
// render machine. The start-up installs the quit the updater needs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/Text.h"
#include "tests/support/UpdateFixtures.h"

namespace {

std::vector<std::string> sTitles, sMessages;
SInt32 Decline(SInt16, SInt16, const LStr255& title, const LStr255& message, SInt16, SInt16, SInt16) {
  sTitles.emplace_back(reinterpret_cast<const char*>(title.ConstTextPtr()), title.Length());
  sMessages.emplace_back(reinterpret_cast<const char*>(message.ConstTextPtr()), message.Length());
  return 'not!';
}
SInt32 Accept(SInt16 type, SInt16 list, const LStr255& title, const LStr255& message, SInt16 a, SInt16 b, SInt16 c) {
  Decline(type, list, title, message, a, b, c);
  return 'ok  ';
}

std::string Item(short item) {
  const LStr255 text(10177, item);
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

std::string ListText(const std::vector<std::pair<std::string, std::string>>& entries) {
  TValueList list(false, 2);
  for (const auto& [name, value] : entries)
    list.Set(LStr255(name.data(), UInt8(name.size())), LStr255(value.data(), UInt8(value.size())), false);
  LHandleStream out;
  list.WriteSelf(out, 32767, 0);
  const std::vector<unsigned char> bytes = testsupport::StreamBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

class UpdateCommands : public ApplicationTest {
 protected:
  UpdateCommands() : ApplicationTest("app-update-commands") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // A fresh internet object in place of the start's own.
    delete gInternetConnection;
    gInternetConnection = new UNetscape;
    fApp->MakeMenuBar();
    // No automatic checks at this start, whatever key the build carries.
    UUpdateCheckServices::Get().key = update_signature::PublicKey{};
    fApp->Initialize();
    sTitles.clear();
    sMessages.clear();
    gInternetConnection->SetProbeAddress(fServer.URL("/asdf.html"));
    UUpdateCheckServices& services = UUpdateCheckServices::Get();
    services.key = fKey.PublicKey();
    services.applicationDescription = fServer.URL("/latest.txt");
    services.dataDescription = fServer.URL("/data.txt");
    services.startProgram = [](const std::string&) { return false; };
  }
  void TearDown() override {
    UUpdateCheckServices::Reset();
    delete gInternetConnection;
    gInternetConnection = nullptr;
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }
  void ServeSigned(const std::string& path, const std::string& body) {
    fServer.Serve(path, {200, body, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
    fServer.Serve(path + ".sig", {200, fKey.Envelope(body), testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  }
  bool Enabled(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }

  testsupport::LocalWebServer fServer;
  testsupport::TestSigningKey fKey;
};

TEST_F(UpdateCommands, CheckForUpdatesOffersANewerSignedVersion) {
  if (!StartedUp()) return;
  const std::string archive = testsupport::MakeZip({{"U.app/corvantis-updater", "x", false, 0755}});
  ServeSigned("/latest.txt", ListText({{"LatestVersion", "9.9"},
                                       {"ArchiveURL", fServer.URL("/u.zip")},
                                       {"ArchiveSHA256", testsupport::SHA256Text(archive)},
                                       {"ArchiveSize", std::to_string(archive.size())}}));
  UUpdateCheckServices::Get().ask = &Decline;
  ASSERT_TRUE(Enabled(8003));
  fApp->ObeyCommand(8003, nullptr);
  ASSERT_EQ(sTitles.size(), 1u);
  EXPECT_NE(sTitles[0].find("9.9"), std::string::npos) << sTitles[0];
  // The shipped key is the release key: the same description is refused.
  UUpdateCheckServices::Get().key = update_signature::ReleaseKey();
  sTitles.clear();
  fApp->ObeyCommand(8003, nullptr);
  ASSERT_EQ(sTitles.size(), 1u);
  EXPECT_TRUE(sTitles[0] == Item(59) || sTitles[0] == Item(61)) << sTitles[0];
}

// The server answers 404, or a description signed by the maker that is no list: the check
// failed, and the alert says why, never that the program is up to date.
TEST_F(UpdateCommands, CheckForUpdatesReportsAFailedCheckAsAFailure) {
  if (!StartedUp()) return;
  UUpdateCheckServices::Get().ask = &Decline;
  fApp->ObeyCommand(8003, nullptr);
  ASSERT_EQ(sTitles, std::vector<std::string>{Item(25)});
  EXPECT_NE(sMessages[0].find("the server answered 404"), std::string::npos) << sMessages[0];

  ServeSigned("/latest.txt", "Nothing a value list reader takes");
  sTitles.clear();
  sMessages.clear();
  fApp->ObeyCommand(8003, nullptr);
  ASSERT_EQ(sTitles, std::vector<std::string>{Item(25)});
  EXPECT_NE(sMessages[0].find("no list of values"), std::string::npos) << sMessages[0];
}

TEST_F(UpdateCommands, CheckForNewDataRunsTheDataUpdateAndBothAreOffWithoutTheInternet) {
  if (!StartedUp()) return;
  ServeSigned("/data.txt", ListText({{"Unrelated", "1"}}));
  // The satellites' element sets, as their public source writes them.
  const std::string sets = "ISS (ZARYA)             \r\n"
                           "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\r\n"
                           "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\n";
  fServer.Serve("/satellites.txt", {200, sets, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  UUpdateCheckServices::Get().satelliteElements = fServer.URL("/satellites.txt");
  UUpdateCheckServices::Get().ask = &Accept;
  ASSERT_TRUE(Enabled(8054));
  fApp->ObeyCommand(8054, nullptr);
  EXPECT_EQ(sTitles, (std::vector<std::string>{Item(49), Text(LStr255(10342, 3)), Item(15)}));
  EXPECT_EQ(testsupport::ReadFileBytes(fFolders->DataPath("Satellites 2.txt")), sets);

  delete gInternetConnection;
  gInternetConnection = nullptr;
  sTitles.clear();
  for (CommandT c : {8003, 8054}) {
    EXPECT_FALSE(Enabled(c)) << c;
    fApp->ObeyCommand(c, nullptr);
  }
  EXPECT_TRUE(sTitles.empty());
  EXPECT_EQ(fServer.Requests(), 4);  // the probe, the satellites, the list and its signature, once
}

// The start-up's factory values never overwrite the stored date of the last update check and
// the interval: the checks would be due at every start.
class UpdatePreferencesAtStartUp : public ApplicationTest {
 protected:
  UpdatePreferencesAtStartUp() : ApplicationTest("app-update-preferences") {}
  void TearDown() override {
    UUpdateCheckServices::Reset();
    delete gInternetConnection;
    gInternetConnection = nullptr;
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }
};

TEST_F(UpdatePreferencesAtStartUp, TheStoredDateAndIntervalSurviveTheStart) {
  if (!StartedUp()) return;
  delete gInternetConnection;
  gInternetConnection = new UNetscape;
  fApp->MakeMenuBar();
  fApp->ReadPreferencesValueList();
  std::string path;
  ASSERT_TRUE(fApp->GetPreferencesFile().GetFileSystemPath(path));
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  TValueList stored(false, 2);
  stored.Set(LStr255("LastUpdateCheck"), LStr255("2461000.500000"), false);
  stored.Set(LStr255("UpdateIntervalDays"), LStr255("30"), false);
  stored.WriteToFile(LFile(path));
  UUpdateCheckServices::Get().key = update_signature::PublicKey{};
  fApp->Initialize();
  EXPECT_EQ(gInternetConnection->GetLastUpdateCheck(), 2461000.5);
  EXPECT_EQ(gInternetConnection->GetUpdateIntervalDays(), 30);
}

}  // namespace
