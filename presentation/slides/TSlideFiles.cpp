#include "presentation/slides/TSlideFiles.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/TextUtils.h"
#include "presentation/slides/TSlide.h"

namespace {

std::string UTF8Of(LStr255 const& text) { return MacRomanToUTF8(text.ConstTextPtr(), text.Length()); }

// The path with every link resolved; empty when it cannot be resolved.
std::string Resolved(std::string const& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(path, error);
  return error ? std::string() : canonical.string();
}

bool IsAtOrBelow(std::string const& folder, std::string const& path) {
  if (folder.empty() || path.empty()) return false;
  if (folder == "/") return true;
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// Whether the file, its links followed, is a file and not a folder.
bool IsFile(LFile const& file) {
  std::string path;
  std::error_code error;
  return file.GetFileSystemPath(path) && std::filesystem::is_regular_file(path, error);
}

// The user's favourites folder, kept with the preferences (string list 5001, item 5).
constexpr SInt16 kFavouritesFolderItem = 5;

}  // namespace

bool TSlideFiles::IsSafeRelativeName(LStr255 const& name) {
  const std::string text = UTF8Of(name);
  if (text.empty() || text.front() == '/') return false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t slash = text.find('/', start);
    if (slash == std::string::npos) slash = text.size();
    if (text.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
    start = slash + 1;
  }
  return true;
}

bool TSlideFiles::LiesInAllowedFolders(LFile const& file) {
  std::string path;
  if (!file.GetFileSystemPath(path)) return false;
  const std::string resolved = Resolved(path);
  if (resolved.empty()) return false;
  LFile data;
  UOptions::GetDataFolder(data);
  std::string dataPath;
  if (data.GetFileSystemPath(dataPath) && IsAtOrBelow(Resolved(dataPath), resolved)) return true;
  for (const SInt16 item : {kMoviesFolderItem, kMediaFolderItem}) {
    LFile folder;
    std::string folderPath;
    if (UOptions::GetNamedFolder(TFolderModel::kDataLocation, kFolderNames, item, false, folder) &&
        folder.GetFileSystemPath(folderPath) && IsAtOrBelow(Resolved(folderPath), resolved))
      return true;
  }
  return false;
}

OSErr TSlideFiles::FindSlideFile(LStr255 const& fileName, LFile& outFile) {
  if (!IsSafeRelativeName(fileName)) return kRefused;
  const LStr255 folders[] = {LStr255(), LStr255(slide_keys::kList, slide_keys::kSlidesFolder),
                             LStr255(kFolderNames, kMediaFolderItem), LStr255(kFolderNames, kMoviesFolderItem)};
  OSErr result = fnfErr;
  for (const LStr255& folder : folders) {
    // A folder name left empty by the string lists is not searched twice.
    if (&folder != &folders[0] && folder.Length() == 0) continue;
    LFile candidate;
    result = UOptions::CreateLFile(TFolderModel::kDataLocation, folder, fileName, candidate, 0);
    if (result == noErr) {
      if (!LiesInAllowedFolders(candidate)) return kRefused;
      // A folder of that name ("." is the data folder itself) is no slide's file: the next
      // folder may hold a file of the name.
      if (!IsFile(candidate)) {
        result = fnfErr;
        continue;
      }
      outFile = candidate;
      return noErr;
    }
    if (result != fnfErr) return result;
  }
  // A medium among the user's favourites is named from the preferences folder; nothing else
  // of that folder is a slide's file.
  LFile candidate, favourites;
  std::string candidatePath, favouritesPath;
  if (result == fnfErr &&
      UOptions::CreateLFile(TFolderModel::kPreferencesLocation, LStr255(), fileName, candidate, 0) == noErr &&
      UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kFolderNames, kFavouritesFolderItem, false,
                               favourites) &&
      candidate.GetFileSystemPath(candidatePath) && favourites.GetFileSystemPath(favouritesPath)) {
    if (!IsAtOrBelow(Resolved(favouritesPath), Resolved(candidatePath))) return kRefused;
    if (IsFile(candidate)) {
      outFile = candidate;
      return noErr;
    }
  }
  return result;
}
