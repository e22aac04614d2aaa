#pragma once
// The application object: the top of the chain of command, the owner of the preferences
// record, the window positions and the start-up state, and the host that the preferences
// record asks about the screens and the scenes. The program's entry makes exactly one,
// stores it in gXApplication and enters its run loop (LCarbonApp::Run), which makes the
// menu bar, then calls Initialize once, then runs the event loop until quitting ends it.
//
// Initialize shows the edition's about box as the splash window while it builds what the
// layers and the documents need at start: the catalogue converter (the application's super
// commander, the last a command reaches), the layer-handler registry with its handlers (the
// entry frees the registry after this object is gone), the option manager gOptions and the
// application's own situation. The open-application event then makes a new document
// (TCorvantisDoc) with its sky window; opening files makes a document of each.
//
// Night vision (TurnNightViewingOn and Off) fades the screens through UGamma; a fade blocks
// the main thread for its five seconds.

#include <memory>
#include <vector>

#include "app/TPreferences.h"
#include "app/TPreferencesHost.h"
#include "foundation/files/LFile.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TApplicationBase.h"
#include "framework/LCarbonApp.h"
#include "framework/WindowPosition.h"
#include "render/LAttachment.h"
#include "ui/controls/LMouseTracker.h"

class LDialogBox;
class TAppPrintPreferences;
class LView;
class StDialogHandler;
class LStr255;
class LWindow;
class TKeyedDataFile;
class TLHList;
class TLastWindowWatch;
class TOpenGLDrawer;
class TPanoLocationAssociation;
class TProduct;
class TCorvantisDoc;
class TSituation;
class TValueList;
class UConverter;

// String lists of the application's own texts.
constexpr SInt16 kApplicationAlertStrings = 10030;  // 2, 4 missing data; 7 failed start; 25 Quit; 40-42 night vision
constexpr SInt16 kApplicationURLStrings = 10031;    // 4 "More": the product's web page
constexpr SInt16 kRenderMachineKeys = 10193;        // 11 hide the output, 12 show it
constexpr SInt16 kRenderMachineValues = 10194;      // 1 the value of those commands
// The names of the preference files (string list 5000) and the launch file's counter.
constexpr SInt16 kPreferenceFileNames = 5000;
constexpr SInt16 kMainPreferencesFileItem = 3, kKeyedDataFileItem = 4, kLayoutFileItem = 10, kColumnFileItem = 11,
                 kMovieFileItem = 13, kLaunchFileItem = 14;
constexpr SInt16 kLaunchCounterKeys = 10108, kLaunchCounterItem = 121;
// The main preferences file's previous contents are kept beside it under its name and this.
constexpr const char* kPreferencesBackupSuffix = " (backup)";

// Messages of the about box's controls and of its users.
constexpr MessageT msg_AboutBoxAway = 'Away';
constexpr MessageT msg_AboutBoxMore = 'More';
constexpr MessageT msg_OpenURLOfControl = 203;  // the URL of the control's user constant
constexpr MessageT msg_GoLiveWithRenderMachines = 4522;

