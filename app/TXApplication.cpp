#include "app/PluginHostStartUp.h"
#include "app/TAppChunkDownloads.h"
#include "app/TXApplication.h"

#include "app/TDomeSceneSharing.h"

#include "app/StartUpAllSkyImage.h"
#include "app/TAppPrintPreferences.h"
#include "app/NextPreviousRiseSet.h"
#include "app/TBaseWindow.h"
#include "app/TLastWindowWatch.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/StartUpSidePanels.h"
#include "app/NCursor.h"
#include "bodies/TPanoLocationAssociation.h"
#include "events/TEventOptions.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TInterestingDialog.h"
#include "scene/TScenePreferences.h"
#include "selection/TChooserAtom.h"
#include "app/TControllerWindow.h"
#include "app/TShellGuideServices.h"
#include "app/TShellTelescopeServices.h"
#include "app/TShellIndicatorServices.h"
// The field-of-view calculator's values and the background dialogs' redrawing.
#include "app/TShellBackgroundDialogServices.h"
#include "app/TShellIndicatorPanelServices.h"
#include "app/TShellFOVCalculatorServices.h"
#include "app/TShellLayerServices.h"
#include "app/TSkyWindow.h"
#include "app/TAppDataBrowserServices.h"
#include "app/TAppPanelServices.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "app/TAppPreferencesDialogServices.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "presentation/DomeNetwork.h"
#include "presentation/slides/TSlidePlayer.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "app/SpaceshipStart.h"
#include "app/ThemeHooks.h"
#include "render/LWindow.h"
#include "render/TThemeManager.h"
#include "render/TUITextureFileServices.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document_dialogs/TOptionsToolkit.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/TUITextureServices.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaTNCreationPeriodical.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaList.h"
#include "internet/UNetscape.h"
#include "equipment/TEquipment.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/UEquipmentChanges.h"
#include "foundation/system/TMessage.h"
#include "layers/background/TTelradLH.h"
#include "layers/TLHList.h"
#include "scene/TSceneMovieRecorder.h"
#include "framework/LDialogBox.h"
#include "framework/URegistrar.h"
#include "document_dialogs/TFeedbackDialog.h"
#include "layers/UConverter.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/guides/TEclipticOptions.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TExtragalacticOptions.h"
#include "layers/guides/TGalacticOptions.h"
#include "layers/guides/TLocalOptions.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarOptions.h"
#include "layers/stars/TUSNOChunkedDI.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "render/TDrawingLabelServices.h"
#include "render/TOpenGLProjectorDrawing.h"
#include "render/TFontFace.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "scene/TSceneLocationServices.h"
#include "scene/TSceneSelectionServices.h"
#include "scene/TSceneTimeServices.h"
#include "ui/alerts/TDrawnFilePanels.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/controls/URegistrarUI.h"
#include "layers/constellations/TConstellationSelectionNames.h"
#include "horizon/TBodyHorizon.h"
#include "find/TFindPanel.h"
#include "find/UFindSceneHook.h"
#include "selection/TSelectionSkyServices.h"
// find-info: the find window's place and the selections' web links.
#include "app/TAppSelectionSceneHost.h"
#include "foundation/files/UAskUser.h"
#include "orbit_editor/TOEWindow.h"
#include "layers/images/editor/TImageEditor.h"
#include "analysis/ephemeris/TEphemerisPrefs.h"
#include "find/TFindDialog.h"
#include "find/TFindPanel.h"
#include "location_dialog/TLocationDialog.h"
#include "observing/log/TLogView.h"
#include "observing/planner/TMultiFeaturePaneWindow.h"
#include "scene/TSceneLogExport.h"
#include "observing/favourites/TGoFileItem.h"
#include "framework/LMultiPanelView.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "presentation/slides/TSlide.h"
#include "presentation/slides/TSlideMessage.h"

