// The application's initialisation, under its splash window, and the start-up documents.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/StaleTemporaryFiles.h"
#include "app/TApp3dSceneHost.h"
#include "app/StartUpButtons.h"
#include "app/StartUpDeepSkyKey.h"
#include "app/StartUpDeepSkyPictures.h"
#include "app/StartUpScenery.h"
#include "app/StartUpToolbar.h"
#include "app/TXApplication.h"
#include "app/NCursor.h"
#include "app/StartUpEquipment.h"
#include "app/ThemeHooks.h"
#include "app/PluginHostStartUp.h"
#include "app/StartUpMovies.h"
#include "app/StartUpUpdates.h"
#include "app/DomeNetworkStartUp.h"
#include "app/TDomeSceneSharing.h"
#include "app/StartUpTimes.h"
#include "app/TColourDepthChecker.h"
#include "app/TDeveloperGridLH.h"
#include "app/TLastWindowWatch.h"
#include "internet/UNetscape.h"
#include "location/TLocationServices.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/TPanoLocationAssociation.h"
#include "bodies/drawing/TPlanetSurfaceChunker.h"
#include "layers/solar_system/TSolarSystemServices.h"
#include "layers/universe3d/models/T3DSModelFactory.h"
#include "document_dialogs/TGoMenu.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/TKeyedDataFile.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UnreadableFile.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/PreferenceKeyNotes.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "layers/guides/GridLookupTables.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/TPanoramaTNCreationPeriodical.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"
#include "platform/GLContext.h"
#include "render/TScreenEnvironment.h"
#include "render/TThemeManager.h"
#include "render/TOpenGLView.h"
#include "render/TOstrelGDI.h"
#include "bodies/TDynamicPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TPlanetPopup.h"
#include "framework/LStaticText.h"
#include "framework/StDialogHandler.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/UConverter.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TNoPersonsLandLH.h"
#include "layers/background/TInfoLH.h"
#include "app/TSceneInfoLayerServices.h"
#include "layers/background/TTelradLH.h"
#include "layers/constellations/TConstellationLH.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TLocalLH.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/HubbleHeader.h"
#include "layers/stars/TFileChunkedDI.h"
#include "layers/stars/THubbleStarsDI.h"
#include "find/TFindPanel.h"
#include "layers/CustomHeader.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/images/TImageLH.h"
#include "layers/stars/TStarLH.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
// The all-sky image and the continent outlines: their layer-file handlers and start-up steps.
#include "app/StartUpAllSkyImage.h"
#include "app/StartUpContinentOutlines.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageLayer.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/guides/TContinentOutlinesLH.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kStartupFailureTitleItem = 7;
constexpr SInt16 kPreferencesKeptAsideItem = 108;  // "@1": the name the damaged file is kept under
// The preferences read from their backup: the title, and the explanation naming the kept
// damaged file ("@1") and the backup ("@2").
constexpr SInt16 kPreferencesFromBackupTitleItem = 118, kPreferencesFromBackupItem = 119;
constexpr SInt16 kOKButtonItem = 120;
// Status lines of the splash window (string list 10041).
constexpr SInt16 kStatusStrings = 10041;
constexpr SInt16 kPreferencesStatus = 3;
constexpr SInt16 kStartingStatus = 4;
constexpr SInt16 kPluginsStatus = 14;
constexpr SInt16 kPlanetSurfacesStatus = 17;
constexpr SInt16 kOpenGLStatus = 21;
constexpr SInt16 kSafeStartStatus = 22;
constexpr SInt16 kEquipmentStatus = 24;
constexpr SInt16 kPlanetsStatus = 32;
constexpr SInt16 kMoviesStatus = 33;
// The data folder's factory folder (list 5001).
constexpr SInt16 kFolderNameStrings = 5001;
constexpr SInt16 kFactoryFolderItem = 7;
constexpr SInt16 kPreferenceStrings = 10070;
constexpr SInt16 kTranslatorStrings = 10046;
constexpr SInt16 kTranslatorItem = 1;
constexpr SInt16 kUndoRedoStrings = 11001;
// The shader question (list 10032).
constexpr SInt16 kShaderStrings = 10032;
constexpr SInt16 kShaderTitleItem = 74;
constexpr SInt16 kShaderMessageItem = 75;
constexpr SInt16 kShaderTryAgainItem = 76;
constexpr SInt16 kShaderTurnOffItem = 77;
// The splash window's drawing surface and texture panes.
constexpr PaneIDT kSplashOpenGLPane = 'OpGL';
constexpr PaneIDT kSplashTexturePane = 'OpGp';
constexpr long kSafeStartLongerWait = 3000;  // milliseconds
constexpr long kSafeStartShownFor = 2000;    // milliseconds
constexpr double kMouseTrackerInterval = 0.1;  // seconds
constexpr SInt16 kNoStarsNoEditionItem = 56;
constexpr SInt16 kNoStarsItem = 58;
constexpr SInt16 kQuitButtonItem = 25;
using UAskUser::kStopAlert;
using UAskUser::kNoteAlert;
constexpr PaneIDT kStatusPane = 'Stat';
// Matches the type of every body.
constexpr PlanetType kEveryPlanetType = 2147483646;

