#pragma once
// The update checks' tests: a local web server that serves signed descriptions (a key made by
// the test signs them and is handed to the checks in place of the release key), scratch
// folders for the program, its data and preferences, and services that record every alert,
// start and quit in place of showing, starting or quitting anything.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "internet/UNetscape.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UpdateFixtures.h"

struct RecordedAlert {
  short type;
  std::string title;
  std::string message;
};

class UpdateChecksFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // The value-list text of the entries.
  static std::string ListText(const std::vector<std::pair<std::string, std::string>>& entries);
  // Serves the description at path and its envelope at path + ".sig", signed by key.
  void ServeSigned(const std::string& path, const std::string& body, const testsupport::TestSigningKey& key);
  void ServeSigned(const std::string& path, const std::string& body) { ServeSigned(path, body, fKey); }
  // The titles of the alerts shown so far, in order.
  std::vector<std::string> Titles() const;
  // The alert list's item text, "@CV" and "@V" left as they stand.
  static std::string AlertItem(short item);
  bool RunUntil(bool (*condition)());
  bool Requested(const std::string& path);

  testsupport::LocalWebServer fServer;
  testsupport::TestSigningKey fKey;
  testsupport::ScratchFolder fFolder{"update_checks"};
  UNetscape* fInternet = nullptr;

  // The services' stand-ins record here.
  static void RecordAlert(short type, const std::string& title, const std::string& message = std::string());
  static long NextAnswer();
  static void RecordStart(const std::string& path);
  static void RecordQuit(bool whileStarting);
  static double JulianNow();

  // What the services saw and will answer.
  static std::deque<long> sAnswers;
  static std::vector<RecordedAlert> sAlerts;
  static std::vector<std::string> sStarted;
  static std::vector<bool> sQuits;
  static double sNow;
};
