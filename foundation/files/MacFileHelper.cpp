/*
 * Carries out file operations on the POSIX paths that LFile objects hold: path text, creating,
 * deleting, renaming, exchanging, copying, unpacking and moving to the trash. The methods fetch
 * the path with PathOf, treat an empty one as failure, and pass the work to path-string helpers
 * that the free functions share. Many steps that change the disk ask Fault first, so an injected
 * error takes the same route as a real one. Failure is reported as false, or as an errno value
 * inside the copy helpers. Shared state is the unzip tool's path, the counter for spare names and
 * the release pool pointer.
 */
#include "foundation/files/MacFileHelper.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <random>

#include "foundation/files/FileExtensions.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TUITextureServices.h"
#include "foundation/strings/LString.h"
#include "platform/Folders.h"
#include "platform/TextUtils.h"

// Passed to posix_spawn so that the unzip tool runs with this process's environment.
extern char** environ;

namespace {

constexpr const char* kDefaultUnzipTool = "/usr/bin/unzip";

// Guards sUnzipTool. SynchronousUnzipFile copies the string under the lock and runs the tool after
// letting go, so a long unpacking does not hold up SetUnzipToolPath.
std::mutex sUnzipMutex;
std::string sUnzipTool = kDefaultUnzipTool;

// The reference points into the file object and holds only while its path is unchanged.
// RenameObject and ExchangeFiles take copies because they go on to change the objects.
const std::string& PathOf(const LFile& file) {
  static const std::string kEmpty;
  const std::string* path = file.GetPathPtr();
  return path ? *path : kEmpty;
}

// The path without trailing separators ("/" stays "/").
std::string TrimTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Works on the text alone: "/a/b/" gives "/a", "a" gives ".", and "/" is its own parent. Code that
// climbs towards the root has to stop there, or it would loop.
std::string ParentPath(const std::string& path) {
  std::string trimmed = TrimTrailingSeparators(path);
  std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

// "/a/b/" gives "b", while "/" gives an empty string.
std::string LastComponent(const std::string& path) {
  std::string trimmed = TrimTrailingSeparators(path);
  std::size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// The separator is added only where it is missing, so "/" and "a" give "/a" and not "//a".
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The position of a name's extension dot, or npos. A leading dot (".profile") is no extension.
std::size_t ExtensionDot(const std::string& name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::string::npos;
  return dot;
}

// Follows links, so the result describes the target, and a link whose target is gone fails.
bool StatPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

bool IsFolderPath(const std::string& path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

// lstat looks at the link itself, so a dangling link still counts as taking up its name. This
// matters wherever a name is about to be created or replaced.
bool ObjectExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// An injected fault leaves its error in errno, as the failing call would have.
int Fault(EFileStep step, const std::string& path) {
  // The code is returned as well as stored, because a caller may have to close a descriptor before
  // reporting it, and close can change errno.
  const int fault = FileFaultFor(step, path.c_str());
  if (fault != 0) errno = fault;
  return fault;
}

// Creates the folder and its missing parents (path already standardized).
bool MakeFolderPath(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  // An existing folder, or a link to one, is success; a file of that name is failure.
  if (StatPath(path, st)) return S_ISDIR(st.st_mode);
  std::string parent = ParentPath(path);
  // The recursion climbs to the first ancestor that exists and creates folders on the way back.
  // With only "/a" present, "/a/b/c" makes "/a/b" first and then "/a/b/c".
  if (parent != path && parent != "." && !IsFolderPath(parent)) {
    if (!MakeFolderPath(parent)) return false;
  }
  if (int fault = Fault(EFileStep::kCreate, path)) {
    errno = fault;
    return false;
  }
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  // Another process may create the folder between the stat above and this mkdir. That is still
  // success, provided the thing created is a folder.
  return errno == EEXIST && IsFolderPath(path);
}

// Removes a file, link or whole folder below parentFd without following links.
bool RemoveTreeAt(int parentFd, const char* name) {
  struct stat st;
  if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(parentFd, name, 0) == 0;
  // O_NOFOLLOW makes the open fail if a link has taken the folder's place since fstatat looked, so
  // the deletion cannot wander into the link's target.
  int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  // The names are gathered before anything is removed, because deleting entries while readdir is
  // running can disturb the listing. The directory stream owns fd from here on, so closedir closes
  // it.
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  bool ok = true;
  // The recursive call stands to the left of && so that the remaining children are still removed
  // after one fails. ok then stays false, and the folder itself is not attempted.
  for (const std::string& child : names) ok = RemoveTreeAt(::dirfd(dir), child.c_str()) && ok;
  ::closedir(dir);
  return ok && ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

bool RemoveTree(const std::string& path) {
  if (path.empty()) return false;
  if (int fault = Fault(EFileStep::kDelete, path)) {
    errno = fault;
    return false;
  }
  // The trailing slash has to go: "link/" would name the folder behind a link, whereas "link"
  // names the link, which is what should be removed.
  return RemoveTreeAt(AT_FDCWD, TrimTrailingSeparators(path).c_str());
}

// For a file this flushes its data; for a folder it flushes the entries, which is what makes a
// rename inside it last through a crash.
bool SyncPath(const std::string& path, bool folder) {
  if (Fault(EFileStep::kSync, path)) return false;
  int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A name beside path that nothing uses yet: "<folder>/.<name>.<tag>-<random>".
std::string UniqueSibling(const std::string& path, const char* tag) {
  // The process id tells processes apart and the atomic counter tells calls apart within one
  // process. The generator is kept per thread, so it needs no lock.
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random(std::random_device{}());
  for (;;) {
    char suffix[40];
    // At most 39 characters fit. A long tag would push the distinguishing digits off the end, so
    // tags must stay short.
    std::snprintf(suffix, sizeof suffix, ".%s-%d-%u-%06x", tag, int(::getpid()), counter++,
                  unsigned(random() & 0xFFFFFF));
    std::string candidate = JoinPath(ParentPath(path), "." + LastComponent(path) + suffix);
    // The name is checked but not reserved, so whoever uses it has to create it in a way that
    // fails if it exists, as link and O_EXCL do.
    if (!ObjectExists(candidate)) return candidate;
  }
}

// Copies a regular file's data, mode and times to a new file; on failure nothing is left.
int CopyFileData(const std::string& source, const std::string& destination, const struct stat& st) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  if (int fault = Fault(EFileStep::kCreate, destination)) {
    ::close(in);
    return fault;
  }
  // O_EXCL refuses an existing destination, which also means that the unlink at the end removes a
  // file made here. Mode 0600 keeps the contents private until fchmod sets the final mode.
  int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    int error = errno;
    ::close(in);
    return error;
  }
  // Asked after the file has been created, so an injected write error also runs the clean-up of a
  // half-made copy.
  int error = Fault(EFileStep::kWrite, destination);
  std::vector<char> buffer(1 << 16);
  while (error == 0) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (n == 0) break;
    ssize_t done = 0;
    // write may take less than it was given. If 65536 bytes were read and 40000 written, the next
    // round writes 25536 bytes from offset 40000.
    while (done < n) {
      ssize_t w = ::write(out, buffer.data() + done, std::size_t(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        error = errno;
        break;
      }
      done += w;
    }
  }
  // fchmod is not subject to the umask, so the source's permission bits arrive unchanged. It
  // follows the data because writing can clear the set-user-ID bit.
  if (error == 0 && ::fchmod(out, st.st_mode & 07777) != 0) error = errno;
  if (error == 0) {
    // The times come after the last write, which would otherwise set a new modification time.
    // Failing to set them does not fail the copy.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
  }
  // close can report a write error that was delayed until now. An earlier error is kept, since it
  // is the cause.
  if (::close(out) != 0 && error == 0) error = errno;
  ::close(in);
  if (error != 0) ::unlink(destination.c_str());
  return error;
}

// Copies a file, link or whole folder; errors inside a folder go to the delegate, which lets
// the copy go on. Answers 0 or the errno of the item itself.
int CopyItem(const std::string& source, const std::string& destination,
             FileCopyErrorDelegate& delegate) {
  struct stat st;
  if (::lstat(source.c_str(), &st) != 0) return errno;
  // An item the delegate declines answers 0, so the folder around it does not treat it as an
  // error.
  if (!delegate.ShouldCopyItem(source, destination)) return 0;
  if (S_ISLNK(st.st_mode)) {
    // For a link st_size is the length of its target, but some file systems report 0, and then
    // 4095 is used. The extra byte holds the terminator that readlink does not write: a target of
    // 4 characters gets a buffer of 5.
    std::vector<char> target(std::size_t(st.st_size > 0 ? st.st_size : 4095) + 1);
    ssize_t n = ::readlink(source.c_str(), target.data(), target.size() - 1);
    if (n < 0) return errno;
    target[std::size_t(n)] = '\0';
    if (int fault = Fault(EFileStep::kCreate, destination)) return fault;
    return ::symlink(target.data(), destination.c_str()) == 0 ? 0 : errno;
  }
  if (S_ISDIR(st.st_mode)) {
    if (int fault = Fault(EFileStep::kCreate, destination)) return fault;
    // The owner needs write permission while the folder is being filled, even when the source is
    // read-only, so its real mode is set last. An existing destination makes mkdir fail, so
    // nothing is merged into it.
    if (::mkdir(destination.c_str(), 0700) != 0) return errno;
    DIR* dir = ::opendir(source.c_str());
    if (!dir) {
      int error = errno;
      ::rmdir(destination.c_str());
      return error;
    }
    // Listing first and closing the directory before the recursion means that a deep tree does not
    // hold one open descriptor per level.
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.emplace_back(entry->d_name);
      }
    }
    ::closedir(dir);
    for (const std::string& name : names) {
      std::string from = JoinPath(source, name);
      std::string to = JoinPath(destination, name);
      int error = CopyItem(from, to, delegate);
      // If the delegate says to go on, the failed child is skipped and the folder itself still
      // answers 0. The failure is then known to the delegate alone.
      if (error != 0 && !delegate.ShouldProceedAfterError(error, from, to)) return error;
    }
    ::chmod(destination.c_str(), st.st_mode & 07777);
    return 0;
  }
  if (S_ISREG(st.st_mode)) return CopyFileData(source, destination, st);
  return ENOTSUP;  // devices, pipes and sockets are not copied
}

// True when candidate is path itself or lies inside it (both made absolute where they exist).
bool IsSameOrInside(const std::string& path, const std::string& candidate) {
  // Comparing resolved paths catches a destination that reaches the source through a link. When
  // even the parent is missing, the standardized text has to do.
  auto canonical = [](const std::string& p) {
    char resolved[PATH_MAX];
    if (::realpath(p.c_str(), resolved)) return std::string(resolved);
    // Not there yet: resolve the parent and add the name.
    std::string parent = ParentPath(p);
    if (parent != p && ::realpath(parent.c_str(), resolved)) {
      return JoinPath(resolved, LastComponent(p));
    }
    return MacFileHelper::StandardizePath(p);
  };
  std::string a = canonical(path);
  std::string b = canonical(candidate);
  if (a == "/") return true;
  // The character after the common part must be a slash: "/a/b" contains "/a/b/c" but not "/a/bc".
  // The root is handled above because it already ends in its slash.
  return b == a || (b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/');
}

// An unset HOME and an empty one are treated alike.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

// The XDG folders come from the platform's folder lookup; without a home folder they fall
// back under the root, as the home folder itself does here.
std::string XDGFolder(const char* variable, const char* fallbackUnderHome) {
  const std::string path = GetXDGBaseFolderPath(variable, fallbackUnderHome);
  return path.empty() ? JoinPath(HomeFolder(), fallbackUnderHome) : path;
}

std::string XDGUserDir(const char* key, const char* fallbackName) {
  const std::string path = GetXDGUserFolderPath(key, fallbackName);
  return path.empty() ? JoinPath(HomeFolder(), fallbackName) : path;
}

// ---- trash (the freedesktop.org Trash standard, version 1.0)

std::string EscapeTrashPath(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The characters are taken as unsigned because isalnum must not be given a negative value and
  // the shifts below index kHex. A space, 0x20, becomes "%20", so "My File" is stored as
  // "My%20File".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// Missing parents get ordinary permissions, and the last folder alone is closed to other users. A
// folder that already exists keeps the mode it has.
bool MakePrivateFolder(const std::string& path) {
  if (IsFolderPath(path)) return true;
  if (!MakeFolderPath(ParentPath(path))) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsFolderPath(path));
}

// The mount point of the file system holding path: the highest folder on its device.
std::string MountPointOf(const std::string& absolutePath, dev_t device) {
  // Needs an absolute path. For "/mnt/disk/a/b" with a disk mounted at "/mnt/disk", the climb goes
  // from "/mnt/disk/a" to "/mnt/disk" and stops there, because "/mnt" is on another device.
  std::string current = ParentPath(absolutePath);
  for (;;) {
    if (current == "/") return current;
    std::string parent = ParentPath(current);
    struct stat st;
    if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device) return current;
    current = parent;
  }
}

// The trash folder for an item on `device`, and the folder that Path= entries are relative
// to (empty for absolute paths).
bool FindTrashFor(const std::string& absolutePath, dev_t device, std::string& outTrash,
                  std::string& outTopDir) {
  std::string home = JoinPath(XDGFolder("XDG_DATA_HOME", ".local/share"), "Trash");
  struct stat st;
  std::string homeParent = ParentPath(home);
  // Created before the devices are compared; if it were missing, stat would fail and an item on
  // the home file system would go to a volume trash.
  MakeFolderPath(homeParent);
  // Items are moved to the trash by renaming, which cannot cross file systems, so the home trash
  // serves just the items on its own device.
  if (::stat(homeParent.c_str(), &st) == 0 && st.st_dev == device) {
    outTrash = home;
    outTopDir.clear();
    return MakePrivateFolder(home);
  }
  std::string top = MountPointOf(absolutePath, device);
  std::string uid = std::to_string(::getuid());
  // An administrator's $topdir/.Trash, usable only as a sticky folder that is not a link.
  std::string shared = JoinPath(top, ".Trash");
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
    std::string mine = JoinPath(shared, uid);
    // When the user's own folder inside the shared trash cannot be made, the search goes on to a
    // ".Trash-" folder with the user's number at the top of the volume.
    if (MakePrivateFolder(mine)) {
      outTrash = mine;
      outTopDir = top;
      return true;
    }
  }
  outTrash = JoinPath(top, ".Trash-" + uid);
  outTopDir = top;
  return MakePrivateFolder(outTrash);
}

std::string DeletionDateNow() {
  // Written as local time without a zone, which is the form the trash standard gives for
  // DeletionDate.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

}  // namespace

// ---- paths

std::string MacFileHelper::StandardizePath(const std::string& path) {
  if (path.empty()) return path;
  std::string expanded = path;
  // "~" and "~/x" are expanded, but "~name" is left as an ordinary name. A home folder of "/"
  // gives "//x" here, and the loop below drops the empty part.
  if (expanded[0] == '~' && (expanded.size() == 1 || expanded[1] == '/')) {
    expanded = HomeFolder() + expanded.substr(1);
  }
  bool absolute = expanded[0] == '/';
  // For "/a/./b//../c" the list grows to a, b, then ".." removes b and c is added, giving "/a/c".
  // Links are not consulted, so ".." after a link removes the link's name rather than going to the
  // parent of its target.
  std::vector<std::string> parts;
  std::size_t start = 0;
  // start ends at one past the size, so <= lets the last part through. A trailing slash yields one
  // more part, which is empty and dropped.
  while (start <= expanded.size()) {
    std::size_t slash = expanded.find('/', start);
    if (slash == std::string::npos) slash = expanded.size();
    std::string part = expanded.substr(start, slash - start);
    if (part.empty() || part == ".") {
      // redundant
    } else if (part == "..") {
      // A relative path keeps its leading "..", since there is nothing to remove: "../../x" stays
      // as it is. An absolute path cannot climb above the root, so "/../x" becomes "/x".
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);
      }
    } else {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string result = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += '/';
    result += parts[i];
  }
  // Reached for relative paths that cancel out, such as "a/..", which mean the current folder.
  if (result.empty()) result = ".";
  return result;
}

