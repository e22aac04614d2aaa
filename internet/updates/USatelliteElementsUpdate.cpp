/*
 * Replaces the satellite catalogue in the data folder with freshly fetched element sets, or leaves
 * it untouched. Refresh works out the address and the target before it uses the network, bounds
 * the answer's size, has Validate accept the whole text, and only then writes a staging file and
 * renames it over the catalogue. A step that fails fills in why and returns false with sets at 0,
 * so a caller can show the reason as it stands.
 */
#include "internet/updates/USatelliteElementsUpdate.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "internet/UNetscape.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "internet/updates/UUpdateTexts.h"

namespace {

// The address (10342, item 2) and the catalogue's name (10049, item 16).
constexpr SInt16 kSatelliteStrings = 10342, kAddressItem = 2;
constexpr SInt16 kCatalogueNames = 10049, kSecondSatelliteCatalogue = 16;
constexpr std::size_t kLineLength = 69;
constexpr std::size_t kLongestTitle = 24;

// The two-line format's checksum: the digits of the first 68 columns added, each "-" as 1,
// modulo 10, in column 69.
bool ChecksumHolds(const std::string& line) {
  // Needs a line of 69 characters, which Validate tests first. A sum of 263, for instance, calls
  // for "3" in the last column.
  int sum = 0;
  for (std::size_t i = 0; i + 1 < kLineLength; ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') sum += c - '0';
    else if (c == '-') sum += 1;
  }
  return line[kLineLength - 1] == char('0' + sum % 10);
}

bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

bool USatelliteElementsUpdate::Validate(const std::string& text, int& sets, std::string& why) {
  sets = 0;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(WithoutTrailingBlanks(text.substr(at, end - at)));
    at = end + 1;
  }
  auto bad = [&](std::size_t index, const std::string& what) {
    why = "line " + std::to_string(index + 1) + ": " + what;
    return false;
  };
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    // A set takes three lines: with 4 lines in all and i at 3, the two after the title are absent.
    if (i + 2 >= lines.size()) return bad(i, "a set is cut short");
    const std::string& title = lines[i];
    const std::string& one = lines[i + 1];
    const std::string& two = lines[i + 2];
    // A line that starts with "1 " here is a data line whose title is missing.
    if (title.size() > kLongestTitle || !Printable(title) || title.rfind("1 ", 0) == 0)
      return bad(i, "not the title of a set");
    for (std::size_t k = 1; k <= 2; ++k) {
      const std::string& line = lines[i + k];
      if (line.size() != kLineLength || line[0] != char('0' + k) || line[1] != ' ' || !Printable(line))
        return bad(i + k, "not line " + std::to_string(k) + " of a two-line set");
      if (!ChecksumHolds(line)) return bad(i + k, "its checksum does not hold");
    }
    // Columns 3 to 7 hold the catalogue number, which both lines must share.
    if (one.compare(2, 5, two, 2, 5) != 0) return bad(i + 2, "another satellite's line");
    ++sets;
    i += 3;
  }
  if (sets == 0) {
    why = "no element sets";
    return false;
  }
  return true;
}

std::string USatelliteElementsUpdate::Address() {
  const std::string& override = UUpdateCheckServices::Get().satelliteElements;
  // An override is returned as it is, without passing through OnUpdateServer.
  if (!override.empty()) return override;
  return update_texts::OnUpdateServer(update_texts::Item(kSatelliteStrings, kAddressItem));
}

std::string USatelliteElementsUpdate::CataloguePath() {
  LFile folder;
  UOptions::GetDataFolder(folder);
  std::string path;
  folder.GetFileSystemPath(path);
  const std::string name = update_texts::Item(kCatalogueNames, kSecondSatelliteCatalogue);
  if (path.empty() || name.empty()) return "";
  return (std::filesystem::path(path) / name).string();
}

bool USatelliteElementsUpdate::Refresh(UNetscape& internet, int& sets, std::string& why) {
  sets = 0;
  why.clear();
  const std::string address = Address();
  const std::string target = CataloguePath();
  if (address.empty()) {
    why = "no address to fetch them from";
    return false;
  }
  if (target.empty()) {
    why = "no data folder to keep them in";
    return false;
  }
  std::string body, reason;
  if (!internet.URLVerySimpleDownLoadNoUI(address, nullptr, &body, &reason)) {
    why = reason.empty() ? "no answer" : reason;
    return false;
  }
  if (body.size() > kMostBytes) {
    why = "the answer is larger than " + std::to_string(kMostBytes) + " bytes";
    return false;
  }
  if (!Validate(body, sets, reason)) {
    // Validate counts as it goes: a fault in the tenth set leaves 9 here.
    sets = 0;
    why = "the answer is no list of element sets (" + reason + ")";
    return false;
  }
  // Made in the catalogue's own folder, so that the rename stays within one file system.
  std::string staged = target + ".update-XXXXXX";
  const int fd = ::mkstemp(staged.data());
  if (fd < 0) {
    why = "no staging file beside " + target;
    return false;
  }
  bool written = true;
  // write may take fewer bytes than asked for, so the loop goes on from where it stopped.
  for (std::size_t at = 0; at < body.size() && written;) {
    const ssize_t n = ::write(fd, body.data() + at, body.size() - at);
    if (n <= 0) written = false;
    else at += std::size_t(n);
  }
  // The calls stand left of && so that both run even after a failed write. Syncing first means the
  // rename does not give the catalogue's name to data that has yet to reach the disk.
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  std::error_code error;
  // mkstemp creates the file with access for its owner alone.
  if (written) std::filesystem::permissions(staged, std::filesystem::perms(0644), error);
  if (!written || std::rename(staged.c_str(), target.c_str()) != 0) {
    std::filesystem::remove(staged, error);
    why = "the catalogue could not be written";
    sets = 0;
    return false;
  }
  return true;
}
