#include "location/TGazetteerConverter.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"

namespace {

constexpr unsigned char kTab = 9;
constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;

// A field as it stands, trimmed of spaces.
void PlainField(const LStr255& line, long& position, LStr255& field) {
  UStrings::ExtractCommaDelimitedField(line, position, field, true);
}

// A text field: trimmed, without double quotes.
void TextField(const LStr255& line, long& position, LStr255& field) {
  PlainField(line, position, field);
  field.StripAllOccurrences('"');
  field.StripLeadingSpaces();
  field.StripTrailingSpaces();
}

long IntegerField(const LStr255& line, long& position) {
  LStr255 field;
  PlainField(line, position, field);
  return static_cast<long>(field);
}

// A coordinate column: degrees (east or north positive) and the text the city file gets.
// A plain number is written as it stands; an angle text with a hemisphere letter is read
// with the angle parsers (whose longitudes count west) and written as decimal degrees. Each
// text is read once and both uses take that reading: a plain "-74" is 74 degrees west in
// the city file, and through the west-counting parser alone it would take the zone of a
// place 74 degrees east.
bool ReadCoordinate(const LStr255& text, bool isLongitude, double& degrees, LStr255& column) {
  if (text.Length() == 0) return false;
  char buffer[256];
  text.CopyToCString(buffer);
  char* end = nullptr;
  const double plain = std::strtod(buffer, &end);
  if (end != buffer && *end == 0) {
    degrees = plain;
    column = text;
  } else {
    unsigned char ok = false;
    const double radians =
        isLongitude ? -UStrings::String2Longitude(text, ok) : UStrings::String2Latitude(text, ok);
    if (!ok) return false;
    degrees = radians * kDegreesPerRadian;
    column = LStr255(degrees, 1, 8);
  }
  return std::isfinite(degrees) && (isLongitude || std::fabs(degrees) <= 90.0);
}

// A tab or a line end inside a name would shift every later column of the place, or start a
// new place, in the city file: it becomes a space.
void AppendColumn(std::string& line, const LStr255& text) {
  for (UInt8 i = 1; i <= text.Length(); ++i) {
    const unsigned char c = text[i];
    line.push_back(char(c == kTab || c == kCR || c == kLF ? ' ' : c));
  }
  line.push_back(char(kTab));
}

void ReadNameList(LStream& stream, TValueList& list, bool provinces) {
  LStr255 line, ignored, name, division, country, key;
  long overlong = 0;
  while (TCityList::ReadRecordLine(stream, line, overlong)) {
    long position = 1;
    if (provinces) {
      PlainField(line, position, ignored);
      TextField(line, position, name);
      TextField(line, position, division);
      if (position > line.Length()) continue;  // no fourth field
      TextField(line, position, country);
      key = country;
      key += division;
    } else {
      TextField(line, position, key);
      TextField(line, position, name);
    }
    TGazetteerConverter::ConvertDiacritics(name);
    list.Set(key, name, 0);
  }
}

TValueList* LoadNameList(LFile& file, bool provinces) {
  LFileStream stream(file);
  stream.OpenDataFork(fsRdPerm);
  auto list = std::make_unique<TValueList>("names");
  list->fAllowNewEntries = true;
  stream.SetMarker(0, streamFrom_Start);
  ReadNameList(stream, *list, provinces);
  list->fAllowNewEntries = false;
  stream.CloseDataFork();
  return list.release();
}

}  // namespace

TValueList* TGazetteerConverter::LoadCountryNames(LFile& file) { return LoadNameList(file, false); }

TValueList* TGazetteerConverter::LoadProvinceNames(LFile& file) { return LoadNameList(file, true); }

void TGazetteerConverter::ReadCountryNames(LStream& stream, TValueList& list) { ReadNameList(stream, list, false); }

void TGazetteerConverter::ReadProvinceNames(LStream& stream, TValueList& list) { ReadNameList(stream, list, true); }

void TGazetteerConverter::ConvertDiacritics(LStr255& text) {
  while (const UInt8 position = text.Find('@')) text.Remove(position, 2);
}

bool TGazetteerConverter::IsPlaceTaken(const LStr255& countryCode, long a, long b, long c, long d) {
  if (countryCode.CompareTo("US") == 0 || countryCode.CompareTo("CA") == 0) return b >= 0;
  if (b > 19) return true;
  if (b != 0) return a > 2;
  return a > 2 || c > 2 || (d != 0 && d <= 3);
}

