#pragma once
// The document: one situation and the one sky window that shows it, stored as one file. A
// document is made new (untitled, filled from the edition's start document) or from a file;
// it can later become another file, be reverted or be reset to the start document. Every
// live document is in one program-wide list, in order of creation.
//
// The sky window is made from the edition's window layout (class 'SkyW'); its scene pane
// 'SkyV' is bound to the situation through the document's scene services, as the scene is
// built above the document model. Panes the layout does not hold (scroller, toolbar, side
// panels) are simply absent.
//
// Files (TCorvantisDocFile.cpp): a present document is the text of one value list from its
// first byte; a file of type 'xDOC' whose first big-endian 32-bit word is 2 to 20 is an
// older binary stream (version 20 with the window's place after the word); a first word of
// 1 or less is refused. Saving writes a temporary file beside the target and exchanges the
// two: a save that fails leaves the previous file, and the document keeps its modified
// mark.
//
// Reading is outside input: text that does not parse or a stream that ends early or holds
// what no class makes is refused with the alert, and the document stays as it was. A
// document never carries out the remote commands a value list may hold (10193, 14): only a
// list that came over an accepted dome connection does (ReadFromDomeValueList).

#include <memory>
#include <vector>
#include <string>

#include "document/TSituationDocument.h"
#include "document_dialogs/TSceneInfoRequests.h"
#include "foundation/system/LListener.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TTimer.h"
#include "framework/LPrintSettings.h"
#include "framework/LSingleDoc.h"
#include "platform/MacTypes.h"

class LStr255;
class LStream;
class LWindow;
struct EventRecord;
class TScene;
class TSelection;
class TSituation;
class TValueList;
class WindowPosition;

class TCorvantisDoc : public LSingleDoc, public LListener, public TSituationDocument {
 public:
  // A new untitled document with its sky window, filled from the edition's start document
  // when there is one.
  explicit TCorvantisDoc(LCommander* superCommander);
  // A document read from the file. A file that cannot be read leaves the document open with
  // the start of a new one, titled with the file's name, after the alert.
  TCorvantisDoc(LCommander* superCommander, LFile& file);
  ~TCorvantisDoc() override;

  // ---- the program's documents
  // The document whose situation it is; null for a situation of no document.
  static TCorvantisDoc* GetCorvantisDocFromSituation(const TSituation* situation);
  // The document of the active scene's situation; else the first document; null for none.
  static TCorvantisDoc* GetTopDocument();
  static const std::vector<TCorvantisDoc*>& GetDocuments();
  // Documents ever initialised (never decreases).
  static SInt32 GetTotalDocumentsCreated() { return sTotalDocumentsCreated; }
  // The document whose sky window is being made (for the window's constructor), else null.
  static TCorvantisDoc* sCorvantisDoc;
  // The document whose value list is being read, else null.
  static TCorvantisDoc* sCorvantisDocBeingRead;

  TSituation* GetSituation() const { return fSituation; }
  // The sky window's scene; null without a sky view.
  TScene* GetScene() const { return fScene; }

  // ---- state
  bool IsModified() override;
  // Clearing clears the situation's mark first.
  void SetModified(bool modified) override;
  bool GetNoTotalReset() const { return fNoTotalReset; }

  // ---- becoming, reverting, resetting
  // Takes the file (a copy) as the document's and reads it; answers the reading's result.
  bool BecomeFile(const LFile& file, bool applyWindowPosition, bool favourite, bool fullReset);
  // Reads the file into the document and its window as BecomeFile does, but the document
  // keeps no file afterwards: it is untitled (a document that was untitled keeps its title),
  // so that saving asks where to. For files the program ships, which are not the user's to
  // overwrite. A refused file leaves the document as it was.
  bool ReadFileAsUntitled(const LFile& file, bool fullReset);
  // Reads the document's file again, undoably; nothing without a file.
  void DoRevert() override;
  // The situation and view back to their defaults, then the start document (read once).
  void DoTotalReset(double crossFade);

