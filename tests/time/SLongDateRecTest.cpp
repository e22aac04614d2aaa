// Long date records: calendar arithmetic that renormalises through the Julian date, and the
// month and day names of an 'itl1' resource.

#include "time/SLongDateRec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The weekday is left out, so tests check it separately. The time defaults to midnight, so a check
// that names just a date also fails on a stray hour, minute or second.
void ExpectDate(const SLongDateRec& r, int year, int month, int day, int hour = 0,
                int minute = 0, int second = 0) {
  EXPECT_EQ(r.year, year);
  EXPECT_EQ(r.month, month);
  EXPECT_EQ(r.day, day);
  EXPECT_EQ(r.hour, hour);
  EXPECT_EQ(r.minute, minute);
  EXPECT_EQ(r.second, second);
}

TEST(SLongDateRec, ConstructionNormalisesOverflowingFields) {
  ExpectDate(SLongDateRec(2000, 1, 32, 0, 0, 0), 2000, 2, 1);
  ExpectDate(SLongDateRec(2000, 2, 30, 0, 0, 0), 2000, 3, 1);
  ExpectDate(SLongDateRec(1900, 2, 29, 0, 0, 0), 1900, 3, 1);  // no Gregorian leap day
  ExpectDate(SLongDateRec(1500, 2, 29, 0, 0, 0), 1500, 2, 29);  // a Julian leap day
  // 3661 seconds are 3600 + 60 + 1, so the carry runs through the minutes into the hours.
  ExpectDate(SLongDateRec(1978, 2, 3, 0, 0, 3661), 1978, 2, 3, 1, 1, 1);
  // One second past 23:59:59 on the last day of the year carries through every field up to the
  // year.
  ExpectDate(SLongDateRec(1999, 12, 31, 23, 59, 60), 2000, 1, 1);
  // Dates inside the gap of the reform are counted on in the Julian calendar.
  ExpectDate(SLongDateRec(1582, 10, 10, 0, 0, 0), 1582, 10, 20);
  // Weekdays count from 1 for Sunday to 7 for Saturday, and the constructor works the value out
  // from the date.
  EXPECT_EQ(SLongDateRec(2000, 1, 1, 0, 0, 0).dayOfWeek, 7);  // a Saturday
}

TEST(SLongDateRec, DefaultRecordIsAllZeroAndNotNormalised) {
  SLongDateRec r;
  ExpectDate(r, 0, 0, 0);
  EXPECT_EQ(r.dayOfWeek, 0);
}

TEST(SLongDateRec, AdjustingYearsAndMonths) {
  SLongDateRec leap(2000, 2, 29, 0, 0, 0);
  // 2001 has no February 29, so the surplus day runs on into March instead of being cut back to
  // February 28.
  leap.AdjustYears(1);
  ExpectDate(leap, 2001, 3, 1);

  SLongDateRec december(2000, 12, 15, 0, 0, 0);
  december.AdjustMonths(1);
  ExpectDate(december, 2001, 1, 15);

  SLongDateRec january(2000, 1, 15, 0, 0, 0);
  january.AdjustMonths(-1);
  ExpectDate(january, 1999, 12, 15);

  // Beyond the months that the calendar formula carries exactly: whole years go first.
  SLongDateRec far(2000, 1, 1, 0, 0, 0);
  // 14 months are one year and two months: January 2001, then March 2001.
  far.AdjustMonths(14);
  ExpectDate(far, 2001, 3, 1);
  // 38 months back are three years and two months: March 1998, then January 1998.
  far.AdjustMonths(-38);
  ExpectDate(far, 1998, 1, 1);

  SLongDateRec endOfMonth(2001, 1, 31, 0, 0, 0);
  // February 2001 has 28 days, so its "31st" is three days too many and becomes March 3.
  endOfMonth.AdjustMonths(1);
  ExpectDate(endOfMonth, 2001, 3, 3);
}

TEST(SLongDateRec, YearArithmeticSkipsTheMissingYearZero) {
  SLongDateRec bc(-1, 6, 1, 0, 0, 0);  // 1 BC
  bc.AdjustYears(1);
  ExpectDate(bc, 1, 6, 1);
  // Going back two years from year 1 passes -1 and ends at -2, where plain subtraction would give
  // -1.
  bc.AdjustYears(-2);
  ExpectDate(bc, -2, 6, 1);
  SLongDateRec december(-1, 12, 1, 0, 0, 0);
  // A carry out of December must skip year zero as well, and the borrow two lines down must skip
  // it in the other direction.
  december.AdjustMonths(1);
  ExpectDate(december, 1, 1, 1);
  december.AdjustMonths(-1);
  ExpectDate(december, -1, 12, 1);
}

