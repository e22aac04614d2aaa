/*
 * Turns the raw bytes of a shower file into records. ForEachLine cuts the bytes into lines and
 * hands the useful ones to a callback; FillRecord takes such a line apart at its tabs and stores
 * the fields one after another. The dates are read by fixed character positions and become Julian
 * dates, and the first field that cannot be used ends the record there.
 */
#include "events/UMeteorShowerText.h"

#include <cstdio>

#include "foundation/strings/UStrings.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr double kLatestJulianDate = 400000000.0;

// Characters first to first + count - 1 (from 1) of the text as a whole number; digits only
// (a sign is not expected), anything else counting as nothing.
long FixedNumber(const LStr255& text, int first, int count) {
  // "2024" builds up as 2, 20, 202, 2024. A field that is too short gives the number of the digits
  // it has, or 0 when the positions lie past its end.
  long value = 0;
  for (int i = first; i < first + count && i <= text.Length(); ++i) {
    const unsigned char c = text[i];
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return value;
}

// "YYYY-MM-DD HH:MM:SS", a "b" in place of the first separator for a year before the era.
double DateField(const LStr255& field) {
  OstrelDateTimeRec date;
  date.year = SInt32(FixedNumber(field, 1, 4));
  // The letter takes the place of the first dash, so the later positions do not shift:
  // "0044b03-15" gives year -44, month 3, day 15.
  if (field.Length() >= 5 && field[5] == 'b') date.year = -date.year;
  date.month = SInt16(FixedNumber(field, 6, 2));
  date.day = SInt16(FixedNumber(field, 9, 2));
  date.hour = SInt16(FixedNumber(field, 12, 2));
  date.minute = SInt16(FixedNumber(field, 15, 2));
  date.second = SInt16(FixedNumber(field, 18, 2));
  return UTimeUtilities::Civil2Julian(date);
}

}  // namespace

void UMeteorShowerText::ForEachLine(const char* bytes, std::size_t length, const std::string& fileName,
                                    const std::function<void(const LStr255& line)>& visit) {
  if (bytes == nullptr) return;
  long lineNumber = 0;
  std::size_t at = 0;
  while (at < length) {
    const std::size_t begin = at;
    while (at < length && bytes[at] != '\r' && bytes[at] != '\n') ++at;
    const std::size_t end = at;
    if (at < length) {
      const char first = bytes[at++];
      // Two different end characters count as one line end, two equal ones as two: CR LF closes
      // one line, while LF LF closes one and leaves an empty line after it.
      if (at < length && (bytes[at] == '\r' || bytes[at] == '\n') && bytes[at] != first) ++at;
    }
    // Blank and comment lines are counted too, so that the number in the log is the line's place
    // in the file.
    ++lineNumber;
    std::size_t kept = end - begin;
    if (kept > std::size_t(kLongestLine)) {
      std::fprintf(stderr, "Meteor showers: line %ld of \"%s\" is longer than %d bytes; the rest is not read\n",
                   lineNumber, fileName.c_str(), kLongestLine);
      // Without this cut the cast to UInt8 below would wrap: a line of 256 bytes would come out
      // with length 0.
      kept = kLongestLine;
    }
    LStr255 line;
    line.Assign(bytes + begin, UInt8(kept));
    bool blank = true;
    for (int i = 1; i <= line.Length() && blank; ++i) blank = line[i] == ' ' || line[i] == '\t';
    if (blank) continue;
    if (line.Length() >= 2 && line[1] == '/' && line[2] == '/') continue;
    visit(line);
  }
}

void UMeteorShowerText::FillRecord(MeteorShowerEvent* record, const LStr255& line) {
  if (record == nullptr) return;
  long position = 1;
  LStr255 field;
  for (int n = 1; n <= 12; ++n) {
    UStrings::ExtractTabDelimitedField(line, position, field, true);
    // A gap ends the reading, so a line with an empty third field sets the name and the suffix but
    // no dates, position or rate.
    if (field.Length() == 0) return;
    switch (n) {
      case 1: record->fName = field; break;
      case 2: record->fRadiantSuffix = field; break;
      case 3: record->fRadiantAlternateName = field; break;
      case 4:
      case 5:
      case 6: {
        const double jd = DateField(field);
        // Written as a negated range test because a NaN fails both comparisons and is turned away
        // here as well.
        if (!(jd >= 0.0 && jd <= kLatestJulianDate)) return;
        SLongDateRec& date = n == 4 ? record->fStartDate : n == 5 ? record->fEndDate : record->fPeakDate;
        date.SetJulianDate(jd);
        break;
      }
      case 7: record->fExtra1 = double(field); break;
      case 8: record->fRadiantRA = double(field); break;
      case 9: record->fRadiantDec = double(field); break;
      case 10: record->fExtra2 = double(field); break;
      case 11: record->fExtra3 = double(field); break;
      case 12: record->fRate = SInt32(long(field)); break;
      default: break;
    }
  }
}