bool MacFileHelper::GetResolvedPath(const std::string* path, std::string& outResolved) {
  // outResolved is left alone on failure.
  if (!path || path->empty()) return false;
  outResolved = *path;  // the file system follows symbolic links itself
  return true;
}

bool MacFileHelper::GetResolvedPath(LFile& file, std::string& outResolved) {
  return GetResolvedPath(file.GetPathPtr(), outResolved);
}

bool MacFileHelper::FileOrFolderExists(const LFile& file, unsigned char* outIsFolder) {
  // Cleared first, so the caller reads a definite value even when nothing is found. Links are
  // followed, so a dangling link is reported as missing.
  if (outIsFolder) *outIsFolder = false;
  const std::string& path = PathOf(file);
  struct stat st;
  if (path.empty() || !StatPath(path, st)) return false;
  if (outIsFolder) *outIsFolder = S_ISDIR(st.st_mode);
  return true;
}

bool MacFileHelper::CreateFolder(const LFile& file) {
  const std::string& path = PathOf(file);
  return !path.empty() && MakeFolderPath(StandardizePath(path));
}

bool MacFileHelper::CreateFile(const LFile& file) {
  const std::string& raw = PathOf(file);
  if (raw.empty()) return false;
  std::string path = StandardizePath(raw);
  // Whatever already has the name, even a folder, counts as success and is left unchanged.
  if (ObjectExists(path)) return true;
  std::string parent = ParentPath(path);
  if (!IsFolderPath(parent) && !MakeFolderPath(parent)) return false;
  if (Fault(EFileStep::kCreate, path)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // Something else may have created the name since the check above, and that is the same success.
  if (fd < 0) return errno == EEXIST;
  ::close(fd);
  return true;
}

bool MacFileHelper::DeleteObject(const LFile& file) { return RemoveTree(PathOf(file)); }

std::string MacFileHelper::UniqueSiblingPath(const std::string& path, const char* tag) {
  return UniqueSibling(path, tag);
}

bool MacFileHelper::RenameObject(LFile& file, const LStr255& newName) {
  std::string name = MacRomanToUTF8(newName.ConstTextPtr(), newName.Length());
  return RenameObject(file, name);
}

bool MacFileHelper::RenameObject(LFile& file, const std::string& newName) {
  const std::string path = PathOf(file);
  // The new name must be a single component. A slash would move the object to another folder, and
  // a zero byte would cut the name short when it is passed as a C string.
  if (path.empty() || newName.empty() || newName == "." || newName == ".." ||
      newName.find('/') != std::string::npos || newName.find('\0') != std::string::npos) {
    return false;
  }
  if (!ObjectExists(path)) return false;
  std::string destination = JoinPath(ParentPath(path), newName);
  if (Fault(EFileStep::kRename, path)) return false;
  // Never replace what has the new name.
  int result = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE);
  // These errors mean that the kernel or file system does not support the flag. The existence
  // check then stands in for it, since plain rename replaces its target without asking.
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    if (ObjectExists(destination)) return false;
    result = ::rename(path.c_str(), destination.c_str());
  }
  if (result != 0) return false;
  // The object takes the new path after the rename has succeeded, so on failure it still names
  // what is on disk.
  file.SetPath(destination, LFile::kJustSetPath);
  return true;
}

