/*
 * Turns the time locale named by the environment into packed byte records, one for date and time
 * formats and one for day and month names. GetIntlResource opens the locale, reads its strings,
 * passes them to MakeIntl0FromPOSIXFormats or MakeIntl1FromNames, and frees the locale afterwards.
 * Those two makers never touch the locale themselves, so they work on whatever strings they are
 * given. Formats are first broken up by SplitFormat into parallel lists of fields and literals,
 * and the record is filled from those lists. A format that doesn't fit yields false and an empty
 * vector, while names fall back to English when no locale is found.
 */
#include "platform/IntlSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/TextUtils.h"

namespace {

// Byte offsets of the 'itl0' record.
constexpr long kDateOrderByte = 7;
constexpr long kShortDateFlagsByte = 8;
constexpr long kDateSeparatorByte = 9;
constexpr long kTimeCycleByte = 10;
constexpr long kTimeFlagsByte = 11;
constexpr long kMorningByte = 12;
constexpr long kEveningByte = 16;
constexpr long kTimeSeparatorByte = 20;
constexpr long kVersionByte = 30;

constexpr UInt8 kCenturyFlag = 0x80;
constexpr UInt8 kMonthLeadingZeroFlag = 0x40;
constexpr UInt8 kDayLeadingZeroFlag = 0x20;
constexpr UInt8 kSecondLeadingZeroFlag = 0x80;
constexpr UInt8 kMinuteLeadingZeroFlag = 0x40;
constexpr UInt8 kHourLeadingZeroFlag = 0x20;

constexpr UInt8 k24HourCycle = 0;
constexpr UInt8 k12HourCycleFrom12 = 255;

// One field of a strftime format: its conversion character and whether it pads with zeros.
struct Field {
  char conversion = 0;
  bool zeroPadded = true;
};

// Splits a strftime format into its fields and the literal text between them (literals has
// one more element than fields). Composite conversions are expanded first.
void SplitFormat(std::string_view format, std::string_view twelveHourFormat,
                 std::vector<Field>& fields, std::vector<std::string>& literals, int depth = 0) {
  // The first literal must exist before the loop, since text is added to the last one. A nested
  // call finds the list already started and carries on in it, so a composite's first literal joins
  // the text before it.
  if (literals.empty()) literals.emplace_back();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      // A lone % at the very end also lands here and counts as literal text.
      literals.back() += c;
      continue;
    }
    ++i;
    bool zeroPadded = true;
    // glibc flags and the alternative-representation modifiers.
    while (i < format.size() && std::strchr("-_0^#EO", format[i]) != nullptr) {
      if (format[i] == '-' || format[i] == '_') zeroPadded = false;
      if (format[i] == '0') zeroPadded = true;
      ++i;
    }
    if (i >= format.size()) break;
    const char conversion = format[i];
    // The limit ends the recursion when the 12-hour format itself contains %r: beyond two levels
    // the composite is stored as an ordinary field.
    if (depth < 2) {
      switch (conversion) {
        case 'D': SplitFormat("%m/%d/%y", twelveHourFormat, fields, literals, depth + 1); continue;
        case 'F': SplitFormat("%Y-%m-%d", twelveHourFormat, fields, literals, depth + 1); continue;
        case 'T': SplitFormat("%H:%M:%S", twelveHourFormat, fields, literals, depth + 1); continue;
        case 'R': SplitFormat("%H:%M", twelveHourFormat, fields, literals, depth + 1); continue;
        case 'r': SplitFormat(twelveHourFormat, twelveHourFormat, fields, literals, depth + 1); continue;
        default: break;
      }
    }
    if (conversion == '%') {
      literals.back() += '%';
      continue;
    }
    // %e, %k and %l pad with spaces.
    if (conversion == 'e' || conversion == 'k' || conversion == 'l') zeroPadded = false;
    // Each field opens a new literal, so literals[k] stands before field k and literals[k + 1]
    // after it. "%d.%m.%Y" gives the fields d, m, Y and the literals "", ".", ".", "".
    fields.push_back({conversion, zeroPadded});
    literals.emplace_back();
  }
}

// The 1-4 bytes of a marker in Mac Roman, zero-filled, into the record.
void PutMarker(std::vector<UInt8>& bytes, long offset, std::string_view utf8) {
  // Converted before it is cut, so that the four-byte limit counts Mac Roman characters and not
  // UTF-8 bytes.
  const std::string text = UTF8ToMacRoman(utf8);
  for (long k = 0; k < 4; ++k) {
    bytes[std::size_t(offset + k)] = std::size_t(k) < text.size() ? UInt8(text[std::size_t(k)]) : 0;
  }
}

