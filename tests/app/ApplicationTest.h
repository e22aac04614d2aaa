#pragma once
// What the application's own tests start from: a data folder of the build's planets and
// star catalogue (without which the program does not run) in a scratch folder, the state
// folder beside it, the process set up as the program's entry sets it up, the plain
// edition, preferences that already hold the home location (so a start asks no question),
// and an application object that is not yet initialised. Tear-down puts back what
// the start changed. A test skips when the build has no data folder.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Editions.h"
#include "app/StartUpInternet.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "render/TThemeManager.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "scene/TSceneTimeServices.h"
#include "presentation/movies/TMoviesCache.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/equipment/DefaultEquipment.h"
#include "ui/alerts/UModalDialogs.h"

class ApplicationTest : public ::testing::Test {
 protected:
  // The tag names the scratch folder.
  explicit ApplicationTest(std::string tag) : fTag(std::move(tag)) {}

  void SetUp() override {
    fFolders = std::make_unique<testsupport::ScopedFolders>(fTag);
    for (const char* file : {"Planets.ssd", "Stars.cvdata"})
      if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << ": build corvantis_data first";
    fState = std::make_unique<testsupport::ScopedEnv>("XDG_STATE_HOME", fFolders->Root().PathTo("state"));
    // The caches (the temporary folder among them) and the user's data folder are the test's
    // own too: under one HOME, two suites run at once would meet there. The graphics driver's
    // shader cache stays where it was: it is made for many processes at once, and an empty one
    // would make every start compile its shaders again.
    fShaderCache = std::make_unique<testsupport::ScopedEnv>("MESA_SHADER_CACHE_DIR", ShaderCacheBase());
    fCacheHome = std::make_unique<testsupport::ScopedEnv>("XDG_CACHE_HOME", fFolders->Root().PathTo("cache"));
    fDataHome = std::make_unique<testsupport::ScopedEnv>("XDG_DATA_HOME", fFolders->Root().PathTo("share"));

    LWindow::sMakeSystemWindows = false;
    // The safe-start wait would hold every start-up for two seconds.
    TXApplication::sSafeStartWait = 0;
    TXApplication::SetupEnvironment();
    // The program's entry sizes the texture budget from the memory it measures, and the
    // start-up's video check (once the splash's drawing surface has made OpenGL's context)
    // quits below 64 MB: the tests' machine has just that, whatever this one has.
    fSavedTextureBudgetMB = TOpenGLTexture::sGarbageCollector.GetBudgetMB();
    TOpenGLTexture::sGarbageCollector.SetBudgetMB(kTestTextureBudgetMB);
    // The alerts and sheets of the lower layers go through the program's dialogs, as the
    // entry installs them once a process: an earlier test may have put in its own and left
    // none, and a document's save question would then be answered Cancel unasked.
    UModalDialogs::InstallAsFoundationAlert();
    UModalDialogs::InstallAsFoundationSheet();
    // A process starts numbering its custom catalogues' menu commands afresh: the starts of
    // earlier tests in this process would otherwise use up the range, and a start's custom
    // catalogue would not be loaded.
    TLayerHandler::sLastCustomMenuCommand = kFirstCustomMenuCommand;
    ASSERT_TRUE(UOptions::CacheFolders());
    TProduct::SetProduct(MakeEditionProfile('p').release());
    // (The preferences folder is named after the edition.)
    AnswerTheHomeQuestion();
    if (gTimer == nullptr) gTimer = new TTimer;
    TSituation::SetupToolboxStatics();
    // The program's entry makes the internet object for every edition but the render
    // machines'; addresses are recorded, never handed to a browser.
    if (gInternetConnection == nullptr) gInternetConnection = new UNetscape;
    UNetscape::SetBrowserOpener(&RecordAddress);
    OpenedAddresses().clear();
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
  }

  // Makes the application again as the edition's (before its Initialize): the edition is read
  // as the application is made, so a test of another edition replaces the one SetUp made.
  void ReplaceApplicationAs(char edition) {
    TLHList* registry = fApp->GetLayerHandlerList();
    fApp.reset();
    TLHList::SetApplicationRegistry(nullptr);
    delete registry;
    TProduct::SetProduct(MakeEditionProfile(edition).release());
    // The application took the internet object with it: the entry makes the edition's before
    // the application (none on a render machine).
    MakeInternetConnection(*TProduct::GetProduct(true));
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
  }

  // The addresses the program opened in this test, as they went to the browser.
  static std::vector<std::string>& OpenedAddresses() {
    static std::vector<std::string> opened;
    return opened;
  }
  static bool RecordAddress(const std::string& url) {
    OpenedAddresses().push_back(url);
    return true;
  }

