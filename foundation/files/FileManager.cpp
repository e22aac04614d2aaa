/*
 * Implements the classic file calls on top of POSIX. FSSpec and FSRef records carry identifiers
 * that one process-wide registry turns back into paths, and an open fork is a 16-bit number that a
 * second table maps to a descriptor. FSpMakePath and FSpMakeFromPath convert between records and
 * paths, and the create, delete and open calls that take an FSSpec go through the former. Calls on
 * an open fork look its descriptor up each time and answer rfNumErr when there is none. Each table
 * holds its own mutex for the lookup alone, not for the file operation that follows.
 */
#include "foundation/files/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/TextUtils.h"

namespace {

// Atomic because a test may set or remove the hook while other threads are inside file operations.
std::atomic<FileFaultHook> sFaultHook{nullptr};

// Folder and object identifiers handed out by this process: identifier -> path and back.
// The root folder keeps the classic identifier 2.
class ObjectRegistry {
 public:
  SInt32 IDForPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(fMutex);
    // The root has a fixed identifier and must not enter the table, or it would have two.
    if (path == "/") return fsRtDirID;
    auto it = fIDs.find(path);
    if (it != fIDs.end()) return it->second;
    // The identifier is the path's index plus kFirstID: the first path gets 100, the second 101.
    // Entries are never removed or reordered, because that would make identifiers already stored
    // in FSSpec and FSRef records name other objects.
    SInt32 id = kFirstID + SInt32(fPaths.size());
    fPaths.push_back(path);
    fIDs.emplace(path, id);
    return id;
  }

  bool PathForID(SInt32 id, std::string& path) {
    std::lock_guard<std::mutex> lock(fMutex);
    if (id == fsRtDirID) {
      path = "/";
      return true;
    }
    // Rejects identifiers that were not handed out, including 0 and the root's parent identifier
    // 1. With two paths stored, 100 and 101 pass and 102 fails; path is then left as it was.
    if (id < kFirstID || id - kFirstID >= SInt32(fPaths.size())) return false;
    path = fPaths[std::size_t(id - kFirstID)];
    return true;
  }

 private:
  static constexpr SInt32 kFirstID = 100;
  std::mutex fMutex;
  // Slot i holds the path of identifier kFirstID + i; fIDs is the reverse map, and both change
  // together under fMutex.
  std::vector<std::string> fPaths;
  std::unordered_map<std::string, SInt32> fIDs;
};

ObjectRegistry& Registry() {
  static ObjectRegistry registry;
  return registry;
}

// Open forks: reference number n is the descriptor in slot n - 1.
class ForkTable {
 public:
  // Takes the lowest free slot, so a closed fork's number is soon used again. If numbers 1 to 3
  // are handed out and 2 is closed, the next fork gets 2. On tmfoErr the table has not taken the
  // descriptor, and the caller must close it.
  OSErr Add(int fd, SInt16* refNum) {
    std::lock_guard<std::mutex> lock(fMutex);
    for (std::size_t i = 0; i < fDescriptors.size(); ++i) {
      if (fDescriptors[i] < 0) {
        fDescriptors[i] = fd;
        *refNum = SInt16(i + 1);
        return noErr;
      }
    }
    // Keeps the largest reference number within SInt16.
    if (fDescriptors.size() >= std::size_t(SHRT_MAX)) return tmfoErr;
    fDescriptors.push_back(fd);
    *refNum = SInt16(fDescriptors.size());
    return noErr;
  }

  // Answers -1 both for a number outside the table and for a slot whose fork has been closed.
  int Descriptor(SInt16 refNum) {
    std::lock_guard<std::mutex> lock(fMutex);
    if (refNum < 1 || std::size_t(refNum) > fDescriptors.size()) return -1;
    return fDescriptors[std::size_t(refNum - 1)];
  }

  // Frees the slot and hands the descriptor back without closing it; closing is left to the
  // caller, outside the lock.
  int Remove(SInt16 refNum) {
    std::lock_guard<std::mutex> lock(fMutex);
    if (refNum < 1 || std::size_t(refNum) > fDescriptors.size()) return -1;
    int fd = fDescriptors[std::size_t(refNum - 1)];
    fDescriptors[std::size_t(refNum - 1)] = -1;
    return fd;
  }