  // ---- files (TCorvantisDocFile.cpp)
  // Reads the file's whole contents into the document. False, with the document as it was
  // and (while the application is on duty) the alert, for a refused or unreadable file.
  bool ReadFromFile(LFile* file, bool fullReset, bool undoable, bool applyWindowPosition);
  // The binary stream without a version word: the situation, the number of scenes, the
  // scenes. Reading a stream with no scene of the situation throws 'nilP'.
  void WriteToOlderStream(LStream& stream, SInt32 version) override;
  void ReadFromOlderStream(LStream& stream, SInt32 version) override;
  // A value list of a file, a change or the clipboard: the situation's keys, then the
  // scene's. Never runs remote commands.
  void ReadFromValueList(TValueList* list, bool fullReset) override;
  // The value list of a stored document, read with the checks of ReadFromFile (whole text
  // only); null for a file that is missing, unreadable, not whole or of the older binary
  // form (olderForm then true). Nothing is shown to the user.
  static std::unique_ptr<TValueList> ReadStoredValueList(LFile& file, bool* olderForm);
  // A value list that came over an accepted dome connection: its remote commands (10193,
  // 14) are carried out through the installed handler, then the list is read as above.
  void ReadFromDomeValueList(TValueList* list, bool fullReset);
  void WriteToValueList(TValueList* list);
  // Writes the document into its file through a temporary file and an exchange. On
  // failure: the alert, the previous file kept, the modified mark kept; false.
  bool SaveToFile();
  void DoSave() override { SaveToFile(); }
  // The alert of a save into the file that failed with the file system's status: the file's
  // name, why, and that nothing on disk changed.
  static void ReportSaveFailure(const LFile& target, OSErr status);
  // The save sheet, proposing the window's title with the documents' extension.
  void AskSaveAs() override { SaveAs(); }
  // The save dialog asked for on closing: the document closes once its file is written.
  virtual void AskSaveAsThenClose() { SaveAs(true); }
  // The save dialog for a new file; with closeAfterSave the document closes once the file
  // is written (a save asked for while closing or quitting).
  void SaveAs(bool closeAfterSave = false);
  // The document as a favourite, through the favourites panel's command (7914); nothing
  // without the panel.
  void SaveAsFavourite();
  // The save sheet for a copy, proposing the same name; the document keeps its own file,
  // title and modified mark.
  void SaveCopy();
  // The open panel for documents; a chosen file is read into this document and its window.
  void OpenIntoThisWindow();
  // Saves into the file and becomes it; on failure the document keeps its own file, title
  // and modified mark.
  virtual bool DoAESave(LFile& file, OSType type);
  // Saves a copy into the file; the document keeps its own file, title and modified mark.
  virtual bool DoAESaveCopy(LFile& file, OSType type);

  // The handler of a dome connection's remote commands (list, host, port); none until the
  // dome network installs one.
  using RemoteCommandHandler = void (*)(TValueList* list);
  static void SetRemoteCommandHandler(RemoteCommandHandler handler) { sRemoteCommandHandler = handler; }

  // A document of a situation made elsewhere, without a window or file: the whole-document
  // undo of a situation shown by no sky window. The situation is not owned.
  explicit TCorvantisDoc(TSituation* situation);

  // Seconds since the document was initialised (its stopwatch): the dome network ignores
  // what its render machine reports in the first seconds.
  // Seconds since the document started or its time was last changed here.
  double SecondsSinceStart() { return fTimer.ElapsedSeconds(); }
  void RestartTimeChangeStopwatch() override {
    fTimer.Reset();
    fSceneInfoRequests.NoteTimeChanged();
  }
  // The dome controller's requests for its render machine's scene information.
  TSceneInfoRequests& GetSceneInfoRequests() { return fSceneInfoRequests; }
  // Runs once the sky window of a document is made, its scene bound: the dome network gives
  // the scene its controller. Null does nothing.
  using SkyWindowHook = void (*)(TCorvantisDoc* document, TScene* scene);
  static SkyWindowHook sSkyWindowHook;


  // ==== Commands, messages, the questions before closing and quitting, and the keys that
  // act on every sky view (TCorvantisDocCommands.cpp)
 public:
  // Save, Save As, the white sky and the photo negative, sending the document to the render
  // machines; the class library's document commands otherwise (Revert reverts undoably).
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  // The situation's time and the toolbar's dome-network controls: each change goes to the
  // render machines as a value list; 'Exec' finishes the animations; 10994 closes.
  void ListenToMessage(const TMessage* message) override;
  // With the preference to ask set and changes unsaved, asks in an alert sheet on the
  // window (save, cancel, don't save; keys S, Escape, D) and returns; else closes.
  void AttemptClose(bool recordIt) override;
  // Quitting: 'yes ' saves changes, 'ask ' asks as closing does and answers false (the quit
  // waits for the answer); then the document goes and the answer is true.
  bool AttemptQuitSelf(SInt32 saveOption) override;
  // The application's key hooks: the space bar finishes the animations of the active sky
  // view; Escape stops its trip (or, in editions controlled over the network, executes).
  static void PeekAtKeyBoardDownEvent(char key, const EventRecord& event);
  static void PeekAtKeyBoardUpEvent(char key, const EventRecord& event);
  // The flag is the drawing utilities' (TModiferKeys), which the tools read for the hand.
  static bool IsSpaceKeyDown();
  // The question sheet of the document's window is up.
  bool IsAskingToSave() const;

