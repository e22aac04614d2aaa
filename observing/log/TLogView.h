#pragma once
// The observing-log window of one sky object (class 'LogD', layout 1020), and the contents of
// an observing-log entry that it shows.
//
// An entry's contents are a value list in the entry's own file (its place follows from the
// entry's date and key, TLogEnclosure::GetFile). Keys are items of string list 10195: the
// date (6), the duration in days (2), the seeing (3, a position from 1 in the seeing scale),
// the transparency (4, from 0), the notes (5, raw bytes), the attachments (7 followed by a
// number from 1); then the observed object under number 1, the place, and the equipment the
// observer had, each item with its check mark for what was used.
//
// The window lists the object's entries ('Dat4') and shows the chosen one on tab panels: the
// date, place, duration, seeing and transparency, the equipment tree with check boxes
// ('Dat1'), the attached pictures ('Dat2') and the notes ('Note'). Nothing is saved by a
// command: changing the shown entry, deselecting it, refilling the list and closing the
// window save it first (unless it was deleted meanwhile). One window per object; the
// windows open where the last one was closed, or 20 pixels right of and below the last open
// one.
//
// The text export writes the entries of one object, or of every object within two dates,
// one tab-separated line each (UTF-8 with LF line ends, through a temporary file).

#include <memory>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "platform/MacTypes.h"
#include "render/LWindow.h"

class LFile;
class TDataBrowser;
class TEquipment;
class TExportText;
class TLogAttachmentsBrowser;
class TLogEnclosure;
class TLogEnclosureBrowser;
class TScene;
class TSelection;
class TSituation;
class TValueList;
class TBarlow;
class TFocalReducer;
class TTelescope;
class WindowPosition;

class TLogView : public LWindow, public LListener {
 public:
  static constexpr OSType class_ID = 'LogD';
  static constexpr ResIDT kLayoutID = 1020;

  // Keys of an entry (string list 10195).
  static constexpr SInt16 kLogStrings = 10195, kDurationItem = 2, kSeeingItem = 3, kTransparencyItem = 4,
                          kNotesItem = 5, kDateItem = 6, kAttachmentItem = 7;
  // A new entry: 20 minutes, seeing 3, transparency 4 (stored).
  static constexpr double kNewDuration = 1.0 / 72.0;
  static constexpr SInt16 kNewSeeing = 3, kNewTransparency = 4;
  // What an entry without those keys reads as.
  static constexpr SInt16 kMissingSeeing = 3, kMissingTransparency = 5;

  // Panes of the window.
  static constexpr PaneIDT kTabsPane = 'ThTa', kPanelsPane = 'Mult', kTitlePane = 'Name', kEntriesPane = 'Dat4',
                           kEquipmentPane = 'Dat1', kAttachmentsPane = 'Dat2', kExportButton = 'Expo',
                           kAddEntryButton = 'AddE', kRemoveEntryButton = 'RemE', kAddPictureButton = 'AddI',
                           kRemovePictureButton = 'RemI', kDatePane = 'Date', kPlacePane = 'Loca',
                           kDurationPane = 'Dura', kSeeingPane = 'Seei', kTransparencyPane = 'Tran',
                           kNotesPane = 'Note';

  explicit TLogView(LStream* stream);
  // Saves the shown entry (unless deleted) and keeps the window's place for the next one.
  ~TLogView() override;

  // Registers the window and its browsers with the class library.
  static void RegisterClasses();

  // ---- opening
  // The object's log window: the open one, its entries refilled and brought to the front,
  // or a new one. Null when the layout cannot be made. The object stays the caller's.
  static TLogView* ShowLogWindowForSelection(TSelection* object);
  // The open window of the object, or null.
  static TLogView* FindLogWindow(const TSelection* object);
  static const std::vector<TLogView*>& GetLogViewList() { return sLogViewList; }
  // Where closed windows leave their place (the application's record; without it, one of
  // this program run's own).
  using PositionSource = WindowPosition* (*)();
  static PositionSource sSavedPositionSource;
  static WindowPosition& SavedPosition();

  // Binds the window to its object (adopted), once, right after creation.
  void SetSelection(TSelection* object);
  TSelection* GetSelection() const { return fSelection.get(); }
  // Refills the entry list from the enclosure database (saving the shown entry first).
  void RepopulateEnclosures();
  // Shows the entry (copied), or none with null; the shown one is saved first unless it was
  // deleted. The same record shown again changes nothing.
  void SetCurrentEnclosure(TLogEnclosure* entry);
  TLogEnclosure* GetCurrentEnclosure() const { return fCurrentEntry.get(); }
  // Shows no entry without saving the shown one (it is being deleted).
  void DiscardCurrentEnclosure();
  TValueList* GetValueList() const { return fValueList.get(); }
  TLogEnclosureBrowser* GetEntriesBrowser() const { return fEntriesBrowser; }
  TDataBrowser* GetEquipmentBrowser() const { return fEquipmentBrowser; }
  TLogAttachmentsBrowser* GetAttachmentsBrowser() const { return fAttachmentsBrowser; }

