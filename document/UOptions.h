#pragma once
// The option manager: the program-wide copies of every option set and the transfers
// between them, the situations of the windows, option files, streams and value lists. Its
// single instance is gOptions, made by the application's initialisation once the layer
// handlers exist.
//
// Every transfer passes through the scrap: a situation's settings are copied into the
// scrap sets and from there into a file, a stream, a value list or the defaults; a file,
// a stream, a value list or the defaults are copied into the scrap and from there into a
// situation. The default sets are what new windows start with. The scrap and default sets
// belong to the layer handlers and to the situation options; the manager's two lists hold
// them at the same positions without owning them.
//
// Option groups: 0 the appearance (values written with mark 1), 1 the switches and the
// brightness (mark 0), 2 both. A default file is kept for each of groups 0 and 1 in the
// preferences folder; an option file written for one group holds only that group's values.
//
// Option files are outside input: a file that cannot be read (a bad version, a damaged or
// short stream, a malformed value list) changes nothing of the scrap beyond the reset the
// caller asked for; its reason is written to the standard error stream and, in the event
// loop, shown in an alert.
//
// It is also the keeper of the program's folders (static members below):
// the program's folders: the preferences, data, application and custom folders, cached once
// at start-up, and the paths of files and folders built under them.
//
// On this system the application folder is the one holding the executable; the data folder
// is the one CORVANTIS_DATA names, else the edition's data folder (or the fallback name) in the
// application folder, else the data folder one level up; the preferences folder is a folder
// of that name kept in the data folder, else the program's folder in the XDG configuration
// folder.
//
// Paths and names given here are relative to the chosen folder: a path or name with a ".."
// component, one that starts at the root, or one that would lead outside the chosen folder is
// refused (answer -43, fnfErr, as for a missing file), so that texts from files, documents or
// plug-ins cannot reach other places.

#include <vector>

#include "document/TOptionsToolkitServices.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "platform/MacTypes.h"

class LStr255;
class LStream;
class TLHList;
class TOptionsList;
class TSituation;
class TValueList;

// The option commands of the windows' situations.
enum : SInt32 {
  cmd_UseDefaultOptions = 4501,  // the stored defaults into the window
  cmd_SaveOptions = 4503,        // the window's options into a file of the user's choice
  cmd_UseOptionsMenu = 4505,     // the options menu itself
  cmd_OpenOptions = 4506,        // a file of the user's choice into the window
  // The options menu's files: the base plus the position after which each was inserted;
  // the situations obey 4701 to 4749, so no more than 49 are listed.
  cmd_OptionFileBase = 4700,
  cmd_LastOptionFile = 4749,
};

// The options folder (string list 5001 item 6) of the data and the preferences folders.
constexpr SInt16 kOptionsFolderStrings = 5001;
constexpr SInt16 kOptionsFolderItem = 6;

class UOptions {
 public:
  enum OptionGroup : SInt16 { kAppearanceGroup = 0, kSwitchesGroup = 1, kBothGroups = 2 };

  // Builds the lists from the registry, loads both default files over the factory
  // defaults, rewrites the group 0 default file and makes the scrap the defaults.
  explicit UOptions(TLHList* registry);
  virtual ~UOptions();

  UOptions(const UOptions&) = delete;
  UOptions& operator=(const UOptions&) = delete;

  // The situation options' pair, then every handler's pair in drawing order; a pair whose
  // scrap set is missing is left out. Then the menu items of the sets.
  void CreateScrapAndDefaultList(TLHList* registry);

  // Every scrap set into its default set, or the reverse, with the fade switch off.
  void Scrap2Default();
  void Default2Scrap();
  // The factory settings into every default set.
  void FactoryDefaults2Default();

  // A situation's own set and its layers' sets into the scrap, and back (fading in the
  // situation; then the scenes redraw and the situation is modified).
  void Situation2Scrap(TSituation* situation);
  void Scrap2Situation(TSituation* situation, unsigned char flag);

  void Scrap2Stream(LStream& stream, long version);
  // With the fade switch off.
  void Stream2Scrap(LStream& stream, long version);
  void Scrap2ValueList(TValueList* list);
  void ValueList2Scrap(TValueList* list);

  // Reads an option file into the scrap (after the defaults when reset is set): a document
  // file ('xDOC') with a version word of 2 to 20 as a stream, every other file as a value
  // list. True when it was read.
  bool File2Scrap(const LFile& file, unsigned char reset);
  // Writes the scrap's values of the group into the file (made, with its folders, when
  // missing); nothing when it can be neither found nor made.
  void Scrap2File(const LFile& file, OptionGroup group);
  // The default files into the scrap: group 2 starts from the factory defaults and ends
  // by making the scrap the defaults.
  void DefaultFile2Scrap(OptionGroup group);
  // The scrap into the default files (group 1 or 2 also makes it the defaults).
  void Scrap2DefaultFiles(OptionGroup group);
  // The name of the group's default file: string list 5000 item 9 (group 0) or 6, followed
  // by the option-file extension (string list 10063 item 1).
  static void GetDefaultOptionsFileName(LStr255& outName, OptionGroup group);
  // The group's default file in the preferences folder.
  static void GetDefaultOptionsFile(LFile& outFile, OptionGroup group);

  // Asks for a file in the preferences folder's options folder (made when missing) and
  // writes the scrap into it, both groups; the option-file extension is added to a name
  // without it, so that the file is known as an option file. Nothing when the folder can
  // be neither found nor made, or the user cancels.
  void Scrap2Other();
  // Asks for a file (from the same folder) and reads it into the scrap after the defaults;
  // true when a file was chosen and read.
  bool Other2Scrap();
  // Reads the option file that the options menu's item of the command names: the item's
  // text as the file's name, else with the option-file extension, in the options folder of
  // the data folder, then of the preferences folder. True when such a file was found and read.
  bool MenuItem2Scrap(SInt32 command);

