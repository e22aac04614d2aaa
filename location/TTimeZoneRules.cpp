/*
 * Reads compiled zone files into tables of transitions and answers which offset, daylight flag and
 * abbreviation hold at an instant. Find checks the name, keeps results in a process-wide map under
 * a mutex and hands the file's bytes to FromBytes, which reads the binary blocks through Bytes and
 * the closing rule through RuleText. At then chooses between the first type, the table and
 * PosixRule::At, which works out a year's two change instants by calendar arithmetic. NearestZone
 * measures distances to the places of zone1970.tab and asks Find for the offsets of those near
 * enough.
 */
#include "location/TTimeZoneRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "foundation/geometry/MathUtilities.h"

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr double kEarthRadiusKm = 6371.0;
constexpr size_t kLargestZoneFile = 1 << 20;  // zone files are a few kilobytes

std::string DatabaseFolder() {
  if (const char* folder = std::getenv("TZDIR"); folder != nullptr && *folder == '/') return folder;
  return "/usr/share/zoneinfo";
}

// Days since 1970 January 1 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, int month, int day) {
  // Years are counted from March, which puts the leap day last, so the month term needs no
  // leap-year case. For 1970-01-01 the year becomes 1969, era 4, year of era 369 and day of year
  // 306, and 584388 + 135080 - 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, for the year alone. The divisions by 1460, 36524 and 146096 take
// out the leap days before the split into years of 365 days.
long long YearFromDays(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
  const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  return yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

bool IsLeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(long long year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Rounds towards minus infinity where the language's division rounds towards zero, so an instant
// before 1970 falls on its own day: -1 second over 86400 gives day -1, not 0.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// The first day (days since 1970) of a rule's date in a year.
long long RuleDay(const TTimeZoneRules::PosixRule::Date& date, long long year) {
  const long long january1 = DaysFromCivil(year, 1, 1);
  switch (date.kind) {
    // 'J' numbers skip February 29, so day 60 is March 1 in every year and a leap year adds one
    // from there on.
    case 'J': return january1 + date.day - 1 + (IsLeapYear(year) && date.day >= 60 ? 1 : 0);
    case 'D': return january1 + date.day;
    default: {
      const long long first = DaysFromCivil(year, date.month, 1);
      const int firstWeekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
      // Goes to the first such weekday, then on by whole weeks; the loop below steps back when
      // week 5 passes the month's end. For M3.5.0 in 2023, March 1 is a Wednesday (3), so day is 1
      // + 4 + 28 = 33 and becomes 26.
      int day = 1 + (date.weekday - firstWeekday + 7) % 7 + (date.week - 1) * 7;
      while (day > DaysInMonth(year, date.month)) day -= 7;
      return first + day - 1;
    }
  }
}

// ---- reading POSIX TZ strings

class RuleText {
 public:
  explicit RuleText(const std::string& text) : fText(text) {}
  bool AtEnd() const { return fAt >= fText.size(); }
  char Peek() const { return AtEnd() ? '\0' : fText[fAt]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++fAt;
    return true;
  }
  bool Name(std::string& out) {
    out.clear();
    if (Take('<')) {
      while (!AtEnd() && Peek() != '>') out += fText[fAt++];
      return Take('>') && !out.empty();
    }
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(Peek()))) out += fText[fAt++];
    return out.size() >= 3;
  }
  // [+-]hh[:mm[:ss]] in seconds; hours up to 167.
  bool Time(long& seconds) {
    // The sign is kept apart from the number, so -0:30 still gives -1800. The result is written
    // only on success.
    const bool negative = Take('-');
    if (!negative) Take('+');
    long parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      if (i > 0 && !Take(':')) break;
      int digits = 0;
      while (std::isdigit(static_cast<unsigned char>(Peek())) && digits < 3) {
        parts[i] = parts[i] * 10 + (fText[fAt++] - '0');
        ++digits;
      }
      if (digits == 0) return false;
    }
    if (parts[0] > 167 || parts[1] > 59 || parts[2] > 59) return false;
    seconds = (parts[0] * 3600 + parts[1] * 60 + parts[2]) * (negative ? -1 : 1);
    return true;
  }
  bool Number(int& out, int largest) {
    out = 0;
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek())) && digits < 4) {
      out = out * 10 + (fText[fAt++] - '0');
      ++digits;
    }
    return digits > 0 && out <= largest;
  }
  bool Date(TTimeZoneRules::PosixRule::Date& date) {
    if (Take('M')) {
      date.kind = 'M';
      if (!Number(date.month, 12) || date.month < 1 || !Take('.') || !Number(date.week, 5) || date.week < 1 ||
          !Take('.') || !Number(date.weekday, 6))
        return false;
    } else if (Take('J')) {
      date.kind = 'J';
      if (!Number(date.day, 365) || date.day < 1) return false;
    } else {
      date.kind = 'D';
      if (!Number(date.day, 365)) return false;
    }
    date.seconds = 7200;
    if (Take('/')) return Time(date.seconds);
    return true;
  }

 private:
  const std::string& fText;
  size_t fAt = 0;
};