 private:
  std::mutex fMutex;
  // A value of -1 marks a free slot. The vector does not shrink, so the numbers of the other open
  // forks stay valid.
  std::vector<int> fDescriptors;
};

// Never destroyed: files held by objects of static duration (the finder files, a catalogue
// kept for the run) are closed while the program exits, after a table destroyed at exit
// would already be gone.
ForkTable& Forks() {
  static ForkTable& table = *new ForkTable;
  return table;
}

// Trailing slashes are skipped before the search, so "/a/b/" gives "/a". "/a" gives "/", and a
// bare "a" gives ".".
std::string ParentOf(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  std::size_t slash = path.rfind('/', end - 1);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The counterpart of ParentOf, with the same treatment of trailing slashes: "/a/b/" gives "b", and
// a path without a slash gives the whole of it.
std::string LastComponent(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  std::size_t slash = path.rfind('/', end - 1);
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(start, end - start);
}

// Follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Uses lstat, so a symbolic link exists even when its target does not.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// An FSSpec's Mac Roman name as a POSIX name: a "/" in a Mac name is a ":" on disk.
std::string PosixNameFromSpecName(const unsigned char* pName) {
  std::string name = MacRomanToUTF8(pName + 1, pName[0]);
  for (char& c : name) {
    // Swapping after the conversion is sound because the byte of "/" does not occur inside a
    // multi-byte UTF-8 character.
    if (c == '/') c = ':';
  }
  return name;
}

// The reverse of PosixNameFromSpecName. It answers false, with pName untouched, when the name does
// not fit.
bool SpecNameFromPosixName(const std::string& posixName, unsigned char* pName) {
  std::string mac = UTF8ToMacRoman(posixName);
  // The limit counts Mac Roman bytes, so it is tested after the conversion: a name of 40 accented
  // letters takes 80 bytes in UTF-8 but only 40 here.
  if (mac.size() > 63) return false;
  for (char& c : mac) {
    if (c == ':') c = '/';
  }
  pName[0] = UInt8(mac.size());
  std::memcpy(pName + 1, mac.data(), mac.size());
  return true;
}

}  // namespace

// Several errno values share one status code, so the mapping cannot be reversed; values without a
// case become ioErr.
OSErr OSErrFromErrno(int error) {
  switch (error) {
    case 0: return noErr;
    case ENOENT: return fnfErr;
    case ENOTDIR: return dirNFErr;
    case EACCES:
    case EPERM: return permErr;
    case EROFS: return wPrErr;
    case EEXIST: return dupFNErr;
    case ENOTEMPTY: return fBsyErr;
    case EBUSY:
    case ETXTBSY: return fBsyErr;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return dskFulErr;
    case EMFILE:
    case ENFILE: return tmfoErr;
    case ENAMETOOLONG: return bdNamErr;
    case EISDIR: return notAFileErr;
    case EBADF: return rfNumErr;
    case EINVAL: return paramErr;
    case ENOMEM: return memFullErr;
    case EXDEV: return paramErr;
    case ENODEV:
    case ENXIO: return nsvErr;
    default: return ioErr;
  }
}

void SetFileFaultHook(FileFaultHook hook) { sFaultHook.store(hook); }

int FileFaultFor(EFileStep step, const char* path) {
  // The hook is loaded once into a local, so it cannot turn null between the test and the call. A
  // null path reaches the hook as an empty string, which is what the calls that know only a
  // reference number pass.
  FileFaultHook hook = sFaultHook.load();
  return hook ? hook(step, path ? path : "") : 0;
}

// The path is registered as spelled, less its trailing slashes, so "/a/" and "/a" share an
// identifier. Links are not resolved: a folder reached by two different paths gets two
// identifiers.
OSErr FSGetDirID(const std::string& folderPath, SInt32* dirID) {
  if (folderPath.empty() || !IsFolder(folderPath)) return dirNFErr;
  std::string path = folderPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  *dirID = Registry().IDForPath(path);
  return noErr;
}

OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param name, FSSpec* fsSpec) {
  if (!fsSpec) return paramErr;
  std::string folder;
  // Only the pair 0 and 0 selects the working folder. Folder 0 together with the root volume finds
  // nothing in the registry and ends in dirNFErr.
  if (vRefNum == 0 && dirID == 0) {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return OSErrFromErrno(errno);
    folder = cwd;
  } else if ((vRefNum == kRootVolumeRefNum || vRefNum == 0) && Registry().PathForID(dirID, folder)) {
    // folder found
  } else if (vRefNum != kRootVolumeRefNum && vRefNum != 0) {
    // Reached for a foreign volume, whatever the folder identifier; an unknown folder on the known
    // volume takes the next branch.
    return nsvErr;
  } else {
    return dirNFErr;
  }
  // The registry remembers paths, not live folders, so a folder deleted since its identifier was
  // handed out is caught here.
  if (!IsFolder(folder)) return dirNFErr;

  if (!name || name[0] == 0) {
    // The folder itself.
    return FSpMakeFromPath(folder, fsSpec);
  }
  if (name[0] > 63) return bdNamErr;
  for (int i = 1; i <= name[0]; ++i) {
    // A ":" is refused because a "/" in the name becomes ":" on disk, and the two names would
    // collide.
    if (name[i] == ':') return bdNamErr;
  }
  SInt32 parent = 0;
  OSErr err = FSGetDirID(folder, &parent);
  if (err != noErr) return err;
  fsSpec->vRefNum = kRootVolumeRefNum;
  fsSpec->parID = parent;
  std::memcpy(fsSpec->name, name, std::size_t(name[0]) + 1);
  std::string path = folder == "/" ? "/" : folder + "/";
  path += PosixNameFromSpecName(fsSpec->name);
  // The record is complete before this test, so a caller that gets fnfErr can pass it straight to
  // FSpCreate.
  return Exists(path) ? noErr : fnfErr;
}

OSErr FSpMakePath(const FSSpec* fsSpec, std::string& path) {
  if (!fsSpec || fsSpec->vRefNum != kRootVolumeRefNum) return nsvErr;
  // The root has no parent folder and no name, so this parent identifier alone stands for it and
  // the name field is not read.
  if (fsSpec->parID == fsRtParID) {
    path = "/";
    return noErr;
  }
  std::string folder;
  // Only the identifier is looked up; the disk is not touched, so the path may name something that
  // does not exist.
  if (!Registry().PathForID(fsSpec->parID, folder)) return dirNFErr;
  path = folder == "/" ? "/" : folder + "/";
  path += PosixNameFromSpecName(fsSpec->name);
  return noErr;
}

OSErr FSpMakeFromPath(const std::string& path, FSSpec* fsSpec) {
  if (!fsSpec || path.empty()) return paramErr;
  std::string absolute = path;
  if (absolute[0] != '/') {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return OSErrFromErrno(errno);
    absolute = std::string(cwd) + "/" + path;
  }
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  // The record is built in a local and copied out at the end, so a failure leaves the caller's
  // FSSpec unchanged.
  FSSpec result;
  result.vRefNum = kRootVolumeRefNum;
  if (absolute == "/") {
    result.parID = fsRtParID;
    result.name[0] = 0;
    *fsSpec = result;
    return noErr;
  }
  // Fails with dirNFErr when the parent folder is missing, while the object itself is not tested.
  OSErr err = FSGetDirID(ParentOf(absolute), &result.parID);
  if (err != noErr) return err;
  if (!SpecNameFromPosixName(LastComponent(absolute), result.name)) return bdNamErr;
  *fsSpec = result;
  return noErr;
}

OSErr FSPathMakeRef(const char* path, FSRef* ref, Boolean* isDirectory) {
  if (!path || !*path || !ref) return paramErr;
  struct stat st;
  // The object must exist, and links are followed: a link with a missing target gives fnfErr.
  if (::stat(path, &st) != 0) return OSErrFromErrno(errno);
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  // References draw on the same registry as folder identifiers, so a folder's FSRef and its
  // directory identifier have the same number, and the root's is fsRtDirID.
  ref->fObjectID = Registry().IDForPath(p);
  if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
  return noErr;
}

OSErr FSRefMakePath(const FSRef* ref, std::string& path) {
  // An FSRef that was never filled holds 0, which the registry does not know, so it ends in
  // paramErr.
  if (!ref || !Registry().PathForID(ref->fObjectID, path)) return paramErr;
  return noErr;
}

OSErr FSpMakeFSRef(const FSSpec* fsSpec, FSRef* ref) {
  std::string path;
  OSErr err = FSpMakePath(fsSpec, path);
  if (err != noErr) return err;
  return FSPathMakeRef(path.c_str(), ref, nullptr);
}