// The layer handlers that the program has, in the registry's table.
void FillLayerHandlerFactories() {
  TLayerHandlerFactories& factories = TLayerHandlerFactories::Get();
  factories.fAutomatic[TLayerHandlerFactories::kBackgroundLH] = &TBackgroundLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kNoPersonsLandLH] = &TNoPersonsLandLH::Create;
  // The on-screen information, with the sky view's answers to it.
  factories.fAutomatic[TLayerHandlerFactories::kInfoLH] = &TInfoLH::Create;
  TSceneInfoLayerServices::Install();
  factories.fAutomatic[TLayerHandlerFactories::kLocalLH] = &TLocalLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kEquatorialLH] = &TEquatorialLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kGalacticLH] = &TGalacticLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kExtragalacticLH] = &TExtragalacticLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kEclipticLH] = &TEclipticLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kConstellationLH] = &TConstellationLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kTelradLH] = &TTelradLH::Create;
  // The continent outlines, from their layer file in the data folder.
  factories.fLayerFiles[TLayerHandlerFactories::kContinentOutlinesLayerFile] = &TContinentOutlinesLH::CreateFromLayerFile;
  // The all-sky image, from its layer file; switching it on asks the active scene's flip
  // check and refuses far from the Sun with an alert.
  factories.fLayerFiles[TLayerHandlerFactories::kAllSkyImageLayerFile] = &TAllSkyImageLH::CreateFromLayerFile;
  TAllSkyImageOptions::sFlipCheck = [] {
    TScene* scene = TScene::GetActiveScene();
    if (scene == nullptr || scene->GetProjector() == nullptr) return true;
    if (!scene->GetProjector()->GetFlipVertical() && !scene->GetProjector()->GetFlipHorizontal()) return true;
    return scene->AllSkyFlipCheck(1, 0);
  };
  // The layer's frame: the scene's flip and frame rate, and the alert of a mirrored view it
  // cannot mirror.
  TAllSkyImageLayer::sSetSceneUnflipped = [](TScene* scene) {
    if (scene != nullptr) scene->SetFlip(TAllSkyImageLayer::kNoFlip);
  };
  TAllSkyImageLayer::sAverageFrameMilliseconds = [] { return TScene::GetAverageRenderedFrameRateMS(); };
  TAllSkyImageLayer::sAskToUnflip = [] {
    constexpr SInt16 kAlertStrings = 10032;
    constexpr SInt16 kTitleItem = 67, kMessageItem = 71, kUnflipButtonItem = 72, kHideButtonItem = 69;
    return UModalDialogs::AskUser(1, kAlertStrings, LStr255(kAlertStrings, kTitleItem),
                                  LStr255(kAlertStrings, kMessageItem), kUnflipButtonItem, kHideButtonItem,
                                  UModalDialogs::kNoButton, nullptr) == UModalDialogs::kAnswerOK;
  };
  TAllSkyImageOptions::sFarFromSunAlert = [] {
    constexpr SInt16 kAlertStrings = 10032;
    constexpr SInt16 kFarFromSunTitleItem = 63;
    constexpr SInt16 kFarFromSunMessageItem = 64;
    LStr255 message(kAlertStrings, kFarFromSunMessageItem);
    message.ReplaceArg(1, "2000");
    UModalDialogs::AskUser(0, kAlertStrings, LStr255(kAlertStrings, kFarFromSunTitleItem), message,
                           UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  };
  factories.fDataFileReaders[TStarLH::kHipparcosTychoFileKind] = &TStarLH::ReadStarCatalogueFile;
  factories.fDataFileReaders[HubbleHeader::kFileType] = &THubbleStarsDI::ReadHubbleCatalogueFile;
  factories.fFileChunkedStarFolder = &TFileChunkedDI::LoadTFileChunkedDIFolder;
  factories.fDataFileReaders[CustomHeader::kFileType] = &TCustomLH::ReadCustomCatalogueFile;
  // The image lists: binary lists, value lists and the user's own images.
  factories.fDataFileReaders[TImageLH::kImageListFileKind] = &TImageLH::ReadImageListFile;
  factories.fLayerFiles[TLayerHandlerFactories::kImageLayerFile] = &TImageLH::CreateFromLayerFile;
  factories.fCustomImagesLH = &TImageLH::CreateCustomImagesHandler;
  factories.fHasCustomImagesLH = &TImageLH::HasCustomImagesHandler;
  TImageLH::sSearchableKindCounter = &TFindPanel::sSearchableKindCommands;
  // Custom catalogues number their find-panel databases with the panel's counter.
  TCustomLH::sSearchableKindCounter = &TFindPanel::sSearchableKindCommands;
  // Their objects' pictures, through texture caches over the horizon's.
  InstallDeepSkyPictureCaches();
  // C in a sky view switches the catalogue's layer.
  InstallDeepSkyKey();
  // The 3D galaxy catalogue: its text, or the cache written from it.
  factories.f3dGalaxyTextFile = &T3dLayerHandler::NewLayerHandlerFromTextFile;
  factories.fDataFileReaders[k3dGalaxyCacheFileKind] = &T3dLayerHandler::ReadCacheFile;
  // Its find-panel database, and the sky view's answers to its layer.
  T3dLayerHandler::sSearchableKindCounter = &TFindPanel::sSearchableKindCommands;
  TApp3dSceneHost::Install();
}

