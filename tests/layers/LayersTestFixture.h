#pragma once
// Helpers of the layer-framework tests: option sets, handlers and layers that record what
// is done to them, a planets handler over a made-up data interface, the application's
// services with recorded answers, and a scratch data folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerOptions.h"
#include "layers/TLayerServices.h"
#include "layers/TPlanetDataInterface.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

class LFileStream;

// One line a call, shared by the objects of one test.
using CallLog = std::vector<std::string>;

// An option set with an on switch and a brightness.
class FakeOptions : public TLayerOptions {
 public:
  explicit FakeOptions(std::string name = "options", CallLog* log = nullptr) : fName(std::move(name)), fLog(log) {}
  ~FakeOptions() override;

  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void BroadcastOptionsChanged() override { ++fBroadcasts; }
  bool GetShouldDrawLayer() const override { return fOn || fFadeLevel > 0.0; }
  double GetBrightness() const override { return fBrightness; }
  double GetLayerOnFadeLevel() const override { return fFadeLevel; }
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  void AddToList(TOptionsList* list) override { fAddedTo = list; }

  std::string fName;
  CallLog* fLog;
  bool fOn = false;
  double fFadeLevel = 0.0;
  double fBrightness = 1.0;
  int fBroadcasts = 0;
  int fCopies = 0;
  TSituation* fCopiedWith = nullptr;
  UInt8 fFadeSwitchDuringCopy = 99;
  SInt32 fCommand = 0;  // the command the set answers
  TSituation* fCommandSituation = nullptr;
  TOptionsList* fAddedTo = nullptr;
};

// A layer that logs its two passes as "calculate <id>" and "draw <id>".
class RecordingLayer : public TLayer {
 public:
  RecordingLayer(TSituation* situation, TLayerHandler* handler, CallLog* log) : TLayer(situation, handler), fLog(log) {}
  void CalculateLayer(TScene* scene, const QDRect& frame, unsigned char flag) override;
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  void SetOptions(TLayerOptions* options) { fOptions = options; }
  void SetTime(double milliseconds) { fTime = milliseconds; }

  CallLog* fLog;
};

// A handler whose layers record; it logs its program-wide calls as "<call> <id>".
class TestHandler : public TLayerHandler {
 public:
  TestHandler(SInt32 handlerID, SInt32 drawingOrder, CallLog* log = nullptr, bool makesLayers = true)
      : TLayerHandler(handlerID, drawingOrder), fLog(log), fMakesLayers(makesLayers) {}
  ~TestHandler() override;

  TLayer* CreateNewLayer(TSituation* situation) override;
  bool ReadInTextFile(LFileStream* stream, LWindow* window) override;
  void ReadPrefsFromValueList(TValueList*) override { Log("read prefs"); }
  void WritePrefsToValueList(TValueList*) override { Log("write prefs"); }
  void FactoryDefaultPrefs() override { Log("factory prefs"); }
  void Scrap2Default() override;

  void SetName(const char* name) { fName = name; }
  void SetOptionSets(TLayerOptions* scrap, TLayerOptions* defaults) {
    fScrapOptions = scrap;
    fDefaultOptions = defaults;
  }
  void SetCommands(SInt32 layer, SInt32 settings) {
    fLayerCommand = layer;
    fSettingsCommand = settings;
  }
  void Log(const std::string& call) const;

  CallLog* fLog;
  bool fMakesLayers;
  // Text files: taken when this answers true for the stream.
  std::function<bool(LFileStream*)> fTakesTextFile;
  std::vector<LFileStream*> fTextFiles;  // the streams taken (owned)
  bool* fDeleted = nullptr;              // set when the handler is deleted
};

// A planets handler whose "data interface" keeps the streams it is given and reads a file
// as planet data when its second byte is 1.
class TestPlanetHandler : public TLayerHandler, public TPlanetDataInterface {
 public:
  explicit TestPlanetHandler(CallLog* log = nullptr) : TLayerHandler(10000, 10000), fLog(log) {}
  ~TestPlanetHandler() override;

  TLayer* CreateNewLayer(TSituation* situation) override;
  void AddFile(LFileStream* stream) override;
  bool HasPlanetFiles() const override { return !fFiles.empty(); }
  void ReadPlanetsFromDisk() override;
  bool HasPlanets() const override { return fHasPlanets; }
  TDynamicPlanet* CreateDynamicPlanets(TSituation*) override { return nullptr; }

  CallLog* fLog;
  std::vector<LFileStream*> fFiles;  // owned
  bool fHasPlanets = false;
};

// The application's answers: every optional feature as the test sets it, status texts
// recorded, and the end of the program as an exception the test can catch.
struct ProgramEnded {
  int status;
};

class TestLayerServices : public TLayerServices {
 public:
  bool AllowFOVIndicators() override { return fFOVIndicators; }
  bool HasCobaltFeatures() override { return fCobalt; }
  bool AllowCustomDatabases() override { return fCustomDatabases; }
  bool AllowAllSkyImage() override { return fAllSkyImage; }
  bool AllowContinentOutlines() override { return fContinentOutlines; }
  void ReportStartupStatus(const LStr255& text, LWindow* window) override;
  [[noreturn]] void PullThePlug(int status) override { throw ProgramEnded{status}; }

  bool fFOVIndicators = false;
  bool fCobalt = false;
  bool fCustomDatabases = false;
  bool fAllSkyImage = false;
  bool fContinentOutlines = false;
  std::vector<std::string> fStatusTexts;
};

// One alert that was shown: kind (0 stop, 1 note), message, explanation, first button.
struct ShownAlert {
  SInt16 kind;
  std::string message;
  std::string explanation;
  SInt16 button;
};

// Every test starts from an empty factory table, these services, the first custom menu
// command, the fade switch on, recorded alerts and an empty scratch data folder.
class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file of the scratch data folder; returns its path.
  std::string AddDataFile(const std::string& name, const std::vector<UInt8>& bytes) const;
  std::string AddTextFile(const std::string& name, const std::string& text) const;
  // The files this process has open now.
  static int OpenFileCount();

  std::unique_ptr<testsupport::ScratchFolder> fData;
  std::string fDataFolder;  // its path
  TestLayerServices* fServices = nullptr;  // installed; owned by the services slot

 public:
  static std::vector<ShownAlert> sAlerts;
};