OSErr FSGetFSSpecFromRef(const FSRef* ref, FSSpec* fsSpec) {
  std::string path;
  OSErr err = FSRefMakePath(ref, path);
  if (err != noErr) return err;
  return FSpMakeFromPath(path, fsSpec);
}

OSErr FSpCreate(const FSSpec* fsSpec, OSType, OSType, SInt16) {
  std::string path;
  OSErr err = FSpMakePath(fsSpec, path);
  if (err != noErr) return err;
  if (int fault = FileFaultFor(EFileStep::kCreate, path.c_str())) return OSErrFromErrno(fault);
  // O_EXCL makes the test for an existing object and the creation one step, so an existing file is
  // never truncated; EEXIST comes back as dupFNErr.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return OSErrFromErrno(errno);
  ::close(fd);
  return noErr;
}

OSErr FSpDelete(const FSSpec* fsSpec) {
  std::string path;
  OSErr err = FSpMakePath(fsSpec, path);
  if (err != noErr) return err;
  if (int fault = FileFaultFor(EFileStep::kDelete, path.c_str())) return OSErrFromErrno(fault);
  if (::unlink(path.c_str()) == 0) return noErr;
  // Systems differ in the error that unlink gives for a folder, EISDIR or EPERM, so both lead to
  // rmdir. A folder that still has contents fails there with ENOTEMPTY, which becomes fBsyErr.
  if (errno == EISDIR || errno == EPERM) {
    if (::rmdir(path.c_str()) == 0) return noErr;
  }
  return OSErrFromErrno(errno);
}

OSErr FSpOpenDF(const FSSpec* fsSpec, SInt8 permission, SInt16* refNum) {
  std::string path;
  OSErr err = FSpMakePath(fsSpec, path);
  if (err != noErr) return err;
  return FSOpenDataForkAtPath(path.c_str(), permission, refNum);
}

// Opens an existing file only; a missing one gives fnfErr, since no mode here creates. refNum is
// -1 after any failure past the argument check.
OSErr FSOpenDataForkAtPath(const char* path, SInt8 permission, SInt16* refNum) {
  if (!path || !*path || !refNum) return paramErr;
  *refNum = -1;
  int fd = -1;
  switch (permission) {
    case fsRdPerm: fd = ::open(path, O_RDONLY | O_CLOEXEC); break;
    case fsWrPerm:
    case fsRdWrPerm:
    // All three writing permissions open for reading as well, so FSRead works on a fork opened
    // with fsWrPerm.
    case fsRdWrShPerm: fd = ::open(path, O_RDWR | O_CLOEXEC); break;
    case fsCurPerm:
      fd = ::open(path, O_RDWR | O_CLOEXEC);
      // Only a refusal to write leads to the read-only attempt; other errors, such as a missing
      // file, are reported as they are.
      if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
      }
      break;
    default: return paramErr;
  }
  if (fd < 0) return OSErrFromErrno(errno);
  struct stat st;
  // A folder can be opened read only without an error, so the type is tested on the descriptor
  // itself.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return notAFileErr;
  }
  OSErr err = Forks().Add(fd, refNum);
  // With the table full the descriptor has no owner, so it is closed here rather than leaked.
  if (err != noErr) ::close(fd);
  return err;
}

OSErr FSClose(SInt16 refNum) {
  // The slot is freed before the close, so the number is invalid afterwards even when an error is
  // returned, and a second FSClose gives rfNumErr unless the number has been handed out again.
  int fd = Forks().Remove(refNum);
  if (fd < 0) return rfNumErr;
  return ::close(fd) == 0 ? noErr : OSErrFromErrno(errno);
}

int FSGetForkDescriptor(SInt16 refNum) { return Forks().Descriptor(refNum); }

OSErr FSRead(SInt16 refNum, long* count, void* buffer) {
  if (!count) return paramErr;
  int fd = Forks().Descriptor(refNum);
  if (fd < 0) {
    *count = 0;
    return rfNumErr;
  }
  if (*count < 0) {
    *count = 0;
    return paramErr;
  }
  long wanted = *count;
  long done = 0;
  char* out = static_cast<char*>(buffer);
  // A read may return fewer bytes than asked, so the loop goes on until the request is met, the
  // file ends or an error occurs. With 30 bytes left and 100 wanted, count becomes 30 and the
  // result is eofErr.
  while (done < wanted) {
    ssize_t n = ::read(fd, out + done, std::size_t(wanted - done));
    if (n < 0) {
      // A signal interrupted the call before any byte moved, so it is simply repeated.
      if (errno == EINTR) continue;
      *count = done;
      return OSErrFromErrno(errno);
    }
    if (n == 0) break;
    done += n;
  }
  *count = done;
  return done < wanted ? eofErr : noErr;
}

