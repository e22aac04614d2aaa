/*
 * Looks up numbered resources as files under one folder and hands them out as Pascal strings,
 * counts or raw bytes. String lists and single strings go through Items, which loads a file on
 * first use and keeps it until SetResourcesFolder empties the caches, while hexadecimal resources
 * are read from disk on each call. The folder and both caches sit in one State behind one mutex.
 * The helpers that touch State take no lock themselves, so their callers must hold it.
 */
#include "platform/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/Folders.h"
#include "platform/LookupMisses.h"
#include "platform/TextUtils.h"

namespace {

namespace fs = std::filesystem;

// Value lists may be built on another thread, and their keys come from string lists.
// Kept in a function's static so that strings made during static initialisation find it.
struct State {
  // Guards all the fields below. It is not recursive, so a function that holds it must not call a
  // public function here that locks it again.
  std::mutex mutex;
  std::string folderOverride;
  // Empty means not searched for yet; Folder fills it on the first lookup.
  std::string folder;
  std::map<SInt16, std::vector<std::string>> lists;    // Mac Roman items
  // Kept apart from lists because the same number names a different file in each subfolder.
  std::map<SInt16, std::vector<std::string>> singles;  // first line only
};

State& S() {
  static State state;
  return state;
}

// An override from SetResourcesFolder wins over the whole search. A variable that is set but empty
// counts as unset, and where /proc/self/exe cannot be read the search falls through to the fixed
// path.
std::string FindFolder() {
  if (!S().folderOverride.empty()) return S().folderOverride;
  if (const char* env = std::getenv("CORVANTIS_RESOURCES"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = exe.parent_path() / "resources";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
#ifdef CORVANTIS_SOURCE_DIR
  return std::string(CORVANTIS_SOURCE_DIR) + "/resources";
#else
  return "resources";
#endif
}

const std::string& Folder() {
  if (S().folder.empty()) S().folder = FindFolder();
  return S().folder;
}

// A resource file: the committed one in the resources folder, else the one the build made in
// the data folder's Resources/ (tables and name lists built from the source packages).
fs::path ResourcePath(const std::string& folder, const fs::path& relative) {
  std::error_code ec;
  fs::path committed = fs::path(folder) / relative;
  if (fs::exists(committed, ec)) return committed;
  const std::string data = GetDataFolderPath();
  if (!data.empty()) {
    fs::path built = fs::path(data) / "Resources" / relative;
    if (fs::exists(built, ec)) return built;
  }
  // With neither file there, the committed path is still returned, so the caller's open fails and
  // reports the miss.
  return committed;
}

// Skipping both characters of a pair matters: two backslashes followed by n give one backslash and
// the letter n, not a line feed. An unknown pair, or a backslash at the very end, is copied
// unchanged.
std::string Unescape(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char next = line[i + 1];
      const char replaced = next == 'r' ? '\r' : next == 'n' ? '\n' : next == 't' ? '\t' : next == '\\' ? '\\' : 0;
      if (replaced) {
        out.push_back(replaced);
        ++i;
        continue;
      }
    }
    out.push_back(line[i]);
  }
  return out;
}

std::vector<std::string> ReadItems(const fs::path& path) {
  std::vector<std::string> items;
  std::ifstream in(path, std::ios::binary);
  if (!in) return items;
  std::string line;
  while (std::getline(in, line)) {
    // The CR of a CR LF ending goes before escapes are resolved, so a \r written at the end of an
    // item survives.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string item = UTF8ToMacRoman(Unescape(line));
    // Cut after conversion, so the limit counts Mac Roman bytes and not the longer UTF-8 ones; a
    // Pascal string's length byte holds no more.
    if (item.size() > 255) item.resize(255);
    items.push_back(std::move(item));
  }
  return items;
}

// Call with the mutex held, and use the reference only while it is held, since SetResourcesFolder
// clears the map. A missing file is cached as an empty list, so a file added later goes unseen
// until the caches are cleared.
const std::vector<std::string>& Items(std::map<SInt16, std::vector<std::string>>& cache,
                                      const char* subfolder, SInt16 id) {
  auto it = cache.find(id);
  if (it == cache.end())
    it = cache.emplace(id, ReadItems(ResourcePath(Folder(), fs::path(subfolder) / (std::to_string(id) + ".txt")))).first;
  return it->second;
}

// Writes a length byte and then the text, so out needs room for up to 256 bytes.
void SetPString(StringPtr out, const std::string& text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  out[0] = UInt8(n);
  std::memcpy(out + 1, text.data(), n);
}

// Takes the bytes from the highest down: 0x5472416E becomes "TrAn". Spaces are kept.
std::string TypeName(OSType type) {
  std::string name;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = char((type >> shift) & 0xFF);
    // Characters a file name cannot hold become '_'.
    name.push_back(c == '/' || c == 0 ? '_' : c);
  }
  return name;
}

