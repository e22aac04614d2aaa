#include "bodies/TCityItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/ReadLeadingNumber.h"

TCityItem::TimeZoneRule TCityItem::sTimeZoneRule = &TCityItem::LongitudeTimeZone;

TCityItem::~TCityItem() = default;

namespace {

constexpr unsigned char kTab = 9;
constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kMaxZoneHours = 24.0;
// Below this (hours) a written zone counts as missing: files write 0.0 for "no zone".
constexpr double kNoZoneHours = 0.001;

// A number column as LString's conversion reads it: 0 for an empty text, NaN when the text
// does not begin with a number (leading white space skipped).
double NumberOf(std::string_view field) {
  if (field.empty()) return 0.0;
  double value = 0.0;
  return ReadLeadingNumber(field.substr(0, 255), value) ? value : std::nan("");
}

// A coordinate column: the number of degrees, or NaN when the text holds none.
double ReadDegrees(std::string_view field) { return field.empty() ? std::nan("") : NumberOf(field); }

// The columns of a line, cut at its tabs as UStrings::ExtractTabDelimitedField cuts them
// (positions counted from 1; past the last tab the position lies beyond the line's end), but
// straight from the line's bytes: the Earth's list has 41,000 lines.
class Columns {
 public:
  explicit Columns(const LStr255& line)
      : fBytes(reinterpret_cast<const char*>(line.ConstTextPtr())), fLength(line.Length()) {}
  std::string_view Next() {
    const long start = std::max(fPosition, 1L);
    const void* tab = start <= fLength ? std::memchr(fBytes + start - 1, '\t', std::size_t(fLength - start + 1)) : nullptr;
    const long found = tab != nullptr ? long(static_cast<const char*>(tab) - fBytes) + 1 : 0;
    const long end = found != 0 ? found - 1 : fLength;
    std::string_view field;
    if (start <= fLength && end >= start) field = std::string_view(fBytes + start - 1, std::size_t(end - start + 1));
    fPosition = found != 0 ? found + 1 : fLength + 2;
    return field;
  }
  long Position() const { return fPosition; }

 private:
  const char* fBytes;
  long fLength;
  long fPosition = 1;
};

// Texts go into tab-separated lines: a tab or a line end inside one would shift the
// columns or split the record.
void AppendColumn(std::string& line, const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    line.push_back(byte == kTab || byte == kCR || byte == kLF ? ' ' : c);
  }
  line.push_back(char(kTab));
}

void AppendNumber(std::string& line, double value, short places) {
  const LStr255 number(value, 1, places);
  line.append(ToStdString(number));
  line.push_back(char(kTab));
}

}  // namespace

bool TCityItem::ReadFromLineString(const LStr255& line, bool isUserCity, bool fullForm) {
  const long length = line.Length();
  if (length <= 3) return false;

  Columns columns(line);
  const std::string_view name = columns.Next();
  const std::string_view country = columns.Next();
  const std::string_view latitude = columns.Next();
  // The fourth column exists when a tab ended the third one.
  if (columns.Position() > length + 1) return false;
  const std::string_view longitude = columns.Next();

  const double latitudeDegrees = ReadDegrees(latitude);
  const double longitudeDegrees = ReadDegrees(longitude);
  if (!std::isfinite(latitudeDegrees) || !std::isfinite(longitudeDegrees) || std::fabs(latitudeDegrees) > 90.0)
    return false;

  fName.assign(name);
  fCountry.assign(country);
  fPosition = TPolar(longitudeDegrees * kRadiansPerDegree, latitudeDegrees * kRadiansPerDegree, 1.0);

  std::string_view field;
  auto nextColumn = [&]() -> bool {
    if (columns.Position() > length) return false;
    field = columns.Next();
    return true;
  };

  if (fullForm) {
    double hours = 0.0;
    if (nextColumn()) {
      hours = NumberOf(field);
      ConstrainDouble_tToRange(hours, -kMaxZoneHours, kMaxZoneHours);
    }
    if (std::fabs(hours) < kNoZoneHours)
      fTimeZone = float(DeriveTimeZone(fPosition));
    else
      fTimeZone = float(hours * kSecondsPerHour);
    if (nextColumn()) fProvince.assign(field);
    if (nextColumn()) fType.assign(field);
    nextColumn();  // reserved
    if (nextColumn()) fPanorama.assign(field);
  } else {
    fType = fCountry;
    fProvince.clear();
    if (nextColumn()) fPanorama.assign(field);
  }
  fIsUserCity = isUserCity ? 1 : 0;
  return true;
}

void TCityItem::WriteToLineString(LStr255& line, bool fullForm) const {
  std::string name, country, text;
  AppendColumn(name, fName);
  AppendColumn(country, fCountry);
  AppendNumber(text, fPosition.theta * kDegreesPerRadian, 8);
  AppendNumber(text, fPosition.phi * kDegreesPerRadian, 8);
  const long coordinates = long(text.size());
  if (fullForm) {
    const LStr255 zone = ZoneHoursText(double(fTimeZone) / kSecondsPerHour);
    text.append(ToStdString(zone));
    text.push_back(char(kTab));
    AppendColumn(text, fProvince);
    AppendColumn(text, fType);
    AppendColumn(text, "0");
  }
  AppendColumn(text, fPanorama);
  text.pop_back();  // no tab after the last column

  // Keep room for the line end: a line without one would run into the next record.
  const long room = 255 - long(line.Length()) - 1;
  if (room < 0) return;
  // The first four columns make the place: texts too long for the position to fit behind
  // them are shortened (the country first), so that a cut line still reads back as a place.
  long excess = long(name.size() + country.size()) + coordinates - room;
  for (std::string* column : {&country, &name}) {
    const long cut = std::min(excess, long(column->size()) - 1);  // the tab stays
    if (cut <= 0) continue;
    column->erase(column->size() - 1 - std::size_t(cut), std::size_t(cut));
    excess -= cut;
  }
  text.insert(0, country);
  text.insert(0, name);
  if (long(text.size()) > room) text.resize(std::size_t(room));
  line.Append(text.data(), UInt8(text.size()));
  line.Append(kCR);
}

LStr255 TCityItem::ZoneHoursText(double hours) {
  const double tenths = hours * 10.0;
  return LStr255(hours, 1, std::fabs(tenths - std::round(tenths)) < 1e-6 ? 1 : 2);
}

SInt32 TCityItem::LongitudeTimeZone(const TPolar& position) {
  const double longitude = modpi(position.phi);
  if (!std::isfinite(longitude)) return 0;  // a damaged line
  const long degrees = long(longitude * kDegreesPerRadian);  // toward zero
  const long hours = longitude >= 0.0 ? (degrees + 7) / 15 : (degrees - 7) / 15;
  return SInt32(hours * 3600);
}

SInt32 TCityItem::DeriveTimeZone(const TPolar& position) { return sTimeZoneRule(position); }

void TCityItem::SetTimeZoneRule(TimeZoneRule rule) { sTimeZoneRule = rule ? rule : &TCityItem::LongitudeTimeZone; }