TGazetteerConverter::Counts TGazetteerConverter::ConvertCIALocations(LStream& gazetteer, const TValueList& countries,
                                                                     const TValueList& provinces,
                                                                     TCityList& earthCities, LStream& output) {
  Counts counts;
  LStr255 line, ignored, name, countryCode, division, rankB, longitudeText, latitudeText;
  LStr255 country, province, key, latitudeColumn, longitudeColumn;
  LStr255 nearName, nearCountry, nearPanorama;
  // A line over 255 bytes is passed over and counted, not taken as the file's end: one long
  // record would otherwise drop every place after it without a word.
  while (TCityList::ReadRecordLine(gazetteer, line, counts.linesSkipped)) {
    if (UFileUtilities::IsLineBlank(line)) continue;
    ++counts.placesRead;

    long position = 1;
    PlainField(line, position, ignored);
    TextField(line, position, name);
    const long a = IntegerField(line, position);
    TextField(line, position, countryCode);
    TextField(line, position, division);
    IntegerField(line, position);
    PlainField(line, position, rankB);
    const long b = static_cast<long>(rankB);
    const long c = IntegerField(line, position);
    const long d = IntegerField(line, position);

    country.Assign("");
    countries.Get(countryCode, country);
    province.Assign("");
    if (division.Length() != 0) {
      key = countryCode;
      if (division.Length() == 1) key += "0";
      key += division;
      provinces.Get(key, province);
      ConvertDiacritics(province);
    }
    if (!IsPlaceTaken(countryCode, a, b, c, d)) continue;

    PlainField(line, position, ignored);
    PlainField(line, position, longitudeText);
    PlainField(line, position, latitudeText);
    double longitude = 0.0, latitude = 0.0;
    // A place whose position cannot be read is left out: written, it would stand at 0 degrees
    // north and east, in the ocean off Africa, under its own name.
    if (!ReadCoordinate(longitudeText, true, longitude, longitudeColumn) ||
        !ReadCoordinate(latitudeText, false, latitude, latitudeColumn)) {
      ++counts.linesSkipped;
      continue;
    }

    double distance = 0.0, direction = 0.0, zoneSeconds = 0.0;
    TCartesian vector;
    earthCities.GetNearestCity(TPolar(longitude * kRadiansPerDegree, latitude * kRadiansPerDegree, 1.0), nearName,
                               nearCountry, distance, direction, zoneSeconds, vector, nearPanorama);

    ConvertDiacritics(name);
    std::string text;
    AppendColumn(text, name);
    AppendColumn(text, country);
    AppendColumn(text, latitudeColumn);
    AppendColumn(text, longitudeColumn);
    AppendColumn(text, TCityItem::ZoneHoursText(zoneSeconds / 3600.0));
    AppendColumn(text, province);
    AppendColumn(text, rankB);
    // A line cut at 255 bytes must keep its end, or the next place would run into it.
    if (text.size() > 254) text.resize(254);
    text.push_back(char(kCR));
    output.WriteBlock(text.data(), SInt32(text.size()));
    ++counts.placesTaken;
  }
  return counts;
}

TGazetteerConverter::Counts TGazetteerConverter::ConvertCIALocations(LFile& gazetteer, const TValueList& countries,
                                                                     const TValueList& provinces,
                                                                     TCityList& earthCities, LFile& output) {
  LFileStream input(gazetteer);
  input.OpenDataFork(fsRdPerm);
  Handle data = nullptr;
  try {
    data = input.ReadDataFork();
  } catch (const LException&) {
    data = nullptr;
  }
  std::unique_ptr<LHandleStream> memory;
  if (data != nullptr) memory = std::make_unique<LHandleStream>(data);
  LStream& source = memory ? static_cast<LStream&>(*memory) : static_cast<LStream&>(input);
  source.SetMarker(0, streamFrom_Start);

  LFileStream out(output);
  if (!out.FileOrFolderExists() && !out.CreateFile()) Throw_(fnfErr);
  out.OpenDataFork(fsRdWrPerm);
  out.SetLength(0);  // an older, longer file must not keep its tail
  const Counts counts = ConvertCIALocations(source, countries, provinces, earthCities, out);
  out.CloseDataFork();
  input.CloseDataFork();
  return counts;
}
