/*
 * Unpacks a zipped bundle into the updaters folder in place of the bundle of the same name.
 * UnpackBundle has ReadEntries list the central directory and checks each entry before an external
 * unzip tool runs. The tool writes into a fresh staging folder, whose contents are examined on
 * disk before the bundle is renamed into place. ReadEntries and UnpackBundle report failure as
 * false with a reason in why. The tool's path is shared state, set through SetUnzipTool.
 */
#include "internet/UUpdateArchive.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

extern char** environ;

namespace update_archive {

namespace {

std::string sUnzipTool = "/usr/bin/unzip";

// Reads two bytes, low byte first: 50 4B gives 0x4B50. There is no range check, so callers must
// make sure that at + 1 lies inside. The unsigned casts keep bytes from 0x80 up from being
// sign-extended.
std::uint32_t U16(std::string_view b, std::size_t at) {
  return std::uint32_t((unsigned char)b[at]) | std::uint32_t((unsigned char)b[at + 1]) << 8;
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

constexpr std::uint32_t kEndSignature = 0x06054b50, kCentralSignature = 0x02014b50;
// The sizes of the records' fixed parts; names, extra fields and comments follow them.
constexpr std::size_t kEndSize = 22, kCentralSize = 46;
constexpr std::uint32_t kUnixHost = 3;

// Also true for anything neither folder nor regular file, and when the walk fails, so false means
// that the whole tree was seen. symlink_status looks at a link itself, not its target.
bool HasLinks(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto status = it->symlink_status(error);
    if (error || std::filesystem::is_symlink(status)) return true;
    if (!std::filesystem::is_directory(status) && !std::filesystem::is_regular_file(status)) return true;
  }
  return bool(error);
}

}  // namespace

// Accepts relative paths whose parts are all real names: "A/b" and "A/" pass, "A//b", "A/../b" and
// "/A" do not. Bytes above 0x7F pass.
bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '\\') return false;
  std::string_view rest = name;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);  // a trailing slash marks a folder
  }
  return true;
}

// On failure entries may hold those read so far, so use them only after true.
bool ReadEntries(std::string_view zip, std::vector<Entry>& entries, std::string& why) {
  entries.clear();
  if (zip.size() < kEndSize) {
    why = "too short for a zip archive";
    return false;
  }
  // The end record lies in the last 22 bytes plus at most a 65535-byte comment.
  std::size_t end = std::string_view::npos;
  const std::size_t lowest = zip.size() > kEndSize + 0xFFFF ? zip.size() - kEndSize - 0xFFFF : 0;
  // Searches backwards. The decrement in the condition makes the first offset tried size - 22 and
  // the last one lowest, without an unsigned wrap inside the loop.
  for (std::size_t at = zip.size() - kEndSize + 1; at-- > lowest;) {
    // The comment length must reach exactly to the end of the file, which rules out most chance
    // signatures inside a comment.
    if (U32(zip, at) == kEndSignature && at + kEndSize + U16(zip, at + 20) == zip.size()) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) {
    why = "no end of central directory";
    return false;
  }
  const std::uint32_t disk = U16(zip, end + 4), cdDisk = U16(zip, end + 6);
  const std::uint32_t here = U16(zip, end + 8), total = U16(zip, end + 10);
  const std::uint32_t size = U32(zip, end + 12), offset = U32(zip, end + 16);
  // The all-ones values are ZIP64's markers for numbers kept elsewhere, so an archive of exactly
  // 65535 entries is refused too.
  if (disk != 0 || cdDisk != 0 || here != total || total == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF) {
    why = "a multi-disk or ZIP64 archive";
    return false;
  }
  // Added in 64 bits, because 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 and pass.
  if (std::uint64_t(offset) + size > end) {
    why = "the central directory runs past the archive";
    return false;
  }
  std::size_t at = offset;
  const std::size_t stop = std::size_t(offset) + size;
  // Bounded by the directory's bytes, whatever the count says.
  while (at < stop) {
    // The size test comes first, so that the fixed fields read below lie inside the directory.
    if (stop - at < kCentralSize || U32(zip, at) != kCentralSignature) {
      why = "a damaged central directory";
      return false;
    }
    const std::uint32_t madeBy = U16(zip, at + 4) >> 8;
    const std::size_t nameLength = U16(zip, at + 28), extraLength = U16(zip, at + 30), commentLength = U16(zip, at + 32);
    const std::uint32_t attributes = U32(zip, at + 38);
    // At least 46 bytes further on, so the loop always advances.
    const std::size_t next = at + kCentralSize + nameLength + extraLength + commentLength;
    if (next > stop) {
      why = "a damaged central directory";
      return false;
    }
    Entry entry;
    entry.name.assign(zip.substr(at + kCentralSize, nameLength));
    // Unix hosts keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, whose type bits
    // 0xA000 mean a link.
    const std::uint32_t mode = attributes >> 16;
    entry.isLink = madeBy == kUnixHost && (mode & S_IFMT) == S_IFLNK;
    entry.isFolder = !entry.name.empty() && entry.name.back() == '/';
    entries.push_back(std::move(entry));
    at = next;
  }
  if (entries.size() != total) {
    why = "the entry count does not match the central directory";
    return false;
  }
  return true;
}