// The start-up failure alert, then the end of the process.
[[noreturn]] void StartupFailed(const LStr255& explanation = LStr255()) {
  UModalDialogs::AskUser(kStopAlert, kApplicationAlertStrings, LStr255(kApplicationAlertStrings, kStartupFailureTitleItem),
                         explanation, kQuitButtonItem, UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  std::fflush(nullptr);
  std::_Exit(1);
}

// The user's preferences file does not read: this start ends as any failure to read the
// preferences ends it, but not every later one. The file is moved aside, kept under the name
// the alert gives, and the next start begins from the factory settings.
[[noreturn]] void PreferencesFileUnreadable(const LFile& file) {
  const std::string kept = KeepUnreadableFileAside(file);
  std::string path;
  file.GetFileSystemPath(path);
  std::fprintf(stderr, "corvantis: the preferences file %s cannot be read; %s\n", path.c_str(),
               kept.empty() ? "it could not be moved aside" : ("moved aside to \"" + kept + "\"").c_str());
  LStr255 explanation;
  if (!kept.empty()) {
    explanation.Assign(kApplicationAlertStrings, kPreferencesKeptAsideItem);
    const std::string name = UTF8ToMacRoman(kept);
    explanation.ReplaceArg(1, LStr255(name.data(), UInt8(std::min<size_t>(name.size(), 255))));
    if (const TProduct* product = TProduct::GetProduct(false); product != nullptr)
      product->ReplaceStandardArguments(explanation);
  }
  StartupFailed(explanation);
}

// The file's list only when its text is whole, as this program writes it: null for a file
// cut short, with a damaged tag, empty, or that cannot be opened.
std::unique_ptr<TValueList> ReadWholePreferences(LFile& file) {
  try {
    unsigned long size = 0;
    file.OpenDataFork(fsRdPerm);
    std::unique_ptr<char, decltype(&std::free)> data(file.ReadDataForkAsPtr(size), &std::free);
    file.CloseDataFork();
    if (size == 0 || data == nullptr) return nullptr;
    LDataStream stream(data.get(), SInt32(size));
    return ValueListText::ReadWholeText(stream, nullptr, true);
  } catch (...) {
    try {
      if (file.GetDataForkRefNum() != -1) file.CloseDataFork();
    } catch (...) {
    }
    return nullptr;
  }
}

// The preferences file is damaged, but every save kept the one before it beside it: when that
// backup reads whole, the damaged file is moved aside (never overwritten), the backup's text
// takes the preferences file's place, and the user is told which file is which. Null, with
// nothing changed on disk, when there is no whole backup.
std::unique_ptr<TValueList> PreferencesFromBackup(LFile& main) {
  std::string path, name;
  if (!main.GetFileSystemPath(path) || !main.GetFileName(name, false) || name.empty()) return nullptr;
  const std::string backupName = name + kPreferencesBackupSuffix;
  LFile backup(path + kPreferencesBackupSuffix);
  if (!backup.FileOrFolderExists() || backup.RepresentsFolder()) return nullptr;
  std::unique_ptr<TValueList> list = ReadWholePreferences(backup);
  if (list == nullptr) return nullptr;
  const std::string kept = KeepUnreadableFileAside(main);
  // The backup's bytes become the preferences file again, so that a start that ends before
  // the next save still finds them there; the backup stays as it is.
  if (!kept.empty()) {
    try {
      unsigned long size = 0;
      backup.OpenDataFork(fsRdPerm);
      std::unique_ptr<char, decltype(&std::free)> data(backup.ReadDataForkAsPtr(size), &std::free);
      backup.CloseDataFork();
      UFileUtilities::SafeSaveData(main, data.get(), long(size));
    } catch (...) {
      // This run still uses the backup's preferences; the next save writes the file.
    }
  }
  std::fprintf(stderr, "corvantis: the preferences file %s is damaged; %s; the preferences were read from %s\n",
               path.c_str(), kept.empty() ? "it could not be moved aside" : ("it is kept as \"" + kept + "\"").c_str(),
               backupName.c_str());
  auto macRoman = [](const std::string& utf8) {
    const std::string text = UTF8ToMacRoman(utf8);
    return LStr255(text.data(), UInt8(std::min<size_t>(text.size(), 255)));
  };
  LStr255 explanation(kApplicationAlertStrings, kPreferencesFromBackupItem);
  explanation.ReplaceArg(1, macRoman(kept.empty() ? name : kept));
  explanation.ReplaceArg(2, macRoman(backupName));
  UModalDialogs::AskUser(kNoteAlert, kApplicationAlertStrings,
                         LStr255(kApplicationAlertStrings, kPreferencesFromBackupTitleItem), explanation, kOKButtonItem,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  return list;
}

// Without a star catalogue no sky can be drawn: every situation's star layer comes from the
// registry's star handler. The alert names the program ("$") and its data folder ("*").
[[noreturn]] void NoStarLayer(const TProduct* product) {
  LStr255 text(kApplicationAlertStrings, product != nullptr ? kNoStarsItem : kNoStarsNoEditionItem);
  if (product != nullptr) {
    LStr255 name, folder;
    product->GetProductName(name);
    product->GetDataFolderName(folder);
    if (const UInt8 at = text.Find('$'); at != 0) text.Replace(at, 1, name.ConstTextPtr(), name.Length());
    if (const UInt8 at = text.Find('*'); at != 0) text.Replace(at, 1, folder.ConstTextPtr(), folder.Length());
  }
  UModalDialogs::AskUser(kStopAlert, kApplicationAlertStrings, text, LStr255(), kQuitButtonItem,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  std::fflush(nullptr);
  std::_Exit(1);
}

void Status(SInt16 item) { TXApplication::ReportStartupStatus(LStr255(kStatusStrings, item), TXApplication::sSplashScreen); }

void RedrawSplash() {
  if (TXApplication::sSplashScreen != nullptr && TXApplication::sSplashScreen->IsWindowShown())
    TXApplication::sSplashScreen->UpdatePort();
}

// What loads textures while initialising draws through the splash window's drawer, when it
// has one.
void PointDrawingAtPreloader() {
  if (gOpenGLDrawerForPreloading != nullptr) gGDI.SetOpenGLDrawer(gOpenGLDrawerForPreloading);
}

// An object's database, where its kind of selection names none of its own: the display name
// of the application's handler of its layer (the lists' and the planner's database column).
bool ApplicationLayerHandlerName(SInt32 layerID, LStr255& out) {
  const TLHList* registry = TLHList::GetApplicationRegistry();
  const TLayerHandler* handler = registry != nullptr ? registry->FindLayerHandler(layerID) : nullptr;
  if (handler == nullptr) return false;
  handler->GetLayerNameForDisplay(out);
  return true;
}

// Bits a pixel of the main screen; 32 when the system names no screen.
SInt16 MainScreenDepth() {
  GDHandle main = GetMainDevice();
  return main != nullptr ? (*main)->pixelSize : SInt16(32);
}

}  // namespace

TOpenGLDrawer* gOpenGLDrawerForPreloading = nullptr;
LStr255 gUndoString;
LStr255 gRedoString;
bool TXApplication::sDisableAllLayers = false;
long TXApplication::sSafeStartWait = 2000;
bool TXApplication::sAsksNoQuestions = false;

void TXApplication::CheckForShadersLeftRunning() {
  // Shaders that an earlier run left running may have made it stop: the user may turn them
  // off.
  TGLSLObject::ClearLog();
  if (!fPreferences.useShaders || !TGLSLProgram::ScanForShadersNotShutdown()) return;
  // The two-button dialog shows its texts as they stand: the product's name is filled here.
  LStr255 message(kShaderStrings, kShaderTitleItem);
  LStr255 explanation(kShaderStrings, kShaderMessageItem);
  if (const TProduct* product = TProduct::GetProduct(true); product != nullptr) {
    product->ReplaceStandardArguments(message);
    product->ReplaceStandardArguments(explanation);
  }
  const bool tryAgain =
      UModalDialogs::AskUser2ButtonDialog(kShaderStrings, message, explanation, kShaderTryAgainItem, kShaderTurnOffItem);
  if (tryAgain) TGLSLProgram::MarkAllShadersAsShutdown();
  else fPreferences.useShaders = false;
}

void TXApplication::Initialize() {
  MarkStartUp("initialisation begins");
  // The OpenGL set-up of this run is logged from an empty log.
  TOpenGLDrawer::EmptyOpenGLInitLog();
  TFileFinder::Init();
  // The machine must show thousands of colours and a large enough screen.
  if (MainScreenDepth() < 16) TColourDepthChecker::ChangeSettingsDialog();
  CheckScreenDimensions();
  // What saves of an earlier run left when it was killed halfway, before anything is read.
  if (const int stale = stale_temporary_files::RemoveFromOwnFolders(); stale > 0)
    std::fprintf(stderr, "corvantis: removed %d temporary file%s left by an earlier run\n", stale, stale == 1 ? "" : "s");
  fLaunchCounter = 0;
  ReadLaunchFile();
  gXApplication = this;
  const TProduct* product = TProduct::GetProduct(true);
  MarkStartUp("screen checks and launch file");

  // The splash window: the edition's about box without its buttons, open until the end of
  // initialisation, when its handler closes it. Without one the start-up goes on unseen.
  std::unique_ptr<StDialogHandler> splash;
  try {
    splash = std::make_unique<StDialogHandler>(product->GetAboutBoxID(), this);
  } catch (...) {
    std::fprintf(stderr, "corvantis: the splash window %d cannot be made\n", product->GetAboutBoxID());
  }
  MarkStartUp("splash window made");
  if (splash != nullptr) {
    sSplashScreen = splash->GetDialog();
    PrepareAboutBox(sSplashScreen, false);
    sSplashScreen->Show();
    sSplashScreen->UpdatePort();
  }

  MarkStartUp("splash window shown");
  LCarbonApp::Initialize();
  if (gUniversalTranslator == nullptr)
    gUniversalTranslator = new TLanguageTranslator(LStr255(kTranslatorStrings, kTranslatorItem));
  GetEnvironment();
  Status(kStartingStatus);
  InitializeMacSpecificMenus();

  // The preferences value list and the keyed data file: a failure ends the process.
  try {
    ReadPreferencesValueList();
  } catch (...) {
    StartupFailed();
  }
  TValueList* preferences = fStartPreferences.get();
  if (gInternetConnection != nullptr) gInternetConnection->ReadPreferences(preferences);
  TSolarWeatherPanel::ReadPreferences(preferences);
  MarkStartUp("translator, environment and preferences file");
  fDebugTiming = true;

  InstallUpdateServices();
  if (RunStartUpUpdateChecks(preferences, &RedrawSplash)) {
    // The checks run the event loop: an open-application event meanwhile waits for the end.
    fNewDocumentPending = true;
  }
  RedrawSplash();

  MakeGCosAndSinTables();
  gUndoString = LStr255(kUndoRedoStrings, 1);
  gRedoString = LStr255(kUndoRedoStrings, 2);

  // The catalogue converter takes the commands that nothing below the application takes,
  // wherever the target is.
  fConverter = new UConverter;
  fConverter->SetSuperCommander(nullptr);
  SetSuperCommander(fConverter);

  TScreenEnvironment::InitStars();
  // The star and planet colours every dot painter reads, before the first layer draws; the
  // Hertzsprung-Russell diagram's at full saturation.
  if (gStarColours == nullptr) gStarColours = new TStarColours();
  if (gPlanetColours == nullptr) gPlanetColours = new TPlanetColours();
  if (gStarColoursForHR == nullptr) {
    gStarColoursForHR = new TStarColours();
    if (preferences != nullptr) gStarColoursForHR->ReadFromValueList(preferences);
    TValueList fullSaturation(false, 2);
    fullSaturation.SetDouble(kPreferenceStrings, TStarColours::kSaturationKey, 1.0, 1, 18, false);
    gStarColoursForHR->ReadFromValueList(&fullSaturation);
    gStarColoursForHR->SetupColourTable();
  }

  MarkStartUp("grid tables, converter and colours");
  // The planet theories' accuracy levels and time spans: without them every series stops
  // after its first terms.
  TStaticVSOP87Planet::InitializeVSOPUnit();
  InitFontPopup();
  MakeScenery();
  // The horizon: its option set on every planets layer, its drawing under the observer and
  // the horizon and cloud panorama lists.
  TBodyHorizon::Install();
  TBodyHorizon::sAssociations = [] {
    TXApplication* application = GetXApplication();
    return application != nullptr ? application->GetPanoLocationAssociationObject() : nullptr;
  };
  // The toolbar: the program-wide mouse tool and the preferences its menus change.
  InstallToolbarServices(*this);
  UOptions::BuildOptionsMenu();
  InstallThemeHooks(*this);
  TThemeManager::BuildThemesMenu(true);
  if (gGoMenu == nullptr) gGoMenu = new TGoMenu;
  const bool renderMachine = product->GetIsLumenvault();

  // From the preferences to the layers: any failure ends the process.
  try {
    MarkStartUp("planet theories and menus");
    // A listed place without a zone of its own takes that of a near place of the home
    // location's list, where the longitude alone would set it (before the preferences,
    // whose home location may already read the list).
    TPlanetLocation::InstallTimeZoneRule();
    Status(kPreferencesStatus);
    FactoryDefaultPrefs(false);
    GetPreferences(preferences);
    // The factory values above reached the internet preferences too: they come back from the
    // list, which holds the date of the last update check as the start-up checks left it.
    if (gInternetConnection != nullptr) gInternetConnection->ReadPreferences(preferences);
    MarkStartUp("factory defaults and preferences");
    SafeStartWait();
    MarkStartUp("safe-start wait");

    // A splash with a drawing surface of its own lends its drawer to what loads textures.
    if (auto* view = sSplashScreen != nullptr ? dynamic_cast<TOpenGLView*>(sSplashScreen->FindPaneByID(kSplashOpenGLPane))
                                              : nullptr;
        view != nullptr) {
      Status(kOpenGLStatus);
      view->Show();
      view->Draw(nullptr);
      gOpenGLDrawerForPreloading = &view->GetDrawer();
      if (gOpenGLDrawerForPreloading->OpenGLAvailable()) {
        if (LPane* texture = sSplashScreen->FindPaneByID(kSplashTexturePane); texture != nullptr) {
          texture->Show();
          texture->Draw(nullptr);
          gGDI.QDFlushPortBuffer(nullptr, nullptr);
        }
      }
    }

    Status(kPlanetsStatus);
    TSolarSystemServices::Install();
    T3DSModelFactory::Install();
    TStaticPlanet::SetupStatics();
    PointDrawingAtPreloader();
    CheckVideoHarwareSpecsMeetMinimum();
    RedrawSplash();

    MarkStartUp("planet images and video check");
    FillLayerHandlerFactories();
    fLayerHandlerList = new TLHList;
    TLHList::SetApplicationRegistry(fLayerHandlerList);
    TSelection::sLayerHandlerName = &ApplicationLayerHandlerName;
    fLayerHandlerList->Initialize(preferences, sSplashScreen);
    fLayerHandlerList->CreateLayerMenus();
    TPlanetPopup::InitializePopup();
    TLocationDialog::sSituationLayoutID = TProduct::GetProduct(1)->GetLocationDialogID();
    MarkStartUp("layers and their menus");
    gOptions = new UOptions(fLayerHandlerList);

    CheckForShadersLeftRunning();
    RedrawSplash();
    InitializeAllSkyImage(*fLayerHandlerList, sSplashScreen);
    InitializeContinentOutlines(*fLayerHandlerList, sSplashScreen);
    PointDrawingAtPreloader();
    if (auto* background = dynamic_cast<TBackgroundLH*>(fLayerHandlerList->FindLayerHandler(kBackgroundLayerID));
        background != nullptr)
      background->InitShaders();

    if (preferences != nullptr) {
      GetWindowLocations(*preferences);
      if (auto* planets = dynamic_cast<TPlanetLH*>(fLayerHandlerList->FindLayerHandler(kPlanetLayerID));
          planets != nullptr && planets->GetDataInterface().GetRootPlanet() != nullptr)
        planets->GetDataInterface().GetRootPlanet()->ReadExpansionsFromValueList(preferences);
      // Without anybody to answer, the home location stays the computer's zone place, and
      // the question waits for a start that may ask it.
      const auto asker = TLocationServices::sHomeLocationDialogRunner;
      if (sAsksNoQuestions) TLocationServices::sHomeLocationDialogRunner = nullptr;
      TPlanetLocation::LoadHomeLocationFromValueList(preferences, true);
      TLocationServices::sHomeLocationDialogRunner = asker;
    }
    Status(kPluginsStatus);
    MakePluginHost(preferences);
    // The mouse-over tracker, which the heads-up display, the surface-point rows of the
    // bodies and the scene keys read; the render machines have no mouse.
    if (!renderMachine && gMouseTracker == nullptr) gMouseTracker = new NCursor;
  } catch (...) {
    StartupFailed();
  }
  if (fLayerHandlerList->FindLayerHandler(TStarLH::kStarHandlerID) == nullptr) NoStarLayer(product);
  // The developer's grid, under its switch only.
  if (TDeveloperGridLH::IsSwitchedOn()) fLayerHandlerList->AddLayerHandler(new TDeveloperGridLH);

  MarkStartUp("options, shaders, plug-ins");
  // The calendars load behind the start-up; the dome controller loads them here.
  if (!renderMachine) StartCalendarManager(product->GetIsADriftmarkProduct());
  // The dome network's threads are made here and started by the document controller.
  // Each sky window's scene gets its document controller, which starts them.
  if (product->GetIsADomeProduct()) {
    dome_start_up::MakeDomeNetworkThreads(fPreferences);
    TDomeSceneSharing::Install();
  } else {
    TDomeSceneSharing::Uninstall();
  }
  gGoMenu->BuildGoMenu();
  // The panoramas' thumbnails, one every half second of idle time.
  TPanoramaTNCreationPeriodical::StartThumbnailJobs();
  Status(kEquipmentStatus);
  startup_equipment::ReadEquipmentLists();
  fPanoLocationAssociations = new TPanoLocationAssociation;
  fPanoLocationAssociations->ReadPanoLocationAssociations();
  if (TProduct::GetProduct(true)->GetIsLumenvault()) {
    Status(kMoviesStatus);
    startup_movies::FillMoviesCache();
  }
  Status(kPlanetSurfacesStatus);
  delete gPlanetGridChunker;
  gPlanetGridChunker = new TPlanetSurfaceChunker(72, 32, FRect(), nullptr);
  InitializeHelpSystem();
  fStartPreferences.reset();

  MarkStartUp("equipment, associations, help");
  // The application's own situation, for the calculations of the tools: no orbits.
  fApplicationSituation = new TSituation(this, true);
  if (TDynamicPlanet* root = fApplicationSituation->GetRootPlanet(); root != nullptr)
    root->SetOrbitImmediate(false, true, kEveryPlanetType);
  fMouseTracker.StartRepeating(kMouseTrackerInterval);

  gOpenGLDrawerForPreloading = nullptr;
  fDeferNewDocument = false;
  if (!renderMachine) TThemeManager::StartupThemes();
  MarkStartUp("application situation");
  // Before the first document: from then on, losing the last window quits.
  fLastWindowWatch = std::make_unique<TLastWindowWatch>(*this);
  OpenStartUpDocuments();
  MarkStartUp("start-up documents");
  sSplashScreen = nullptr;
  SetThemesApplicationReady(true);
}

void TXApplication::ReadLaunchFile() {
  // The launch file counts the program's runs; without it the count starts at 0.
  LFile file;
  TValueList* list = nullptr;
  if (UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kLaunchFileItem), file, false) == noErr) {
    try {
      list = TValueList::File2ValueList(file, true);
    } catch (const LException&) {
      // A damaged count of runs is not worth a failed start: the file is kept aside (the
      // quit writes a new one) and the count starts again.
      KeepUnreadableFileAside(file);
      list = nullptr;
    }
  }
  if (list != nullptr) list->GetInt32(kLaunchCounterKeys, kLaunchCounterItem, fLaunchCounter);
  AdoptLaunchList(list != nullptr ? list : new TValueList(false, 2));
}