// The record has one byte for a separator, so only a single ASCII character that is neither letter
// nor digit passes. A space passes; ", " and "h" don't.
bool IsSeparator(const std::string& literal) {
  return literal.size() == 1 && static_cast<unsigned char>(literal[0]) < 128 &&
         std::isalnum(static_cast<unsigned char>(literal[0])) == 0;
}

constexpr std::string_view kEnglishDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::string_view kEnglishMonths[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The user's LC_TIME locale, or none for the C and POSIX locales and when the named locale
// is not installed. The caller frees it with freelocale.
locale_t UserTimeLocale() {
  // The first variable that is set and not empty wins, so LC_ALL overrides LC_TIME, which
  // overrides LANG. An empty value counts as unset.
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != 0) {
      name = value;
      break;
    }
  }
  if (name == nullptr) return locale_t(nullptr);
  const std::string_view text(name);
  if (text == "C" || text == "POSIX" || text.starts_with("C.")) return locale_t(nullptr);
  return newlocale(LC_TIME_MASK, name, locale_t(nullptr));
}

}  // namespace

bool MakeIntl0FromPOSIXFormats(std::string_view dateFormat, std::string_view timeFormat,
                               std::string_view am, std::string_view pm,
                               std::vector<UInt8>& bytes, std::string_view twelveHour) {
  // Emptied first, so that each early return below leaves no stale record behind.
  bytes.clear();

  // Date: exactly day, month and year, joined by one repeated separator character.
  std::vector<Field> dateFields;
  std::vector<std::string> dateLiterals;
  SplitFormat(dateFormat, twelveHour, dateFields, dateLiterals);
  // The size test comes first because it guarantees the four literals that the later tests index.
  // "%Y. %m. %d." fails here, as it ends in text and its separators are two characters long.
  if (dateFields.size() != 3 || !dateLiterals.front().empty() || !dateLiterals.back().empty() ||
      !IsSeparator(dateLiterals[1]) || dateLiterals[1] != dateLiterals[2]) {
    return false;
  }
  // The fourth element stays zero and ends the string for strcmp below.
  char order[4] = {};
  UInt8 shortDateFlags = 0;
  for (int k = 0; k < 3; ++k) {
    switch (dateFields[std::size_t(k)].conversion) {
      case 'd':
      case 'e':
        order[k] = 'D';
        if (dateFields[std::size_t(k)].zeroPadded) shortDateFlags |= kDayLeadingZeroFlag;
        break;
      case 'm':
        order[k] = 'M';
        if (dateFields[std::size_t(k)].zeroPadded) shortDateFlags |= kMonthLeadingZeroFlag;
        break;
      case 'Y': order[k] = 'Y'; shortDateFlags |= kCenturyFlag; break;
      case 'y': order[k] = 'Y'; break;
      default: return false;
    }
  }
  static constexpr const char* kOrders[6] = {"MDY", "DMY", "YMD", "MYD", "DYM", "YDM"};
  int dateOrder = -1;
  // The index in kOrders is the value stored in the record. A repeated field matches nothing:
  // "%d/%d/%Y" gives "DDY" and is refused.
  for (int k = 0; k < 6; ++k) {
    if (std::strcmp(order, kOrders[k]) == 0) dateOrder = k;
  }
  if (dateOrder < 0) return false;

  // Time: the hour field decides the clock; the separator is what follows the hour.
  std::vector<Field> timeFields;
  std::vector<std::string> timeLiterals;
  SplitFormat(timeFormat, twelveHour, timeFields, timeLiterals);
  int hourField = -1;
  bool twelveHourClock = false;
  UInt8 timeFlags = 0;
  // For "%I:%M:%S %p" the hour is field 0, the clock is a 12-hour one and the flags add up to 0x20
  // + 0x40 + 0x80 = 0xE0. Other fields, such as %p, are passed over.
  for (std::size_t k = 0; k < timeFields.size(); ++k) {
    const Field& field = timeFields[k];
    switch (field.conversion) {
      case 'H':
      case 'k':
      case 'I':
      case 'l':
        if (hourField < 0) hourField = int(k);
        twelveHourClock = field.conversion == 'I' || field.conversion == 'l';
        if (field.zeroPadded) timeFlags |= kHourLeadingZeroFlag;
        break;
      case 'M':
        if (field.zeroPadded) timeFlags |= kMinuteLeadingZeroFlag;
        break;
      case 'S':
        if (field.zeroPadded) timeFlags |= kSecondLeadingZeroFlag;
        break;
      default: break;
    }
  }
  if (hourField < 0) return false;
  // Always a valid index, because a literal follows each field. "%Hh%M" has a letter after the
  // hour, so the colon is used instead.
  const std::string& afterHour = timeLiterals[std::size_t(hourField) + 1];
  const char timeSeparator = IsSeparator(afterHour) ? afterHour[0] : ':';

  // Nothing can fail from here on; bytes not written below stay zero.
  bytes.assign(std::size_t(kIntl0Size), 0);
  bytes[kDateOrderByte] = UInt8(dateOrder);
  bytes[kShortDateFlagsByte] = shortDateFlags;
  bytes[kDateSeparatorByte] = UInt8(dateLiterals[1][0]);
  bytes[kTimeCycleByte] = twelveHourClock ? k12HourCycleFrom12 : k24HourCycle;
  bytes[kTimeFlagsByte] = timeFlags;
  bytes[kTimeSeparatorByte] = UInt8(timeSeparator);
  // A 24-hour clock writes no marker: its suffix fields stay zero.
  PutMarker(bytes, kMorningByte, am);
  PutMarker(bytes, kEveningByte, pm);
  bytes[kVersionByte] = 1;
  return true;
}