void SetUnzipTool(const std::string& path) { sUnzipTool = path.empty() ? "/usr/bin/unzip" : path; }

// Blocks until the program ends and returns its exit code, or -1 when it could not be started or
// waited for, or was ended by a signal. No shell is involved, so blanks in a path need no quoting.
int RunAndWait(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return -1;
  // posix_spawn wants writable strings; argv points into these copies, which must stay unchanged
  // until the call.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, copies[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  // A signal may interrupt the wait; giving up then would leave the child unreaped.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool UnpackBundle(const std::string& archive, const std::string& updatersFolder, const std::string& bundleName,
                  std::string& why, Runner runner) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Both paths are resolved, links and dot-dots included, so that the parent comparison below
  // compares real places. The archive must lie directly in the folder, not in a subfolder.
  const fs::path folder = fs::weakly_canonical(updatersFolder, error);
  if (error || folder.empty() || !fs::is_directory(folder)) {
    why = "no updaters folder";
    return false;
  }
  const fs::path zipPath = fs::weakly_canonical(archive, error);
  if (error || zipPath.parent_path() != folder || bundleName.empty() || bundleName.find('/') != std::string::npos ||
      bundleName == "." || bundleName == "..") {
    why = "the archive or bundle lies outside the updaters folder";
    return false;
  }
  std::ifstream in(zipPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Entry> entries;
  if (!in.good() && !in.eof()) {
    why = "the archive cannot be read";
    return false;
  }
  if (!ReadEntries(bytes, entries, why)) return false;
  // With the slash, bundle "A" does not accept "AB/x", nor a plain file named "A".
  const std::string prefix = bundleName + "/";
  for (const Entry& entry : entries) {
    if (!IsSafeEntryName(entry.name)) {
      why = "an entry with an unsafe name: " + entry.name;
      return false;
    }
    if (entry.isLink) {
      why = "a link entry: " + entry.name;
      return false;
    }
    if (entry.name.compare(0, prefix.size(), prefix) != 0) {
      why = "an entry outside the bundle " + bundleName + ": " + entry.name;
      return false;
    }
  }
  // Staging inside the updaters folder normally keeps the final rename on one file system. mkdtemp
  // writes the unique name over the X's in this string.
  std::string stagingTemplate = (folder / ".unpacking-XXXXXX").string();
  if (::mkdtemp(stagingTemplate.data()) == nullptr) {
    why = "no staging folder";
    return false;
  }
  const fs::path staging(stagingTemplate);
  // Overwriting without asking (-o) keeps the tool from waiting for an answer.
  const int status = runner({sUnzipTool, "-qq", "-o", zipPath.string(), "-d", staging.string()});
  bool good = status == 0;
  if (!good) why = "unzip failed";
  const fs::path unpacked = staging / bundleName;
  if (good && (!fs::is_directory(fs::symlink_status(unpacked, error)) || HasLinks(staging))) {
    why = "the unpacked bundle is missing or holds links";
    good = false;
  }
  if (good) {
    const fs::path target = folder / bundleName;
    // A rename cannot replace a folder that still has contents, so the old bundle goes first. The
    // rename sets error anew, and its result alone decides.
    fs::remove_all(target, error);
    fs::rename(unpacked, target, error);
    if (error) {
      why = "the bundle cannot be put in place";
      good = false;
    }
  }
  // Runs after success and failure alike; its own error does not change the result.
  fs::remove_all(staging, error);
  return good;
}

}  // namespace update_archive