// ---- reading compiled zone files

class Bytes {
 public:
  Bytes(const std::string& bytes, size_t at) : fBytes(bytes), fAt(at) {}
  // The reads below check nothing, so Has must cover their bytes beforehand. Comparing with what
  // remains, rather than adding count to fAt, cannot overflow for a huge count.
  bool Has(unsigned long long count) const { return fAt <= fBytes.size() && count <= fBytes.size() - fAt; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(fBytes[fAt++]);
    return v;
  }
  long long I64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(fBytes[fAt++]);
    return static_cast<long long>(v);
  }
  unsigned char U8() { return static_cast<unsigned char>(fBytes[fAt++]); }
  void Skip(unsigned long long count) { fAt += count; }
  size_t At() const { return fAt; }

 private:
  const std::string& fBytes;
  size_t fAt;
};

struct Counts {
  std::uint32_t isut = 0, isstd = 0, leap = 0, time = 0, type = 0, chars = 0;
  // The data block's size for times of that many bytes.
  unsigned long long BlockSize(int timeSize) const {
    // A transition takes its time and a one-byte type index, a type six bytes. Two transitions,
    // two types and eight characters at 4-byte times make 10 + 12 + 8 = 30. The 64-bit factors
    // keep large counts from wrapping.
    return static_cast<unsigned long long>(time) * (timeSize + 1) + type * 6ULL + chars +
           leap * static_cast<unsigned long long>(timeSize + 4) + isstd + isut;
  }
};

// Leaves the cursor at the start of the data block. At least one type is required because At falls
// back on the first, and at most 256 because transitions name types by one byte. The size test is
// for 4-byte times; for 8-byte ones the caller must test again.
bool ReadHeader(Bytes& in, const std::string& bytes, char& version, Counts& counts) {
  if (!in.Has(44) || bytes.compare(in.At(), 4, "TZif") != 0) return false;
  in.Skip(4);
  version = static_cast<char>(in.U8());
  in.Skip(15);
  counts.isut = in.U32();
  counts.isstd = in.U32();
  counts.leap = in.U32();
  counts.time = in.U32();
  counts.type = in.U32();
  counts.chars = in.U32();
  return counts.type >= 1 && counts.type <= 256 && in.Has(counts.BlockSize(4));
}

struct ZonePlace {
  std::string name;
  double latitude, longitude;  // radians
};

// One coordinate of zone1970.tab: sign, degrees (dd or ddd), minutes, optional seconds.
bool TabCoordinate(const std::string& text, int degreeDigits, double& radians) {
  if (text.size() < static_cast<size_t>(1 + degreeDigits + 2)) return false;
  const int sign = text[0] == '-' ? -1 : 1;
  const double degrees = std::atof(text.substr(1, degreeDigits).c_str());
  const double minutes = std::atof(text.substr(1 + degreeDigits, 2).c_str());
  const double seconds =
      text.size() >= static_cast<size_t>(1 + degreeDigits + 4) ? std::atof(text.substr(3 + degreeDigits, 2).c_str()) : 0.0;
  // The sign applies to the whole sum, so minutes count the same way as degrees: +4852 with two
  // degree digits is 48 + 52/60, about 48.867 degrees.
  radians = sign * (degrees + minutes / 60.0 + seconds / 3600.0) / kDegreesPerRadian;
  return true;
}

// Read once, on first use, from the folder TZDIR names then; a file that cannot be opened leaves
// the list empty for the rest of the run.
const std::vector<ZonePlace>& ZonePlaces() {
  static const std::vector<ZonePlace> places = [] {
    std::vector<ZonePlace> out;
    std::ifstream file(DatabaseFolder() + "/zone1970.tab");
    std::string line;
    while (file && std::getline(file, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string codes, coordinates, name;
      if (!std::getline(fields, codes, '\t') || !std::getline(fields, coordinates, '\t') ||
          !std::getline(fields, name, '\t'))
        continue;
      // Starts at 1 to pass the latitude's own sign: +4852+00220 splits at 5 into +4852 and
      // +00220.
      const auto split = coordinates.find_first_of("+-", 1);
      double latitude = 0.0, longitude = 0.0;
      if (split == std::string::npos || !TabCoordinate(coordinates.substr(0, split), 2, latitude) ||
          !TabCoordinate(coordinates.substr(split), 3, longitude))
        continue;
      out.push_back({name, latitude, longitude});
    }
    return out;
  }();
  return places;
}

}  // namespace