namespace {

// A dome controller's slide player tells the solar-weather panel of its window's panel view
// (layout 917 in the pane 'Mul1') when slides come and go, so the panel frees the sky place
// of an image whose slide went away by other means.
LListener* FindSolarWeatherSlideListener() {
  constexpr ResIDT kSolarWeatherLayout = 917;
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TScene* scene = document != nullptr ? document->GetScene() : nullptr;
  LWindow* window = scene != nullptr ? scene->GetWindow() : nullptr;
  auto* panels = window != nullptr ? dynamic_cast<LMultiPanelView*>(window->FindPaneByID('Mul1')) : nullptr;
  if (panels == nullptr) return nullptr;
  for (UInt16 index = 1; index <= panels->GetPanelCount(); ++index)
    if (panels->GetPanelLayoutID(index) == kSolarWeatherLayout)
      return dynamic_cast<TSolarWeatherPanel*>(panels->GetPanel(index));
  return nullptr;
}

bool SlideNameOfMessage(const TMessage* message, LStr255& name) {
  const auto* slideMessage = dynamic_cast<const TSlideMessage*>(message);
  if (slideMessage == nullptr || slideMessage->GetSlide() == nullptr) return false;
  name = slideMessage->GetSlide()->GetName();
  return true;
}

constexpr SInt16 kMissingDataTitleItem = 2;
constexpr SInt16 kMissingDataMessageItem = 4;  // item 3 is the catalogue memory alert's text
constexpr SInt16 kQuitButtonItem = 25;
using UAskUser::kStopAlert;

// The windows that keep their place in one of the application's window records, each
// writing it as the window goes; the records go with the application.
void ForgetWindowRecords() {
  TFindDialog::sSavedPositionSource = nullptr;
  TOEWindow::sSavedPositionSource = nullptr;
  TLocationDialog::sSavedPositionSource = nullptr;
  TLogView::sSavedPositionSource = nullptr;
  TMultiFeaturePaneWindow::sSavedPositionSource = nullptr;
  TEquipmentDialog::sSavedPositionSource = nullptr;
  TImageEditor::sSavedPositionSource = nullptr;
  TImageViewerWindow::sSavedPositionSource = nullptr;
}

}  // namespace

LWindow* TXApplication::sSplashScreen = nullptr;