// Swaps what the two names hold, while the file objects keep their paths. A side that is missing
// is first created empty, so the exchange then gives it the other's contents and leaves the other
// empty.
bool MacFileHelper::ExchangeFiles(LFile& a, LFile& b) {
  const std::string pathA = PathOf(a);
  const std::string pathB = PathOf(b);
  if (pathA.empty() || pathB.empty()) return false;
  bool existsA = ObjectExists(pathA);
  bool existsB = ObjectExists(pathB);
  if (!existsA && !existsB) return false;
  if (IsFolderPath(pathA) || IsFolderPath(pathB)) return false;
  if (StandardizePath(pathA) == StandardizePath(pathB)) return false;
  if (!existsA && !a.CreateFile()) return false;
  if (!existsB && !b.CreateFile()) return false;

  // The data reach the disk before the names change hands.
  if (!SyncPath(pathA, false) || !SyncPath(pathB, false)) return false;

  int error = Fault(EFileStep::kExchange, pathA);
  if (error == 0) {
    if (::renameat2(AT_FDCWD, pathA.c_str(), AT_FDCWD, pathB.c_str(), RENAME_EXCHANGE) == 0) {
      // Makes the new names durable. The result is not used, because the exchange has already
      // taken place. A folder shared by both files is flushed once.
      SyncPath(ParentPath(pathA), true);
      if (ParentPath(pathA) != ParentPath(pathB)) SyncPath(ParentPath(pathB), true);
      return true;
    }
    error = errno;
  }
  // These four errors say that the exchange is not possible here, EXDEV because the files are on
  // different file systems. Another error is a real failure and ends the attempt.
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP && error != EXDEV) return false;

  // No atomic exchange here. Give each side a complete copy of the other's contents under a
  // spare name in its own folder (a hard link, else a copy), then rename the spares over the
  // originals one at a time: each name always holds one complete version.
  struct stat stA;
  struct stat stB;
  if (::stat(pathA.c_str(), &stA) != 0 || ::stat(pathB.c_str(), &stB) != 0) return false;
  auto spareOf = [](const std::string& from, const struct stat& st, const std::string& beside) {
    std::string spare = UniqueSibling(beside, "xchg");
    // A hard link gives the contents a second name without copying, and the data were flushed
    // above. It fails between file systems, where a copy is made and flushed before it is relied
    // on.
    if (Fault(EFileStep::kLink, spare) == 0 && ::link(from.c_str(), spare.c_str()) == 0) {
      return spare;
    }
    if (CopyFileData(from, spare, st) == 0 && SyncPath(spare, false)) return spare;
    return std::string();
  };
  // The spare for a lies in a's folder although it holds b's contents, because the later rename
  // has to stay within one file system.
  std::string spareForA = spareOf(pathB, stB, pathA);  // b's old contents, beside a
  if (spareForA.empty()) return false;
  std::string spareForB = spareOf(pathA, stA, pathB);  // a's old contents, beside b
  if (spareForB.empty()) {
    ::unlink(spareForA.c_str());
    return false;
  }
  // Until this rename succeeds both originals are untouched, so dropping the two spares undoes
  // everything.
  if (Fault(EFileStep::kRename, pathB) || ::rename(spareForB.c_str(), pathB.c_str()) != 0) {
    ::unlink(spareForA.c_str());
    ::unlink(spareForB.c_str());
    return false;
  }
  // At this point both names hold a's old contents and spareForA may be the last name for b's.
  // That is why the failure branch does not delete it.
  if (Fault(EFileStep::kRename, pathA) || ::rename(spareForA.c_str(), pathA.c_str()) != 0) {
    // Put b's old contents back; when even that fails they stay in the spare file.
    if (Fault(EFileStep::kRename, pathB) == 0) ::rename(spareForA.c_str(), pathB.c_str());
    return false;
  }
  SyncPath(ParentPath(pathA), true);
  if (ParentPath(pathA) != ParentPath(pathB)) SyncPath(ParentPath(pathB), true);
  return true;
}