void TXApplication::ReadPreferencesValueList() {
  // The user's preferences file, else the factory's in the data folder, else none: an
  // empty list. Only a file of the user's own has the keyed data file beside it.
  const LStr255 name(kPreferenceFileNames, kMainPreferencesFileItem);
  const OSErr err = UOptions::LocatePreferenceFile(name, fPreferencesFile, false);
  TValueList* list = nullptr;
  if (err == noErr && fPreferencesFile.FileOrFolderExists()) {
    // A file that is not whole loses what comes after the damage (the home place among it):
    // the backup beside it is read instead when it is whole.
    if (std::unique_ptr<TValueList> whole = ReadWholePreferences(fPreferencesFile))
      list = whole.release();
    else if (std::unique_ptr<TValueList> restored = PreferencesFromBackup(fPreferencesFile))
      list = restored.release();
    else
      try {
        list = TValueList::File2ValueList(fPreferencesFile, true);
      } catch (const LException&) {
        PreferencesFileUnreadable(fPreferencesFile);
      }
  } else {
    LFile factory;
    if (UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kFolderNameStrings, kFactoryFolderItem), name, factory,
                              false) == noErr)
      list = TValueList::File2ValueList(factory, true);
    else
      list = new TValueList(false, 2);
  }
  // Every key the start asks of the list is checked against what the quit's save writes.
  preferencekeynotes::NoteReadsOf(list, true);
  fStartPreferences.reset(list);
  if (err == noErr) {
    LFile keyed;
    if (UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kKeyedDataFileItem), keyed, false) == noErr) {
      delete fKeyedDataFile;
      fKeyedDataFile = nullptr;
      try {
        fKeyedDataFile = new TKeyedDataFile(keyed);
      } catch (const LException&) {
        // A damaged table is not worth a failed start: the file is kept aside, the page
        // format is the printer's default, and the quit writes a new file.
        KeepUnreadableFileAside(keyed);
      }
    }
  }
}