  void TearDown() override {
    // The hidden situations of the searches hold this run's bodies: made again for the next.
    TSceneSelectionSkyServices::DisposeSituations();
    if (fApp) {
      TLHList* registry = fApp->GetLayerHandlerList();
      fApp.reset();
      gXApplication = nullptr;
      TLHList::SetApplicationRegistry(nullptr);
      delete registry;
    }
    // The movie cache goes as at the program's end: it was built from this test's data folder
    // and would hand the next test's start this one's movies (or none of its own).
    TMoviesCache::Dispose();
    // The themes a start reads go as at the program's end: their list holds them by plain
    // pointers, which the list's own destruction at exit does not delete.
    TThemeManager::Reset();
    // A start appends the equipment files to the lists: the next test's start would find
    // this one's instruments there too, and the field-of-view indicators of every sky grow
    // with the product of the lists.
    testsupport::DefaultEquipment::Clear();
    testsupport::DefaultEquipment::ClearCatalogues();
    delete gInternetConnection;
    gInternetConnection = nullptr;
    UNetscape::SetBrowserOpener(nullptr);
    TTimeServices::Set(new TSceneTimeServices);
    TProduct::SetProduct(nullptr);
    TXApplication::sSafeStartWait = 2000;
    TXApplication::sDisableAllLayers = false;
    TOpenGLTexture::sGarbageCollector.SetBudgetMB(fSavedTextureBudgetMB);
    LWindow::sMakeSystemWindows = true;
    RunEventLoopFor(0);
    // The folders named the scratch folder, which goes with the test.
    UOptions::ForgetFolders();
    // A key a test pressed without letting go would still be held in the next test: the
    // window system's word that the focus went releases every key.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focusLost);
    RunEventLoopOnce(0);
  }

  // A first start asks for the home location. The tests' user has answered it before: the
  // preferences hold the place the computer's time zone gives, the one an unanswered first
  // start keeps.
  static void AnswerTheHomeQuestion() {
    TPlanetLocation* home = TPlanetLocation::CreateDefaultHomeLocationFromSystem();
    TValueList preferences(false, 2);
    home->WriteToValueList(&preferences);
    home->Release();
    // Nor does the user want the interesting-events dialog at start or a search of events
    // whenever a sky window opens (the events panel's own tests turn them on).
    preferences.fAllowNewEntries = true;
    preferences.SetBoolean(10108, 164, 0, 0);
    preferences.SetBoolean(10108, 166, 0, 0);
    LFile file;
    ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), file, true), noErr);
    preferences.WriteToFile(file);
    // Nor is it the user's first run, which opens the window on its start tab.
    TValueList launches(false, 2);
    launches.fAllowNewEntries = true;
    launches.SetInt32(kLaunchCounterKeys, kLaunchCounterItem, 1, false);
    LFile launchFile;
    ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kLaunchFileItem), launchFile, true), noErr);
    launches.WriteToFile(launchFile);
  }

  // Whether SetUp went the whole way (no skip, no failure): a subclass's SetUp goes on only then.
  bool StartedUp() const { return fApp != nullptr && !IsSkipped() && !HasFatalFailure(); }

  // Initialises and starts the application as the program does: the sky view of the window
  // it opens, or null when it opens none.
  TScene* StartAndTakeTopScene() {
    fApp->Initialize();
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    return document != nullptr ? document->GetScene() : nullptr;
  }

  // Ends the application as the program's end does, then starts a new one in the same
  // folders, as the user's next run; the sky view of the window it opens, or null.
  TScene* EndAndStartAgain() {
    EndTheRun();
    return StartAndTakeTopScene();
  }
  // The same, the next start made as the program's entry makes it (its menu bar first).
  TScene* EndAndStartAgainAsTheProgramDoes() {
    EndTheRun();
    return StartAsTheProgramDoes();
  }
  // Ends the application as the program's end does and makes the next one, not yet started.
  void EndTheRun() {
    TSceneSelectionSkyServices::DisposeSituations();
    TLHList* registry = fApp->GetLayerHandlerList();
    fApp.reset();
    gXApplication = nullptr;
    TLHList::SetApplicationRegistry(nullptr);
    delete registry;
    TThemeManager::Reset();
    testsupport::DefaultEquipment::Clear();
    testsupport::DefaultEquipment::ClearCatalogues();
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
  }

  // The whole built data folder a user has, beside what SetUp took: a layer without its data
  // answers no command and fills no menu.
  void TakeTheWholeDataFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(fFolders->BuiltData())) {
      const std::string name = entry.path().filename().string();
      if (!std::filesystem::exists(fFolders->DataPath(name))) ASSERT_TRUE(fFolders->TakeBuiltDataFile(name)) << name;
    }
  }

  // Starts the application as the program's entry does: the edition's menu bar before the
  // initialisation (which fills its menus), then the start; the sky view of the window it
  // opens, or null.
  TScene* StartAsTheProgramDoes() {
    fApp->InstallEventHandlers();
    fApp->MakeMenuBar();
    return StartAndTakeTopScene();
  }

  // Where the graphics driver keeps its shader cache when nothing moves it: the folder named
  // for it, else the user's cache folder.
  static std::string ShaderCacheBase() {
    for (const char* variable : {"MESA_SHADER_CACHE_DIR", "XDG_CACHE_HOME"})
      if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] == '/' ? home : "/tmp") + "/.cache";
  }

  static constexpr double kTestTextureBudgetMB = 64.0;

  std::string fTag;
  double fSavedTextureBudgetMB = TOpenGLTexture::sGarbageCollector.GetBudgetMB();
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::unique_ptr<testsupport::ScopedEnv> fState;
  std::unique_ptr<testsupport::ScopedEnv> fShaderCache;
  std::unique_ptr<testsupport::ScopedEnv> fCacheHome;
  std::unique_ptr<testsupport::ScopedEnv> fDataHome;
  std::unique_ptr<TXApplication> fApp;
};
