#pragma once
// The preference pages as the preferences window holds them: a page made from its shipped
// layout inside a preferences window built from the shipped window layout's own record (no
// chooser, no other pages), with a working list the test writes, and the
// application's side recorded (every list it reads, its own preferences, the sky views'
// refreshes, commands, web pages and dome messages), so that a test changes a control and
// reads back what reached the application.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/preferences/TPrefPanel.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/TPreferencesDialogServices.h"

class LControl;
class LEditText;
class TCircularSlider;
class TNeoSlider;

namespace prefpaneltest {

// What the application shell saw.
class RecordingServices : public TPreferencesDialogServices {
 public:
  void ReadPrefsFromValueList(TValueList& list) override;
  void WritePrefsToValueList(TValueList& list) override;
  bool GetApplicationPreference(SInt16 list, SInt16 index, LStr255& value) override;
  void SetApplicationPreference(SInt16 list, SInt16 index, const LStr255& value) override;
  bool IsNightViewing() override { return fNightViewing; }
  void ObeyApplicationCommand(SInt32 command) override { fCommands.push_back(command); }
  void OpenURL(const LStr255& url) override;
  // The render machine is the record's host (10108, 73); the controller hears on port 4013.
  void GetRenderMachineHost(LStr255& host) override;
  SInt32 GetControllerPort() override { return 4013; }
  void SendDomeMessage(const TDomeMessage& message) override;
  void RefreshAllScenes(bool now) override { (now ? fRedraws : fRefreshes)++; }
  void RecomputeFrameRates() override;
  void RefreshTopDocumentWindow() override { ++fWindowRefreshes; }
  bool HasEnclosurePlugin() override { return fEnclosurePlugin; }
  bool HasPluginManager() override { return fPluginManager; }
  void RemoveAll3DModels() override { ++fModelRemovals; }

  // The application's record: every key it was given, as text.
  std::map<std::string, std::string> fRecord;
  // Every list read, as text pairs, in order; and the recording mark each had.
  std::vector<std::map<std::string, std::string>> fReads;
  std::vector<bool> fReadMarks;
  struct DomeMessage {
    std::string host;
    SInt32 port = 0, replyPort = 0;
    std::map<std::string, std::string> header, prefs;
  };
  std::vector<DomeMessage> fSent;
  std::vector<SInt32> fCommands;
  std::vector<std::string> fURLs;
  std::vector<std::string> fFrameRateSwitchSeen;  // the record's switch while rates were recomputed
  bool fNightViewing = false;
  bool fEnclosurePlugin = true;
  bool fPluginManager = true;
  int fRefreshes = 0, fRedraws = 0, fWindowRefreshes = 0, fModelRemovals = 0;
};

// An edition whose answers a test sets.
class PrefsEdition : public TProduct {
 public:
  char GetProductChar() const override { return fChar; }
  bool GetIsADomeProduct() const override { return fDome; }
  bool GetIsADriftletProduct() const override { return fDriftlet; }
  bool AllowAllSkyImage() const override { return fAllSky; }
  SInt32 GetRemoteServerPortNumber() const override { return 4012; }
  char fChar = 'p';
  bool fDome = false, fDriftlet = false, fAllSky = false;
};

std::map<std::string, std::string> Pairs(const TValueList& list);
// The name of key (list, index).
std::string Key(SInt16 list, SInt16 index);

class PrefPanelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A dialog (the client one unless server) holding the page of the layout, showing the
  // working list.
  TPrefPanel* OpenPage(ResIDT layout, bool server = false);
  void ClosePage();

  template <typename T>
  T* Pane(PaneIDT id) {
    return dynamic_cast<T*>(fPage->FindPaneByID(id));
  }
  // The last list the application read, or the last sent to the render machine.
  const std::map<std::string, std::string>& LastRead() const { return fServices.fReads.back(); }
  std::string Stored(SInt16 list, SInt16 index) const;
  double StoredDouble(SInt16 list, SInt16 index) const;

  // Scripted use of the controls, each broadcasting as the user's change would.
  void Set(PaneIDT id, SInt32 value);
  void Type(PaneIDT id, const std::string& text);
  void Slide(PaneIDT id, double right, bool tracking = false);
  void SlideBoth(PaneIDT id, double left, double right);
  void Turn(PaneIDT id, double radians);
  void Paint(PaneIDT id, RGBColor colour);

  TValueList fWorking{1, 2};
  RecordingServices fServices;
  PrefsEdition* fEdition = nullptr;
  TPreferenceDialog* fDialog = nullptr;
  TPrefPanel* fPage = nullptr;
};

}  // namespace prefpaneltest