// ---------------------------------------------------------------- the closing rule

bool TTimeZoneRules::PosixRule::Parse(const std::string& text) {
  // POSIX counts offsets west as positive and this class counts them east, hence the change of
  // sign: CET-1CEST gives standardOffset 3600 and dstOffset 7200. The members are filled as the
  // text is read, so after false they may be partly set and the rule must not be used.
  RuleText in(text);
  long west = 0;
  if (!in.Name(standardName) || !in.Time(west)) return false;
  standardOffset = -west;
  hasDst = false;
  if (in.AtEnd()) return true;
  if (!in.Name(dstName)) return false;
  dstOffset = standardOffset + 3600;
  if (in.Peek() != ',' && !in.AtEnd()) {
    if (!in.Time(west)) return false;
    dstOffset = -west;
  }
  hasDst = true;
  if (in.AtEnd()) {
    // A rule without dates: the United States' since 2007.
    start = Date{'M', 0, 3, 2, 0, 7200};
    end = Date{'M', 0, 11, 1, 0, 7200};
    return true;
  }
  return in.Take(',') && in.Date(start) && in.Take(',') && in.Date(end) && in.AtEnd();
}

TTimeZoneRules::LocalTime TTimeZoneRules::PosixRule::At(long long unixSeconds) const {
  if (!hasDst) return {standardOffset, false, standardName};
  const long long year = YearFromDays(FloorDiv(unixSeconds + standardOffset, kSecondsPerDay));
  // The change to summer time at its local standard time, the change back at its local
  // summer time.
  const long long begins = RuleDay(start, year) * kSecondsPerDay + start.seconds - standardOffset;
  // For CET-1CEST,M3.5.0,M10.5.0/3 the two times come to 7200 - 3600 and 10800 - 7200, thus 1:00
  // UT on both days.
  const long long ends = RuleDay(end, year) * kSecondsPerDay + end.seconds - dstOffset;
  // South of the equator summer time starts late in the year and ends early in it, so there it is
  // everything outside the span from ends to begins.
  const bool inSummer =
      begins < ends ? (unixSeconds >= begins && unixSeconds < ends) : !(unixSeconds >= ends && unixSeconds < begins);
  return inSummer ? LocalTime{dstOffset, true, dstName} : LocalTime{standardOffset, false, standardName};
}

// ---------------------------------------------------------------- zone files

bool TTimeZoneRules::IsZoneName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '+' && c != '-' && c != '.')
      return false;
  std::istringstream parts(name);
  std::string part;
  // Find appends the name to the folder's path, so a ".." part would lead out of the database.
  // Europe//Paris fails on its empty part; a final slash yields no such part, hence the separate
  // test above.
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

// The cursor moves only forwards, so the reads must keep the file's order: times, type indexes,
// types, characters. Malformed table data gives null, while a closing rule that cannot be parsed
// just leaves the table to answer alone.
std::shared_ptr<const TTimeZoneRules> TTimeZoneRules::FromBytes(const std::string& name, const std::string& bytes) {
  Bytes in(bytes, 0);
  char version = 0;
  Counts counts;
  if (!ReadHeader(in, bytes, version, counts)) return nullptr;
  int timeSize = 4;
  if (version != 0) {
    // Skip the first block with its 32-bit times: the second has 64-bit ones.
    in.Skip(counts.BlockSize(4));
    if (!ReadHeader(in, bytes, version, counts) || !in.Has(counts.BlockSize(8))) return nullptr;
    timeSize = 8;
  }
  auto rules = std::make_shared<TTimeZoneRules>();
  rules->fName = name;
  rules->fTransitions.reserve(counts.time);
  for (std::uint32_t i = 0; i < counts.time; ++i)
    rules->fTransitions.push_back(timeSize == 8 ? in.I64() : static_cast<std::int32_t>(in.U32()));
  for (std::uint32_t i = 0; i < counts.time; ++i) {
    const unsigned char type = in.U8();
    if (type >= counts.type) return nullptr;
    rules->fTransitionTypes.push_back(type);
  }
  // At searches this table by halves, which needs ascending times; equal neighbours are accepted.
  if (!std::is_sorted(rules->fTransitions.begin(), rules->fTransitions.end())) return nullptr;
  std::vector<unsigned char> designations;
  for (std::uint32_t i = 0; i < counts.type; ++i) {
    const long offset = static_cast<std::int32_t>(in.U32());
    const bool dst = in.U8() != 0;
    designations.push_back(in.U8());
    rules->fTypes.push_back({offset, dst, {}});
  }
  const std::string characters = bytes.substr(in.At(), counts.chars);
  for (std::uint32_t i = 0; i < counts.type; ++i) {
    if (designations[i] >= counts.chars) return nullptr;
    // With LMT, CET and CEST stored with a zero after each, index 4 runs to the zero at 7 and
    // gives CET. Without a closing zero the count is huge and substr stops at the end.
    rules->fTypes[i].abbreviation = characters.substr(designations[i], characters.find('\0', designations[i]) - designations[i]);
  }
  in.Skip(counts.chars + counts.leap * static_cast<unsigned long long>(timeSize + 4) + counts.isstd + counts.isut);
  // The closing rule, between two line feeds after the second block.
  if (timeSize == 8 && in.Has(2) && bytes[in.At()] == '\n') {
    const size_t close = bytes.find('\n', in.At() + 1);
    if (close != std::string::npos) {
      const std::string text = bytes.substr(in.At() + 1, close - in.At() - 1);
      rules->fHasRule = !text.empty() && rules->fRule.Parse(text);
    }
  }
  if (rules->fHasRule) {
    rules->fStandardOffset = rules->fRule.standardOffset;
  } else {
    // The last standard time the table reaches.
    rules->fStandardOffset = rules->fTypes[0].offset;
    for (unsigned char type : rules->fTransitionTypes)
      if (!rules->fTypes[type].dst) rules->fStandardOffset = rules->fTypes[type].offset;
  }
  return rules;
}