TXApplication::TXApplication() {
  const TProduct* product = TProduct::GetProduct(true);
  fPreferences.SetFactoryValues(*product);
  fPreferences.showHelpTags = false;
  fPreferences.CopyToSubsystems(*this);
  TPreferences::SetHost(this);
  // The event searches start switched as the user left them, and their rows switch them.
  TEventOptions::SetOnOffPreferences({&fPreferences.eventsMoonPhases, &fPreferences.eventsPlanetaryMoons,
                                      &fPreferences.eventsEclipses, &fPreferences.eventsMeteorShowers,
                                      &fPreferences.eventsPlanetary, &fPreferences.eventsAppulses});
  // The events panel searches when it is bound to a sky window as the user chose, and tells
  // the splash window it does; the interesting-events dialog's check box sets its preference
  // and the sky views' copy of it at once.
  TEventBrowserView::sSearchWhenBound = &fPreferences.eventBrowserStartupReport;
  TEventBrowserView::sSplashScreen = &sSplashScreen;
  TInterestingDialog::sShowPreference = &fPreferences.showInterestingEvents;
  TInterestingDialog::sShowPreferenceChanged = [](bool show) { gScenePreferences.fShowInterestingEventsAtStart = show; };
  InstallMenuTrackingHandlers();
  // find-info: the find window opens where it was and keeps its place in the application's
  // first window record (saved with the preferences); the selections' web links and the info
  // panel's address buttons open in the user's programs (web and mail only, files after
  // asking).
  TFindDialog::sSavedPositionSource = []() -> WindowPosition* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? &application->fWindowPositions[0] : nullptr;
  };
  // The location dialog leaves its place in its record (key 6) as it closes.
  TLocationDialog::sSavedPositionSource = []() -> WindowPosition* {
    constexpr SInt16 kLocationDialogWindowPositionKey = 6;
    TXApplication* application = GetXApplication();
    return application != nullptr ? &application->fWindowPositions[kLocationDialogWindowPositionKey - 5] : nullptr;
  };
  // The orbit editor opens where it was last closed (its record, key 11, saved with the
  // preferences).
  TOEWindow::sSavedPositionSource = []() -> WindowPosition* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? &application->fWindowPositions[kOrbitEditorWindowPositionKey - 5] : nullptr;
  };
  // The observing-log windows open where the last one was closed (its record, key 8); the
  // sky view's export of every object's log finds each entry's object with the find panel.
  TLogView::sSavedPositionSource = []() -> WindowPosition* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? &application->fWindowPositions[kLogWindowPositionKey - 5] : nullptr;
  };
  TLogView::sObjectFinder = &TFindPanel::MakeSelectionByNameAndKey;
  TSceneLogExport::sExportLogs = []() {
    const TProduct* edition = TProduct::GetProduct(true);
    if (edition != nullptr) TLogView::ExportLogsToTextFile(edition->GetMinJulianDate(), edition->GetMaxJulianDate(), nullptr);
  };
  // The multi-feature window (planner and calendar) opens where it was last closed (its
  // record, key 19).
  TMultiFeaturePaneWindow::sSavedPositionSource = []() -> WindowPosition* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? &application->fWindowPositions[kMultiFeatureWindowPositionKey - 5] : nullptr;
  };
  // The equipment dialog opens where it was last closed (its record, key 17); a list that
  // gains or loses an item has the field-of-view indicators rebuilt through their handler.
  TEquipmentDialog::sSavedPositionSource = []() -> WindowPosition* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? &application->fWindowPositions[kEquipmentWindowPositionKey - 5] : nullptr;
  };
  UEquipmentChanges::SetAnnouncer([]() {
    if (TTelradLH* handler = TTelradLH::sSingleInstance) handler->BroadcastMessage(TMessage(msg_EquipmentListsChanged));
  });
  // The image editor opens where it was last left (its record, key 14).
  TImageEditor::sSavedPositionSource = []() -> WindowPosition* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? &application->fWindowPositions[kImageEditorWindowPositionKey - 5] : nullptr;
  };
  // The solar-weather viewer windows open where the last one was closed (their record, key
  // 18).
  TImageViewerWindow::sSavedPositionSource = []() -> WindowPosition* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? &application->fWindowPositions[kImageViewerWindowPositionKey - 5] : nullptr;
  };
  // The ephemeris generator's filters and columns are the application's preferences.
  TEphemerisPrefs::Install([]() -> TEphemerisPrefs {
    TXApplication* application = GetXApplication();
    if (application == nullptr) return TEphemerisPrefs{};
    TPreferences& prefs = application->fPreferences;
    return TEphemerisPrefs{&prefs.ephemerisFlag130, &prefs.ephemerisFlag131, &prefs.ephemerisValue157,
                           prefs.ephemerisColumns};
  });
  TAppSelectionSceneHost::Install();
  fPrintPreferences = std::make_unique<TAppPrintPreferences>(this);
  TPrintPreferences::Install(fPrintPreferences.get());
}