  // The options menu (MENU_UseOptions) lists the option files again: the items below the
  // item of the stored defaults (4501) go, then the files follow it. Nothing without the
  // menu bar, the menu or any item in it.
  static void BuildOptionsMenu();
  // Inserts the option files of the options folders of the data folder and then of the
  // preferences folder (documents, option files and text files, by name) after the item
  // `after` (at least 1), each with the command base + the position after which it went,
  // and lists them in files (emptied first).
  // Nothing is listed in a menu the menu bar lacks.
  static void AddOptionsToMenu(TOptionsToolkitServices::EMenu menu, SInt32 baseCommand, SInt16 after,
                               std::vector<LFile>& files);
  // The option files of those two folders in the order the menus list them (the print
  // settings' preset pop-up lists the same).
  static void ListOptionFiles(std::vector<LFile>& files);

  // The option commands while no window is active: the default sets answer.
  void FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         unsigned char* outName);

  TOptionsList* GetScrapList() const { return fScrapList; }
  TOptionsList* GetDefaultList() const { return fDefaultList; }

  // ---- The program's folders ----

  using EFileLocation = TFolderModel::EFileLocation;

  // Finds and keeps the application, data and preferences folders and installs the folder
  // model built on them; false without a data folder (the start-up then reports it and quits).
  static bool CacheFolders();
  // Finds or makes the preferences folder; on the first start (the folder made now) the seed
  // preferences file of the data folder is copied into the edition's sub-folder. False when
  // the folder can be neither found nor made.
  static bool CachePrefsFolder();
  // Forgets the cached folders and removes the folder model (tests start over with it).
  static void ForgetFolders();

  static void GetDataFolder(LFile& outFolder) { outFolder = sDataFolder; }
  static void GetOstrelPrefFolder(LFile& outFolder) { outFolder = sPrefsFolder; }
  static void GetApplicationFolder(LFile& outFolder) { outFolder = sApplicationFolder; }
  static void SetCustomFolder(const LFile& folder);

  // location folder / path / name (Mac Roman texts). With create, missing folders and an empty
  // file are made. 0 when the result exists, -43 otherwise; the output holds the path whenever
  // it could be formed.
  static OSErr CreateLFile(EFileLocation location, const LStr255& path, const LStr255& name, LFile& outFile,
                           unsigned char create);
  // The folder of that name (or of that string-list item) in the location; true when it
  // exists (afterwards, with create).
  static bool GetNamedFolder(EFileLocation location, const LStr255& folderName, unsigned char create, LFile& outFolder);
  static bool GetNamedFolder(EFileLocation location, SInt16 list, SInt16 item, unsigned char create, LFile& outFolder);
  // The user's own folder of that string-list item, kept with the preferences. The first time
  // it is asked for, a folder of that name in the data folder (what the program ships, or what
  // an earlier version wrote there) is copied in whole, and the copy is the user's from then
  // on; true when the folder exists afterwards (with create, an empty one is made when there
  // is nothing to take in). Should the copy fail, the data folder's own is answered.
  static bool GetUserNamedFolder(SInt16 list, SInt16 item, unsigned char create, LFile& outFolder);
  // folder / name: 0 for an existing file; -43 for an empty name, nothing there or a folder.
  static OSErr GetLFileUnderFolder(const LFile& folder, const LStr255& name, LFile& outFile);
  // The name in the edition's sub-folder of the preferences folder.
  static OSErr LocatePreferenceFile(const LStr255& name, LFile& outFile, unsigned char create);
  // The current language's variant of name + extension under path, else the base language's
  // (its file-name code appended to the name with baseSuffix).
  static OSErr CreateLocalizedLFile(EFileLocation location, const LStr255& path, const LStr255& name,
                                    const LStr255& extension, LFile& outFile, unsigned char create,
                                    unsigned char baseSuffix);
  // The stand-alone updaters' folder beside the application folder; false (output unchanged)
  // when it cannot be formed or, with create, made.
  static bool GetStandaloneUpdatersFolder(LFile& outFolder, unsigned char create);
  // Removes the folder under the location (preferences, data or application), into the trash
  // (else the program's hidden folder) with toTrash. True when it is gone or was never there;
  // false for a refused path, the location folder itself, or a failure.
  static bool DeleteFolderTree(EFileLocation location, const LStr255& path, unsigned char toTrash);
  // Moves the item into the user's trash; true on success.
  static bool MoveToTrashRecycle(LFile& item);

  static LFile sPrefsFolder;
  static LFile sDataFolder;
  static LFile sApplicationFolder;
  static LFile sCustomFolder;

  // Whether the running edition's option sets put their items into the menus; where they do
  // not, the options panel's rows are the way to the layers and their settings.
  static bool OptionSetsAddMenuItems();

  // The version of the option-set list being read (33 outside of a read).
  static long sVersionBeingRead;

 private:
  // The option sets' commands in the view, settings and labels menus by category, with a
  // separator after each category that added items (none in the edition 'k').
  void AddMenuItems();
  // The option files' extension (string list 10063 item 1).
  static LStr255 OptionFileExtension();

  TOptionsList* fScrapList = nullptr;    // owned (not its sets)
  TOptionsList* fDefaultList = nullptr;  // owned (not its sets)
  TLHList* fRegistry;                    // not owned
};

// The program's option manager; null until the application makes it.
extern UOptions* gOptions;
