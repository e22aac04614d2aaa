/*
 * Finds the lessons folder, decides whether a path lies inside it, and sorts files by their
 * extension. GetLessonFolder feeds CanonicalLessonFolder, which feeds IsInsideLessonFolder; a
 * failure at any step becomes an empty string and ends as "not inside". The folder set for tests
 * is shared by all callers and has no lock.
 */
#include "presentation/lessons/LessonFolders.h"

#include <filesystem>
#include <system_error>

#include "document/UOptions.h"
#include "platform/TextUtils.h"

namespace {

LFile& TestFolder() {
  static LFile folder;
  return folder;
}

// Gives the last extension with its dot, in lower case: "Page.HTML" gives ".html". A name that is
// only a dot and letters, such as ".html", has no extension and gives empty text.
std::string LowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

}  // namespace

namespace LessonFolders {

std::string Item(SInt16 item) {
  LStr255 text(kStrings, item);
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

void SetLessonFolderForTesting(const LFile& folder) { TestFolder() = folder; }

bool GetLessonFolder(LFile& outFolder) {
  if (!TestFolder().IsPathEmpty()) {
    outFolder = TestFolder();
    return true;
  }
  LStr255 path(kStrings, kFolderItem);
  path.Append(LStr255("/"));
  path.Append(LStr255(kStrings, kSubFolderItem));
  UOptions::CreateLFile(TFolderModel::kDataLocation, path, LStr255(), outFolder, false);
  return !outFolder.IsPathEmpty();
}

std::string CanonicalLessonFolder() {
  LFile folder;
  std::string path;
  if (!GetLessonFolder(folder) || !folder.GetFileSystemPath(path) || path.empty()) return {};
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist, and the error code replaces an
  // exception.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? std::string() : canonical.string();
}

bool IsInsideLessonFolder(const std::string& path) {
  const std::string folder = CanonicalLessonFolder();
  // A relative path is refused, since it would be resolved against the current directory.
  if (folder.empty() || path.empty() || path[0] != '/') return false;
  std::error_code error;
  const std::string canonical = std::filesystem::weakly_canonical(path, error).string();
  if (error) return false;
  // The closing slash keeps out neighbours that share the beginning of the name: with the folder
  // "/data/Lessons", "/data/Lessons2/a.html" does not match "/data/Lessons/".
  const std::string prefix = folder.back() == '/' ? folder : folder + "/";
  return canonical.size() > prefix.size() && canonical.compare(0, prefix.size(), prefix) == 0;
}

std::string SkyDocumentExtension() {
  LStr255 extension(10063, 3);
  if (extension.Length() == 0) return ".corvantis";
  return std::string(reinterpret_cast<const char*>(extension.ConstTextPtr()), extension.Length());
}

bool IsLessonPage(const std::string& path) {
  const std::string extension = LowerExtension(path);
  return extension == ".html" || extension == ".htm";
}

bool IsLessonPicture(const std::string& path) {
  const std::string extension = LowerExtension(path);
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".gif";
}

bool IsSkyDocument(const std::string& path) {
  // The "x" stands in for a file name: ".corvantis" alone would count as a name without extension,
  // while "x.corvantis" yields ".corvantis".
  return LowerExtension(path) == LowerExtension("x" + SkyDocumentExtension());
}

}  // namespace LessonFolders