bool MacFileHelper::GetChildren(const LFile& folder, std::vector<LFile>& outChildren) {
  const std::string& path = PathOf(folder);
  if (path.empty()) return false;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return false;
  // Children are added to whatever the vector already holds, in the order the file system lists
  // them. An empty folder answers false, just like one that cannot be opened.
  bool any = false;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    outChildren.emplace_back(JoinPath(path, entry->d_name));
    any = true;
  }
  ::closedir(dir);
  return any;
}

bool MacFileHelper::GetFileExtension(const LFile& file, std::string& outExtension) {
  const std::string& path = PathOf(file);
  if (path.empty() || IsFolderPath(path)) return false;
  std::string name = LastComponent(path);
  std::size_t dot = ExtensionDot(name);
  // A file without an extension gives ".", not an empty string: "README" and ".profile" both give
  // ".", while "a.tar.gz" gives ".gz".
  outExtension = dot == std::string::npos ? "." : name.substr(dot);
  return true;
}

bool MacFileHelper::GetFileFolderName(const LFile& file, std::string& outName,
                                      unsigned char withoutExtension) {
  outName.clear();
  const std::string& path = PathOf(file);
  if (path.empty()) return false;
  outName = LastComponent(path);
  if (withoutExtension) {
    // Only the last extension is cut: "report.final.txt" becomes "report.final", and ".profile"
    // stays whole.
    std::size_t dot = ExtensionDot(outName);
    if (dot != std::string::npos) outName.erase(dot);
  }
  return true;
}