  // ==== Printing (TCorvantisDocPrinting.cpp)
  // The pane's flip code: 5809 first ('FHo') only, 5810 second ('FVe') only, 5811 both,
  // 5812 neither.
  virtual SInt32 GetPrintFlipMessage(bool first, bool second);
  // The print settings; true when printing is to go on. The Tessary edition asks nothing:
  // the full sky with the legend, with the current settings.
  virtual bool DoPrintSettings();
  // Printing: builds the printout of one or three panes, prints it and puts the document
  // back as it was, on every path. Pages are drawn at the printer's resolution.
  virtual void DoPrintMultiPane(bool onePane);
  virtual void DoMacPageSetup();
  // With the print sheet (true) prints the chart once the sheet is accepted; without it
  // (false) prints at once.
  virtual void DoMacPrint(bool withSheet);
  void DoMacPrintOne();
  // Runs after every print job (printed or not): the application recomputes the panoramas,
  // whose geometry the printing scale has changed. Null does nothing.
  using AfterPrintingHook = void (*)();
  static AfterPrintingHook sAfterPrintingHook;
  // Runs for the situation of every new (untitled) document once its start document is
  // read, before its window shows: the application lets the all-sky image keep the image
  // layers off when it is on. Null does nothing.
  // Opens the dialog that adds the document's sky view (its state) to a calendar; set by
  // the calendar views.
  using AddToCalendarHook = void (*)(TValueList* state, LWindow* window);
  static inline AddToCalendarHook sAddToCalendarHook = nullptr;
  // Command 4006: the sky view into a calendar.
  void DoSaveCalendarEvent();
  using NewDocumentHook = void (*)(TSituation* situation);
  static NewDocumentHook sNewDocumentHook;
  // Runs for the situation of a new document started as a spaceship (Shift and Control held)
  // when there is no spaceship start document: the application puts the observer in a
  // spaceship. Null leaves the observer where the situation put them.
  static inline NewDocumentHook sSpaceshipStartHook = nullptr;
  // The favourites browser of the document's sky window (not owned; none without one), and
  // the favourites' commands (7911 add the document, 7912 new folder, 7914 save as a
  // favourite, 7917 add a media file) that the browser's code carries out. Without either
  // those commands are disabled.
  class TGoFileBrowser* GetGoBrowser() const { return fGoBrowser; }
  void SetGoBrowser(class TGoFileBrowser* browser) { fGoBrowser = browser; }
  using FavouritesCommandHandler = bool (*)(TCorvantisDoc* document, SInt32 command);
  static inline FavouritesCommandHandler sFavouritesCommandHandler = nullptr;
  static bool IsFavouritesCommand(SInt32 command) {
    return command == 7911 || command == 7912 || command == 7914 || command == 7917;
  }
  // Stops the time, leaves horizon editing and, with the preset asked for (or the Option
  // key down), loads the chart preset.
  void SwitchToChartSettings();
  // One step printing (Print One, printing from the Finder): the chart as the settings are.
  void DoPrint() override { DoMacPrintOne(); }
  // The legend's two columns for the scene and the locked selection (either may be null).
  static void GetLeftLegendString(TScene* scene, TSelection* selection, LStr255& text);
  void GetRightLegendString(TScene* scene, TSelection* selection, LStr255& text);
  LPrintSettings& GetPrintSettings() { return fPrintSettings; }
  // The six flip flags of the printed panes: 'FHo1', 'FVe1', 'FHo2', 'FVe2', 'FHo3', 'FVe3'.
  SInt32 fPrintFlips[6] = {0, 0, 0, 0, 0, 0};
  LFile fChartSettingsFile;
  // What the last printout did: the empty string, or why it failed (shown to the user).
  const std::string& GetLastPrintError() const { return fLastPrintError; }

 private:
  void InitDocument(bool spaceship, WindowPosition* position);
  void AddSkyWindow(bool spaceship, WindowPosition* position);
  void NameWindowUntitled();
  void TitleWindowFromFile(const LFile& file);
  // The start document of the edition among the preference files, read without a reset.
  // The edition's start document, or the spaceship's (string list 5001, item 9); false when
  // there is none.
  bool ReadStartDocument(bool spaceship = false);
  // Builds the document's value list as it is saved (window place first).
  std::unique_ptr<TValueList> MakeSaveList();
  // The value list's text into the target through a temporary file beside it: noErr, or
  // the file system's status (the target then holds what it held).
  OSErr WriteListToFile(TValueList& list, LFile& target);
  // The window's title followed by the documents' extension.
  LStr255 ProposedFileName() const;

  bool fNoTotalReset = false;
  bool fReadingStartDocument = false;  // a start document asking for a reset is not read again
  TSituation* fSituation = nullptr;    // owned unless made by the protected constructor
  class TGoFileBrowser* fGoBrowser = nullptr;  // not owned
  bool fOwnsSituation = true;
  TScene* fScene = nullptr;            // a pane of the window
  LPrintSettings fPrintSettings;
  std::string fLastPrintError;
  TTimer fTimer;  // restarted by InitDocument and by every change of the time here
  TSceneInfoRequests fSceneInfoRequests;

  static std::vector<TCorvantisDoc*> sCorvantisDocList;
  static SInt32 sTotalDocumentsCreated;
  static RemoteCommandHandler sRemoteCommandHandler;

  // The save-changes sheet on the window with the message and explanation items of string
  // list 10032 (the window's title in place of their first argument).
  void AskToSaveChanges(SInt16 messageItem, SInt16 explanationItem);
  // Saving an untitled window with its favourites panel: a favourite or a file?
  void AskFavouriteOrFile();
};

// The message that executes the document's pending changes on the render machines: the dome
// controller's Execute button and its Tab and Z keys send it.
constexpr SInt32 msg_Execute = 'Exec';
