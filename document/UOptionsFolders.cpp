// The program's folders: caching them at start-up and building paths under them.

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>
#include <string_view>

#include "document/TOptionsFolderModel.h"
#include "document/UOptions.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "platform/Folders.h"
#include "platform/TextUtils.h"

// These paths are empty until CacheFolders fills the first three and SetCustomFolder the last.
// LocationFolder treats an empty path as no location, so path building is refused before caching
// and after ForgetFolders.
LFile UOptions::sPrefsFolder;
LFile UOptions::sDataFolder;
LFile UOptions::sApplicationFolder;
LFile UOptions::sCustomFolder;

namespace {

// String-list items of the folder and file names.
constexpr SInt16 kPreferenceFileStrings = 5000, kPrefsFolderItem = 1, kSeedFileItem = 5, kPrefsParentItem = 15;
constexpr SInt16 kFolderStrings = 5001, kFactoryFolderItem = 7, kUpdatersFolderItem = 36;
constexpr SInt16 kWebStrings = 10031, kFallbackDataFolderItem = 19;
// Both lists use the same two items, so CreateLocalizedLFile can compare them item by item to
// learn whether the program runs in its base language.
constexpr SInt16 kBaseLanguageStrings = 5021, kCurrentLanguageStrings = 5022;
constexpr SInt16 kLanguageCodeItem = 1, kLanguageFolderItem = 2;
constexpr const char* kDataVariable = "CORVANTIS_DATA";

std::string UTF8(const LStr255& text) { return MacRomanToUTF8(text.ConstTextPtr(), text.Length()); }

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

bool IsFolder(const std::string& path) {
  if (path.empty()) return false;
  return LFile(path).RepresentsFolder();
}

// A path or name relative to its folder: not starting at the root, no ".." component.
bool IsSafeRelative(std::string_view text) {
  if (!text.empty() && text.front() == '/') return false;
  std::size_t start = 0;
  // The "<=" also visits the empty component after a trailing slash. Whole components are
  // compared: "a/../b" yields "a", then "..", and is refused, while "..a" passes. Empty text
  // passes too, so callers that need a name test for that themselves.
  while (start <= text.size()) {
    std::size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) slash = text.size();
    if (text.substr(start, slash - start) == "..") return false;
    start = slash + 1;
  }
  return true;
}

// The result lies at or below its folder.
bool LiesWithin(const std::string& folder, const std::string& result) {
  const std::string base = MacFileHelper::StandardizePath(folder);
  const std::string path = MacFileHelper::StandardizePath(result);
  // The root already ends in its slash, so the test below, which looks for a slash just after the
  // base, would fail for "/usr".
  if (base == "/") return !path.empty() && path.front() == '/';
  // The character after the base must be a slash: "/data" is a textual prefix of "/database/x",
  // but position 5 holds "b", so that path is outside.
  return path == base ||
         (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/');
}

bool LocationFolder(UOptions::EFileLocation location, LFile& outFolder) {
  switch (location) {
    case TFolderModel::kPreferencesLocation: outFolder = UOptions::sPrefsFolder; break;
    case TFolderModel::kDataLocation: outFolder = UOptions::sDataFolder; break;
    case TFolderModel::kApplicationLocation: outFolder = UOptions::sApplicationFolder; break;
    case TFolderModel::kCustomLocation: outFolder = UOptions::sCustomFolder; break;
    default: return false;
  }
  return !outFolder.IsPathEmpty();
}

// What building a path came to: the output's path is set for kAbsent as for kExists.
enum class Built { kExists, kAbsent, kRefused };

Built BuildPath(UOptions::EFileLocation location, const LStr255& path, const LStr255& name, LFile& outFile,
                unsigned char create) {
  LFile folder;
  // A refusal means the request itself is unacceptable: the location is unknown or not cached, or
  // a name could lead out of it. DeleteFolderTree relies on this being distinct from a path that
  // is merely absent.
  if (!LocationFolder(location, folder)) return Built::kRefused;
  const std::string relative = UTF8(path), file = UTF8(name);
  if (!IsSafeRelative(relative) || !IsSafeRelative(file)) return Built::kRefused;

  LFile result(folder);
  if (!relative.empty() && !result.AppendRelativeFolderPath(relative, create)) return Built::kAbsent;
  if (!file.empty() && !result.AppendFilename(file, create)) return Built::kAbsent;
  // The parts were checked as text before they were appended; this checks the path that came out.
  // The caller's file is assigned only after it passes.
  if (!LiesWithin(PathOf(folder), PathOf(result))) return Built::kRefused;
  outFile = result;
  return outFile.FileOrFolderExists() ? Built::kExists : Built::kAbsent;
}

// text1 + "/" + text2 when both are given, else whichever is given.
LStr255 JoinFolders(const LStr255& first, const LStr255& second) {
  LStr255 joined(first);
  // A slash is added only between two non-empty parts. An empty first part with "/" before the
  // second would start at the root, which IsSafeRelative refuses.
  if (first.Length() > 0 && second.Length() > 0) joined.Append('/');
  joined.Append(second);
  return joined;
}

// The data folder: the one the environment names, else the edition's data folder or the
// fallback name in the application folder, else the platform's search (one level up).
std::string FindDataFolder(const std::string& applicationFolder) {
  const char* named = std::getenv(kDataVariable);
  // The variable's value is not used here. Its presence only skips the search of the application
  // folder, so that a folder there cannot win over the platform's answer.
  if (named != nullptr && named[0] != 0) return GetDataFolderPath();
  LStr255 editionName;
  if (const TProduct* edition = TProduct::GetProduct(true)) edition->GetDataFolderName(editionName);
  // Without an edition its name stays empty and is skipped, which leaves the fallback name as the
  // first candidate.
  for (const LStr255& name : {editionName, LStr255(kWebStrings, kFallbackDataFolderItem)}) {
    if (name.Length() == 0 || !IsSafeRelative(UTF8(name))) continue;
    const std::string candidate = applicationFolder + "/" + UTF8(name);
    if (IsFolder(candidate)) return candidate;
  }
  return GetDataFolderPath();
}

}  // namespace

