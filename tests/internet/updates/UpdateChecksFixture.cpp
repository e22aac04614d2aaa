/*
 * Runs the update checks against a loopback server and scratch folders, with plain functions
 * standing in for alerts, program starts, quits and the clock. Those functions have no fixture
 * object to write to, so they pass everything through the class's static members, where a test
 * queues answers beforehand and reads the records afterwards. SetUp clears that shared state and
 * fills in the process-wide services and folders; TearDown puts them back for the next test.
 */
#include "tests/internet/updates/UpdateChecksFixture.h"

#include <chrono>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "platform/EventLoop.h"
#include "tests/support/FileBytes.h"
#include "tests/support/InternetForTests.h"

std::deque<long> UpdateChecksFixture::sAnswers;
std::vector<RecordedAlert> UpdateChecksFixture::sAlerts;
std::vector<std::string> UpdateChecksFixture::sStarted;
std::vector<bool> UpdateChecksFixture::sQuits;
// Julian days turn over at noon, so the .5 sets the clock at midnight. Time stands still unless a
// test assigns sNow; adding 1.0 moves it on one day.
double UpdateChecksFixture::sNow = 2461000.5;

namespace {

// The alert is recorded before its answer is taken, so one for which no answer was queued still
// shows up in sAlerts.
SInt32 Answer(SInt16 type, SInt16, const LStr255& title, const LStr255& message, SInt16, SInt16, SInt16) {
  UpdateChecksFixture::RecordAlert(type, std::string(reinterpret_cast<const char*>(title.ConstTextPtr()), title.Length()),
                                   std::string(reinterpret_cast<const char*>(message.ConstTextPtr()), message.Length()));
  return UpdateChecksFixture::NextAnswer();
}

bool Start(const std::string& path) {
  UpdateChecksFixture::RecordStart(path);
  return true;
}

void Quit(bool whileStarting) { UpdateChecksFixture::RecordQuit(whileStarting); }

double Now() { return UpdateChecksFixture::JulianNow(); }

bool NoBrowser(const std::string&) { return false; }

}  // namespace

void UpdateChecksFixture::SetUp() {
  // A failure here leaves SetUp at once and skips the test's body, but TearDown still runs.
  ASSERT_TRUE(fServer.Running());
  TProduct::GetProduct(true);
  sAnswers.clear();
  sAlerts.clear();
  sStarted.clear();
  sQuits.clear();
  sNow = 2461000.5;
  fFolder.MakeFolder("program/app");
  fFolder.MakeFolder("data");
  fFolder.MakeFolder("prefs");
  UOptions::sApplicationFolder.SetPath(fFolder.PathTo("program/app"));
  UOptions::sDataFolder.SetPath(fFolder.PathTo("data"));
  UOptions::sPrefsFolder.SetPath(fFolder.PathTo("prefs"));
  testsupport::ConnectInternet(&NoBrowser);
  // A borrowed copy of the global pointer, valid only once ConnectInternet has run and until
  // TearDown disconnects.
  fInternet = gInternetConnection;
  fInternet->SetTimeoutsForTesting(5, 5);
  fInternet->SetProbeAddress(fServer.URL("/asdf.html"));
  UUpdateCheckServices& services = UUpdateCheckServices::Get();
  services.ask = &Answer;
  services.startProgram = &Start;
  services.quit = &Quit;
  services.showFolder = [](const std::string&) { return true; };
  services.now = &Now;
  services.key = fKey.PublicKey();
  services.applicationDescription = fServer.URL("/latest.txt");
  services.dataDescription = fServer.URL("/data.txt");
  services.satelliteElements = fServer.URL("/satellites.txt");
  services.productChar = 'p';
}

void UpdateChecksFixture::TearDown() {
  // Downloads end first, while the connection, services and folders they may use are still in
  // place. The pointer can be null when SetUp stopped at its assertion.
  if (gInternetConnection != nullptr) gInternetConnection->StopAllDownloading();
  testsupport::DisconnectInternet();
  UUpdateCheckServices::Reset();
  UOptions::sApplicationFolder = LFile();
  UOptions::sDataFolder = LFile();
  UOptions::sPrefsFolder = LFile();
}

void UpdateChecksFixture::RecordAlert(short type, const std::string& title, const std::string& message) {
  sAlerts.push_back({type, title, message});
}

long UpdateChecksFixture::NextAnswer() {
  // An empty queue is no error: with one answer queued, the first alert gets it and later ones get
  // 'not!'.
  if (sAnswers.empty()) return 'not!';
  const long answer = sAnswers.front();
  sAnswers.pop_front();
  return answer;
}

void UpdateChecksFixture::RecordStart(const std::string& path) { sStarted.push_back(path); }
void UpdateChecksFixture::RecordQuit(bool whileStarting) { sQuits.push_back(whileStarting); }
double UpdateChecksFixture::JulianNow() { return sNow; }

std::string UpdateChecksFixture::ListText(const std::vector<std::pair<std::string, std::string>>& entries) {
  TValueList list(false, 2);
  // Each name and value must fit in 255 bytes, since its length passes through UInt8.
  for (const auto& [name, value] : entries)
    list.Set(LStr255(name.data(), UInt8(name.size())), LStr255(value.data(), UInt8(value.size())), false);
  LHandleStream out;
  list.WriteSelf(out, 32767, 0);
  const std::vector<unsigned char> bytes = testsupport::StreamBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

void UpdateChecksFixture::ServeSigned(const std::string& path, const std::string& body,
                                      const testsupport::TestSigningKey& key) {
  fServer.Serve(path, {200, body, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  // The envelope is made over exactly the body served above. SetUp gives the services fKey's
  // public half, so passing another key serves a description signed by a stranger.
  fServer.Serve(path + ".sig", {200, key.Envelope(body), testsupport::LocalWebServer::Behaviour::kAnswer, ""});
}

std::vector<std::string> UpdateChecksFixture::Titles() const {
  std::vector<std::string> titles;
  for (const RecordedAlert& alert : sAlerts) titles.push_back(alert.title);
  return titles;
}

std::string UpdateChecksFixture::AlertItem(short item) {
  const LStr255 text(10177, item);
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// The condition is a bare function pointer, so it can look only at static or global state such as
// the records. It is asked again after the loop, so it must bear repeated calls; after 60 seconds
// the result is whatever it says then.
bool UpdateChecksFixture::RunUntil(bool (*condition)()) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition() && std::chrono::steady_clock::now() < end) RunEventLoopFor(0.01);
  return condition();
}

bool UpdateChecksFixture::Requested(const std::string& path) {
  // Whole paths are compared: a request for "/data.txt.sig" does not count as one for "/data.txt".
  for (const std::string& p : fServer.RequestedPaths())
    if (p == path) return true;
  return false;
}
