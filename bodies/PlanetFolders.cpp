#include "bodies/PlanetFolders.h"

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/Folders.h"
#include "platform/TextUtils.h"

std::string PathComponent(const LString& name) {
  // Body names come from data files, catalogues and the user: a name must stay one entry
  // of its folder, never reach into another folder.
  std::string component = MacRomanToUTF8(name.ConstTextPtr(), name.Length());
  for (char& c : component) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (component == "." || component == "..") component = "_" + component;
  return component;
}

bool GetProgramFolder(EProgramFolder where, const LString& name, LFile& folder, bool create) {
  const std::string base = where == kDataFolder ? GetDataFolderPath() : GetPreferencesFolderPath();
  if (base.empty() || name.Length() == 0) return false;
  folder.SetPath(base);
  folder.AppendRelativePath(PathComponent(name), create ? LFile::kCreateFolder : LFile::kJustSetPath);
  return folder.FileOrFolderExists() && folder.RepresentsFolder();
}

bool GetFileInFolder(const LFile& folder, const LString& name, LFile& file) {
  if (name.Length() == 0) return false;
  file.SetPath(folder);
  file.AppendRelativePath(PathComponent(name));
  return file.FileOrFolderExists();
}
