#include "bodies/TCityItem.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"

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

std::string ToText(const LStr255& field) {
  return ToStdString(field);
}

// A coordinate column: the number of degrees, or NaN when the text holds none.
double ReadDegrees(const LStr255& field) {
  if (field.Length() == 0) return std::nan("");
  return static_cast<double>(field);
}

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

  long position = 1;
  LStr255 name, country, latitude, longitude;
  UStrings::ExtractTabDelimitedField(line, position, name, false);
  UStrings::ExtractTabDelimitedField(line, position, country, false);
  UStrings::ExtractTabDelimitedField(line, position, latitude, false);
  // The fourth column exists when a tab ended the third one.
  if (position > length + 1) return false;
  UStrings::ExtractTabDelimitedField(line, position, longitude, false);

  const double latitudeDegrees = ReadDegrees(latitude);
  const double longitudeDegrees = ReadDegrees(longitude);
  if (!std::isfinite(latitudeDegrees) || !std::isfinite(longitudeDegrees) || std::fabs(latitudeDegrees) > 90.0)
    return false;

  fName = ToText(name);
  fCountry = ToText(country);
  fPosition = TPolar(longitudeDegrees * kRadiansPerDegree, latitudeDegrees * kRadiansPerDegree, 1.0);

  LStr255 field;
  auto nextColumn = [&]() -> bool {
    if (position > length) return false;
    UStrings::ExtractTabDelimitedField(line, position, field, false);
    return true;
  };

  if (fullForm) {
    double hours = 0.0;
    if (nextColumn()) {
      hours = static_cast<double>(field);
      ConstrainDouble_tToRange(hours, -kMaxZoneHours, kMaxZoneHours);
    }
    if (std::fabs(hours) < kNoZoneHours)
      fTimeZone = float(DeriveTimeZone(fPosition));
    else
      fTimeZone = float(hours * kSecondsPerHour);
    if (nextColumn()) fProvince = ToText(field);
    if (nextColumn()) fType = ToText(field);
    nextColumn();  // reserved
    if (nextColumn()) fPanorama = ToText(field);
  } else {
    fType = fCountry;
    fProvince.clear();
    if (nextColumn()) fPanorama = ToText(field);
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