  void ListenToMessage(const TMessage* message) override;

  // ---- the entry's contents
  // Reads the shown entry's file into the value list (kept null when it is missing or does
  // not read as a list).
  void Enclosure2ValueList();
  // Fills the panes, the equipment tree and the pictures from the value list.
  void ValueList2Fields();
  // Writes the panes back into the value list and the list into the entry's file.
  void SaveEnclosure();
  // Adds a picture row for the file (the 'AddI' button's work once a file was chosen).
  void AttachPicture(const LFile& file);

  // A new entry's list (the caller's) for the object in the scene: the object, the date,
  // the place, the defaults, and the user's equipment, every eyepiece and camera once for
  // every telescope, linked to it.
  static TValueList* CreateNewLogValueList(TLogEnclosure* entry, TScene* scene, TSelection* object);

  // Writes the list into the file through a temporary file exchanged with it, so that the
  // old contents stay whole when writing fails. False when nothing was replaced.
  static bool WriteEntryFile(TValueList& list, LFile& file);
  // The entry file read as a value list; null when it is missing or damaged.
  static std::unique_ptr<TValueList> ReadEntryFile(LFile& file);

  // The duration as the log window shows it: whole minutes, truncated; and the days it
  // saves for the minutes shown.
  static long DurationMinutes(double days);
  static double DurationDays(long minutes);
  // The fields of an entry as the window reads them, with the defaults of missing keys.
  struct Fields {
    long minutes = 0;
    SInt16 seeing = kMissingSeeing;
    SInt16 transparency = kMissingTransparency;
  };
  static Fields ReadFields(const TValueList& list);
  // Writes the fields back as the window saves them (the duration through its minutes).
  static void WriteFields(TValueList& list, const Fields& fields);
  // The attachments of an entry's list in number order, up to the first number without one.
  static std::vector<LFile> ReadAttachments(const TValueList& list);
  // The name of the place recorded in the list, or the text for none.
  static void GetPlaceName(TValueList& list, LStr255& name);

  // ---- text export
  // Asks for a file and exports the entries: of the object (all of them; the dates do not
  // restrict), or with null of every object dated strictly between the two Julian dates.
  // 0 when there was nothing to export (the user is told); 1 otherwise, also when the user
  // cancelled or the file could not be written (the user is told).
  static int ExportLogsToTextFile(double earliest, double latest, TSelection* object);
  // The export's text: the header line and one line per entry, the latest first. With no
  // entry at all, false (no text).
  static bool BuildLogExportText(double earliest, double latest, TSelection* object, TExportText& text);
  static void WriteLogHeaderToTextFile(TExportText& text);
  // One entry's line; nothing when its file is missing or damaged or there is no object.
  static void WriteLogEntryToTextFile(TLogEnclosure* entry, TSelection* object, TExportText& text);
  // The file chosen for the export (tests answer it; null: the save panel asks).
  using ExportFileChooser = bool (*)(const LStr255& defaultName, LFile& file);
  static ExportFileChooser sExportFileChooser;
  // Finds the object of an entry by its name and key in a situation (the find panel's search,
  // installed by the application); the caller owns the answer. Without it, entries of all
  // objects cannot be exported.
  using ObjectFinder = TSelection* (*)(TSituation* situation, const LStr255& name, UInt32 key);
  static ObjectFinder sObjectFinder;

 protected:
  void FinishCreateSelf() override;

 private:
  void EmptyEquipment();
  void BuildEquipmentTree();
  void PlaceNewWindow();

  std::unique_ptr<TValueList> fValueList;
  TLogEnclosureBrowser* fEntriesBrowser = nullptr;
  std::unique_ptr<TSelection> fSelection;
  TDataBrowser* fEquipmentBrowser = nullptr;
  TLogAttachmentsBrowser* fAttachmentsBrowser = nullptr;
  std::unique_ptr<TLogEnclosure> fCurrentEntry;
  // Notes longer than the notes view holds: kept as stored unless the user changed the part
  // the view shows.
  std::string fLongNotes;
  std::vector<std::unique_ptr<TTelescope>> fTelescopes;
  std::vector<std::unique_ptr<TEquipment>> fEyepieces;
  std::vector<std::unique_ptr<TBarlow>> fBarlows;
  std::vector<std::unique_ptr<TFocalReducer>> fFocalReducers;
  std::vector<std::unique_ptr<TEquipment>> fFinderscopes;
  std::vector<std::unique_ptr<TEquipment>> fBinoculars;
  std::vector<std::unique_ptr<TEquipment>> fCameras;
  std::vector<std::unique_ptr<TEquipment>> fOtherEquipment;

  static std::vector<TLogView*> sLogViewList;
};