TEST(SLongDateRec, AdjustingDaysHoursMinutes) {
  SLongDateRec r(2000, 2, 28, 23, 30, 0);
  r.AdjustMinutes(45);
  ExpectDate(r, 2000, 2, 29, 0, 15, 0);
  r.AdjustHours(-1);
  ExpectDate(r, 2000, 2, 28, 23, 15, 0);
  // Two days lead from February 28 over the leap day to March 1; the half day adds 12 hours to
  // 23:15, which gives March 2, 11:15.
  r.AdjustDays(2.5);
  ExpectDate(r, 2000, 3, 2, 11, 15, 0);
  EXPECT_EQ(r.dayOfWeek, 5);  // Thursday
  // Across the reform: the day after Thursday 1582 October 4 is Friday October 15.
  SLongDateRec reform(1582, 10, 4, 0, 0, 0);
  reform.AdjustDays(1.0);
  ExpectDate(reform, 1582, 10, 15);
  EXPECT_EQ(reform.dayOfWeek, 6);
}

TEST(SLongDateRec, SettersAndJulianDate) {
  SLongDateRec r;
  // Julian days begin at noon, so a whole number gives hour 12.
  r.SetJulianDate(2451545.0);
  ExpectDate(r, 2000, 1, 1, 12);
  EXPECT_EQ(r.GetJulianDate(), 2451545.0);
  r.SetDay(31);
  r.SetMonth(2);  // February 31 is March 2
  ExpectDate(r, 2000, 3, 2, 12);
  r.Midnight();
  ExpectDate(r, 2000, 3, 2);
  // Hour 24 of the calendar conversion is normalised to the next day.
  r.SetJulianDate(2451544.5 - 0.2 / 86400.0);
  ExpectDate(r, 2000, 1, 1);
}

TEST(SLongDateRec, ComparisonsAndAssignment) {
  SLongDateRec a(2010, 5, 6, 7, 8, 9);
  SLongDateRec b(2010, 5, 6, 7, 8, 9);
  b.dayOfWeek = 1;  // not compared
  EXPECT_TRUE(a == b);
  SLongDateRec c(2010, 5, 6, 0, 0, 0);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a.CompareDate(c));
  c.AdjustDays(1.0);
  EXPECT_FALSE(a.CompareDate(c));

  OstrelDateTimeRec raw;
  // Month 13 of 2010 is January 2011: assigning a raw record normalises it and fills in the
  // weekday, as the constructor does.
  raw.year = 2010;
  raw.month = 13;
  raw.day = 1;
  SLongDateRec d;
  d = raw;
  ExpectDate(d, 2011, 1, 1);
  EXPECT_EQ(d.dayOfWeek, 7);

  OstrelDateTimeRec out;
  out.Assign(a);
  EXPECT_EQ(out.second, 9);
  EXPECT_EQ(out.dayOfWeek, a.dayOfWeek);
  // Copying the time alone also clears the date fields and the weekday.
  out.AssignTimeOnly(a);
  EXPECT_EQ(out.year, 0);
  EXPECT_EQ(out.dayOfWeek, 0);
  EXPECT_EQ(out.hour, 7);
  out.hour = 3;
  // Copying the date alone keeps the hour set just above; the 7 is the day of c after its one-day
  // shift.
  out.AssignDateOnly(c);
  EXPECT_EQ(out.day, 7);
  EXPECT_EQ(out.hour, 3);
}

TEST(SLongDateRec, TodayIsNowAtMidnight) {
  SLongDateRec now, today;
  now.Now();
  today.Today();
  EXPECT_EQ(today.hour, 0);
  EXPECT_EQ(today.minute, 0);
  EXPECT_EQ(today.second, 0);
  EXPECT_GE(today.year, 2020);
  EXPECT_GE(today.dayOfWeek, 1);
  // The margin of 1e-5 days is about 0.9 seconds. If midnight falls between the two readings, the
  // difference turns negative and still passes.
  EXPECT_LE(now.GetJulianDate() - today.GetJulianDate(), 1.0 + 1e-5);
}

