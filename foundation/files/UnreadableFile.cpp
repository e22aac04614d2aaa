#include "foundation/files/UnreadableFile.h"

#include "foundation/files/LFile.h"
#include "foundation/files/MacFileHelper.h"

namespace {

constexpr const char* kUnreadableSuffix = " (unreadable)";
constexpr int kMostKeptAside = 100;

}  // namespace

std::string KeepUnreadableFileAside(const LFile& file) {
  std::string name, path;
  if (!file.GetFileName(name, false) || name.empty() || !file.GetFileSystemPath(path) || path.size() < name.size())
    return {};
  const std::string folder = path.substr(0, path.size() - name.size());
  for (int n = 1; n < kMostKeptAside; ++n) {
    std::string aside = name + kUnreadableSuffix;
    if (n > 1) aside += " " + std::to_string(n);
    if (LFile(folder + aside).FileOrFolderExists()) continue;
    LFile moving(file);
    // The name as it is on disk (UTF-8), not through the 8-bit form.
    if (!MacFileHelper::RenameObject(moving, aside)) return {};
    return aside;
  }
  return {};
}
