#include "LayersTestFixture.h"

#include <dirent.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLayerHandlerFactories.h"
#include "tests/support/Text.h"

std::vector<ShownAlert> LayersTest::sAlerts;


// ---------------------------------------------------------------- option sets

FakeOptions::~FakeOptions() {
  // The log is optional. When it is given, it must outlive the object, since the last line is
  // written during destruction.
  if (fLog != nullptr) fLog->push_back("delete " + fName);
}

// The cast is unchecked, so the other set must also be a FakeOptions.
void FakeOptions::CopySettings(TSituation* situation, const TLayerOptions& other) {
  const auto& from = static_cast<const FakeOptions&>(other);
  fOn = from.fOn;
  fFadeLevel = from.fFadeLevel;
  fBrightness = from.fBrightness;
  fCopiedWith = situation;
  // The fade switch is noted in the middle of the copy, so a test can tell whether the caller
  // changed it just for that time and restored it afterwards.
  fFadeSwitchDuringCopy = gXApplication->fFadeSwitch;
  ++fCopies;
}

void FakeOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                    UInt16& outMark, unsigned char*) {
  fCommandSituation = situation;
  // For a foreign command only the enabled flag is written, and the mark outputs keep the caller's
  // values.
  outEnabled = command == fCommand;
  if (outEnabled) {
    outUsesMark = true;
    outMark = fOn ? 18 : 0;
  }
}

// False tells the caller that the command was not handled. The situation is recorded even then,
// but fOn stays as it was.
bool FakeOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  fCommandSituation = situation;
  if (command != fCommand) return false;
  fOn = !fOn;
  return true;
}

// ---------------------------------------------------------------- layers and handlers

void RecordingLayer::CalculateLayer(TScene*, const QDRect&, unsigned char) {
  if (fLog != nullptr) fLog->push_back("calculate " + std::to_string(GetLayerID()));
}

void RecordingLayer::DrawLayer(TScene*, const VRect&, unsigned char) {
  if (fLog != nullptr) fLog->push_back("draw " + std::to_string(GetLayerID()));
}

// Streams accepted by ReadInTextFile belong to the handler and are closed here. The ID can still
// be logged because the base part is destroyed after this body.
TestHandler::~TestHandler() {
  for (LFileStream* stream : fTextFiles) delete stream;
  if (fDeleted != nullptr) *fDeleted = true;
  Log("delete");
}

void TestHandler::Log(const std::string& call) const {
  if (fLog != nullptr) fLog->push_back(call + " " + std::to_string(GetHandlerID()));
}

TLayer* TestHandler::CreateNewLayer(TSituation* situation) {
  // With fMakesLayers off the handler returns null, which lets tests try the case of a handler
  // without a layer.
  return fMakesLayers ? new RecordingLayer(situation, this, fLog) : nullptr;
}

// The result decides ownership: true means the handler keeps the stream and deletes it later,
// false leaves it with the caller. The offer is logged before the decision, so refused files show
// up too. Without a fTakesTextFile function every file is refused.
bool TestHandler::ReadInTextFile(LFileStream* stream, LWindow*) {
  Log("offered text");
  if (!fTakesTextFile || !fTakesTextFile(stream)) return false;
  fTextFiles.push_back(stream);
  return true;
}

// The call is logged and then passed on, so the base class behaviour stays under test.
void TestHandler::Scrap2Default() {
  Log("scrap to default");
  TLayerHandler::Scrap2Default();
}

TestPlanetHandler::~TestPlanetHandler() {
  for (LFileStream* stream : fFiles) delete stream;
}

TLayer* TestPlanetHandler::CreateNewLayer(TSituation* situation) { return new RecordingLayer(situation, this, fLog); }

void TestPlanetHandler::AddFile(LFileStream* stream) {
  if (fLog != nullptr) fLog->push_back("planet file");
  fFiles.push_back(stream);
}

void TestPlanetHandler::ReadPlanetsFromDisk() {
  if (fLog != nullptr) fLog->push_back("read planets");
  for (LFileStream* stream : fFiles) {
    // The flag is the second byte of the file, so bytes {0, 1} count as planets and {1, 0} do not.
    // The length test keeps a file of one byte or none from being read past its end.
    stream->SetMarker(1, streamFrom_Start);
    if (stream->GetLength() > 1 && stream->ReadUInt8() == 1) fHasPlanets = true;
  }
}

void TestLayerServices::ReportStartupStatus(const LStr255& text, LWindow*) { fStatusTexts.push_back(Text(text)); }

// ---------------------------------------------------------------- the fixture

namespace {

// The first button is recorded along with the texts, so tests can check which choice was offered.
// The standard answer lets the caller go on without waiting.
SInt32 RecordAlert(SInt16 kind, SInt16 list, const LStr255& message, const LStr255& explanation, SInt16 button1,
                   SInt16, SInt16, LWindow*) {
  (void)list;
  LayersTest::sAlerts.push_back({kind, Text(message), Text(explanation), button1});
  return UAskUser::kStandardButtonAnswer;
}

}  // namespace

void LayersTest::SetUp() {
  fData = std::make_unique<testsupport::ScratchFolder>("layers");
  fDataFolder = fData->String();
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fDataFolder));
  TFileFinder::Init();  // the program's own file kinds, as the start-up sets them
  TLayerHandlerFactories::Reset();
  fServices = new TestLayerServices();
  TLayerServices::Set(fServices);
  // The counter is static and would otherwise go on from the previous test, making command numbers
  // depend on the order of the tests.
  TLayerHandler::sLastCustomMenuCommand = kFirstCustomMenuCommand;
  gXApplication->fFadeSwitch = 1;
  sAlerts.clear();
  UAskUser::SetAskUserProc(&RecordAlert);
}

void LayersTest::TearDown() {
  UAskUser::SetAskUserProc(nullptr);
  TLayerServices::Set(nullptr);
  TLayerHandlerFactories::Reset();
  // The data location is reset before the scratch folder is removed, so the folder model does not
  // keep a path that no longer exists.
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
  fData.reset();
}

std::string LayersTest::AddDataFile(const std::string& name, const std::vector<UInt8>& bytes) const {
  const std::string path = fDataFolder + "/" + name;
  // Binary mode keeps the bytes unchanged. The stream closes when the function returns, so the
  // caller finds the file complete.
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string LayersTest::AddTextFile(const std::string& name, const std::string& text) const {
  const std::string path = fDataFolder + "/" + name;
  // The temporary stream is flushed and closed at the end of this statement.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The count includes "." and ".." and the descriptor that opendir itself uses, so it is higher
// than the number of open files. Compare two counts, before and after, to find a leak. If the
// folder cannot be opened the result is 0.
int LayersTest::OpenFileCount() {
  int count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder) != nullptr) ++count;
    closedir(folder);
  }
  return count;
}
