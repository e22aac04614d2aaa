/*
 * Finds plug-in bundles in a folder, checks them against the user's approvals and loads their
 * libraries. The order of calls is FindBundles, IsApproved, then LoadBundle, with a TPluginBundle
 * carrying the name, resolved library path and SHA-256 between them. FindBundles drops a bundle
 * that fails a check and goes on to the next. An approval ties a path to a digest in the
 * preferences, so a changed library has to be approved again. Refusals are written to stderr with
 * their reason.
 */
#include "plugins/TPluginBundles.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "plugins/api/CorvantisPlugin.h"

namespace plugin_bundles {

namespace {

constexpr const char* kInfoFile = "Info.txt";
constexpr std::size_t kMostInfoBytes = 4096;
const LStr255 kApprovalsKey("Plug-in approvals");

void LogRefusal(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "Plug-ins: %s not loaded: %s\n", what.c_str(), why.c_str());
}

// Others may write to it: writable by group or world, or owned by someone else than this
// user or the system.
bool OthersMayWrite(const struct stat& info) {
  // Mode 0755 owned by this user passes; 0775 does not, because the group's write bit is set.
  return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (info.st_uid != getuid() && info.st_uid != 0);
}

// Gives an absolute path with links resolved, or an empty string on failure, which IsInside then
// rejects. realpath needs a buffer of at least PATH_MAX bytes.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// Compares text only, so both paths have to be resolved first. The slash test keeps out neighbours
// with the same beginning: for the folder "/a/plug", "/a/plug/x" is inside, but "/a/plugs/x" has
// an 's' at index 7. The folder itself does not count as inside.
bool IsInside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// "key: value" lines of the info file; false when it is missing, too long or has a line
// without a colon.
bool ReadInfo(const std::string& path, std::map<std::string, std::string>& keys) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One byte more than the limit is asked for, so a file of exactly 4096 bytes is accepted while a
  // longer one shows itself by filling the extra byte.
  std::string text(kMostInfoBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(in.gcount()));
  if (text.size() > kMostInfoBytes) return false;
  std::istringstream lines(text);
  std::string line;
  // Removing '\r' as well lets files with CRLF line ends work.
  auto trim = [](std::string s) {
    const auto first = s.find_first_not_of(" \t\r");
    const auto last = s.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  };
  while (std::getline(lines, line)) {
    if (trim(line).empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    // The split is at the first colon, so a value may contain more of them. When a key is
    // repeated, the last line wins.
    keys[trim(line.substr(0, colon))] = trim(line.substr(colon + 1));
  }
  return true;
}

// SHA-256 (FIPS 180-4).
struct Sha256State {
  std::array<std::uint32_t, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<unsigned char, 64> block{};
  std::size_t used = 0;
  std::uint64_t bits = 0;

  // n has to lie between 1 and 31, since a shift by 32 is undefined for a 32-bit value.
  static std::uint32_t Rotate(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

  void Compress() {
    static constexpr std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::uint32_t w[64];
    // Bytes are joined with the highest first, whatever the machine's own order: 61 62 63 80
    // becomes 0x61626380.
    for (int i = 0; i < 16; ++i)
      w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
             std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
      const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t t1 = hh + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      const std::uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      hh = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
  }

  // Fills the block and compresses it each time it is full, so input may come in pieces of any
  // size. 100 bytes added to an empty state compress one block and leave 36 waiting, and used is
  // always below 64 on return.
  void Add(const unsigned char* bytes, std::size_t length) {
    bits += std::uint64_t(length) * 8;
    while (length > 0) {
      const std::size_t take = std::min(length, block.size() - used);
      std::memcpy(block.data() + used, bytes, take);
      used += take, bytes += take, length -= take;
      if (used == block.size()) Compress(), used = 0;
    }
  }

  std::string Finish() {
    // Saved first, because the padding added below also goes through Add and raises the bit count.
    const std::uint64_t total = bits;
    const unsigned char one = 0x80, zero = 0;
    // After the 0x80 byte, zeros run until 56 bytes are used, leaving room for the 8-byte length
    // that completes the block. A 3-byte message takes 52 zeros; a 60-byte one fills its block
    // with 3 and needs 56 more in a second. This changes the state, so Finish can be called only
    // once.
    Add(&one, 1);
    while (used != 56) Add(&zero, 1);
    unsigned char length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(total >> (56 - 8 * i));
    Add(length, 8);
    std::string hex;
    char digits[9];
    // The padding to eight digits keeps leading zeros, so the result has 64 characters, and digits
    // has room for the terminator.
    for (std::uint32_t word : h) std::snprintf(digits, sizeof digits, "%08x", unsigned(word)), hex += digits;
    return hex;
  }
};

}  // namespace

std::string Sha256(const void* bytes, std::size_t length) {
  Sha256State state;
  state.Add(static_cast<const unsigned char*>(bytes), length);
  return state.Finish();
}

std::string Sha256OfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  Sha256State state;
  std::array<char, 65536> buffer;
  while (in) {
    in.read(buffer.data(), std::streamsize(buffer.size()));
    // The last read usually comes up short and ends the loop, but gcount still tells how many
    // bytes arrived, so they are hashed too.
    state.Add(reinterpret_cast<const unsigned char*>(buffer.data()), std::size_t(in.gcount()));
  }
  // An empty string means the file could not be read; an empty file still gives a full digest.
  return in.bad() ? std::string() : state.Finish();
}