OSErr FSWrite(SInt16 refNum, long* count, const void* buffer) {
  if (!count) return paramErr;
  int fd = Forks().Descriptor(refNum);
  if (fd < 0) {
    *count = 0;
    return rfNumErr;
  }
  if (*count < 0) {
    *count = 0;
    return paramErr;
  }
  // The hook is asked once for the whole request, before the first byte, so an injected failure
  // leaves the fork as it was.
  if (int fault = FileFaultFor(EFileStep::kWrite, nullptr)) {
    *count = 0;
    return OSErrFromErrno(fault);
  }
  long wanted = *count;
  long done = 0;
  const char* in = static_cast<const char*>(buffer);
  // A write can be partial, so the rest is sent again from where it stopped. On an error count
  // holds the bytes that were already written.
  while (done < wanted) {
    ssize_t n = ::write(fd, in + done, std::size_t(wanted - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *count = done;
      return OSErrFromErrno(errno);
    }
    done += n;
  }
  *count = done;
  return noErr;
}

OSErr GetFPos(SInt16 refNum, long* position) {
  int fd = Forks().Descriptor(refNum);
  if (fd < 0 || !position) return rfNumErr;
  off_t pos = ::lseek(fd, 0, SEEK_CUR);
  if (pos < 0) return OSErrFromErrno(errno);
  *position = long(pos);
  return noErr;
}

OSErr GetEOF(SInt16 refNum, long* size) {
  int fd = Forks().Descriptor(refNum);
  if (fd < 0 || !size) return rfNumErr;
  struct stat st;
  // The size comes from fstat, which leaves the fork's position alone.
  if (::fstat(fd, &st) != 0) return OSErrFromErrno(errno);
  *size = long(st.st_size);
  return noErr;
}

OSErr SetFPos(SInt16 refNum, SInt16 posMode, long posOffset) {
  int fd = Forks().Descriptor(refNum);
  if (fd < 0) return rfNumErr;
  long size = 0;
  OSErr err = GetEOF(refNum, &size);
  if (err != noErr) return err;
  long current = 0;
  err = GetFPos(refNum, &current);
  if (err != noErr) return err;
  long target = 0;
  switch (posMode) {
    // The offset is ignored in this mode.
    case fsAtMark: return noErr;
    case fsFromStart: target = posOffset; break;
    case fsFromLEOF: target = size + posOffset; break;
    case fsFromMark: target = current + posOffset; break;
    default: return paramErr;
  }
  if (target < 0) return posErr;
  OSErr result = noErr;
  // In a fork of 100 bytes, fsFromLEOF with -10 gives 90. From there fsFromMark with 20 gives 110,
  // so the position is set to 100 and eofErr returned. A target before the start leaves the
  // position where it was.
  if (target > size) {
    target = size;
    result = eofErr;
  }
  if (::lseek(fd, off_t(target), SEEK_SET) < 0) return OSErrFromErrno(errno);
  return result;
}

OSErr SetEOF(SInt16 refNum, long size) {
  int fd = Forks().Descriptor(refNum);
  if (fd < 0) return rfNumErr;
  if (size < 0) return paramErr;
  if (int fault = FileFaultFor(EFileStep::kWrite, nullptr)) return OSErrFromErrno(fault);
  if (::ftruncate(fd, off_t(size)) != 0) return OSErrFromErrno(errno);
  // ftruncate does not move the position. Left beyond the new end, the next write would leave a
  // gap of zeros.
  off_t pos = ::lseek(fd, 0, SEEK_CUR);
  if (pos > off_t(size)) ::lseek(fd, off_t(size), SEEK_SET);
  return noErr;
}

OSErr FSFlushFork(SInt16 refNum) {
  int fd = Forks().Descriptor(refNum);
  if (fd < 0) return rfNumErr;
  if (int fault = FileFaultFor(EFileStep::kSync, nullptr)) return OSErrFromErrno(fault);
  return ::fsync(fd) == 0 ? noErr : OSErrFromErrno(errno);
}
