/*
 * Keeps a calendar record consistent by converting it to a Julian date and back after a change,
 * and looks up month and day names in a resource. The Adjust methods and field setters alter a
 * field or the Julian date, then go through Normalize, so overflow is resolved in one place;
 * Midnight leaves that to its caller. The name lookups share LookUpName, which finds standard
 * names in fixed slots and further names by walking a table, checking positions against the
 * resource size.
 */
#include "time/SLongDateRec.h"

#include <cstring>
#include <vector>

#include "platform/IntlSettings.h"

#include "time/UTimeUtilities.h"

void OstrelDateTimeRec::Assign(const SLongDateRec& date) {
  year = date.year;
  month = date.month;
  day = date.day;
  hour = date.hour;
  minute = date.minute;
  second = date.second;
  dayOfWeek = date.dayOfWeek;
}

void OstrelDateTimeRec::AssignTimeOnly(const SLongDateRec& date) {
  year = 0;
  month = 0;
  day = 0;
  dayOfWeek = 0;
  hour = date.hour;
  minute = date.minute;
  second = date.second;
}

// The time fields and dayOfWeek keep their values here, whereas AssignTimeOnly zeroes the date
// fields it does not copy.
void OstrelDateTimeRec::AssignDateOnly(const SLongDateRec& date) {
  year = date.year;
  month = date.month;
  day = date.day;
}

namespace {

// Years in historical numbering (no year 0) moved by a count of years.
SInt32 AddYears(SInt32 year, long years) {
  // Shifting BC years up by one closes the gap at the missing year 0 so that plain addition works:
  // -1 becomes 0, and adding 1 gives AD 1. On the way back, results of 0 or less are shifted down
  // again, so AD 1 minus one year gives -1.
  long astronomical = (year < 0) ? year + 1 : year;
  astronomical += years;
  return SInt32(astronomical <= 0 ? astronomical - 1 : astronomical);
}

}  // namespace

SLongDateRec::SLongDateRec() = default;

SLongDateRec::SLongDateRec(short y, short mo, short d, short h, short mi, short s) {
  year = y;
  month = mo;
  day = d;
  hour = h;
  minute = mi;
  second = s;
  Normalize();
}

SLongDateRec::SLongDateRec(const OstrelDateTimeRec& date) : OstrelDateTimeRec(date) {
  Normalize();
}

SLongDateRec::SLongDateRec(const SLongDateRec& date) : OstrelDateTimeRec(date) {
  Normalize();
}

SLongDateRec::~SLongDateRec() = default;

SLongDateRec& SLongDateRec::operator=(const OstrelDateTimeRec& date) {
  OstrelDateTimeRec::operator=(date);
  Normalize();
  return *this;
}

SLongDateRec& SLongDateRec::operator=(const SLongDateRec& date) {
  OstrelDateTimeRec::operator=(date);
  Normalize();
  return *this;
}

bool SLongDateRec::operator==(const SLongDateRec& other) const {
  return year == other.year && month == other.month && day == other.day &&
         hour == other.hour && minute == other.minute && second == other.second;
}

bool SLongDateRec::CompareDate(const SLongDateRec& other) const {
  return year == other.year && month == other.month && day == other.day;
}

void SLongDateRec::Normalize() {
  // The Julian date is complete as a double before jd_to_cal2 overwrites the fields, so the record
  // can be both source and target.
  jd_to_cal2(UTimeUtilities::Civil2Julian(*this), *this);
}

void SLongDateRec::SetJulianDate(double jd) {
  jd_to_cal2(jd, *this);
  Normalize();
}

double SLongDateRec::GetJulianDate() const { return UTimeUtilities::Civil2Julian(*this); }

void SLongDateRec::AdjustDays(double days) { SetJulianDate(GetJulianDate() + days); }

// The divisor must stay floating-point: integer division would turn any shift of less than 24
// hours into none.
void SLongDateRec::AdjustHours(long hours) { SetJulianDate(GetJulianDate() + hours / 24.0); }

void SLongDateRec::AdjustMinutes(long minutes) {
  SetJulianDate(GetJulianDate() + minutes / 1440.0);
}

void SLongDateRec::AdjustMonths(long months) {
  // Whole years are carried out of the month field first: the calendar formula carries
  // months 0 to 14 exactly but lands days off beyond them.
  long m = long(month) - 1 + months;
  // Division truncates toward zero, so a negative remainder borrows a year. From January, minus
  // two months gives m = -2, years = 0, then m = 10 and years = -1: November of the year before.
  // From November, plus three gives m = 13, hence February of the next year.
  long years = m / 12;
  m %= 12;
  if (m < 0) {
    m += 12;
    --years;
  }
  month = SInt16(m + 1);
  year = AddYears(year, years);
  Normalize();
}