std::vector<TPluginBundle> FindBundles(const std::string& folder) {
  std::vector<TPluginBundle> bundles;
  struct stat info;
  // lstat does not follow a link, so a plug-ins folder that is a broken link goes on to be refused
  // with a message instead of passing for a missing one.
  if (lstat(folder.c_str(), &info) != 0) return bundles;  // no plug-ins folder: nothing to load
  const std::string root = RealPath(folder);
  if (root.empty() || stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    LogRefusal(folder, "not a folder");
    return bundles;
  }
  if (OthersMayWrite(info)) {
    LogRefusal(folder, "other users can write to the plug-ins folder");
    return bundles;
  }
  std::vector<std::string> names;
  if (DIR* dir = opendir(root.c_str()); dir != nullptr) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(dir);
  }
  // readdir gives no fixed order; sorting makes the order of the bundles the same on each run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // A link is accepted as long as its target lies inside the folder. The later checks use the
    // resolved path, while messages and the bundle's name keep the entry's own name.
    const std::string bundlePath = RealPath(root + "/" + name);
    if (!IsInside(bundlePath, root)) {
      LogRefusal(name, "a link that leads out of the plug-ins folder");
      continue;
    }
    if (stat(bundlePath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;  // not a bundle
    if (OthersMayWrite(info)) {
      LogRefusal(name, "other users can write to the bundle");
      continue;
    }
    std::map<std::string, std::string> keys;
    if (!ReadInfo(bundlePath + "/" + kInfoFile, keys)) {
      LogRefusal(name, "its Info.txt is missing or malformed");
      continue;
    }
    // A missing key reads as an empty string here, so it fails the comparison and the bundle is
    // passed over without a message.
    if (keys["type"] != "BNDL" || keys["creator"] != "xPLG") continue;  // some other kind of bundle
    const std::string& executable = keys["executable"];
    if (executable.empty() || executable.find('/') != std::string::npos || executable == "." || executable == "..") {
      LogRefusal(name, "its Info.txt names no library in the bundle");
      continue;
    }
    const std::string library = RealPath(bundlePath + "/" + executable);
    // Tested against the plug-ins folder rather than the bundle, so a link to a library in a
    // neighbouring bundle is allowed.
    if (!IsInside(library, root)) {
      LogRefusal(name, "its library is missing or lies outside the plug-ins folder");
      continue;
    }
    if (stat(library.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || OthersMayWrite(info)) {
      LogRefusal(name, "its library is not a file that only its owner can write to");
      continue;
    }
    TPluginBundle bundle{name, library, Sha256OfFile(library)};
    if (bundle.sha256.empty()) {
      LogRefusal(name, "its library cannot be read");
      continue;
    }
    bundles.push_back(std::move(bundle));
  }
  return bundles;
}

std::string ReadApprovals(const TValueList* preferences) {
  std::string text;
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  if (preferences != nullptr && preferences->GetText(kApprovalsKey, bytes, length) && bytes != nullptr)
    text.assign(reinterpret_cast<const char*>(bytes), length);
  return text;
}

void WriteApprovals(TValueList* preferences, const std::string& approvals) {
  if (preferences != nullptr) preferences->Set(kApprovalsKey, approvals, false);
}

// Without preferences the answer is no and the user is not asked. A line with the same path and
// digest answers yes at once and writes nothing.
bool IsApproved(TValueList* preferences, const TPluginBundle& bundle, const Approver& ask) {
  if (preferences == nullptr) return false;
  // One line a bundle: the library's SHA-256, a tab, its path.
  std::istringstream lines(ReadApprovals(preferences));
  // kept gathers the lines for other libraries, to be written back if the user approves. Lines
  // without a tab are left out of it.
  std::string line, kept;
  bool known = false;
  while (std::getline(lines, line)) {
    // A digest contains no tab, so the first one ends it and the path may hold others.
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    if (line.substr(tab + 1) == bundle.library) {
      if (line.substr(0, tab) == bundle.sha256) return true;
      known = true;  // approved with another library: ask again, and forget the old one
      continue;
    }
    kept += line + "\n";
  }
  // With no approver to ask, the answer is also no. A refusal leaves the stored approvals
  // untouched, so the question comes up again next time.
  if (!ask || !ask(bundle, known)) {
    LogRefusal(bundle.name, known ? "its library changed and the user did not approve it"
                                  : "the user did not approve it");
    return false;
  }
  // The old line for this path was not kept, so approving a changed library replaces its entry
  // instead of adding a second.
  kept += bundle.sha256 + "\t" + bundle.library + "\n";
  WriteApprovals(preferences, kept);
  return true;
}

bool LoadBundle(const TPluginBundle& bundle, void*& library, void*& entry) {
  // dlopen runs the library's initialisers, so approval has to come before this call. RTLD_NOW
  // makes an unresolved function fail here rather than at its first use, and RTLD_LOCAL keeps one
  // plug-in's symbols from serving libraries loaded later.
  library = dlopen(bundle.library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    LogRefusal(bundle.name, why != nullptr ? why : "its library does not load");
    return false;
  }
  entry = dlsym(library, CV_ENTRY_NAME);
  if (entry == nullptr) {
    LogRefusal(bundle.name, "its library has no DoOperation");
    dlclose(library);
    // Cleared so the caller is not left with a closed handle. On success the handle stays open,
    // and the entry is valid only as long as it does.
    library = nullptr;
    return false;
  }
  return true;
}

}  // namespace plugin_bundles
