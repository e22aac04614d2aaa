// The satellites' current element sets, fetched with every data update from their public
// source (a loopback server in its place here) into the data folder's second satellite
// catalogue: taken only when every line belongs to a well-formed titled two-line set, put in
// place whole, and said so; anything else leaves the catalogue as it was and says why.

#include "internet/updates/USatelliteElementsUpdate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "internet/updates/UDataUpdate.h"
#include "tests/internet/updates/UpdateChecksFixture.h"
#include "tests/support/Text.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// Two sets of gpredict's list (2018 January 20), as CelesTrak writes them: the title padded
// to 24 columns, CR LF line ends.
const std::string kISS = "ISS (ZARYA)             \r\n"
                         "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\r\n"
                         "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\n";
const std::string kGPS = "GPS BIIR-2  (PRN 13)    \r\n"
                         "1 24876U 97035A   18020.44858769  .00000075  00000-0  00000-0 0  9995\r\n"
                         "2 24876  55.5099 218.5673 0034717  93.9876 266.4418  2.00565175150387\r\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(SatelliteElementsForm, OnlyWellFormedTitledSetsAreTaken) {
  struct Case {
    const char* what;
    std::string text;
    int sets;  // -1: refused
  };
  const Case kCases[] = {
      {"two sets", kISS + kGPS, 2},
      {"blank lines between sets, LF ends", "\n" + Replaced(kISS, "\r\n", "\n") + "\n" + kGPS + "\n", 2},
      {"an error page", "<html><body>503 Service Unavailable</body></html>\n", -1},
      {"CelesTrak's answer to an unknown group", "No GP data found\n", -1},
      {"nothing", "", -1},
      {"a checksum that does not hold", Replaced(kISS, "0  9992", "0  9993"), -1},
      {"a set cut short", kGPS + kISS.substr(0, kISS.rfind("2 25544")), -1},
      {"line 2 of another satellite", Replaced(kISS, "2 25544  51", "2 25545  51"), -1},
      {"a title longer than 24 columns", "A TITLE MUCH LONGER THAN TWENTY-FOUR\r\n" + kISS.substr(kISS.find("1 25544")), -1},
      {"a line of 68 columns", Replaced(kISS, "0  9992", "0 9992"), -1},
  };
  for (const Case& c : kCases) {
    int sets = -2;
    std::string why;
    const bool taken = USatelliteElementsUpdate::Validate(c.text, sets, why);
    EXPECT_EQ(taken, c.sets >= 0) << c.what << ": " << why;
    if (c.sets >= 0) EXPECT_EQ(sets, c.sets) << c.what;
    else EXPECT_FALSE(why.empty()) << c.what;
  }
}

class SatelliteElementsUpdate : public UpdateChecksFixture {
 public:
  void SetUp() override {
    UpdateChecksFixture::SetUp();
    sAnswers = {UModalDialogs::kAnswerOK};  // the question before an interactive update
  }
  static std::string Satellites(short item) { return Text(LStr255(10342, item)); }
  std::string Catalogue() const { return Text(LStr255(10049, 16)); }
};

TEST_F(SatelliteElementsUpdate, CheckForNewDataPutsTheCurrentSetsInTheSecondSatelliteCatalogue) {
  fServer.Serve("/satellites.txt", {200, kISS + kGPS, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  // The data server has nothing today: the satellites are updated all the same.
  EXPECT_TRUE(UDataUpdate::CheckForDataUpdates(*fInternet));
  EXPECT_EQ(fFolder.Read("data/" + Catalogue()), kISS + kGPS);
  EXPECT_EQ(UDataUpdate::LastSatelliteSets(), 2);
  ASSERT_GE(sAlerts.size(), 2u);
  EXPECT_EQ(sAlerts[1].title, Satellites(3));
  EXPECT_NE(sAlerts[1].message.find("2 element sets"), std::string::npos) << sAlerts[1].message;
  // Nothing is left beside it.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(fFolder.PathTo("data")))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{Catalogue()});
}

TEST_F(SatelliteElementsUpdate, AnAnswerThatIsNoListOfSetsLeavesTheCatalogueAsItWasAndSaysWhy) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    const char* reason;  // in the note's message
  };
  const Case kCases[] = {
      {"an error page with 200", 200, "<html>Service Unavailable</html>", "no list of element sets"},
      {"a 404", 404, "Not Found", "404"},
      {"a bad checksum", 200, Replaced(kISS, "0  9992", "0  9993"), "checksum"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fFolder.Write("data/" + Catalogue(), kGPS);
    fServer.Serve("/satellites.txt", {c.status, c.body, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
    sAlerts.clear();
    sAnswers = {UModalDialogs::kAnswerOK};
    UDataUpdate::CheckForDataUpdates(*fInternet);
    EXPECT_EQ(fFolder.Read("data/" + Catalogue()), kGPS);
    EXPECT_EQ(UDataUpdate::LastSatelliteSets(), 0);
    ASSERT_GE(sAlerts.size(), 2u);
    EXPECT_EQ(sAlerts[1].title, Satellites(5));
    EXPECT_NE(sAlerts[1].message.find(c.reason), std::string::npos) << sAlerts[1].message;
  }
}

TEST_F(SatelliteElementsUpdate, NothingIsFetchedWhenTheUserDeclinesTheUpdate) {
  fServer.Serve("/satellites.txt", {200, kISS, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  sAnswers = {UModalDialogs::kAnswerCancel};
  EXPECT_FALSE(UDataUpdate::CheckForDataUpdates(*fInternet));
  EXPECT_FALSE(Requested("/satellites.txt"));
  EXPECT_FALSE(std::filesystem::exists(fFolder.PathTo("data/" + Catalogue())));
}

}  // namespace