TXApplication::~TXApplication() {
  TPrintPreferences::Install(nullptr);
  TDomeSceneSharing::Uninstall();
  // The events code keeps no pointer into the preferences that go with the application.
  TEventOptions::SetOnOffPreferences({});
  TEventBrowserView::sSearchWhenBound = nullptr;
  TInterestingDialog::sShowPreference = nullptr;
  // The screens must not stay red after the program; the switch itself is the user's and is
  // saved as it stood, so that a night session starts again in night vision.
  const bool nightViewing = fPreferences.nightViewing;
  TurnNightViewingOff(false);
  fPreferences.nightViewing = nightViewing;
  RemoveMenuTrackingHandlers();
  if (fAboutBoxCloser != 0) RemoveEventLoopTimer(fAboutBoxCloser);
  // No commander is the target while the rest goes; the preferences are saved while the
  // windows whose positions they keep still stand.
  SwitchTarget(nullptr);
  // The preferences windows close first: each keeps its page and place in the preferences.
  delete TPreferenceDialog::sClientInstance;
  delete TPreferenceDialog::sServerInstance;
  // The documents go below, after the save: the first one's window is the place kept.
  const std::vector<TCorvantisDoc*>& documents = TCorvantisDoc::GetDocuments();
  for (auto it = documents.rbegin(); it != documents.rend(); ++it)
    if (const auto* window = dynamic_cast<const TSkyWindow*>((*it)->GetWindow())) KeepSkyWindowPlace(*window);
  // The planner and calendar window writes its place as it goes: it closes before the save,
  // so that it opens where it was at quit.
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
    if (dynamic_cast<TMultiFeaturePaneWindow*>(window) != nullptr) delete window;
  SavePreferences();
  // A window still open goes with the class library's end of the application, after this
  // body: it keeps its place in a record of its own instead of in the application's.
  ForgetWindowRecords();
  // The downloads end while their owners still stand (each is told it was cancelled).
  if (gInternetConnection != nullptr) gInternetConnection->StopAllDownloading();
  ShutDownCalendarManager();
  // The panoramas' thumbnail jobs read this application's options and panorama lists: a job
  // left idling would run in whatever event loop comes next, after both are gone.
  TPanoramaTNCreationPeriodical::EndThumbnailJobs();
  SetThemesApplicationReady(false);
  TThemeManager::ShutdownThemes();
  // The theme hooks ask this application for its preferences: they go with it.
  TThemeManager::SetHooks({});
  // The sky and the situations go while the option manager and the registry they refer to
  // still stand.
  while (!TCorvantisDoc::GetDocuments().empty()) delete TCorvantisDoc::GetDocuments().back();
  // The dome network's threads were made by this application's start-up: with the document
  // controllers they reported to gone, they end with it rather than run on past it.
  dome_network::DeleteThreads();
  delete fApplicationSituation;
  fApplicationSituation = nullptr;
  TGoFileItem::DisposeReadingSituation();
  // The plug-ins end (each bundle told) while the layers they registered still stand.
  DeletePluginHost();
  delete gOptions;
  gOptions = nullptr;
  delete gStarColours;
  gStarColours = nullptr;
  delete gPlanetColours;
  gPlanetColours = nullptr;
  // The tracker keeps a copy of the object under the mouse, made by the layers above.
  delete gMouseTracker;
  // The converter above the application would take the application with it.
  SetSuperCommander(nullptr);
  delete fConverter;
  fConverter = nullptr;
  if (TPreferences::GetHost() == this) TPreferences::SetHost(nullptr);
  ReleasePreferenceObjects();
  // The internet object goes with the application (the render machines have none).
  delete gInternetConnection;
  gInternetConnection = nullptr;
}

