/*
 * Resolves folders and files below four base locations, each kept as a path string. Callers go
 * through Get, which returns the installed model or else a built-in one. The built-in model finds
 * nothing until SetLocationFolder has given it a path, since an empty path counts as no folder.
 */
#include "foundation/files/TFolderModel.h"

#include <memory>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/TextUtils.h"

namespace {

// A function-local static is made on first use, so static initialisers elsewhere may call it in
// any order.
std::unique_ptr<TFolderModel>& Installed() {
  static std::unique_ptr<TFolderModel> model;
  return model;
}

std::string UTF8(const LStr255& text) { return MacRomanToUTF8(text.ConstTextPtr(), text.Length()); }

}  // namespace

TFolderModel::TFolderModel() = default;

TFolderModel::~TFolderModel() = default;

TFolderModel& TFolderModel::Get() {
  static TFolderModel standIn;
  TFolderModel* installed = Installed().get();
  return installed ? *installed : standIn;
}

// Deletes the model installed before, so a reference that Get returned to it must not be used
// afterwards.
void TFolderModel::Set(TFolderModel* model) { Installed().reset(model); }

void TFolderModel::SetLocationFolder(EFileLocation location, const LFile& folder) {
  if (location < 0 || location > kCustomLocation) return;
  std::string path;
  folder.GetFileSystemPath(path);
  fFolders[location] = path;
}

bool TFolderModel::GetLocationFolder(EFileLocation location, LFile& outFolder) const {
  if (location < 0 || location > kCustomLocation || fFolders[location].empty()) return false;
  outFolder.SetPath(fFolders[location], LFile::kJustSetPath);
  return true;
}

bool TFolderModel::GetNamedFolder(EFileLocation location, const LStr255& folderName,
                                  unsigned char create, LFile& outFolder) {
  // Built in a local: outFolder stays untouched when the location has no folder, but receives the
  // path even when the named folder is missing.
  LFile folder;
  if (!GetLocationFolder(location, folder)) return false;
  if (folderName.Length() > 0) folder.AppendRelativeFolderPath(UTF8(folderName), create);
  outFolder = folder;
  return outFolder.RepresentsFolder();
}

OSErr TFolderModel::CreateLocalizedLFile(EFileLocation location, const LStr255& subFolder,
                                         const LStr255& baseName, const LStr255& extension,
                                         LFile& outFile, unsigned char create, unsigned char) {
  LFile file;
  if (!GetLocationFolder(location, file)) return fnfErr;
  if (subFolder.Length() > 0 && !file.AppendRelativeFolderPath(UTF8(subFolder), create)) {
    return fnfErr;
  }
  std::string name = UTF8(baseName) + UTF8(extension);
  // With both name parts empty, the result is the folder itself.
  if (!name.empty() && !file.AppendFilename(name, create)) return fnfErr;
  outFile = file;
  return outFile.FileOrFolderExists() ? noErr : fnfErr;
}