std::shared_ptr<const TTimeZoneRules> TTimeZoneRules::Find(const std::string& name) {
  static std::mutex guard;
  static std::map<std::string, std::shared_ptr<const TTimeZoneRules>> known;
  if (!IsZoneName(name)) return nullptr;
  // Held while the file is read too, so two threads asking for one zone read it once.
  std::lock_guard<std::mutex> lock(guard);
  if (auto found = known.find(name); found != known.end()) return found->second;
  std::shared_ptr<const TTimeZoneRules> rules;
  std::ifstream file(DatabaseFolder() + "/" + name, std::ios::binary);
  if (file) {
    std::string bytes;
    char block[4096];
    // The last, short block makes read fail but still counts bytes; the turn after it counts none
    // and ends the loop.
    while (file.read(block, sizeof block) || file.gcount() > 0) {
      bytes.append(block, static_cast<size_t>(file.gcount()));
      if (bytes.size() > kLargestZoneFile) break;
    }
    if (bytes.size() <= kLargestZoneFile) rules = FromBytes(name, bytes);
  }
  // A failure is stored as null as well, so a missing or unreadable zone is not looked for again
  // during the run.
  known[name] = rules;
  return rules;
}

TTimeZoneRules::LocalTime TTimeZoneRules::At(long long unixSeconds) const {
  if (fTransitions.empty() || unixSeconds < fTransitions.front()) {
    if (fTransitions.empty() && fHasRule) return fRule.At(unixSeconds);
    const Type& first = fTypes.front();
    return {first.offset, first.dst, first.abbreviation};
  }
  if (unixSeconds >= fTransitions.back() && fHasRule) return fRule.At(unixSeconds);
  // upper_bound finds the first later transition and the one before it is in force, so an instant
  // equal to a transition already has the new type. The tests above guarantee that there is one
  // before.
  const auto after = std::upper_bound(fTransitions.begin(), fTransitions.end(), unixSeconds);
  const Type& type = fTypes[fTransitionTypes[static_cast<size_t>(std::distance(fTransitions.begin(), after)) - 1]];
  return {type.offset, type.dst, type.abbreviation};
}

TTimeZoneRules::LocalTime TTimeZoneRules::AtJulianDate(double julianDate) const {
  // 2440587.5 is 1970 January 1, 0h; the added half rounds to the nearest second, since a day
  // fraction is seldom exact in a double.
  const double seconds = std::floor((julianDate - 2440587.5) * 86400.0 + 0.5);
  // Far outside any table: the closing rule or the first local time answers all the same.
  const double clamped = std::clamp(seconds, -1e15, 1e15);
  return At(static_cast<long long>(clamped));
}

std::string TTimeZoneRules::NearestZone(double latitude, double longitude, long standardSeconds, double maxKm) {
  std::string best;
  double bestKm = maxKm;
  for (const ZonePlace& place : ZonePlaces()) {
    const double cosine = std::sin(latitude) * std::sin(place.latitude) +
                          std::cos(latitude) * std::cos(place.latitude) * std::cos(longitude - place.longitude);
    const double km = std::acos(std::clamp(cosine, -1.0, 1.0)) * kEarthRadiusKm;
    // The distance is tested first because Find may have to read a file. bestKm shrinks with each
    // match, so later places must be at least as near, and a tie goes to the later one.
    if (km > bestKm) continue;
    const auto rules = Find(place.name);
    if (rules == nullptr || rules->GetStandardOffset() != standardSeconds) continue;
    best = place.name;
    bestKm = km;
  }
  return best;
}
