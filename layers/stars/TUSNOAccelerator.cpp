/*
 * Parses one line of an accelerator text into a sky rectangle and a run of record numbers, and
 * later reads that run of raw records from the zone's star file. LoadFromLine comes first: the
 * file name, first record and count it stores are what LoadStars turns into a byte range. Both
 * answer false on failure and leave nothing half filled, neither in the entry nor in the output
 * buffer.
 */
#include "layers/stars/TUSNOAccelerator.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "layers/stars/TUSNOStar.h"

namespace {

// Columns [first, last] (from 1) of the line without their blanks.
std::string Column(const std::string& line, std::size_t first, std::size_t last) {
  std::string out;
  for (std::size_t i = first - 1; i < last && i < line.size(); ++i)
    if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') out += line[i];
  return out;
}

// Ten digits at most keep strtoull far from overflow, and the second test then narrows to 32 bits:
// 4294967295 passes, 4294967296 does not. A refused text leaves value untouched.
bool ReadUnsigned(const std::string& text, UInt32& value) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
  if (parsed > 0xFFFFFFFFull) return false;
  value = static_cast<UInt32>(parsed);
  return true;
}

// strtod stops quietly at the first odd character, so the end pointer must reach the end of the
// text: "1.5x" is refused. So is 24.0, since the bins start below it.
bool ReadHours(const std::string& text, double& hours) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  hours = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(hours) && hours >= 0.0 && hours < 24.0;
}

}  // namespace

std::string TUSNOAccelerator::ZoneName(long zone) {
  char name[16];
  std::snprintf(name, sizeof name, "zone%04ld", zone);
  return name;
}

bool TUSNOAccelerator::LoadFromLine(const std::string& catName, long zone, const std::string& wholeLine) {
  *this = TUSNOAccelerator();
  const std::string line = wholeLine.substr(0, kLongestLine);
  double hours = 0.0;
  UInt32 first = 0, count = 0;
  // Hours of 10 and more need a fifth column ("10.25"); columns 5 to 7 hold nothing else,
  // so they are read with the first four rather than cutting such an hour to "10.2".
  if (!ReadHours(Column(line, 1, 7), hours) || !ReadUnsigned(Column(line, 8, 18), first) ||
      !ReadUnsigned(Column(line, 20, 29), count)) {
    std::fprintf(stderr, "USNO accelerator line of %s does not read: \"%s\"\n", catName.c_str(), line.c_str());
    return false;
  }
  // Zone 75 lies 7.5 degrees from the south pole, so its lower edge is 7.5 - 90 = -82.5 degrees,
  // in radians.
  const double decLow = (zone / 10.0) * M_PI / 180.0 - M_PI / 2.0;
  const double raLow = hours / 24.0 * 2.0 * M_PI;
  fRect = ERect(decLow, raLow, decLow + kZoneRadians, raLow + kBinRadians);
  fFirst = first;
  fCount = count;
  fCatName = catName;
  return true;
}

bool TUSNOAccelerator::LoadStars(const std::filesystem::path& rawFolder, std::vector<unsigned char>& out) const {
  out.clear();
  // An entry read with first record and count both 0 is an empty bin and succeeds with no stars;
  // an entry without a line fails. Record 0 with a count fails too, because the subtraction below
  // needs a first record of at least 1.
  if (fCatName.empty() || fFirst == 0) return fCount == 0 && !fCatName.empty();
  std::ifstream file(rawFolder / fCatName, std::ios::binary);
  if (!file) return false;
  file.seekg(0, std::ios::end);
  const unsigned long long length = static_cast<unsigned long long>(file.tellg());
  // Records are numbered from 1: record 1001 starts at byte 12000. The sums are done in 64 bits
  // because a 32-bit record number times 12 can exceed 32 bits.
  const unsigned long long start = (static_cast<unsigned long long>(fFirst) - 1) * TRAW_UNSOStar::kLength;
  const unsigned long long bytes = static_cast<unsigned long long>(fCount) * TRAW_UNSOStar::kLength;
  // Only what the file holds: a count beyond its end is a short file.
  if (start > length || bytes > length - start) return false;
  out.resize(static_cast<std::size_t>(bytes));
  file.seekg(static_cast<std::streamoff>(start));
  file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(bytes));
  if (static_cast<unsigned long long>(file.gcount()) != bytes) {
    out.clear();
    return false;
  }
  return true;
}