void TXApplication::SetupEnvironment() {
  static bool done = false;
  if (done) return;
  done = true;
  // The toolbox: the event loop and the windows' classes.
  if (!InitEventLoop()) std::fprintf(stderr, "corvantis: the event loop cannot start\n");
  RegisterClasses();
  LString::LoadTranslationTables();
  // The program's own file kinds by their extensions (documents, option and data files).
  TFileFinder::Init();
  TFontFace::SetUpFontNames();
  // What the lower layers ask of the user interface, for the whole run.
  UModalDialogs::InstallAsFoundationAlert();
  UModalDialogs::InstallAsFoundationSheet();
  // The option sets bind to the toolkit's controls, open their settings dialogs and list
  // their commands in the menus.
  TOptionsToolkit::Install();
  // The space bar and Escape act on the active sky view whoever is the target.
  SetKeyPeeks(&TCorvantisDoc::PeekAtKeyBoardDownEvent, &TCorvantisDoc::PeekAtKeyBoardUpEvent);
  static TDrawnFilePanels panels;
  TFilePanelServices::Install(&panels);
  static TDrawingLabelServices labels;
  TLabelServices::Set(&labels);
  TOpenGLProjectorDrawing::Install();
  TLayerServices::Set(new TShellLayerServices);
  // The guides read the telescope's slew limits and the 3D selection colour from the preferences.
  static TShellGuideServices guides;
  TGuideServices::Set(&guides);
  // The plug-in host and the telescope panels keep the slew limits and the panels' motion
  // settings in the same preferences.
  static TShellTelescopeServices telescope;
  TTelescopeServices::Set(&telescope);
  // The edit-indicator dialog keeps the size of new indicators in the preferences.
  static TShellIndicatorServices indicators;
  TEditIndicatorServices::Set(&indicators);
  // The field-of-view calculator keeps its values in the preferences; the background's
  // dialogs redraw every sky window.
  static TShellFOVCalculatorServices calculator;
  TFOVCalculatorServices::Set(&calculator);
  static TShellBackgroundDialogServices backgroundDialogs;
  TBackgroundDialogServices::Set(&backgroundDialogs);
  // A dome controller's indicator panel sends the changed indicators to the render machines.
  static TShellIndicatorPanelServices indicatorPanel;
  TIndicatorPanelServices::Set(&indicatorPanel);
  // The planets' settings redraw every sky window and send the planets handler's preferences
  // to the render machines of a dome that transmits live.
  TPlanetOptions::sRefreshAllScenes = [] { TScene::RefreshAllScenes(false); };
  TPlanetOptions::sSendPrefsToRenderMachines = &TPreferenceDialog::SendThesePrefsToLumenvault;
  // The horizon's settings send the planets handler's panorama lighting the same way.
  THorizonOptions::sSendPrefsToRenderMachines = &TPreferenceDialog::SendThesePrefsToLumenvault;
  // A panorama chosen for a place goes to the render machines with the file it is written to,
  // so that their horizons follow the controller's.
  TPanoLocationAssociation::SetPrefsSender(&TPreferenceDialog::SendThesePrefsToLumenvault);
  // The sky view answers the time's and the locations' questions about the scenes.
  TTimeServices::Set(new TSceneTimeServices);
  TLocationServices::Set(new TSceneLocationServices);
  // A new home location goes to the render machines with the other shared settings.
  TSceneLocationServices::sSendSharedSettings = &TPreferenceDialog::SendIdenticalPrefsToLumenvault;
  // The side panels' preferences, and the sky windows' set-up of their tab strips.
  InstallSidePanels();
  // Every sky view gets its slide player with its first slide command.
  TSlidePlayer::Install();
  TSlidePlayer::SetSlideListenerFinder(&FindSolarWeatherSlideListener);
  TSolarWeatherPanel::SetSlideNameGetter(&SlideNameOfMessage);
  // The entry fields and the time panels read the typing pause, night viewing and universal
  // time from the preferences.
  TAppPanelServices::Install();
  // The data browsers keep their columns and the options tree its open groups in the
  // preferences' column file, and show help tags as the preferences say.
  TAppDataBrowserServices::Install();
  // Picking and labels reach the selection classes, so that a click selects.
  TSceneSelectionServices::Install();
  // The selections' constellation rows, and the horizon their rise and set searches aim at.
  TConstellationSelectionNames::Install();
  TSelectionSkyServices::sHorizonSine = &TBodyHorizon::GetSinAltitudeOfHorizon;
  // Tab and "O" jump the sky to the Sun's and the Moon's next or previous rise or set.
  InstallNextPreviousRiseSet();
  // The sky views ask their windows' screen state (full screen, menu bar shown or hidden).
  TScene::sScreenStateHook = [](const LWindow* window) -> SInt32 {
    const auto* base = dynamic_cast<const TBaseWindow*>(window);
    return base != nullptr ? base->GetScreenState() : SInt32(TBaseWindow::kWindowed);
  };
  // The catalogue converters sort the alias file as the find panel reads it.
  UConverter::SetSortFileProc([](LFile& file, unsigned char delimiter) { TFindPanel::SortFile(file, delimiter); });
  // The converter's command that builds the USNO chunk files from the raw zones.
  UConverter::SetMakeUSNODataFilesProc(&TUSNOChunkedDI::MakeUSNODataFiles);
  // The converter's progress window, and the menu bar's word on whether a command's parameter
  // is a menu choice's item index.
  UConverter::SetOpenProgressWindowProc(&TFeedbackDialog::OpenForConversion);
  UConverter::SetIsMenuItemParameterProc(&LCarbonApp::IsMenuItemParameter);
  // The find window's panel follows the active sky view.
  UFindSceneHook::Install();
  // The preferences window, its pages and the observing-log pane: the preferences record and
  // its files (the pages apply their changes to it at once), the dialogs' place, quitting, and
  // the find panel's lookup of a log entry's object.
  TAppPreferencesDialogServices::Install();
  // The print settings' pane pop-ups are the field display's menu of the document's sky view.
  TFieldPopupHelper::InstallAsPrintFieldMenu();
  // After a print job the panoramas of the panorama handler are recomputed: printing drew
  // them at the page's scale.
  TCorvantisDoc::sAfterPrintingHook = [] {
    TLHList* layers = TLHList::GetApplicationRegistry();
    auto* handler = layers != nullptr ? dynamic_cast<TPanoramaLH*>(layers->FindLayerHandler(TPanoramaLH::kPanoramaHandlerID)) : nullptr;
    if (handler != nullptr && handler->GetList() != nullptr) handler->GetList()->RecalculatePanoramas();
  };
  // A new document keeps its image layers off while the all-sky image is on.
  TCorvantisDoc::sNewDocumentHook = &KeepImageLayersOffUnderAllSkyImage;
  // A new window started as a spaceship without a start document of its own lifts off.
  TCorvantisDoc::sSpaceshipStartHook = &PlaceNewSpaceship;
  // A written movie, panorama or object movie opens in its application through the internet
  // connection object, which render machines don't have.
  SetWrittenMovieOpener(
      [](const std::string& path) { return gInternetConnection != nullptr && gInternetConnection->OpenFile(path); });
  // Missing chunks of the chunked star catalogues are fetched through the internet object's
  // background queue while the preferences allow catalogue downloads.
  TAppChunkDownloads::Install();
  // Files' icons come from the desktop's icon theme; an image file copied goes to the
  // clipboard for this program's Paste and for other programs.
  TUITextureServices::Set(new TUITextureFileServices);
}