bool MacFileHelper::GetFileFolderName(const LFile& file, LStr255& outName,
                                      unsigned char withoutExtension) {
  outName.Assign(ConstStringPtr(nullptr));
  std::string name;
  if (!GetFileFolderName(file, name, withoutExtension)) return false;
  std::string mac = UTF8ToMacRoman(name);
  // Converting back and comparing shows whether Mac Roman could hold the name exactly. If not, or
  // if it exceeds the 255 bytes of the string, the answer is false and outName stays empty.
  if (mac.size() > 255 || MacRomanToUTF8(mac) != name) return false;
  outName.Assign(mac.data(), UInt8(mac.size()));
  return true;
}

bool MacFileHelper::GetFileSize(const LFile& file, unsigned long& outSize) {
  outSize = 0;
  struct stat st;
  const std::string& path = PathOf(file);
  // Folders are refused, and for a link the size is that of its target. outSize is 0 whenever the
  // answer is false.
  if (path.empty() || !StatPath(path, st) || S_ISDIR(st.st_mode)) return false;
  outSize = static_cast<unsigned long>(st.st_size);
  return true;
}

TUITexture* MacFileHelper::GetCreateFileIcon(LFile& file) {
  return TUITextureServices::Get().CreateFileIcon(file);
}

// The type comes from the name alone; the file is not opened and need not exist.
OSType MacFileHelper::GetFileType(const LFile& file) {
  std::string name;
  if (!GetFileFolderName(file, name, false)) return 0;
  std::string mac = UTF8ToMacRoman(name);
  // The extension is what counts: keep the end of a name too long for a string.
  if (mac.size() > 255) mac.erase(0, mac.size() - 255);
  LStr255 macName(mac.data(), UInt8(mac.size()));
  return FileTypeForFilename(macName);
}

