#pragma once
// The program's folder model as far as the files need it: named folders and localised files
// under the preferences, data, application and custom folders. The document model installs
// its own model over this one; the stand-in here knows only the folders it is given.

#include <string>

#include "platform/MacTypes.h"

class LFile;
class LStr255;

class TFolderModel {
 public:
  // The program's folders.
  enum EFileLocation : SInt16 {
    kPreferencesLocation = 0,
    kDataLocation = 1,
    kApplicationLocation = 2,
    kCustomLocation = 3,
  };

  TFolderModel();
  virtual ~TFolderModel();

  // The installed model, or the stand-in.
  static TFolderModel& Get();
  // Installs (and takes ownership of) a model; null goes back to the stand-in.
  static void Set(TFolderModel* model);

  // Sets the file to the named folder of the location, created (with its parents) when asked;
  // true when the folder exists afterwards.
  virtual bool GetNamedFolder(EFileLocation location, const LStr255& folderName,
                              unsigned char create, LFile& outFolder);
  // Sets the file to baseName + extension in the sub-folder of the location (the stand-in knows
  // no languages, so no variant is tried); with create the folders and the file are made.
  // 0 when the file exists, fnfErr otherwise (the file holds the path in both cases).
  virtual OSErr CreateLocalizedLFile(EFileLocation location, const LStr255& subFolder,
                                     const LStr255& baseName, const LStr255& extension,
                                     LFile& outFile, unsigned char create,
                                     unsigned char preferLanguageVariant);

  // The stand-in's folders (a UTF-8 path each; empty for none).
  void SetLocationFolder(EFileLocation location, const LFile& folder);
  bool GetLocationFolder(EFileLocation location, LFile& outFolder) const;

 private:
  std::string fFolders[4];
};