// A small 'itl1' resource: day and month names, optionally the extended form with extra
// names.
std::vector<unsigned char> MakeItl1(const std::vector<std::string>& extraDays,
                                    const std::vector<std::string>& extraMonths) {
  static const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
  static const char* kMonths[] = {"January", "February", "March",     "April",
                                  "May",     "June",     "July",      "August",
                                  "September", "October", "November", "December"};
  // The fixed part is zero-filled, so the two marker bytes at 330 stay zero in the plain form.
  std::vector<unsigned char> r(360, 0);
  // Writes a length byte followed by the characters. The slots are 16 bytes apart, so a name may
  // have at most 15 characters before it runs into the next slot.
  auto put = [&](long at, const char* s) {
    r[at] = (unsigned char)std::strlen(s);
    std::memcpy(&r[at + 1], s, std::strlen(s));
  };
  for (int i = 0; i < 7; ++i) put(i * 16, kDays[i]);
  for (int i = 0; i < 12; ++i) put(112 + i * 16, kMonths[i]);
  if (extraDays.empty() && extraMonths.empty()) return r;
  r[330] = 0xA8;
  r[331] = 0x9F;
  // Stores the value with its high byte first: 360 becomes 00 00 01 68.
  auto put32 = [&](long at, UInt32 v) {
    for (int i = 0; i < 4; ++i) r[at + i] = (unsigned char)(v >> (24 - 8 * i));
  };
  // Appends a two-byte count and the length-prefixed names, then records where the table starts
  // and how many bytes it takes. Two day names of four characters take 2 + 5 + 5 = 12 bytes, so
  // that table covers 360 to 371 and the month table starts at 372.
  auto table = [&](long entry, const std::vector<std::string>& names) {
    const long start = long(r.size());
    r.push_back(0);
    r.push_back((unsigned char)names.size());
    for (const auto& n : names) {
      r.push_back((unsigned char)n.size());
      r.insert(r.end(), n.begin(), n.end());
    }
    put32(entry, UInt32(start));
    put32(entry + 4, UInt32(r.size() - start));
  };
  table(338, extraDays);
  table(346, extraMonths);
  return r;
}

std::string Name(const unsigned char* p) { return std::string((const char*)p + 1, p[0]); }

TEST(UDateTimeUtils, NamesOfAPlainResource) {
  const auto itl1 = MakeItl1({}, {});
  unsigned char name[256];
  EXPECT_TRUE(UDateTimeUtils::GetDayName(itl1.data(), long(itl1.size()), 1, name));
  EXPECT_EQ(Name(name), "Sunday");
  EXPECT_TRUE(UDateTimeUtils::GetMonthName(itl1.data(), long(itl1.size()), 12, name));
  EXPECT_EQ(Name(name), "December");
  for (short bad : {0, 8, -1}) {
    // A non-zero length is planted first, so the check below proves that a failed lookup empties
    // the name.
    name[0] = 5;
    EXPECT_FALSE(UDateTimeUtils::GetDayName(itl1.data(), long(itl1.size()), bad, name));
    EXPECT_EQ(name[0], 0);
  }
  EXPECT_FALSE(UDateTimeUtils::GetMonthName(itl1.data(), long(itl1.size()), 13, name));
  EXPECT_EQ(name[0], 0);
}

TEST(UDateTimeUtils, ExtraNamesOfAnExtendedResource) {
  const auto itl1 = MakeItl1({"Sun.", "Mon."}, {"Jan.", "Feb.", "Mar."});
  unsigned char name[256];
  // Extra names are numbered on from the seven regular days: 8 is "Sun.", 9 is "Mon.", and 10 is
  // past the end.
  EXPECT_TRUE(UDateTimeUtils::GetDayName(itl1.data(), long(itl1.size()), 9, name));
  EXPECT_EQ(Name(name), "Mon.");
  EXPECT_FALSE(UDateTimeUtils::GetDayName(itl1.data(), long(itl1.size()), 10, name));
  EXPECT_TRUE(UDateTimeUtils::GetMonthName(itl1.data(), long(itl1.size()), 15, name));
  EXPECT_EQ(Name(name), "Mar.");
  EXPECT_TRUE(UDateTimeUtils::GetMonthName(itl1.data(), long(itl1.size()), 2, name));
  EXPECT_EQ(Name(name), "February");
  // A table that claims more names than the resource holds stops at its end.
  auto cut = itl1;
  // The month table comes last, so the cut takes three characters from "Mar." while the count and
  // the recorded length still promise the full name.
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(UDateTimeUtils::GetMonthName(cut.data(), long(cut.size()), 15, name));
  EXPECT_EQ(name[0], 0);
}

TEST(UDateTimeUtils, SystemNamesAreThereInEveryLocale) {
  // Whatever the locale, twelve month and seven day names (English without one).
  unsigned char name[256];
  for (short month = 1; month <= 12; ++month) {
    EXPECT_TRUE(UDateTimeUtils::GetMonthName(month, name)) << month;
    EXPECT_GT(name[0], 0) << month;
  }
  for (short day = 1; day <= 7; ++day) EXPECT_TRUE(UDateTimeUtils::GetDayName(day, name));
  EXPECT_FALSE(UDateTimeUtils::GetDayName(0, name));
  EXPECT_EQ(name[0], 0);
}

}  // namespace
