#pragma once
// TDudiPlugin: the built-in plug-in that brings enclosures (notes, web links and observing-log
// entries, observing/enclosures/TEnclosure.h) into the sky views. One instance a run
// (sOnlyInstance). It owns the enclosure database: an index of records filed under the
// objects' selection keys, opened when the plug-in is made, changed in memory during the run
// and written back through a temporary file when the host destroys it; a damaged index is
// reported and rebuilt from the log-entry files of the log folder. It adds an object's items
// to its contextual menu (its web page, its own link, a new log entry, the submenu of its
// entries), marks the objects with enclosures while the sky is drawn, answers the host's find
// and drop questions, obeys a few commands and keeps two preferences. It also fills the
// placeholders of the program's web-address templates.
//
// The index file, all numbers big-endian: 'KeyL', 0, the key count K, then K blocks of the
// key, the record count R and R records of a length and the record's bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFileStream.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/files/UKeyedList.h"
#include "observing/enclosures/USurveyPicture.h"
#include "platform/Image.h"
#include "plugins/TPlugin.h"
#include "selection/TMenuBuilderMixin.h"

class LArray;
class LFile;
class TContextMenuHost;
class TEnclosure;
class TScene;
class TSelection;
class TPolar;
class TSituation;
struct TContextualMenuItem;
template <class T>
class TArray;

class TDudiPlugin : public TPlugin, public TMenuBuilderMixin {
 public:
  // Contextual commands: the object's web page, its own address, the entries' submenu, a new
  // entry, the entries (12101 for the first, up to 12398).
  static constexpr CommandT kWebPageCommand = 12040, kOwnAddressCommand = 12030, kEntriesCommand = 12041,
                            kAddLogEntryCommand = 12045, kFirstEntryCommand = 12100, kLastEntryCommand = 12398;
  // Menu commands: rebuild the database, show the log markers, a command taken without
  // effect, the maker's web page. No menu carries the one without effect: a user choosing it
  // would see nothing happen.
  static constexpr CommandT kRebuildCommand = 4512, kLogMarkersCommand = 7900, kNoEffectCommand = 8007,
                            kMakerPageCommand = 8008;
  // Imports the entries of a folder the user chooses (another log folder, a copy of one).
  static constexpr CommandT kImportLogCommand = 4513;
  static constexpr SInt16 kEntriesMenuID = 1328;

  // Opens the database and reads the preferences. Without openDatabase (tests of the
  // callers) the database stays closed.
  explicit TDudiPlugin(TValueList* preferences, bool openDatabase = true);
  // Writes the database back.
  ~TDudiPlugin() override;