bool MacFileHelper::GetSystemDirectory(LFile& outFolder, short domain, short folderType) {
  std::string path;
  // Handled before the domain test, so the temporary folder is available for whichever domain is
  // asked.
  if (folderType == kTemporaryDirectory) {
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, since its meaning would change with the current folder.
    path = tmp && *tmp == '/' ? tmp : "/tmp";
  } else if (domain != kUserDomain) {
    return false;
  } else {
    switch (folderType) {
      case kUserDirectory: path = HomeFolder(); break;
      case kLibraryDirectory:
      case kApplicationSupportDirectory: path = XDGFolder("XDG_DATA_HOME", ".local/share"); break;
      case kCachesDirectory: path = XDGFolder("XDG_CACHE_HOME", ".cache"); break;
      case kPreferencesDirectory: path = XDGFolder("XDG_CONFIG_HOME", ".config"); break;
      case kTrashDirectory:
        path = JoinPath(XDGFolder("XDG_DATA_HOME", ".local/share"), "Trash/files");
        break;
      case kDocumentDirectory: path = XDGUserDir("XDG_DOCUMENTS_DIR", "Documents"); break;
      case kDesktopDirectory: path = XDGUserDir("XDG_DESKTOP_DIR", "Desktop"); break;
      case kDownloadsDirectory: path = XDGUserDir("XDG_DOWNLOAD_DIR", "Downloads"); break;
      case kMoviesDirectory: path = XDGUserDir("XDG_VIDEOS_DIR", "Videos"); break;
      case kMusicDirectory: path = XDGUserDir("XDG_MUSIC_DIR", "Music"); break;
      case kPicturesDirectory: path = XDGUserDir("XDG_PICTURES_DIR", "Pictures"); break;
      default: return false;
    }
  }
  // A missing folder is created here, so a true result names a folder that exists.
  if (!MakeFolderPath(StandardizePath(path))) return false;
  outFolder.SetPath(path, LFile::kJustSetPath);
  return true;
}

