#pragma once
// The program's folder model over the cached folders of UOptions: the lower subsystems find
// their named folders and localised files through it (TFolderModel::Get).

#include "foundation/files/TFolderModel.h"

class TOptionsFolderModel : public TFolderModel {
 public:
  // Takes the cached folders of UOptions as its location folders.
  TOptionsFolderModel();
  ~TOptionsFolderModel() override;

  bool GetNamedFolder(EFileLocation location, const LStr255& folderName, unsigned char create,
                      LFile& outFolder) override;
  OSErr CreateLocalizedLFile(EFileLocation location, const LStr255& subFolder, const LStr255& baseName,
                             const LStr255& extension, LFile& outFile, unsigned char create,
                             unsigned char preferLanguageVariant) override;
};