void TXApplication::ReportMissingDataFolder(TProduct*) {
  // Where the program looked, for the user who reads the terminal.
  std::fprintf(stderr, "%s\n", DescribeMissingDataFolder().c_str());
  std::fflush(stderr);
  // The alert needs the class library's event handling to be answered; the application
  // object is never made without a data folder.
  SetupEnvironment();
  std::unique_ptr<LCarbonApp> eventHandling;
  if (LCarbonApp::GetApplication() == nullptr) {
    eventHandling = std::make_unique<LCarbonApp>();
    eventHandling->InstallEventHandlers();
  }
  UModalDialogs::AskUser(kStopAlert, kApplicationAlertStrings, LStr255(kApplicationAlertStrings, kMissingDataTitleItem),
                         LStr255(kApplicationAlertStrings, kMissingDataMessageItem), kQuitButtonItem,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  std::fflush(nullptr);
  std::_Exit(1);
}

void TXApplication::SetFrameRate(bool force) {
  // A record that has just read a value list has not copied its rates down yet.
  fPreferences.CopyToScenePreferences();
  for (TScene* scene : TScene::GetSceneList()) scene->SetFrameRate(force);
}

void TXApplication::SetSwapInterval(SInt32 interval) {
  if (TScene* scene = TScene::GetActiveScene(); scene != nullptr) scene->GetDrawer().SetSwapInterval(int(interval));
}

TXApplication* GetXApplication() { return dynamic_cast<TXApplication*>(gXApplication); }
