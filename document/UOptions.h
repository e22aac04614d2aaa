#pragma once
// The program's folders: the preferences, data, application and custom folders, cached once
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

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "platform/MacTypes.h"

class LStr255;

class UOptions {
 public:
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
};
