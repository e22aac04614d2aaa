/*
 * Walks a folder tree and deletes leftover temporary files, choosing them by name, then by file
 * type and owner, then by age or by whether the writing process still runs. Failures to open the
 * folder, read on or delete a file are not reported; they only leave the count lower.
 */
#include "app/StaleTemporaryFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "foundation/files/LFile.h"
#include "platform/Folders.h"

namespace fs = std::filesystem;

namespace stale_temporary_files {

namespace {

constexpr int kDeepestLevel = 3;  // the folder itself is level 0
constexpr std::size_t kUniqueTail = 6;  // mkstemp's "XXXXXX"

// The text must be longer than the ending, so a file named just ".download" does not match.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool AllDigits(const std::string& text) {
  // Nine digits at most keep std::stol in EnclosureWriter from overflowing.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// name.ext or name.ext-XXXXXX, with something before the extension.
bool IsSaveTemporary(const std::string& name, const std::string& extension) {
  if (EndsWith(name, extension)) return true;
  if (name.size() <= extension.size() + 1 + kUniqueTail) return false;
  // For "Launch.txt.download-a1B2c3", 26 characters long, dash is 19 and the extension ".download"
  // is compared from position 10.
  const std::size_t dash = name.size() - kUniqueTail - 1;
  if (name[dash] != '-' || dash <= extension.size() || name.compare(dash - extension.size(), extension.size(), extension) != 0)
    return false;
  for (std::size_t i = dash + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// "Enclosures-<process>.temp": the process that writes it, or -1 for another name.
long EnclosureWriter(const std::string& name) {
  static const std::string kStart = "Enclosures-", kEnd = ".temp";
  if (name.size() <= kStart.size() + kEnd.size() || name.compare(0, kStart.size(), kStart) != 0 || !EndsWith(name, kEnd))
    return -1;
  const std::string digits = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
  return AllDigits(digits) ? std::stol(digits) : -1;
}

bool ProcessRuns(long process) {
  if (process <= 0) return false;
  // This process has written nothing yet: a file of its number is an earlier one's.
  if (process == long(::getpid())) return false;
  // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but may
  // not be signalled.
  return ::kill(pid_t(process), 0) == 0 || errno == EPERM;
}

}  // namespace

int RemoveFrom(const std::string& folder, const std::string& temporaryExtension) {
  if (folder.empty() || temporaryExtension.empty()) return 0;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  if (error) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    // Entries directly in the folder have depth 0, so those at depths 0 to 3 are examined and
    // folders at depth 3 are not entered.
    if (it.depth() >= kDeepestLevel) it.disable_recursion_pending();
    const std::string name = it->path().filename().string();
    const long writer = EnclosureWriter(name);
    if (writer < 0 && !IsSaveTemporary(name, temporaryExtension)) continue;
    struct stat status {};
    // lstat describes a link itself, not its target, so a link fails the regular-file test and
    // stays.
    if (::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::getuid()) continue;
    const bool quiet = now - status.st_mtime >= kQuietSeconds;
    // An enclosure file goes at once when its writer has ended, and after 600 quiet seconds even
    // if that number runs, since process numbers are reused.
    const bool stale = writer >= 0 ? !ProcessRuns(writer) || quiet : quiet;
    if (stale && fs::remove(it->path(), error)) ++removed;
  }
  return removed;
}

int RemoveFromOwnFolders() {
  const std::string extension = LFile::GetTempExtension();
  int removed = 0;
  for (const std::string& folder : {GetPreferencesFolderPath(), GetUserDataFolderPath()})
    removed += RemoveFrom(folder, extension);
  return removed;
}

}  // namespace stale_temporary_files