class TXApplication : public LCarbonApp,
                      public LListener,
                      public LBroadcaster,
                      public TApplicationBase,
                      public TPreferencesHost {
 public:
  // Lays out the members; the preferences record starts with the installed edition's factory
  // values and help tags off, and is copied to the lower subsystems. Installs itself as the
  // preferences record's host.
  TXApplication();
  // Turns night vision off without asking (the screens get their own colours back), closes
  // what it opened and deletes the option manager.
  ~TXApplication() override;

  // Prepares what every later step needs, once (later calls do nothing): the event loop, the
  // class registry, the string translation tables, the font names, and the user interface's
  // services under the lower layers (the alert, the file panels, the label drawing).
  static void SetupEnvironment();
  // The classes that layouts and documents make from their four-character identifiers.
  static void RegisterClasses();
  // Shows the missing-data-folder alert and ends the process with status 1, whatever the
  // answer. Where the program looked goes to the standard error stream.
  [[noreturn]] static void ReportMissingDataFolder(TProduct* product);

  // ---- The run loop's steps
  void Initialize() override;
  // The open-application event: makes a new document when initialisation is over, else
  // leaves one pending for its end.
  void StartUp() override;
  // Makes a new sky document, its window in front and its scene the active one; a quit under
  // way is cancelled first. Null when the edition's window limit is reached.
  virtual TCorvantisDoc* MakeNewDocument();
  // By the file's type: a document file (collected while initialising, else opened), an
  // option-set file applied to the active scene's situation (a new document's when there is
  // none), any other file only makes sure a document exists. Returns a document made here.
  LDocument* OpenDocument(const LFile& file) override;

  // Shows a status line on the splash window (the static text 'Stat' when it is visible); does
  // nothing without a window.
  static void ReportStartupStatus(const LStr255& text, LWindow* window);

  // ---- The about box and the render machines
  // Opens the edition's about box, the application listening to its controls; nothing when
  // one is open.
  void ShowAboutBox() override;
  LDialogBox* GetAboutBox() const { return fAboutBox; }
  // The about box's texts, centred on the main screen: the edition's version for display in
  // place of the first "@3" of the panes '1111', '2222' and, in the about box, 'Stat', in the
  // splash window '3333'. The splash window hides the buttons 'More' and 900.
  static void PrepareAboutBox(LWindow* window, bool asAboutBox);
  void ListenToMessage(const TMessage* message) override;
  // Shows or hides the output of the render machines of a dome.
  void ShowLumenvault();
  void HideLumenvault();

  // ---- Night vision
  void TurnNightViewingOn() override;
  // With ask (forced off on the render machine), asks first; the answer may keep it on.
  void TurnNightViewingOff(bool ask) override;
  void SetBrightness(double brightness) override;
  // Every scene recomputes its frame rate from the record's rates, restarting its frame loop
  // when forced or when its rate changed (the activation handlers call it unforced).
  void SetFrameRate(bool force) override;
  // The active scene's drawer takes the buffer-swap interval.
  void SetSwapInterval(SInt32 interval) override;
  const TPreferences* GetApplicationPreferences() override { return &fPreferences; }

  TPreferences& GetPreferences() { return fPreferences; }
  TLHList* GetLayerHandlerList() const { return fLayerHandlerList; }
  TSituation* GetApplicationSituation() const { return fApplicationSituation; }
  UConverter* GetConverter() const { return fConverter; }
  bool IsNewDocumentPending() const { return fNewDocumentPending; }
  bool IsDeferringNewDocuments() const { return fDeferNewDocument; }

  // ---- events, documents and quitting
  // The application's handlers (UCarbonEvents) for keys, commands, the menus' enabling and
  // activation, the class library's for the rest.
  void InstallEventHandlers() override;
  // The document that shows the file: an open one selected, else a new one; with the
  // edition's window limit reached the first document reads the file into its window. Null
  // without any document to reuse.
  TCorvantisDoc* OpenCVDocument(const LFile& file);
  // The program's open panel for documents; null when cancelled.
  LDocument* ChooseDocument();
  // A document of the file prints one copy without a dialog and stays open.
  void PrintDocument(const LFile& file) override;
  // The application re-opened without any window: a new document.
  void DoReopenApp() override;
  // Quits at once when documents need no asking (or the save option is not 'ask '), else
  // asks about several unsaved documents and lets the deferred quit close the windows one a
  // tick (TQuitPeriodical).
  void DoQuit(SInt32 saveOption = kAEAsk) override;
  // Cancelling (false) ends a deferred quit that is under way.
  void SetQuitting(bool quitting) override;
  // The last step: a controlling machine with a render machine on the line may tell it to
  // quit (TellRenderMachinesToQuit), a render machine stops its network threads, every
  // commander agrees to quit without saving and the event loop ends.
  void FinishQuit();
  // On a controlling machine with an open connection to a render machine: asks whether the
  // render machines quit too (the lighter controller edition does not ask) and, when so,
  // sends them the quit command and waits a little for it to leave. True when it was sent.
  bool TellRenderMachinesToQuit();
  // Always agrees.
  bool AttemptQuitSelf(SInt32 saveOption) override;
  // The number of open documents with unsaved changes.
  static int CountModifiedDocuments();
  // Whether the user can still reach the program through a window: one shown that carries
  // the menu strip, or one such that HideApplication hid to show again.
  bool HasReachableWindow() const;

  // The splash window while initialisation runs; null otherwise.
  static LWindow* sSplashScreen;

 protected:
  // Sends a command value list to the render machines of the dome.
  virtual void SendCommandsToRenderMachines(TValueList& commands);
  // Opens the address through the internet connection object, when there is one.
  void OpenURL(LStr255 address);
  // Closes the about box after the event that asked for it has been handled.
  void CloseAboutBoxLater();
  static void CloseAboutBoxes(EventLoopTimerRef timer, void* application);

  // ---- the members, in the order the start-up relies on (the quitting flag is the class
  // library's)
  EventHandlerRef fMenuBeginHandler = nullptr;  // menu tracking begins; installed with the menus
  EventHandlerRef fMenuEndHandler = nullptr;    // menu tracking ends; installed with the menus
  TLHList* fLayerHandlerList = nullptr;         // made at start; the entry frees it
  TPreferences fPreferences;
  std::unique_ptr<TAppPrintPreferences> fPrintPreferences;  // installed for the documents while the application lives
  void* fPageFormat = nullptr;                  // the printing page format, from the keyed data file
  TKeyedDataFile* fKeyedDataFile = nullptr;
  LFile fPreferencesFile;                       // where the preferences value list lives
  WindowPosition fWindowPositions[kApplicationWindowPositionCount];
  bool fDeferNewDocument = true;                // until the end of initialisation
  bool fNewDocumentPending = false;
  TPanoLocationAssociation* fPanoLocationAssociations = nullptr;
  std::vector<LFile> fStartUpDocuments;         // opening asked for while initialising
  std::unique_ptr<TLastWindowWatch> fLastWindowWatch;  // from the end of initialisation
  TSituation* fApplicationSituation = nullptr;
  bool fDebugTiming = false;
  LMouseTracker fMouseTracker;

  LDialogBox* fAboutBox = nullptr;              // the open about box; a sub-commander
  std::vector<LDialogBox*> fClosingAboutBoxes;  // hidden, closed at the next timer pass
  EventLoopTimerRef fAboutBoxCloser = 0;
  bool fOpeningURLOfControl = false;
  UConverter* fConverter = nullptr;  // owned; the super commander while it lives

  // ---- Preferences: factory defaults, applying stored preferences, saving them
 public:
  // Puts the record and every other holder of user preferences (layer handlers, option sets,
  // help) back to the factory state, restores the factory copies of a few
  // user files (forced: replacing the user's copies), lets the edition adjust the record and
  // lays the data folder's shipped preferences file over it. File errors propagate.
  void FactoryDefaultPrefs(bool forced);
  // A new list of the ephemeris generator's factory columns (none without the advanced
  // features) replaces the record's.
  void FactoryDefaultEphemerisGeneratorPrefs();
  // Hands the list to every holder of preferences, the record first, then checks the record's
  // ranges. The single entry for applying a preference list, whole or partial.
  void ReadPrefsFromValueList(TValueList& list);
  // At start, after the factory defaults: applies the main list (when given), then loads the
  // layout, column and movie files and the saved page format.
  void GetPreferences(TValueList* list);
  // Writes the main preferences file (safely, with the previous one kept as its backup), the
  // layout, launch, column and movie files and the page format. Never fails to the caller.
  void SavePreferences();
  // The contents of the main preferences file.
  void WritePrefsToValueList(TValueList& list);
  // Keeps the place of a sky window that goes (its document's or the program's end) as the
  // place the next sky window opens at: its rectangle, or its unzoomed rectangle with the
  // standard-size flag when it was zoomed or full screen.
  void KeepSkyWindowPlace(const LWindow& window);
  // The panorama-to-location associations, made on the first request; owned.
  TPanoLocationAssociation* GetPanoLocationAssociationObject();
  // The launch file's list, loaded by the initialisation; owned from then on.
  void AdoptLaunchList(TValueList* list);
  // The main preferences file: item 3 of the file names in the edition's preferences folder.
  const LFile& GetMainPreferencesFile();
  // The keyed preference data file, opened by the initialisation; owned from then on.
  void AdoptKeyedDataFile(TKeyedDataFile* file);
  TKeyedDataFile* GetKeyedDataFile() const { return fKeyedDataFile; }
  // The saved page format: the printing system's bytes (a handle), or null. Owned.
  Handle GetPageFormat() const { return static_cast<Handle>(fPageFormat); }
  void SetPageFormat(Handle pageFormat);
  // The page set-up sheet for the program's page format (kept with the preferences).
  void DoApplicationPageSetup();
  // Frees what the preferences own beside the lists: the keyed data file (saving it), the
  // page format and the panorama associations. The destructor calls it.
  void ReleasePreferenceObjects();

 protected:
  std::unique_ptr<TChooserAtomList> fEphemerisColumns;  // the record points at it
  std::vector<std::unique_ptr<TChooserAtomList>> fRetiredEphemerisColumns;  // replaced ones
  std::unique_ptr<TValueList> fLayoutList;              // the record's layoutList
  std::unique_ptr<TValueList> fColumnList;              // the record's columnList
  std::unique_ptr<TValueList> fMovieList;               // the record's movieList
  std::unique_ptr<TValueList> fLaunchList;              // the record's launchList
  // ---- Menus, menu tracking and the application's commands
 public:
  // The edition's menu bar (TProduct::InstallMenuBar), owned by the application. A bar that
  // cannot be made leaves the program without menus, said on the standard error stream, and
  // the start-up goes on.
  void MakeMenuBar() override;
  // Menu tracking: the edition's user-interaction flag is set while a menu is open, so that
  // the periodicals not marked to run during interaction wait. Both leave the event to the
  // handlers after them (eventNotHandledErr).
  static OSStatus MenuBeginTracking(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus MenuEndTracking(EventHandlerCallRef next, EventRef event, void* data);
  // Quit and Preferences enabled, Ctrl-; for Preferences, the help items (string list 10111)
  // appended to the Help menu, and the About item named after the edition when the
  // variations file names it.
  void InitializeMacSpecificMenus();
  // The commands that no window or document takes; the plug-ins and, without documents, the
  // option manager answer first. Commands of subsystems not yet built are disabled.
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool ArePalettesHidden() const { return fPalettesHidden; }

 private:
  void InstallMenuTrackingHandlers();
  void RemoveMenuTrackingHandlers();
  // The URL of an item of string list 10031, with the standard placeholders filled in,
  // opened in the browser when there is an internet connection object.
  void OpenURLOfItem(SInt16 item, const char* argument = nullptr);
  // The help page named by an item of string list 10031, a file of the data folder's help
  // folder, shown in the help window; an alert says so when the page is missing.
  void OpenFileOfItem(SInt16 item);
  bool fPalettesHidden = false;  // until the program quits; floating windows come back with 7010
  // ---- Initialisation, environment and hardware checks, the class table and the
  // application object's small services
 public:
  // Set when Ctrl, N and R were held through the safe-start wait: every layer starts off.
  static bool sDisableAllLayers;
  // The safe-start wait before the keys are read, milliseconds (2000; 3000 more with Ctrl
  // held). Tests of the start-up shorten it.
  static long sSafeStartWait;
  // Set for a run that ends by itself (--frames): nobody is there to answer, so the start
  // puts no question; the home location stays the computer's zone place until a start that
  // asks.
  static bool sAsksNoQuestions;
  // What the safe start reads: whether the Ctrl key is held, and whether a key of the
  // keyboard map (virtual key code) is down. Tests install their own.
  static bool (*sIsCommandKeyDown)();
  static bool (*sIsVirtualKeyDown)(UInt16 virtualKey);
  // The coordinate grid's sine and cosine tables (layers/guides/GridLookupTables.h).
  static void MakeGCosAndSinTables();
  // Fills gEnvironment and requires the movie library; without it the process ends (status 1).
  void GetEnvironment();
  // A main screen below 1024 x 768 pixels: an alert; its first button ends the process.
  static void CheckScreenDimensions();
  // OpenGL and at least 64 MB of video memory, for editions with the all-sky image.
  void CheckVideoHarwareSpecsMeetMinimum();
  // A field of the record out of its range: the preferences file goes, the factory values
  // come back and the page format is forgotten. Never fails.
  void CheckPreferences();
  // The launch file's counter as read at start (0 without the file).
  SInt32 GetLaunchCounter() const { return fLaunchCounter; }
  const LFile& GetPreferencesFile() const { return fPreferencesFile; }
  const std::vector<LFile>& GetStartUpDocuments() const { return fStartUpDocuments; }
  // Shows the program's windows again (the active scene recomputes its bodies) or hides them.
  void ShowApplication();
  void HideApplication();
  bool IsApplicationHidden() const { return !fHiddenWindows.empty(); }
  // Whether to keep the processor busy: on duty, with the scene's time flowing or its
  // location a spaceship. The scene is the view when it is one, else the active scene.
  virtual bool UserWantsAllProcessorPower(LView* view);
  // Becomes the target, then rebuilds the options menu.
  void BeTarget() override;
  // From the calendar manager's start-up thread: the periodical that enables the calendar
  // panel goes on from there, on the main thread.
  void SetCalendarManagerIsReady(bool ready);
  // Loads the calendars: stage by stage here (the dome controller), or on the calendar
  // manager's thread with the periodical that hears its hand-over.
  void StartCalendarManager(bool onMainThread);
  // Writes the changed calendars and frees them (at quit).
  void ShutDownCalendarManager();
  // Brings the floating windows back.
  void ShowPalettes();

  // The application's window positions from a preferences list (those it lacks stay).
  void GetWindowLocations(TValueList& list);
  // The preferences window: the saved place of the dialogs (10071, 10), shared with the
  // options dialog.
  WindowPosition& GetDialogWindowPosition() { return fWindowPositions[kDialogWindowPositionKey - 5]; }
  static constexpr SInt16 kDialogWindowPositionKey = 10;
  // The field-of-view and time-unit dialogs (and the time-step pop-up) share one place (10071, 15).
  WindowPosition& GetUnitDialogWindowPosition() { return fWindowPositions[kUnitDialogWindowPositionKey - 5]; }
  static constexpr SInt16 kUnitDialogWindowPositionKey = 15;
  static constexpr SInt16 kOrbitEditorWindowPositionKey = 11;
  static constexpr SInt16 kLogWindowPositionKey = 8;
  // The image editor and its dialogs share (10071, 12), "Window_ImageEditor"; 14 is only
  // carried for older preference files.
  static constexpr SInt16 kImageEditorWindowPositionKey = 12;
  static constexpr SInt16 kMultiFeatureWindowPositionKey = 19;
  static constexpr SInt16 kEquipmentWindowPositionKey = 17;
  static constexpr SInt16 kImageViewerWindowPositionKey = 18;

  // Steps of Initialize (TXApplicationInitialize.cpp), open to the start-up's tests.
  void ReadLaunchFile();
  // The preferences value list (kept until the end of initialisation) and the keyed data file.
  void ReadPreferencesValueList();
  TValueList* GetStartPreferences() const { return fStartPreferences.get(); }
  void SafeStartWait();
  void CheckForShadersLeftRunning();
  void OpenStartUpDocuments();

 protected:
  SInt32 fLaunchCounter = 0;
  std::shared_ptr<TValueList> fStartPreferences;  // the preferences value list while initialising
  std::vector<LWindow*> fHiddenWindows;         // hidden by HideApplication
  // The command line's documents were opened at the end of initialisation: the
  // open-application event that follows makes no document.
  bool fStartUpDocumentsOpened = false;
};

// Made by initialisation: the menu texts of Undo and Redo (string list 11001, items 1 and
// 2), and the drawer that loads textures while it runs (the splash window's; null after).
extern LStr255 gUndoString;
extern LStr255 gRedoString;
extern TOpenGLDrawer* gOpenGLDrawerForPreloading;

// The application object while one exists (the same object as gXApplication); null otherwise.
TXApplication* GetXApplication();
