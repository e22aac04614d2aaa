#include "foundation/files/UNavServices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "platform/LException.h"

namespace {

constexpr std::size_t kMaxNameCharacters = 255;  // UTF-16 code units, as the dialog counts them
constexpr std::size_t kMaxNameBytes = 255;       // the file system's limit on one name

// The length of the UTF-8 sequence starting with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The name cut to its first 255 UTF-16 code units and to 255 bytes, never inside a character.
std::string LimitName(const std::string& name) {
  std::size_t bytes = 0, units = 0;
  while (bytes < name.size()) {
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(name[bytes])), name.size() - bytes);
    const std::size_t unitsOfCharacter = length == 4 ? 2 : 1;  // beyond the basic plane: a surrogate pair
    if (units + unitsOfCharacter > kMaxNameCharacters || bytes + length > kMaxNameBytes) break;
    bytes += length;
    units += unitsOfCharacter;
  }
  return name.substr(0, bytes);
}

bool IsSafeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

OSStatus UNavServices::BeginSave(NavDialogRef dialog, NavReplyRecord* reply, LFile* file, FSRef& ref) {
  if (reply == nullptr || file == nullptr) return paramErr;
  const OSStatus status = NavDialogGetReply(dialog, reply);
  if (status != noErr) return status;
  if (reply->selection.empty()) {
    NavDisposeReply(reply);
    return paramErr;
  }

  const std::string& folder = reply->selection.front();
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) Throw_(dirNFErr);
  const std::string name = LimitName(reply->saveFileName);
  if (!IsSafeName(name)) Throw_(bdNamErr);
  const std::string path = (folder == "/" ? std::string() : folder) + "/" + name;

  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
      Throw_(notAFileErr);
    }
    reply->replacing = true;
  } else if (errno == ENOENT) {
    if (const int fault = FileFaultFor(EFileStep::kCreate, path.c_str()); fault != 0) Throw_(OSErrFromErrno(fault));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) Throw_(OSErrFromErrno(errno));
    ::close(fd);
    // Only a file made here is removed when the save is abandoned.
    reply->replacing = false;
  } else {
    Throw_(OSErrFromErrno(errno));
  }

  Boolean isFolder = false;
  ThrowIfOSErr_(FSPathMakeRef(path.c_str(), &ref, &isFolder));
  file->SetPath(ref, LFile::kJustSetPath);
  return noErr;
}

void UNavServices::CompleteSave(NavReplyRecord* reply, FSRef* ref, unsigned char saved) {
  if (reply == nullptr || !reply->validRecord) return;
  if (saved) {
    NavCompleteSave(reply, 0);
  } else if (!reply->replacing && ref != nullptr) {
    std::string path;
    if (FSRefMakePath(ref, path) == noErr) ::unlink(path.c_str());
  }
  NavDisposeReply(reply);
}
