/*
 * Works from a Bundle that LocateBundle fills from the updater's own path, and which CanReplace,
 * Install and ProgramPath then read, so LocateBundle has to succeed first. Install builds a full
 * copy under a temporary name next to the target, and touches the old folder only once that copy
 * is complete. Filesystem failures are mostly gathered in error codes and come back as false with
 * a sentence in why.
 */
#include "updater_launcher/UpdaterInstall.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

extern char** environ;

namespace updater_install {

namespace fs = std::filesystem;

namespace {

// Starting previous as a dot treats the beginning like the position after a separator. "1.20.3"
// and "7" pass; "1..2" fails at its second dot.
bool IsVersion(const std::string& text) {
  if (text.empty() || text.size() > 64 || text.front() == '.' || text.back() == '.') return false;
  char previous = '.';
  for (char c : text) {
    if (c == '.' && previous == '.') return false;
    if (c != '.' && (c < '0' || c > '9')) return false;
    previous = c;
  }
  return true;
}

// symlink_status does not follow links, so a link to a folder is refused, as is a missing path.
bool IsRealFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}

// A copy of a tree of folders and regular files; links and anything else are refused.
bool CopyTree(const fs::path& from, const fs::path& to, std::string& why) {
  std::error_code error;
  fs::create_directory(to, error);
  if (error) {
    why = "cannot make " + to.string();
    return false;
  }
  // A listing error also ends this loop, so error is tested after it to tell a broken read from a
  // finished folder.
  for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    const fs::path destination = to / it->path().filename();
    if (fs::is_directory(status)) {
      if (!CopyTree(it->path(), destination, why)) return false;
    } else if (fs::is_regular_file(status)) {
      fs::copy_file(it->path(), destination, error);
      if (error) {
        why = "cannot copy " + it->path().string();
        return false;
      }
      fs::permissions(destination, status.permissions(), error);
    } else {
      why = "the bundle holds something that is not a file: " + it->path().string();
      return false;
    }
  }
  if (error) why = "cannot read " + from.string();
  return !error;
}

// mkdtemp creates the folder and overwrites the six X's in name with the characters it chose; an
// empty result means failure.
std::string Unique(const fs::path& folder, const std::string& stem) {
  std::string name = (folder / (stem + "XXXXXX")).string();
  if (::mkdtemp(name.data()) == nullptr) return std::string();
  return name;
}

}  // namespace

bool LocateBundle(const std::string& executablePath, Bundle& out, std::string& why) {
  std::error_code error;
  // Resolves links, so the parent is the folder really holding the program.
  const fs::path program = fs::canonical(executablePath, error);
  if (error) {
    why = "the updater cannot find itself";
    return false;
  }
  const fs::path bundle = program.parent_path();
  std::ifstream versionFile(bundle / "version.txt");
  std::string version;
  // A missing or unreadable file leaves version empty, which IsVersion refuses.
  std::getline(versionFile, version);
  while (!version.empty() && (version.back() == '\r' || version.back() == ' ')) version.pop_back();
  if (!IsVersion(version)) {
    why = "the updater's bundle names no version";
    return false;
  }
  std::vector<fs::path> folders;
  for (fs::directory_iterator it(bundle / "payload", error), end; !error && it != end; it.increment(error))
    folders.push_back(it->path());
  // Every entry counts, so even a stray file beside the program folder makes the payload invalid.
  if (error || folders.size() != 1 || !IsRealFolder(folders[0])) {
    why = "the updater's bundle holds no single program folder";
    return false;
  }
  const fs::path name = folders[0].filename();
  // For a bundle at /opt/Updaters/x.app and a payload folder app, the target is /opt/app.
  const fs::path target = bundle.parent_path().parent_path() / name;
  struct stat st;
  if (!IsRealFolder(target) || ::lstat((target / kProgramName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "no installed program at " + target.string();
    return false;
  }
  out.bundle = bundle.string();
  out.version = version;
  out.payload = folders[0].string();
  out.target = target.string();
  return true;
}

bool CanReplace(const Bundle& bundle, std::string& why) {
  const fs::path target(bundle.target);
  // The parent must be writable to create and rename siblings, the target to delete its contents
  // afterwards.
  if (::access(target.c_str(), W_OK) != 0 || ::access(target.parent_path().c_str(), W_OK) != 0) {
    why = "You may not change " + target.string() +
          ". A program installed for the whole system is updated by its package manager.";
    return false;
  }
  return true;
}

bool Install(const Bundle& bundle, std::string& why) {
  if (!CanReplace(bundle, why)) return false;
  const fs::path target(bundle.target);
  const fs::path parent = target.parent_path();
  const std::string name = target.filename().string();
  // Staging in the same parent keeps both renames within one directory; rename cannot move a
  // folder across filesystems.
  const std::string staged = Unique(parent, "." + name + ".staged-");
  std::error_code error;
  if (staged.empty()) {
    why = "cannot stage the new program beside " + target.string();
    return false;
  }
  // Only the name is wanted: mkdtemp's folder is private to its owner, and CopyTree would keep an
  // existing folder with that mode.
  fs::remove(staged, error);
  if (!CopyTree(bundle.payload, staged, why)) {
    fs::remove_all(staged, error);
    return false;
  }
  // If no name could be made, previous is empty, the rename below fails and the staged copy is
  // discarded.
  const std::string previous = Unique(parent, "." + name + ".previous-");
  fs::remove(previous, error);
  fs::rename(target, previous, error);
  if (error) {
    why = "cannot move the old program aside";
    fs::remove_all(staged, error);
    return false;
  }
  // Between the two renames nothing exists at the target path, so a failure here moves the old
  // folder back.
  fs::rename(staged, target, error);
  if (error) {
    why = "cannot put the new program in place";
    fs::rename(previous, target, error);
    fs::remove_all(staged, error);
    return false;
  }
  // The new program is already in place, so leftovers of the old one do not fail the install.
  fs::remove_all(previous, error);
  return true;
}

std::string ProgramPath(const Bundle& bundle) { return (fs::path(bundle.target) / kProgramName).string(); }

bool StartProgram(const std::string& path) {
  std::string program = path;
  // argv needs writable strings and a closing null, hence the local copy of path.
  std::vector<char*> argv = {program.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number directly; true means the process was started, not that it
  // kept running.
  return error == 0;
}

}  // namespace updater_install
