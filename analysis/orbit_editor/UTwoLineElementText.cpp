/*
 * Writes orbital elements into fixed columns and picks such a pair of lines out of free text.
 * Writing starts from a blank 69-column line; each value is turned into text that fits its field,
 * placed by 1-based columns, and the checksum comes last because it sums the finished columns.
 * Work is done in std::string and copied to the LStr255 results at the end. The search splits the
 * text into lines, trims them and goes by length and first character.
 */
#include "analysis/orbit_editor/UTwoLineElementText.h"

#include <cmath>
#include <string>

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "time/UTimeUtilities.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

constexpr double kRadiansPerCentury2PerRevolutionPerDay2 = 8382244365.666424;     // 2 pi x 36525^2
constexpr int kLineLength = 69;
// Digits after the decimal point of the number texts.
constexpr short kNumberDigits = 15;
constexpr signed char kFixedNotation = 1;

std::string FixedText(double value, short digits) { return ToStdString(LStr255(value, kFixedNotation, digits)); }

// The text of a number for a field of the given width: the fixed-point text with 15 digits
// after the point, or, when that does not fit, the text rounded at the field's last column.
std::string FieldText(double value, std::size_t width, std::size_t prefixBlanks) {
  std::string text = std::string(prefixBlanks, ' ') + FixedText(value, kNumberDigits);
  if (text.size() <= width) return text;
  const std::size_t point = text.find('.');
  if (point != std::string::npos && point + 1 < width) {
    // Starts with the digits that fill the field and drops one whenever rounding makes the number
    // longer: 99.999999 in 8 columns gives "100.00000" with five digits, which is too long, then
    // "100.0000" with four.
    for (short digits = short(width - point - 1); digits >= 0; --digits) {
      std::string rounded = std::string(prefixBlanks, ' ') + FixedText(value, digits);
      // A carry can use up the last decimal: 999999.96 in 8 columns ends as "1000000", and the
      // point is added to fill the column left over.
      if (digits == 0 && rounded.size() < width) rounded += '.';
      if (rounded.size() <= width) return rounded;
    }
  }
  // Reached when the point would stand in the field's last column or beyond it: 1234567.25 in 8
  // columns becomes "1234567.".
  return text.substr(0, width);
}

// A text placed into columns first..last (1-based) of the line: shorter texts end at last.
void Place(std::string& line, const std::string& text, int first, int last) {
  const std::size_t width = std::size_t(last - first + 1);
  const std::string cut = text.size() >= width ? text.substr(0, width) : text;
  // Column last, counted from 1, is also the index just past the field, so "25544" in columns 3 to
  // 7 replaces indexes 2 to 6. The line must already reach column last.
  line.replace(std::size_t(last) - cut.size(), cut.size(), cut);
}

// The blanks matter: Place leaves the columns to the left of a shorter text as they were.
std::string Template(char number) {
  std::string line(kLineLength, ' ');
  line[0] = number;
  return line;
}

// The old content of column 69 is not summed, so a second run gives the same digit. "1 25544"
// followed by blanks sums to 21 and gives '1'; one '-' more makes it 22 and gives '2'.
void AddCheckSum(std::string& line) {
  line.resize(kLineLength, ' ');
  int sum = 0;
  for (int i = 0; i < kLineLength - 1; ++i) {
    const char c = line[std::size_t(i)];
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  line[kLineLength - 1] = char('0' + sum % 10);
}

// The length is passed as a single byte, so the text must not be longer than 255 characters.
void Assign(LStr255& target, const std::string& text) { target.Assign(text.data(), UInt8(text.size())); }

// Leading blanks, trailing blanks and trailing NULs removed.
std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

}  // namespace

void UTwoLineElementText::PlaceNumber(LStr255& line, double value, int first, int last) {
  std::string text = ToStdString(line);
  // Extends a short line with blanks up to the field's end, as Place cannot write past the end of
  // the line.
  text.resize(std::max<std::size_t>(text.size(), std::size_t(last)), ' ');
  Place(text, FieldText(value, std::size_t(last - first + 1), 0), first, last);
  Assign(line, text);
}

void UTwoLineElementText::PlaceWhole(LStr255& line, long value, int first, int last) {
  std::string text = ToStdString(line);
  text.resize(std::max<std::size_t>(text.size(), std::size_t(last)), ' ');
  Place(text, std::to_string(value), first, last);
  Assign(line, text);
}

void UTwoLineElementText::AddCheckSumToNASALine(LStr255& line) {
  std::string text = ToStdString(line);
  AddCheckSum(text);
  Assign(line, text);
}

