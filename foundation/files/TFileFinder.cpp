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

// A string-list text, or the program's own text when the list does not hold it.
LStr255 ListText(short list, short item, const char* fallback) {
  LStr255 text(list, item);
  if (text.Length() == 0) text.Assign(fallback);
  return text;
}

}  // namespace

void TFileFinder::Init() {
  gCorvantisExtension = ListText(kExtensionStrings, 3, ".corvantis");
  gCorvantisExtension.ToUppercase();
  gOptionsExtension = ListText(kExtensionStrings, 1, ".cvoptions");
  gOptionsExtension.ToUppercase();
  gDataFileExtension = ListText(kExtensionStrings, 4, ".cvdata");
  gDataFileExtension.ToUppercase();
  gOldFileExtension = ListText(kExtensionStrings, 6, ".cvold");
  gOldFileExtension.ToUppercase();
}

OSType TFileFinder::GetFileTypeForFilename(const LStr255& fileName) { return FileTypeForFilename(fileName); }

OSType TFileFinder::GetFileType(LFile& file) { return file.GetFileType(); }

OSErr TFileFinder::MoveToHidden(LFile& item) {
  LFile hidden;
  LStr255 hiddenName = ListText(kFolderStrings, kHiddenFolderItem, ".hidden");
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