// ---------------------------------------------------------------- caching

bool UOptions::CacheFolders() {
  // Drops the path an earlier CachePrefsFolder may have told the platform, so that it does not
  // outlive an early return below.
  SetPreferencesFolderPath({});
  const std::string application = GetApplicationFolderPath();
  if (application.empty()) return false;
  sApplicationFolder.SetPath(application);

  const std::string data = FindDataFolder(application);
  if (data.empty() || !IsFolder(data)) return false;
  sDataFolder.SetPath(data);
  // The data folder must be set by now, since a preferences folder inside it is preferred. The
  // result is not needed: the folders count as cached even when there are no preferences.
  CachePrefsFolder();
  TFolderModel::Set(new TOptionsFolderModel());
  return true;
}

bool UOptions::CachePrefsFolder() {
  SetPreferencesFolderPath({});
  const LStr255 folderName(kPreferenceFileStrings, kPrefsFolderItem);
  if (folderName.Length() == 0 || !IsSafeRelative(UTF8(folderName))) return false;

  // A preferences folder kept with the data. The files that lower layers keep with the
  // preferences (panorama places, themes, shader state, the dome network's secret) ask the
  // platform for the folder, so it is told too.
  LFile kept;
  // Nothing is created here: the data folder is used for preferences only when it already holds a
  // real folder of that name.
  if (!sDataFolder.IsPathEmpty() &&
      BuildPath(TFolderModel::kDataLocation, folderName, LStr255(), kept, false) == Built::kExists &&
      kept.RepresentsFolder()) {
    sPrefsFolder = kept;
    std::string path;
    if (kept.GetFileSystemPath(path)) SetPreferencesFolderPath(path);
    return true;
  }

  const std::string system = GetXDGBaseFolderPath("XDG_CONFIG_HOME", ".config");
  if (system.empty()) return false;  // no home folder: the program runs without preferences
  const LStr255 parentName(kPreferenceFileStrings, kPrefsParentItem);
  if (!IsSafeRelative(UTF8(parentName))) return false;
  std::string path = system;
  // An empty parent name adds no level: with parent P and folder F the path becomes system/P/F,
  // without a parent system/F.
  if (parentName.Length() > 0) path += "/" + UTF8(parentName);
  path += "/" + UTF8(folderName);
  // Set before the seeding below, because CreateLFile and LocatePreferenceFile reach the folder
  // through kPreferencesLocation.
  sPrefsFolder.SetPath(path);

  // Remembered before the folder is made, because only a new folder gets the seed file. A user who
  // later removes that file does not get it back at the next start.
  const bool madeNow = !IsFolder(path);
  if (madeNow && !CreateFolderPath(path)) return false;

  if (madeNow) {
    const LStr255 seedName(kPreferenceFileStrings, kSeedFileItem);
    LFile seed, target;
    if (seedName.Length() > 0 &&
        CreateLFile(TFolderModel::kDataLocation, LStr255(kFolderStrings, kFactoryFolderItem), seedName, seed, false) ==
            noErr &&
        !seed.RepresentsFolder()) {
      LStr255 editionFolder;
      if (const TProduct* edition = TProduct::GetProduct(true)) edition->GetFolderName(editionFolder);
      LFile subFolder;
      // The edition's subfolder is made first, so that the target's path can be built without
      // creating the file. An empty edition name stands for the preferences folder itself.
      CreateLFile(TFolderModel::kPreferencesLocation, editionFolder, LStr255(), subFolder, true);
      // An error together with a path means that the file is absent but its place is known, the
      // one case in which to copy. A file already there is kept.
      if (LocatePreferenceFile(seedName, target, false) != noErr && !target.IsPathEmpty()) {
        UFileUtilities::DuplicateFile(seed, target);
      }
    }
  }
  return true;
}

