#pragma once
// The preferences window's tests: the shipped window layouts and page menus with pages of the
// test's own (plain views, each 20 pixels taller than the one before, 520 wide), the alert
// layouts and texts, in a scratch resources folder; an edition profile the test sets; the
// dialog's services recording what the window asks of the application; no window of the
// window system.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "render/LPane.h"
#include "panels/preferences/TPreferencesDialogServices.h"
#include "tests/support/ScratchFolder.h"

class TPreferenceDialog;

namespace prefstest {

// The height of test page layout id (4100 to 4124): 200 + 20 x (id - 4100) pixels.
inline SInt16 PageHeight(int layoutID) { return SInt16(200 + 20 * (layoutID - 4100)); }

class Edition : public TProduct {
 public:
  Edition(char letter, bool cobalt, SInt16 layout) : fLetter(letter), fCobalt(cobalt), fLayout(layout) {}
  char GetProductChar() const override { return fLetter; }
  bool HasCobaltFeatures() const override { return fCobalt; }
  SInt16 GetPrefsDialogID() const override { return fLayout; }
  bool GetIsADriftmarkProduct() const override { return fDriftmark; }
  bool TransmitLiveExecute() const override { return fLive; }
  SInt32 GetRemoteServerPortNumber() const override { return 56895; }

  char fLetter;
  bool fCobalt;
  SInt16 fLayout;
  bool fDriftmark = false;
  bool fLive = false;
};

// Records the application's side.
class RecordingServices : public TPreferencesDialogServices {
 public:
  void WritePrefsToValueList(TValueList& list) override;
  void SavePreferences() override { fLog.push_back("save"); }
  void ResetInternetPreferences() override { fLog.push_back("internet"); }
  void FactoryDefaultPrefs(bool files) override { fLog.push_back(files ? "factory with files" : "factory"); }
  void ResetPlanetColours() override { fLog.push_back("planet colours"); }
  void QuitAskingToSave() override { fLog.push_back("quit"); }
  void DeletePurgeableStarFiles() override { fLog.push_back("star files"); }
  void GetRenderMachineHost(LStr255& host) override;
  SInt32 GetControllerPort() override { return 56896; }
  double GetDefaultAzimuth() override { return 180.0; }
  double GetDefaultAltitude() override { return 12.5; }
  void SendDomeMessage(const TDomeMessage& message) override;
  void SendCommandsThroughDocument(const TValueList& commands) override;
  void ResetPlanetSurfacesToDefault() override { fLog.push_back("surfaces"); }

  std::vector<std::string> fLog;
  // The messages sent: host, port and reply port, then each list's text.
  struct Sent {
    std::string host;
    SInt32 port, replyPort;
    std::string first, third;
  };
  std::vector<Sent> fSent;
  std::string fHost = "dome-render.local";
};

// A value list's text form.
std::string ListText(const TValueList* list);

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Installs an edition: letter, Cobalt feature set, client layout.
  Edition* UseEdition(char letter, bool cobalt, SInt16 layout);
  static SInt32 PageShown(TPreferenceDialog* dialog);
  static SInt16 WindowHeight(TPreferenceDialog* dialog);
  // Clicks the button of the window's sheet (900 default, 901 cancel).
  void AnswerSheet(TPreferenceDialog* dialog, PaneIDT button);

  std::unique_ptr<testsupport::ScratchFolder> fScratch;
  std::filesystem::path fFolder;
  std::unique_ptr<LCarbonApp> fApp;
  RecordingServices fServices;
};

}  // namespace prefstest
