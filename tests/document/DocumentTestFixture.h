#pragma once
// Helpers of the document-model tests: a clock the test moves, handlers and layers with
// real option sets, a planets handler whose bodies count their evaluations, a listener
// that records messages, and a fixture that sets the program-wide state up and takes it
// down again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "document/TOptions.h"
#include "foundation/system/LListener.h"
#include "framework/LMenuBar.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetLayerInterface.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tests/support/situation/CountingPlanets.h"

class TStaticPlanet;

// The agents' clock, seconds; tests move it.
extern double gTestSeconds;

class MessageRecorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  int Count(SInt32 number) const;
  std::vector<SInt32> fMessages;
};

// A layer whose option set is a plain TOptions of its handler's identifier and name; it
// logs its two passes into its handler's log.
class OptionsLayer : public TLayer {
 public:
  OptionsLayer(TSituation* situation, TLayerHandler* handler, std::vector<std::string>* log, SInt32 searchOrder);
  void CalculateLayer(TScene* scene, const QDRect& frame, unsigned char flag) override;
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  TOptions* Options() const { return static_cast<TOptions*>(fOptions); }
  std::vector<std::string>* fLog;
};

// A handler with a scrap and a default TOptions (category 1000) and an optional layer
// command.
class OptionsHandler : public TLayerHandler {
 public:
  OptionsHandler(SInt32 handlerID, SInt32 drawingOrder, const char* name, std::vector<std::string>* log = nullptr,
                 SInt32 searchOrder = kDefaultSearchOrder);
  TLayer* CreateNewLayer(TSituation* situation) override;
  void SetLayerCommand(SInt32 command) { fLayerCommand = command; }
  void SetSettingsCommand(SInt32 command) { fSettingsCommand = command; }
  TOptions* Scrap() const { return static_cast<TOptions*>(fScrapOptions); }
  TOptions* Default() const { return static_cast<TOptions*>(fDefaultOptions); }

  std::vector<std::string>* fLog;
  SInt32 fSearchOrderOfLayers;
};

// The program-wide state of every document test: the fade switch on, the agents' clock at
// 1000 s, a registry installed as the application's (filled by the test), a scratch
// preferences folder, no option manager.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Moves the agents' clock.
  static void Advance(double seconds) { gTestSeconds += seconds; }

  std::unique_ptr<TLHList> fRegistry;
  std::unique_ptr<testsupport::ScratchFolder> fPreferences;
  std::string fPreferencesFolder;  // its path
};

// A set of a category with a label command of its own.
class CategorySet : public TOptions {
 public:
  CategorySet(SInt32 category, SInt32 labelCommand) : TOptions(category), fLabelCommand(labelCommand) {}
  SInt32 GetLabelCommand() const override { return fLabelCommand; }
  SInt32 fLabelCommand;
};

// A handler whose sets are of a category, with the commands given.
class CategoryHandler : public TLayerHandler {
 public:
  CategoryHandler(SInt32 handlerID, const char* name, SInt32 category, SInt32 layerCommand, SInt32 settingsCommand,
                  SInt32 labelCommand)
      : TLayerHandler(handlerID, handlerID) {
    fName = name;
    fLayerCommand = layerCommand;
    fSettingsCommand = settingsCommand;
    for (TLayerOptions** set : {&fScrapOptions, &fDefaultOptions}) {
      auto* options = new CategorySet(category, labelCommand);
      options->SetOptionsID(handlerID, fName);
      *set = options;
    }
  }
  TLayer* CreateNewLayer(TSituation*) override { return nullptr; }
  TOptions* Scrap() const { return static_cast<TOptions*>(fScrapOptions); }
};

// A menu bar of the test's own, the program's one while it lives; the menu identifiers go
// back to none afterwards.
class TestMenuBar {
 public:
  TestMenuBar();
  ~TestMenuBar();
  TestMenuBar(const TestMenuBar&) = delete;
  TestMenuBar& operator=(const TestMenuBar&) = delete;

  // Installs an empty menu of that identifier and points the global at it.
  LMenu* Add(SInt16& global, SInt16 menuID);

  LMenuBar fBar;
};

// The items of a menu as texts, "-" for a separator, each followed by "=" and its command
// when it has one.
std::vector<std::string> ItemsOf(const LMenu* menu);

// The document tests with option files: a data folder and a preferences folder of the test's
// own (the preferences folder is the default files' one), each with its options folder
// named by the string list, and the option manager made from the registry by the test.
class OptionFilesTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The options folder of the data folder or of the preferences folder.
  std::string DataOptions() const;
  std::string PreferenceOptions() const;

  testsupport::ScratchFolder fData{"document-data"};
};