// ---- copying

bool MacFileHelper::CopyObject(LFile& source, LFile& destination, unsigned char replace) {
  const std::string from = PathOf(source);
  const std::string to = PathOf(destination);
  if (from.empty() || to.empty()) return false;
  if (!ObjectExists(from)) return false;
  // A folder copied into itself would never end.
  if (IsSameOrInside(from, to)) return false;
  // Must come after the test above: copying an object onto itself with replace set would otherwise
  // delete the source. Without replace an existing destination is left alone, and the copy then
  // fails on it.
  if (replace && ObjectExists(to) && !RemoveTree(to)) return false;
  std::string parent = ParentPath(StandardizePath(to));
  if (!IsFolderPath(parent) && !CreateFullPathToFolder(parent)) return false;
  FileCopyErrorDelegate delegate;
  return CopyItem(from, TrimTrailingSeparators(to), delegate) == 0;
}

bool MacFileHelper::CopyObjectToFolder(LFile& source, LFile& folder, unsigned char replace) {
  // The copy keeps the source's last component: "/a/x.txt" into "/b" becomes "/b/x.txt". The
  // folder must already exist, unlike the parent in CopyObject.
  const std::string& folderPath = PathOf(folder);
  if (folderPath.empty() || !IsFolderPath(folderPath)) return false;
  std::string name;
  if (!GetFileFolderName(source, name, false) || name.empty()) return false;
  LFile destination(JoinPath(folderPath, name));
  if (replace && ObjectExists(PathOf(source)) && ObjectExists(PathOf(destination))) {
    if (!DeleteObject(destination)) return false;
  }
  return CopyObject(source, destination, false);
}

// ---- archives

void MacFileHelper::SetUnzipToolPath(const std::string& toolPath) {
  // An empty path brings back the default tool. An unpacking that has already copied the old path
  // is not affected.
  std::lock_guard<std::mutex> lock(sUnzipMutex);
  sUnzipTool = toolPath.empty() ? kDefaultUnzipTool : toolPath;
}