void UTwoLineElementText::FillInNASATwoLines(TKeplerianElements& elements, LStr255& line1, LStr255& line2) {
  const double epochDate = elements.GetEpochDate();
  // Centuries from J2000.0: a date of 2488070.0 gives 1. The element getters below are all asked
  // for this same moment.
  const double epochCenturies = (epochDate - 2451545.0) / 36525.0;
  const std::string catalogue = std::to_string(elements.GetCatalogNumber());

  std::string first = Template('1');
  Place(first, catalogue, 3, 7);
  Place(first, "xxxxxxxx", 10, 17);
  const double epoch = UTimeUtilities::JulianToNASAEpoch(epochDate);
  // The epoch number holds the year in its thousands and the day of the year below them: 24045.5
  // splits into year 24 and day 45.5.
  const long year = long(std::floor(epoch / 1000.0));
  // The remainder of a negative year is negative in C++; adding 100 brings it back into range, so
  // -1 gives 99.
  const long shortYear = ((year % 100) + 100) % 100;
  Place(first, (shortYear < 10 ? " " : "") + std::to_string(shortYear), 19, 20);
  const double day = epoch - 1000.0 * double(year);
  // The leading blanks stand in for missing hundreds and tens, keeping the decimal point in place:
  // day 45.5 is written " 45.50000000", with the point in column 24 just as for day 145.5.
  Place(first, FieldText(day, 12, day < 10.0 ? 2 : day < 100.0 ? 1 : 0), 21, 32);
  Place(first, FieldText(elements.GetDecayRate() / kRadiansPerCentury2PerRevolutionPerDay2, 10, 0), 34, 43);
  Place(first, "xxxxxxxx", 45, 52);
  Place(first, "xxxxxxxx", 54, 61);
  Place(first, "0", 63, 63);
  Place(first, std::to_string(elements.GetElementSet()), 65, 68);
  AddCheckSum(first);

  std::string second = Template('2');
  Place(second, catalogue, 3, 7);
  Place(second, FieldText(elements.GetInclination(epochCenturies) * kDegreesPerRadian, 8, 0), 9, 16);
  Place(second, FieldText(elements.GetAscendingNode(epochCenturies) * kDegreesPerRadian, 8, 0), 18, 25);
  // The eccentricity's digits after its "0.": at most seven, at least one.
  const std::string eccentricity = FieldText(elements.GetEccentricity(epochCenturies), 9, 0);
  // Nine columns hold "0." and seven digits, so 0.00067034 is first rounded to "0.0006703" and
  // then gives "0006703".
  std::string digits = eccentricity.size() > 2 ? eccentricity.substr(2, 7) : std::string();
  if (digits.empty()) digits = "0";
  // The end column follows from the digit count, so the first decimal stands in column 27 even
  // when there are fewer than seven; right alignment would change the value.
  Place(second, digits, 27, 26 + int(digits.size()));
  Place(second, FieldText(elements.GetArgumentOfPerihelion(epochCenturies) * kDegreesPerRadian, 8, 0), 35, 42);
  Place(second, FieldText(elements.GetMeanAnomaly(epochCenturies) * kDegreesPerRadian, 8, 0), 44, 51);
  Place(second, FieldText(elements.GetMeanMotion(epochCenturies) / kRadiansPerCenturyPerRevolutionPerDay, 11, 0), 53,
        63);
  Place(second, std::to_string(elements.GetEpochRevolutionNumber()), 64, 68);
  AddCheckSum(second);

  Assign(line1, first);
  Assign(line2, second);
}

bool UTwoLineElementText::FindTwoLinesInText(std::string_view text, LStr255& line1, LStr255& line2) {
  std::string_view found1;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, std::min<std::size_t>(end - at, 255));
    // CR LF and LF CR end one line.
    std::size_t next = end;
    if (next < text.size()) {
      const char c = text[next++];
      // Two equal characters in a row are two line ends with an empty line between them, so just a
      // differing second one is swallowed.
      if (next < text.size() && (text[next] == '\r' || text[next] == '\n') && text[next] != c) ++next;
    }
    at = next;
    line = Trimmed(line);
    if (line.size() != std::size_t(kLineLength)) continue;
    // Once a first line is held, later lines beginning with '1' are passed over, as is a '2' line
    // that comes before it.
    if (found1.empty()) {
      if (line.front() == '1') found1 = line;
    } else if (line.front() == '2') {
      Assign(line1, std::string(found1));
      Assign(line2, std::string(line));
      return true;
    }
  }
  return false;
}