void SLongDateRec::AdjustYears(long years) {
  // Counted across the missing year 0: 1 BC plus one year is AD 1.
  year = AddYears(year, years);
  Normalize();
}

void SLongDateRec::SetDay(short d) {
  day = d;
  Normalize();
}

void SLongDateRec::SetMonth(short m) {
  month = m;
  Normalize();
}

void SLongDateRec::Midnight() {
  hour = 0;
  minute = 0;
  second = 0;
}

void SLongDateRec::Now() {
  UTimeUtilities::GetComputerCivil(*this);
  Normalize();
}

void SLongDateRec::Today() {
  Now();
  Midnight();
  Normalize();
}

// ---------------------------------------------------------------------------------------
// 'itl1' names: 7 day names then 12 month names, 16-byte length-prefixed slots; an
// extended resource (word 0xA89F at byte 330) points at tables of extra names, each a
// 16-bit count followed by length-prefixed strings.

namespace {

constexpr long kDayNamesOffset = 0;
// The seven day slots of 16 bytes come first, 7 * 16 = 112.
constexpr long kMonthNamesOffset = 112;
constexpr long kSlotSize = 16;
constexpr long kExtendedFormatOffset = 330;
constexpr UInt16 kExtendedFormat = 0xA89F;
constexpr long kExtraDaysOffset = 338;    // 32-bit offset, then 32-bit length
constexpr long kExtraMonthsOffset = 346;  // likewise

UInt32 ReadBig(const unsigned char* p, int bytes) {
  UInt32 v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Copies the length-prefixed string at offset, within the resource and within limit bytes.
bool CopyName(const unsigned char* itl1, long size, long offset, long limit,
              unsigned char* name) {
  if (offset < 0 || offset >= size) return false;
  const long length = itl1[offset];
  // The limit counts the length byte too, so a 16-byte slot holds at most 15 characters. Nothing
  // is written to name until both checks pass.
  if (length + 1 > limit || offset + 1 + length > size) return false;
  name[0] = (unsigned char)length;
  std::memcpy(name + 1, itl1 + offset + 1, size_t(length));
  return true;
}

bool LookUpName(const unsigned char* itl1, long size, short index, long standardCount,
                long fixedOffset, long extraEntry, unsigned char* name) {
  // Emptying the name first gives the early failure returns below an empty result without further
  // work.
  name[0] = 0;
  if (itl1 == nullptr || index < 1) return false;
  if (index <= standardCount) {
    return CopyName(itl1, size, fixedOffset + (index - 1) * kSlotSize, kSlotSize, name);
  }
  // Both extra entries lie beyond the format word, so this size check also covers reading that
  // word.
  if (size < extraEntry + 8 ||
      ReadBig(itl1 + kExtendedFormatOffset, 2) != kExtendedFormat)
    return false;
  const long tableOffset = long(ReadBig(itl1 + extraEntry, 4));
  const long tableLength = long(ReadBig(itl1 + extraEntry + 4, 4));
  if (tableLength <= 0 || tableOffset < 0 || tableOffset + 2 > size) return false;
  const long count = long(ReadBig(itl1 + tableOffset, 2));
  if (index > standardCount + count) return false;
  long p = tableOffset + 2;
  // Entries vary in length, so the ones before the wanted name must be stepped over: month 14
  // skips 14 - 12 - 1 = 1 name. Each length byte is read only after p is checked against size.
  for (long skip = index - standardCount - 1; skip > 0; --skip) {
    if (p >= size) return false;
    p += 1 + itl1[p];
  }
  if (!CopyName(itl1, size, p, 256, name)) {
    name[0] = 0;
    return false;
  }
  return true;
}

}  // namespace

bool UDateTimeUtils::GetMonthName(const unsigned char* itl1, long size, short month,
                                  unsigned char* name) {
  return LookUpName(itl1, size, month, 12, kMonthNamesOffset, kExtraMonthsOffset, name);
}

bool UDateTimeUtils::GetDayName(const unsigned char* itl1, long size, short day,
                                unsigned char* name) {
  return LookUpName(itl1, size, day, 7, kDayNamesOffset, kExtraDaysOffset, name);
}

namespace {
std::vector<UInt8> SystemNames() {
  std::vector<UInt8> itl1;
  if (!GetIntlResource(kIntlNamesResource, itl1)) MakeEnglishIntl1(itl1);
  return itl1;
}
}  // namespace

bool UDateTimeUtils::GetMonthName(short month, unsigned char* name) {
  // The vector must stay alive during the lookup, which reads straight from its bytes.
  const std::vector<UInt8> itl1 = SystemNames();
  return GetMonthName(itl1.data(), long(itl1.size()), month, name);
}

bool UDateTimeUtils::GetDayName(short day, unsigned char* name) {
  const std::vector<UInt8> itl1 = SystemNames();
  return GetDayName(itl1.data(), long(itl1.size()), day, name);
}