void MakeIntl1FromNames(const std::string_view (&days)[7], const std::string_view (&months)[12],
                        std::vector<UInt8>& bytes) {
  // Zeroing the whole record leaves the unused tail of each slot as zeros.
  bytes.assign(std::size_t(kIntl1NamesSize), 0);
  auto put = [&bytes](long slot, std::string_view utf8) {
    std::string name = UTF8ToMacRoman(utf8);
    // A slot has 16 bytes and the first holds the length, so a longer name would run into the next
    // slot.
    if (name.size() > 15) name.resize(15);
    UInt8* at = bytes.data() + slot * 16;
    at[0] = UInt8(name.size());
    std::memcpy(at + 1, name.data(), name.size());
  };
  for (long k = 0; k < 7; ++k) put(k, days[k]);
  // Months follow the seven days: March is slot 7 + 2 = 9, at byte 144.
  for (long k = 0; k < 12; ++k) put(7 + k, months[k]);
}

void MakeEnglishIntl1(std::vector<UInt8>& bytes) {
  MakeIntl1FromNames(kEnglishDays, kEnglishMonths, bytes);
}

bool GetIntlResource(SInt16 id, std::vector<UInt8>& bytes) {
  bytes.clear();
  // Other numbers are refused before a locale is opened, so there is nothing to free.
  if (id != kIntlFormatsResource && id != kIntlNamesResource) return false;
  locale_t locale = UserTimeLocale();
  if (locale == locale_t(nullptr)) {
    // The names always exist: English ones without a user locale.
    if (id == kIntlNamesResource) MakeEnglishIntl1(bytes);
    return id == kIntlNamesResource;
  }
  bool made = false;
  if (id == kIntlFormatsResource) {
    // A locale without a 12-hour format names none; %r then reads as the usual one.
    std::string twelveHour = nl_langinfo_l(T_FMT_AMPM, locale);
    if (twelveHour.empty()) twelveHour = "%I:%M:%S %p";
    made = MakeIntl0FromPOSIXFormats(nl_langinfo_l(D_FMT, locale), nl_langinfo_l(T_FMT, locale),
                                     nl_langinfo_l(AM_STR, locale),
                                     nl_langinfo_l(PM_STR, locale), bytes, twelveHour);
  } else {
    static constexpr nl_item kDayItems[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    static constexpr nl_item kMonthItems[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                                MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    // A later nl_langinfo_l call may overwrite the string an earlier one returned, so each name is
    // copied here. The views point into these copies, which must outlive the call to
    // MakeIntl1FromNames.
    std::string storage[19];
    std::string_view days[7];
    std::string_view months[12];
    for (int k = 0; k < 7; ++k) days[k] = storage[k] = nl_langinfo_l(kDayItems[k], locale);
    for (int k = 0; k < 12; ++k) {
      months[k] = storage[7 + k] = nl_langinfo_l(kMonthItems[k], locale);
    }
    MakeIntl1FromNames(days, months, bytes);
    made = true;
  }
  // Freed only after the records are built, because the strings from nl_langinfo_l belong to the
  // locale.
  freelocale(locale);
  if (!made) bytes.clear();
  return made;
}
