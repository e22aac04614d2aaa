/*
 * Joins the general folder model to UOptions: the constructor registers four location folders with
 * the base class, while the two lookups go straight to the static functions of UOptions.
 */
#include "document/TOptionsFolderModel.h"

#include "document/UOptions.h"

// This is the one place where the class registers the locations, so the folders of UOptions have
// to be set before a model is constructed.
TOptionsFolderModel::TOptionsFolderModel() {
  SetLocationFolder(kPreferencesLocation, UOptions::sPrefsFolder);
  SetLocationFolder(kDataLocation, UOptions::sDataFolder);
  SetLocationFolder(kApplicationLocation, UOptions::sApplicationFolder);
  SetLocationFolder(kCustomLocation, UOptions::sCustomFolder);
}

TOptionsFolderModel::~TOptionsFolderModel() = default;

bool TOptionsFolderModel::GetNamedFolder(EFileLocation location, const LStr255& folderName, unsigned char create,
                                         LFile& outFolder) {
  // The result depends on UOptions alone, not on the folders registered in the constructor.
  return UOptions::GetNamedFolder(location, folderName, create, outFolder);
}

OSErr TOptionsFolderModel::CreateLocalizedLFile(EFileLocation location, const LStr255& subFolder,
                                                const LStr255& baseName, const LStr255& extension, LFile& outFile,
                                                unsigned char create, unsigned char preferLanguageVariant) {
  return UOptions::CreateLocalizedLFile(location, subFolder, baseName, extension, outFile, create,
                                        preferLanguageVariant);
}
