#pragma once
// The system's international settings in the byte layouts of the classic international
// resources: 'itl0' (number, date and time formats) and 'itl1' (names of the days and the
// months). Linux has no such resources; they are made here from the user's POSIX locale
// (LC_TIME), and the C or POSIX locale, or a locale whose formats do not fit these layouts,
// supplies none, so that the callers keep their English defaults.
//
// 'itl0' layout (32 bytes; the bytes the program reads):
//   7  date order: 0 M/D/Y, 1 D/M/Y, 2 Y/M/D, 3 M/Y/D, 4 D/Y/M, 5 Y/D/M
//   8  short-date flags: 0x80 century, 0x40 month leading zero, 0x20 day leading zero
//   9  date separator character
//   10 time cycle: 0 24-hour, 1 12-hour counting 0-11, 255 12-hour counting 12, 1-11
//   11 time flags: 0x80 second leading zero, 0x40 minute, 0x20 hour
//   12-15 morning marker, 16-19 evening marker (a leading space is skipped, zero ends)
//   20 time separator character
//   21-24, 25-28 the suffixes written after a 24-hour time (morning, evening)
//   30-31 version
//
// 'itl1' layout (the part the program reads): 7 day names (Sunday first) then 12 month
// names, each a length-prefixed string in a 16-byte slot, Mac Roman.

#include <string_view>
#include <vector>

#include "platform/MacTypes.h"

constexpr SInt16 kIntlFormatsResource = 0;  // 'itl0'
constexpr SInt16 kIntlNamesResource = 1;    // 'itl1'

constexpr long kIntl0Size = 32;
constexpr long kIntl1NamesSize = 19 * 16;

// The resource of that number (0 or 1) from the user's locale; false, with bytes emptied,
// when the system supplies none.
bool GetIntlResource(SInt16 id, std::vector<UInt8>& bytes);

// An 'itl0' record from the POSIX formats of a locale (strftime notation: date format such
// as "%d.%m.%Y", time format such as "%I:%M:%S %p", and the AM and PM strings, UTF-8).
// False when the formats do not fit the record: a date format without exactly one day,
// month and year field, or whose separators are not the same single character. %r in the
// time format stands for twelveHourFormat.
bool MakeIntl0FromPOSIXFormats(std::string_view dateFormat, std::string_view timeFormat,
                               std::string_view am, std::string_view pm,
                               std::vector<UInt8>& bytes,
                               std::string_view twelveHourFormat = "%I:%M:%S %p");

// An 'itl1' record from names in UTF-8 (7 days from Sunday, 12 months from January); names
// are converted to Mac Roman and cut to 15 bytes.
void MakeIntl1FromNames(const std::string_view (&days)[7], const std::string_view (&months)[12],
                        std::vector<UInt8>& bytes);

// An 'itl1' record with the English names.
void MakeEnglishIntl1(std::vector<UInt8>& bytes);