void UOptions::ForgetFolders() {
  // The model goes before the paths it is used with are cleared.
  TFolderModel::Set(nullptr);
  SetPreferencesFolderPath({});
  for (LFile* folder : {&sPrefsFolder, &sDataFolder, &sApplicationFolder, &sCustomFolder}) folder->ClearPath();
}

void UOptions::SetCustomFolder(const LFile& folder) {
  // The folder is kept twice, here for BuildPath and in the folder model; both must change
  // together or the two would resolve the custom location differently.
  sCustomFolder = folder;
  TFolderModel::Get().SetLocationFolder(TFolderModel::kCustomLocation, folder);
}

// ---------------------------------------------------------------- paths

OSErr UOptions::CreateLFile(EFileLocation location, const LStr255& path, const LStr255& name, LFile& outFile,
                            unsigned char create) {
  // Refused and absent both become fnfErr. A caller that must tell them apart uses BuildPath's
  // result instead.
  return BuildPath(location, path, name, outFile, create) == Built::kExists ? noErr : fnfErr;
}

bool UOptions::GetNamedFolder(EFileLocation location, const LStr255& folderName, unsigned char create,
                              LFile& outFolder) {
  // A plain file of that name is not accepted, though the output may then hold its path; rely on
  // the result, not on the path.
  return CreateLFile(location, folderName, LStr255(), outFolder, create) == noErr && outFolder.RepresentsFolder();
}

bool UOptions::GetNamedFolder(EFileLocation location, SInt16 list, SInt16 item, unsigned char create,
                              LFile& outFolder) {
  return GetNamedFolder(location, LStr255(list, item), create, outFolder);
}

bool UOptions::GetUserNamedFolder(SInt16 list, SInt16 item, unsigned char create, LFile& outFolder) {
  const LStr255 name(list, item);
  // An empty name would resolve to the preferences folder itself and pass as the user's folder.
  if (name.Length() == 0) return false;
  if (GetNamedFolder(TFolderModel::kPreferencesLocation, name, false, outFolder)) return true;
  LFile shipped;
  const bool hasShipped = GetNamedFolder(TFolderModel::kDataLocation, name, false, shipped);
  LFile preferences;
  // With nowhere to put a copy, the shipped folder is used in place.
  if (!LocationFolder(TFolderModel::kPreferencesLocation, preferences) || !IsSafeRelative(UTF8(name))) {
    outFolder = shipped;
    return hasShipped;
  }
  // The create flag matters only when nothing is shipped; a shipped folder is copied whatever the
  // flag says.
  if (!hasShipped) return create && GetNamedFolder(TFolderModel::kPreferencesLocation, name, true, outFolder);

  // The data folder may be read-only, and is the same for every user of the computer: what it
  // holds is taken in once. The copy is made beside the user's folder under another name and
  // renamed when whole, so that an interrupted copy never passes for the user's folder.
  namespace fs = std::filesystem;
  const fs::path base(PathOf(preferences));
  const fs::path whole = base / UTF8(name), partial = base / (UTF8(name) + ".incomplete");
  std::error_code error;
  // Clears what an interrupted copy left behind, so that old files do not mix with the new ones.
  // The error-code form reports failure without throwing.
  fs::remove_all(partial, error);
  LFile copy(partial.string());
  const bool copied = UFileUtilities::CopyEntireFolderTree(shipped, copy);
  // Both names have the same parent folder, so the rename moves no file contents. It also resets
  // the error code, so a failed clean-up above does not count against a good copy.
  if (copied) fs::rename(partial, whole, error);
  if (!copied || error) {
    fs::remove_all(partial, error);
    // Falling back to the shipped folder still succeeds, so the caller may receive a folder
    // outside the preferences.
    outFolder = shipped;
    return true;
  }
  return GetNamedFolder(TFolderModel::kPreferencesLocation, name, false, outFolder);
}

OSErr UOptions::GetLFileUnderFolder(const LFile& folder, const LStr255& name, LFile& outFile) {
  const std::string file = UTF8(name);
  // Unlike CreateLFile this takes any folder, creates nothing and accepts only files; an empty
  // name would mean the folder itself.
  if (file.empty() || folder.IsPathEmpty() || !IsSafeRelative(file)) return fnfErr;
  LFile result(folder);
  result.AppendFilename(file, false);
  if (!LiesWithin(PathOf(folder), PathOf(result))) return fnfErr;
  outFile = result;
  return outFile.FileOrFolderExists() && !outFile.RepresentsFolder() ? noErr : fnfErr;
}