bool MacFileHelper::SynchronousUnzipFile(LFile& archive) {
  std::string path = PathOf(archive);
  struct stat st;
  if (path.empty() || !StatPath(path, st) || S_ISDIR(st.st_mode)) return false;
  // A relative path that began with "-" would read as an option.
  if (path[0] != '/') path = "./" + path;
  // The archive is unpacked beside itself: "/a/x.zip" into "/a", and "./x.zip" into the current
  // folder. The -o below lets the tool overwrite existing files instead of stopping to ask.
  std::string folder = ParentPath(path);
  std::string tool;
  {
    std::lock_guard<std::mutex> lock(sUnzipMutex);
    tool = sUnzipTool;
  }
  // Each argument on its own: no shell ever sees the paths.
  std::vector<std::string> args = {tool, "-o", path, "-d", folder};
  // The pointers lead into the strings of args, so args must not change or go away before the tool
  // has been started. The null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The tool lists every file it unpacks; that listing is of no use to anyone here.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns its error instead of setting errno, and takes the tool's path as given
  // without searching PATH.
  int error = ::posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  int status = 0;
  // A signal can interrupt the wait, so it is repeated; giving up would leave the child
  // uncollected and its result unknown.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A tool that was killed by a signal or returned a code other than 0 counts as failure, though
  // files may already have been unpacked.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ---- free functions

bool CreateFullPathToFolder(const std::string& path) {
  if (path.empty()) return false;
  return MakeFolderPath(MacFileHelper::StandardizePath(path));
}

bool ResolveLastPathComponent(std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  std::string trimmed = TrimTrailingSeparators(path);
  // True is reserved for a path whose last part is a link, so false can simply mean that there was
  // nothing to resolve. The slash is trimmed because lstat on "link/" would look at the target.
  if (::lstat(trimmed.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  char resolved[PATH_MAX];
  // realpath resolves links in the earlier parts of the path too, so more than the last component
  // may change.
  if (!::realpath(trimmed.c_str(), resolved)) return false;
  path = resolved;
  return true;
}

bool MoveItemsAtPathToTrash(const std::string& itemPath) {
  if (itemPath.empty()) return false;
  std::string path = TrimTrailingSeparators(itemPath);
  // The search for the mount point and the recorded path both need an absolute path.
  if (path[0] != '/') {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return false;
    path = JoinPath(cwd, path);
  }
  path = MacFileHelper::StandardizePath(path);
  struct stat st;
  // lstat makes a link go to the trash itself, and st_dev is then the device the link lies on.
  if (path == "/" || ::lstat(path.c_str(), &st) != 0) return false;

  std::string trash;
  std::string topDir;
  if (!FindTrashFor(path, st.st_dev, trash, topDir)) return false;
  std::string filesFolder = JoinPath(trash, "files");
  std::string infoFolder = JoinPath(trash, "info");
  if (!MakePrivateFolder(filesFolder) || !MakePrivateFolder(infoFolder)) return false;

  std::string recorded = path;
  // With topDir "/mnt/disk", 9 characters long, "/mnt/disk/a/b" is cut from position 10 and
  // recorded as "a/b". The root already ends in its slash, so the next branch drops one character;
  // an empty topDir keeps the path absolute.
  if (!topDir.empty() && topDir != "/") recorded = path.substr(topDir.size() + 1);
  else if (!topDir.empty()) recorded = path.substr(1);
  std::string info = "[Trash Info]\nPath=" + EscapeTrashPath(recorded) +
                     "\nDeletionDate=" + DeletionDateNow() + "\n";

  // The info file is made first and exclusively: it reserves the name.
  std::string name = LastComponent(path);
  std::size_t dot = ExtensionDot(name);
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  for (int n = 1; n < 10000; ++n) {
    // The number goes before the extension, so the type can still be told from the name: "a.txt"
    // is followed by "a.2.txt" and "a.3.txt".
    std::string candidate = n == 1 ? name : stem + "." + std::to_string(n) + extension;
    std::string infoPath = JoinPath(infoFolder, candidate + ".trashinfo");
    std::string filesPath = JoinPath(filesFolder, candidate);
    // The trash may hold an item that has no info file, so the item's own name is checked as well.
    if (ObjectExists(filesPath)) continue;
    int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    bool written = ::write(fd, info.data(), info.size()) == ssize_t(info.size());
    // close stands to the left of && so that it runs even after a short write. A delayed error
    // from it also counts as not written.
    written = ::close(fd) == 0 && written;
    // RENAME_NOREPLACE keeps an item that took the name in the meantime. If the move fails, the
    // info file is removed, since it would describe something that is not in the trash.
    if (written && Fault(EFileStep::kRename, path) == 0 &&
        ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, filesPath.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    ::unlink(infoPath.c_str());
    return false;
  }
  return false;
}

// ---- copy delegate

bool FileCopyErrorDelegate::ShouldCopyItem(const std::string&, const std::string&) { return true; }

// Counts the failures but keeps the text of the latest one alone. Answering true tells CopyItem to
// carry on with the next child.
bool FileCopyErrorDelegate::ShouldProceedAfterError(int error, const std::string& sourcePath,
                                                    const std::string& destinationPath) {
  ++fErrorCount;
  fLastError = std::string(std::strerror(error)) + " (copying " + sourcePath + " to " +
               destinationPath + ")";
  return true;
}

// ---- release pool

struct AutoreleasePool {};

AutoreleasePool* gAutoReleasePool = nullptr;

void SetupAutoreleasePool() {
  // A second call keeps the existing pool, so one shutdown is enough however often this ran.
  if (!gAutoReleasePool) gAutoReleasePool = new AutoreleasePool;
}

void ShutdownAutoreleasePool() {
  // Deleting a null pointer does nothing, so this may run without a setup. Clearing the pointer
  // afterwards lets a later setup make a new pool and keeps a second shutdown from deleting twice.
  delete gAutoReleasePool;
  gAutoReleasePool = nullptr;
}
