// The option manager's file dialogs: saving the scrap into a file, and reading one, of the
// user's choice.

#include <algorithm>
#include <cctype>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "platform/TextUtils.h"

namespace {

// The save dialog's instructions and proposed name: string list 10039 items 3 and 4.
constexpr SInt16 kOptionDialogStrings = 10039;
constexpr SInt16 kSaveInstructionsItem = 3;
constexpr SInt16 kSaveDefaultNameItem = 4;

// Without regard to the case of ASCII letters, as the kinds of files are told apart.
bool EndsWith(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

void UOptions::Scrap2Other() {
  LFile folder;
  if (!GetNamedFolder(TFolderModel::kPreferencesLocation, kOptionsFolderStrings, kOptionsFolderItem, true, folder))
    return;
  TFileDialog dialog;
  dialog.SetDefaultDirectory(folder);
  dialog.SetTypeToFilter('xOPT');
  dialog.SetDialogInstructions(LStr255(kOptionDialogStrings, kSaveInstructionsItem));
  LFile file;
  LStr255 name;
  if (!dialog.GetFileToSave(file, name, LStr255(kOptionDialogStrings, kSaveDefaultNameItem), nullptr)) return;

  // The file's kind is its extension here: without it the file would not be an option file.
  const LStr255 extension = OptionFileExtension();
  const std::string ending = MacRomanToUTF8(extension.ConstTextPtr(), extension.Length());
  std::string path;
  if (file.GetFileSystemPath(path) && !EndsWith(path, ending)) file = LFile(path + ending);
  Scrap2File(file, kBothGroups);
}

bool UOptions::Other2Scrap() {
  TFileDialog dialog;
  LFile folder;
  if (GetNamedFolder(TFolderModel::kPreferencesLocation, kOptionsFolderStrings, kOptionsFolderItem, true, folder))
    dialog.SetDefaultDirectory(folder);
  dialog.SetTypeToFilter('xDOC');
  LFile file;
  LStr255 name;
  if (!dialog.GetFileToOpen(file, name)) return false;
  // A file that cannot be read is reported by File2Scrap and leaves the window as it was.
  return File2Scrap(file, true);
}