// What a numbered resource that is not there is noted as: a picture or icon as a picture,
// anything else as a resource.
lookupmisses::Kind MissingResourceKind(OSType type) {
  static constexpr const char* kPictureTypes[] = {"PICT", "cicn", "ICN#", "icns", "icl8", "icl4", "ics#", "ics8", "ics4"};
  const std::string name = TypeName(type);
  for (const char* pictureType : kPictureTypes)
    if (name == pictureType) return lookupmisses::Kind::kPicture;
  return lookupmisses::Kind::kResource;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void GetIndString(StringPtr out, SInt16 listID, SInt16 index) {
  if (out == nullptr) return;
  // Emptied first, so every failing path below leaves an empty string.
  out[0] = 0;
  if (index < 1) return;
  std::size_t count = 0;
  {
    std::lock_guard lock(S().mutex);
    const auto& items = Items(S().lists, "strings", listID);
    count = items.size();
    if (std::size_t(index) <= count) {
      SetPString(out, items[std::size_t(index) - 1]);
      return;
    }
  }
  // The miss is noted after the lock is released. An index below 1 has already returned without a
  // note.
  if (count == 0)
    lookupmisses::Note(lookupmisses::Kind::kStringList, std::to_string(listID) + " (no such list)");
  else
    lookupmisses::Note(lookupmisses::Kind::kStringItem, std::to_string(listID) + " item " + std::to_string(index) +
                                                            " (the list ends at " + std::to_string(count) + ")");
}

SInt16 CountIndStrings(SInt16 listID) {
  std::lock_guard lock(S().mutex);
  // Capped because a larger count would not fit SInt16.
  return SInt16(std::min<std::size_t>(Items(S().lists, "strings", listID).size(), 32767));
}

bool GetString(SInt16 id, StringPtr out) {
  // A null out is allowed and turns the call into a test for existence.
  if (out) out[0] = 0;
  {
    std::lock_guard lock(S().mutex);
    const auto& items = Items(S().singles, "string", id);
    if (!items.empty()) {
      if (out) SetPString(out, items.front());
      return true;
    }
  }
  lookupmisses::Note(lookupmisses::Kind::kStringList, "single string " + std::to_string(id) + " (no such string)");
  return false;
}

bool HasResourceData(OSType type, SInt16 id) {
  std::string folder;
  {
    std::lock_guard lock(S().mutex);
    // Copied under the lock, because Folder returns a reference into State that SetResourcesFolder
    // may change once the lock is gone.
    folder = Folder();
  }
  std::error_code error;
  return fs::is_regular_file(ResourcePath(folder, fs::path(TypeName(type)) / (std::to_string(id) + ".hex")), error);
}

bool GetResourceData(OSType type, SInt16 id, std::vector<UInt8>& data) {
  data.clear();
  std::string folder;
  {
    std::lock_guard lock(S().mutex);
    folder = Folder();
  }
  std::ifstream in(ResourcePath(folder, fs::path(TypeName(type)) / (std::to_string(id) + ".hex")), std::ios::binary);
  if (!in) {
    lookupmisses::Note(MissingResourceKind(type), "'" + TypeName(type) + "' " + std::to_string(id) + " (no such resource)");
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    // The first digit of a pair waiting for its second, or -1. "4F" sets it to 4 and then stores 4
    // * 16 + 15 = 79. It starts afresh on each line, so a pair cannot run over a line end.
    int high = -1;
    for (const char c : line) {
      const int d = HexDigit(c);
      if (d < 0) {
        high = -1;  // a pair is never split by white space
        continue;
      }
      if (high < 0) {
        high = d;
      } else {
        data.push_back(UInt8(high * 16 + d));
        high = -1;
      }
    }
  }
  return true;
}

std::string GetResourcesFolder() {
  std::lock_guard lock(S().mutex);
  return Folder();
}

void SetResourcesFolder(const std::string& folder) {
  std::lock_guard lock(S().mutex);
  S().folderOverride = folder;
  // Emptying the found folder makes the next lookup search again; the caches must go too, or items
  // of the old folder would still be served.
  S().folder.clear();
  S().lists.clear();
  S().singles.clear();
}