  // ---- the plug-in
  std::int32_t DoOperation(std::int32_t operation, void* record) override;
  void ReadPrefsFromValueList(TValueList* preferences) override;
  void WritePrefsToValueList(TValueList* preferences) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         StringPtr name) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void BuildContextualPopupEx(TScene* scene, const QDPoint& where, TArray<TContextualMenuItem*>& items,
                              unsigned char flag, TSelection* object, TContextMenuHost* host) override;
  bool BuildHierarchicalMenu(LMenu* parent, TContextMenuHost* host, TContextualMenuItem* item) override;
  // A contextual command for the object in the scene; true when taken.
  bool DoContextualCommand(CommandT command, TScene* scene, TSelection* object);

  // Adds a log entry for the object as the scene shows it and opens it; an entry of the same
  // object in the same minute is offered for opening instead.
  void AddLogEntry(TScene* scene, TSelection* object);
  bool HandleOpenCustomDBURLCommand(CommandT command, TSelection* object);
  // A remote telescope serves places on the Earth below 1000 m.
  static bool RemoteTelescopeAvailable(TScene* scene);
  // Asks the remote-telescope service's web page for an image of the scene's view (its
  // centre, field and dates) or, with one object selected, of that object; opens it in the
  // browser. Stops the scene's time first. Without a scene or a connection, nothing happens.
  static void RequestRemoteTelescopeImage(TScene* scene);
  // The request's address for the scene, as it would be opened; false when no request is
  // made (no scene, not on the Earth, 1000 m up or more). Leaves the time as it is.
  static bool BuildRemoteTelescopeURL(TScene* scene, LStr255& url);

  // ---- sky-survey images (TDudiPluginOnlineImages.cpp)
  // The survey's colour band, sent as one letter: 0 "g", 1 "i", 2 "r", 3 "b", others "g".
  using DSSColour = int;
  static constexpr DSSColour kDSSGreen = 0, kDSSInfrared = 1, kDSSRed = 2, kDSSBlue = 3;
  // The survey's tightest and largest fields (radians): items 31 and 30 of the plug-in's
  // strings, in arcminutes; 1 arcminute and 1 degree when unset or not above 0.
  static double GetDSSTightestFieldOfViewRadians();
  static double GetDSSLargestFieldOfViewRadians();
  // An item's arcminutes as radians; the default when the text is no number above 0.
  static double FieldLimitRadians(const LStr255& arcminutes, double defaultRadians);
  // Whether the smaller extent of the field (radians) lies strictly between the limits.
  static bool SurveyServesField(double width, double height);
  // Whether the survey serves the scene's field: an internet connection, the plug-in, and
  // the smaller extent of the field strictly between the tightest and the largest field.
  static bool DigitalSkySurveyAvailable(TScene* scene);
  // Opens the survey's page for the scene's view (the scene given: its time stops, nothing
  // else happens when the field is out of range) or for the position (J2000, radians) and
  // field (radians); with downloadPath the answer is fetched into that file instead (the
  // file is emptied when no usable answer came). A scene not in the equatorial orientation
  // is offered the switch afterwards in the advanced editions.
  static void OpenDigitalSkySurveySite(TScene* scene, DSSColour colour = kDSSGreen, const TPolar* position = nullptr,
                                       double width = 0.0, double height = 0.0,
                                       const std::string* downloadPath = nullptr);
  // The same with the second survey service; the survey is the name that service knows.
  static void OpenSkyViewSite(TScene* scene, const LStr255& survey, const TPolar* position = nullptr,
                              double width = 0.0, double height = 0.0, const std::string* downloadPath = nullptr);
  // The addresses (before opening) for a position and field; downloading sends "dir" or
  // the survey's name for "_s_", the browser "no". False when the template is no web
  // address (http or https).
  static bool BuildDigitalSkySurveyURL(DSSColour colour, const TPolar& position, double width, double height,
                                       bool download, LStr255& url);
  static bool BuildSkyViewURL(const LStr255& survey, const TPolar& position, double width, double height,
                              bool download, LStr255& url);
  // Fills a survey template: "_s_" with the service's word, "_r_" and "_d_" with the
  // position in degrees, "_h_" and "_w_" with the field in arcminutes and "_hd_" and "_wd_"
  // with it in degrees (six decimals each),
  // "_co_" with the colour letter when one is given, then the standard placeholders.
  static void FillSurveyTemplate(const LStr255& service, const TPolar& position, double width, double height,
                                 const char* colourLetter, LStr255& url);
  // Downloads the survey's picture of the field centred on (raJ2000, decJ2000) (radians),
  // widthRad by heightRad, into picture (rows top first). Tried twice, sRetryPauseSeconds
  // apart, when no picture came; false when none came (picture left empty). Answers that are
  // no 2xx, no PNG or JPEG, cut short or claim a picture too large are refused (the reason:
  // GetLastSurveyFailure).
  static bool DownloadImageToGWorld(int colourBand, double raJ2000, double decJ2000, double widthRad,
                                    double heightRad, RGBAImage& picture);
  static bool DownloadSkyViewImageToGWorld(const LStr255& survey, double raJ2000, double decJ2000,
                                           double widthRad, double heightRad, RGBAImage& picture);
  // Why the last download gave no picture (empty after one that gave one).
  static const std::string& GetLastSurveyFailure();
  // The pause before the second try (seconds; tests shorten it) and the time-out of one
  // exchange (seconds).
  static double sRetryPauseSeconds;
  static long sDownloadTimeoutSeconds;
  // The largest picture taken, in pixels on a side and in all.
  static constexpr long kMostSurveyPictureSide = survey_picture::kMostSide,
                        kMostSurveyPicturePixels = survey_picture::kMostPixels;

  bool GetShowLogMarkers() const { return fShowLogMarkers != 0; }
  bool GetAcceptDrops() const { return fAcceptDrops != 0; }

  // ---- the database
  bool IsDatabaseOpen() const { return fDatabaseOpen != 0; }
  UKeyedList* GetKeyedList() const { return fKeyedList.get(); }
  void ReadEnclosuresFromDisk();
  void OpenLogIndex(std::vector<LStream*>* streams);
  void AddEnclosureToDatabase(TEnclosure* enclosure);
  long ReplaceEnclosureInDatabase(TEnclosure* enclosure, SInt32 index);
  void RemoveEnclosureFromDatabase(TEnclosure* enclosure);
  // Appends (TEnclosure pointers, the caller's) the live records of the key in record order.
  void BuildList(UInt32 key, LArray& list);
  // Appends the log entries dated strictly between the two Julian dates, keys ascending.
  virtual void BuildListOfLogsAroundDate(double from, double to, LArray& list);
  long GetNumberOfEnclosuresForSelection(TSituation* situation, const TSelection* object);
  bool IsLogEntryDeleted(const TEnclosure* enclosure) const;
  void RebuildEnclosureDatabase();
  // Adds the log entries of the folder's files (folders depth first). Throws 'asrt' at a
  // file that is no log entry or a second file of one entry; what it added stays.
  void ScanDiskForLogEnclosures(const LFile& folder);
  // Copies the log entries of the folder's files (folders depth first) into the log folder
  // and adds them; counts what was imported and what the log held already. Files that are no
  // entries are passed over.
  void ImportLogEntries(const LFile& folder, long& imported, long& present, int depth = 0);
  // Reads the object and date of a log entry's file; false for a file that is no entry, is
  // damaged, or whose date names no day.
  static bool ReadLogEntryFile(LFile& file, std::unique_ptr<TSelection>& object, double& date);
  // Adds the entry of the object written on that date to the database.
  void AddLogEntry(const TSelection& object, UInt32 key, double date);
  // The same, then tells the user what came in.
  void ImportLogEntriesFromFolder(const LFile& folder);
  // Writes the database back through the temporary file, keeping the old index as the
  // backup. Called by the destructor.
  void WriteDatabase();
  // After a run that ended without writing the index back (killed, crashed): adds the log
  // entries of the log folder's day folders that the index lacks. Called on opening.
  void TakeInUnlistedLogEntries();

  // The files: the index, its backup and this run's temporary file, in the edition's
  // preferences folder.
  static bool LocateIndexFile(LFile& file);
  static bool LocateBackupFile(LFile& file);
  static std::string TemporaryFileName();
  // The mark a run leaves while it holds log entries the index on the disk lacks.
  static std::string UnsavedMarkName(long process);

  // Records read from the database since the start (a check that drawing reads none).
  static std::size_t sRecordReads;

  // ---- web-address templates (each placeholder filled once, percent-encoded)
  static void ReplaceStandardArgs(LStr255& url);
  static void ReplaceOverloadedArgs(LStr255& url);
  static void ReplaceGlimmerfeedArgs(const PSelection& object, LStr255& url);
  static void GetGlimmerfeedArgs(const PSelection& object, LStr255& url);
  static void GetGlimmerfeedLink(const PSelection& object, LStr255& url);
  // Replaces the first occurrence of the placeholder with the value, percent-encoded.
  static void RemoveReservedAndReplace(const LStr255& placeholder, const LStr255& value, LStr255& url);
  // Forgets the overload list, so that the next template reads the file again (tests).
  static void ForgetOverloadList();
  // The user's astronomy-knowledge level ("_l_"); the application installs it, else the
  // edition's default is used.
  static long (*sKnowledgeLevel)();
  static bool sAttemptedOverloadListRead;
  static std::unique_ptr<TValueList> sOverloadList;

  // The direction a selection key packs (x and y from its halves; z below the plane unless
  // bit 0 of the enclosure's flags is set): what a find publishes in gDudiFoundCartesian.
  static TCartesian DirectionOfKey(UInt32 key, UInt16 flags);

  // The draw-time functions handed to the host.
  static std::int32_t EnclosureDrawTimeSetup(PDrawSetup* setup);
  static void EnclosureDrawTime(PDrawTimeObject* object);

  static TDudiPlugin* sOnlyInstance;

 private:
  void ReadOwnPrefs(TValueList* preferences);
  void ChangedEnclosures();
  std::int32_t Initialize(PInitialize* record);
  void Find(PFindAction* record);
  void ReceiveDrag(PDragDrop* record);
  bool MayTakeDrop(CVRef drag, CVRef item) const;
  // Fetches record (key, number); null past the end. Deleted ones come with deleted set.
  std::unique_ptr<unsigned char[]> FetchRecord(UInt32 key, SInt32 number, long& size, bool& readOnly,
                                               bool& deleted, bool& exists);
  void CloseDatabase();
  void MarkUnsavedEntries();
  void UnmarkUnsavedEntries();
  void TakeInLogEntries(const LFile& folder, int depth, long& added);
  // Whether a live log entry of the key has that file name (the same minute).
  bool HoldsLogEntry(UInt32 key, const LStr255& fileName);

  UInt8 fDatabaseOpen = 0;
  bool fUnsavedMarked = false;
  std::unique_ptr<UKeyedList> fKeyedList;
  std::unique_ptr<LFileStream> fIndexStream;
  std::vector<LStream*> fStreams;  // what the keyed list reads: the index stream
  std::vector<std::unique_ptr<LStream>> fAddedStreams;
  UInt8 fShowLogMarkers = 0;
  UInt8 fAcceptDrops = 1;
  SInt32 fFindKeyPosition = 0;
  SInt32 fFindRecordIndex = 1;
  // The object and scene of the contextual menu being built, for its submenu.
  TSelection* fMenuObject = nullptr;
  TScene* fMenuScene = nullptr;
};