void TXApplication::SafeStartWait() {
  // Time to reach the keys: Ctrl with N and R held starts with every layer off.
  SleepDelay(sSafeStartWait);
  if (!sIsCommandKeyDown()) return;
  SleepDelay(kSafeStartLongerWait);
  if (sIsVirtualKeyDown(kVK_ANSI_N) && sIsVirtualKeyDown(kVK_ANSI_R)) {
    sDisableAllLayers = true;
    Status(kSafeStartStatus);
    SleepDelay(kSafeStartShownFor);
  }
}

void TXApplication::OpenStartUpDocuments() {
  // The documents asked for while initialising (the command line's among them), in the
  // order asked; else the document that the open-application event left pending.
  for (const std::string& path : fStartupDocuments) fStartUpDocuments.emplace_back(path);
  fStartupDocuments.clear();
  if (!fStartUpDocuments.empty()) {
    fStartUpDocumentsOpened = true;
    const std::vector<LFile> documents = std::move(fStartUpDocuments);
    fStartUpDocuments.clear();
    for (const LFile& file : documents) OpenDocument(file);
    // Files that were all refused leave the start as it would be without them.
    if (TCorvantisDoc::GetDocuments().empty()) MakeNewDocument();
  } else if (fNewDocumentPending) {
    MakeNewDocument();
  }
}

void TXApplication::MakeGCosAndSinTables() { FillGridLookupTables(); }

void TXApplication::StartUp() {
  if (fStartUpDocumentsOpened) {
    fStartUpDocumentsOpened = false;
    return;
  }
  if (!fDeferNewDocument) {
    MakeNewDocument();
    MarkStartUp("new document made");
    fNewDocumentPending = false;
  } else {
    fNewDocumentPending = true;
  }
}

void TXApplication::ReportStartupStatus(const LStr255& text, LWindow* window) {
  if (window == nullptr || !window->IsWindowShown()) return;
  auto* status = dynamic_cast<LStaticText*>(window->FindPaneByID(kStatusPane));
  if (status == nullptr || !status->IsVisible()) return;
  status->SetDescriptor(text);
  window->UpdatePort();
}
