#include "foundation/files/TFileFinder.h"

#include <string>

#include "foundation/files/FileExtensions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"

namespace {

constexpr short kExtensionStrings = 10063;
constexpr short kFolderStrings = 5001;
constexpr short kHiddenFolderItem = 25;

}  // namespace

void TFileFinder::Init() {
  gCorvantisExtension.Assign(kExtensionStrings, 3);
  gCorvantisExtension.ToUppercase();
  gOptionsExtension.Assign(kExtensionStrings, 1);
  gOptionsExtension.ToUppercase();
  gDataFileExtension.Assign(kExtensionStrings, 4);
  gDataFileExtension.ToUppercase();
  gOldFileExtension.Assign(kExtensionStrings, 6);
  gOldFileExtension.ToUppercase();
}

OSType TFileFinder::GetFileTypeForFilename(const LStr255& fileName) { return FileTypeForFilename(fileName); }

OSType TFileFinder::GetFileType(LFile& file) { return file.GetFileType(); }

OSErr TFileFinder::MoveToHidden(LFile& item) {
  LFile hidden;
  const LStr255 hiddenName(kFolderStrings, kHiddenFolderItem);
  TFolderModel::Get().GetNamedFolder(TFolderModel::kDataLocation, hiddenName, true, hidden);
  // No hidden folder (no data folder, or one that can't be made): nothing is moved.
  if (!hidden.RepresentsFolder()) return fnfErr;

  if (item.RepresentsFolder()) {
    if (!UFileUtilities::CopyEntireFolderTree(item, hidden)) return fnfErr;
    return item.Delete();
  }

  std::string name;
  if (!item.GetFileName(name, false) || name.empty()) return fnfErr;
  LFile copy(hidden);
  copy.AppendFilename(name, false);
  OSErr err = UFileUtilities::DuplicateFile(item, copy);
  // An older item of the same name stays; this one goes in beside it under a numbered name,
  // so that deleting the item never loses its contents.
  std::string stem;
  item.GetFileName(stem, true);
  std::string extension = name.substr(stem.size());
  for (int n = 2; err != noErr && copy.FileOrFolderExists() && n < 1000; ++n) {
    copy.SetPath(hidden);
    copy.AppendFilename(stem + " " + std::to_string(n) + extension, false);
    err = UFileUtilities::DuplicateFile(item, copy);
  }
  if (err != noErr) return err;
  return item.Delete();
}
