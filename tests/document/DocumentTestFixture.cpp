#include "bodies/TDynamicSunPlanet.h"
#include "DocumentTestFixture.h"

#include <algorithm>
#include <filesystem>

#include "bodies/TStaticPlanet.h"
#include "document/TAgent.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TOptionsToolkit.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LMenu.h"
#include "framework/MenuIDs.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "layers/TLayerHandlerFactories.h"
#include "tests/support/Text.h"

double gTestSeconds = 1000.0;


void MessageRecorder::ListenToMessage(const TMessage* message) { fMessages.push_back(message->GetMessage()); }

int MessageRecorder::Count(SInt32 number) const {
  return static_cast<int>(std::count(fMessages.begin(), fMessages.end(), number));
}

// ---------------------------------------------------------------- layers and handlers

OptionsLayer::OptionsLayer(TSituation* situation, TLayerHandler* handler, std::vector<std::string>* log,
                           SInt32 searchOrder)
    : TLayer(situation, handler), fLog(log) {
  fSearchOrder = searchOrder;
  LStr255 name;
  handler->GetLayerName(name);
  auto* options = new TOptions(1000);
  options->SetOptionsID(handler->GetHandlerID(), name);
  fOptions = options;
}

void OptionsLayer::CalculateLayer(TScene*, const QDRect&, unsigned char) {
  if (fLog != nullptr) fLog->push_back("calculate " + std::to_string(GetLayerID()));
}

void OptionsLayer::DrawLayer(TScene*, const VRect&, unsigned char) {
  if (fLog != nullptr) fLog->push_back("draw " + std::to_string(GetLayerID()));
}

OptionsHandler::OptionsHandler(SInt32 handlerID, SInt32 drawingOrder, const char* name,
                               std::vector<std::string>* log, SInt32 searchOrder)
    : TLayerHandler(handlerID, drawingOrder), fLog(log), fSearchOrderOfLayers(searchOrder) {
  fName = name;
  auto* scrap = new TOptions(1000);
  auto* defaults = new TOptions(1000);
  scrap->SetOptionsID(handlerID, fName);
  defaults->SetOptionsID(handlerID, fName);
  fScrapOptions = scrap;
  fDefaultOptions = defaults;
}

TLayer* OptionsHandler::CreateNewLayer(TSituation* situation) {
  return new OptionsLayer(situation, this, fLog, fSearchOrderOfLayers);
}

// ---------------------------------------------------------------- the fixture

void DocumentTest::SetUp() {
  fPreferences = std::make_unique<testsupport::ScratchFolder>("document");
  fPreferencesFolder = fPreferences->String();
  TFolderModel::Get().SetLocationFolder(TFolderModel::kPreferencesLocation, LFile(fPreferencesFolder));
  TFileFinder::Init();
  gXApplication->fFadeSwitch = 1;
  gTestSeconds = 1000.0;
  TAgent::SetClock([] { return gTestSeconds; });
  CountingBody::sEvaluations = 0;
  fRegistry = std::make_unique<TLHList>();
  TLHList::SetApplicationRegistry(fRegistry.get());
  TSituation::SetupToolboxStatics();
  TOptionsToolkit::Install();
}

void DocumentTest::TearDown() {
  delete gOptions;
  gOptions = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  fRegistry.reset();
  TAgent::SetClock(nullptr);
  TOptionsToolkitServices::Set(nullptr);
  TFolderModel::Get().SetLocationFolder(TFolderModel::kPreferencesLocation, LFile());
  fPreferences.reset();
}

// ---------------------------------------------------------------- menus and option files

TestMenuBar::TestMenuBar() { LMenuBar::sMenuBar = &fBar; }

TestMenuBar::~TestMenuBar() {
  if (LMenuBar::sMenuBar == &fBar) LMenuBar::sMenuBar = nullptr;
  ResetMenuIDs();
}

LMenu* TestMenuBar::Add(SInt16& global, SInt16 menuID) {
  auto* menu = new LMenu(menuID, LStr255("Menu"));
  fBar.InstallMenu(menu);
  global = menuID;
  return menu;
}

std::vector<std::string> ItemsOf(const LMenu* menu) {
  std::vector<std::string> items;
  if (menu == nullptr) return items;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
    if (menu->IsSeparator(i)) {
      items.emplace_back("-");
      continue;
    }
    std::string item = menu->GetItemText(i);
    const CommandT command = menu->CommandFromIndex(i);
    if (command > 0) item += "=" + std::to_string(command);
    items.push_back(item);
  }
  return items;
}

void OptionFilesTest::SetUp() {
  DocumentTest::SetUp();
  UOptions::sPrefsFolder = LFile(fPreferencesFolder);
  UOptions::sDataFolder = LFile(fData.String());
  std::filesystem::create_directories(DataOptions());
  std::filesystem::create_directories(PreferenceOptions());
}

void OptionFilesTest::TearDown() {
  DocumentTest::TearDown();
  UOptions::ForgetFolders();
}

std::string OptionFilesTest::DataOptions() const { return fData.PathTo(Text(LStr255(kOptionsFolderStrings, kOptionsFolderItem))); }

std::string OptionFilesTest::PreferenceOptions() const {
  return fPreferencesFolder + "/" + Text(LStr255(kOptionsFolderStrings, kOptionsFolderItem));
}