OSErr UOptions::LocatePreferenceFile(const LStr255& name, LFile& outFile, unsigned char create) {
  LStr255 editionFolder;
  // Each edition's files sit in its own subfolder; without an edition the name is looked up
  // directly in the preferences folder.
  if (const TProduct* edition = TProduct::GetProduct(true)) edition->GetFolderName(editionFolder);
  return CreateLFile(TFolderModel::kPreferencesLocation, editionFolder, name, outFile, create);
}

OSErr UOptions::CreateLocalizedLFile(EFileLocation location, const LStr255& path, const LStr255& name,
                                     const LStr255& extension, LFile& outFile, unsigned char create,
                                     unsigned char baseSuffix) {
  const LStr255 currentCode(kCurrentLanguageStrings, kLanguageCodeItem);
  const LStr255 currentFolder(kCurrentLanguageStrings, kLanguageFolderItem);
  const LStr255 baseCode(kBaseLanguageStrings, kLanguageCodeItem);
  const LStr255 baseFolder(kBaseLanguageStrings, kLanguageFolderItem);

  // Either item differing means another language is in use. With path P, name N, extension .x,
  // code fr and folder French, the tries are P/French/N-fr.x, P/N-fr.x and P-French/N.x, in that
  // order.
  if (currentCode.CompareTo(baseCode) != 0 || currentFolder.CompareTo(baseFolder) != 0) {
    LStr255 variant(name);
    variant.Append('-');
    variant.Append(currentCode);
    variant.Append(extension);
    LStr255 plain(name);
    plain.Append(extension);
    LStr255 dashedFolder(path);
    dashedFolder.Append('-');
    dashedFolder.Append(currentFolder);
    const struct {
      LStr255 folder, file;
    } tries[] = {{JoinFolders(path, currentFolder), variant}, {path, variant}, {dashedFolder, plain}};
    for (const auto& t : tries) {
      // A fresh file for each try keeps a failed one from leaving its path in the caller's output.
      LFile found;
      if (CreateLFile(location, t.folder, t.file, found, false) == noErr) {
        outFile = found;
        return noErr;
      }
    }
  }

  LStr255 file(name);
  if (baseSuffix) {
    file.Append('-');
    file.Append(baseCode);
  }
  file.Append(extension);
  // Only this base-language file is subject to the create flag. With base code en and folder
  // English it is P/English/N.x, or P/English/N-en.x with the suffix.
  return CreateLFile(location, JoinFolders(path, baseFolder), file, outFile, create);
}

bool UOptions::GetStandaloneUpdatersFolder(LFile& outFolder, unsigned char create) {
  const std::string relative = UTF8(LStr255(kFolderStrings, kUpdatersFolderItem));
  LFile beside;
  // The folder lies beside the application folder, in its parent, so no EFileLocation covers it
  // and the checks BuildPath makes are repeated here.
  if (relative.empty() || !IsSafeRelative(relative) || !sApplicationFolder.GetParentFolder(beside)) return false;
  const std::string base = PathOf(beside);
  const std::string path = base + "/" + relative;
  if (!LiesWithin(base, path)) return false;
  if (create && !CreateFolderPath(path)) return false;
  // Without the create flag, success means only that the path could be formed, not that the folder
  // exists.
  outFolder.SetPath(path);
  return true;
}

// ---------------------------------------------------------------- removing

bool UOptions::DeleteFolderTree(EFileLocation location, const LStr255& path, unsigned char toTrash) {
  // Only these three locations can be deleted from; a custom folder, which the caller chose, is
  // refused.
  if (location != TFolderModel::kPreferencesLocation && location != TFolderModel::kDataLocation &&
      location != TFolderModel::kApplicationLocation) {
    return false;
  }
  // An empty path would name the location folder itself: all the user's preferences or the
  // program's data.
  if (path.Length() == 0) return false;
  LFile folder;
  switch (BuildPath(location, path, LStr255(), folder, false)) {
    case Built::kRefused: return false;
    // Nothing there is the state asked for, so it counts as success.
    case Built::kAbsent: return true;
    case Built::kExists: break;
  }
  if (!toTrash) return MacFileHelper::DeleteObject(folder);
  if (MoveToTrashRecycle(folder)) return true;
  // The hidden folder takes it instead.
  return TFileFinder::MoveToHidden(folder) == noErr && !folder.FileOrFolderExists();
}

bool UOptions::MoveToTrashRecycle(LFile& item) {
  const std::string path = PathOf(item);
  // An item without a path is refused before the platform is asked.
  return !path.empty() && MoveItemsAtPathToTrash(path);
}
