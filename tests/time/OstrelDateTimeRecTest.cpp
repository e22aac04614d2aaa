// Calendar conversion: Julian dates to Julian/Gregorian calendar dates and back.

#include "time/OstrelDateTimeRec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Published values: Meeus, Astronomical Algorithms (2nd ed.), chapter 7, examples 7.a and
// 7.b and the table after them. Meeus counts years astronomically (year 0 = 1 BC); the
// years below are converted to the historical numbering of the calendar records (no year
// 0, -1 = 1 BC), so that his -4712 is -4713 here. Fractions of a day are written as
// hours and minutes.
struct Case {
  double jd;
  int year, month, day, hour, minute, second = 0;
};
constexpr Case kMeeus[] = {
    {2451545.0, 2000, 1, 1, 12, 0},   {2451179.5, 1999, 1, 1, 0, 0},
    {2446822.5, 1987, 1, 27, 0, 0},   {2446966.0, 1987, 6, 19, 12, 0},
    {2447187.5, 1988, 1, 27, 0, 0},   {2447332.0, 1988, 6, 19, 12, 0},
    {2415020.5, 1900, 1, 1, 0, 0},    {2305447.5, 1600, 1, 1, 0, 0},
    {2305812.5, 1600, 12, 31, 0, 0},  {2026871.8, 837, 4, 10, 7, 12},
    {1676496.5, -124, 12, 31, 0, 0},  {1676497.5, -123, 1, 1, 0, 0},
    {1356001.0, -1001, 7, 12, 12, 0}, {1355866.5, -1001, 2, 29, 0, 0},
    {1355671.4, -1002, 8, 17, 21, 36}, {0.0, -4713, 1, 1, 12, 0},
    {1842713.0, 333, 1, 27, 12, 0},   {2436116.31, 1957, 10, 4, 19, 26, 24},
    // The reform: Thursday 1582 October 4 (Julian) is followed by Friday October 15.
    {2299159.5, 1582, 10, 4, 0, 0},   {2299160.5, 1582, 10, 15, 0, 0},
    // Around 1 BC / AD 1.
    {1721057.5, -1, 1, 1, 0, 0},      {1721423.5, 1, 1, 1, 0, 0},
    {1721422.5, -1, 12, 31, 0, 0},
};

TEST(CalendarConversion, PublishedJulianDatesToCalendar) {
  for (const auto& c : kMeeus) {
    OstrelDateTimeRec r;
    jd_to_cal2(c.jd, r);
    SCOPED_TRACE(c.jd);
    EXPECT_EQ(r.year, c.year);
    EXPECT_EQ(r.month, c.month);
    EXPECT_EQ(r.day, c.day);
    EXPECT_EQ(r.hour, c.hour);
    EXPECT_EQ(r.minute, c.minute);
    EXPECT_EQ(r.second, c.second);
  }
}

TEST(CalendarConversion, PublishedCalendarDatesToJulian) {
  for (const auto& c : kMeeus) {
    SCOPED_TRACE(c.jd);
    // Results are multiples of 0.00001 day.
    EXPECT_NEAR(cal_to_jd(c.year, c.month, c.day, c.hour, c.minute, c.second), c.jd, 1e-9);
  }
}

TEST(CalendarConversion, CalendarToJulianEdgeValues) {
  EXPECT_EQ(cal_to_jd(2000, 1, 1, 12, 0, 0), 2451545.0);
  EXPECT_EQ(cal_to_jd(1582, 10, 15, 0, 0, 0), 2299160.5);
  EXPECT_EQ(cal_to_jd(1582, 10, 4, 0, 0, 0), 2299159.5);
  EXPECT_EQ(cal_to_jd(-4713, 1, 1, 12, 0, 0), 0.0);
  EXPECT_EQ(cal_to_jd(-1, 1, 1, 0, 0, 0), 1721057.5);
  EXPECT_EQ(cal_to_jd(1, 1, 1, 0, 0, 0), 1721423.5);
  EXPECT_DOUBLE_EQ(cal_to_jd(1999, 12, 31, 23, 59, 59), 2451544.49999);
  // Halves of the last 0.00001 day go down: 0.432 s is exactly half of 0.864 s.
  EXPECT_DOUBLE_EQ(cal_to_jd(2000, 1, 1, 12, 0, 0.432), 2451545.0);
  EXPECT_DOUBLE_EQ(cal_to_jd(2000, 1, 1, 12, 0, 0.5), 2451545.00001);
}

TEST(CalendarConversion, TimeOfDayAndDayOfWeek) {
  struct TimeCase {
    double jd;
    int year, month, day, hour, minute, second, dayOfWeek;
  };
  const TimeCase cases[] = {
      {2451545.0, 2000, 1, 1, 12, 0, 0, 7},       // a Saturday
      {0.0, -4713, 1, 1, 12, 0, 0, 2},            // a Monday
      {-0.5, -4713, 1, 1, 0, 0, 0, 2},
      {-1.0, -4714, 12, 31, 12, 0, 0, 1},         // a Sunday
      {2299159.5, 1582, 10, 4, 0, 0, 0, 5},       // Thursday
      {2299160.5, 1582, 10, 15, 0, 0, 0, 6},      // Friday
      {2440587.5 + 1234567890.0 / 86400.0, 2009, 2, 13, 23, 31, 30, 6},
      // 0.2 s before midnight: the whole-number method stops its carry at the hour.
      {2451544.5 - 0.2 / 86400.0, 1999, 12, 31, 24, 0, 0, 6},
      // The floor method (negative dates) keeps the last second of the day instead.
      {-0.5 - 0.2 / 86400.0, -4714, 12, 31, 23, 59, 59, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jd);
    OstrelDateTimeRec r;
    jd_to_cal2(c.jd, r);
    EXPECT_EQ(r.year, c.year);
    EXPECT_EQ(r.month, c.month);
    EXPECT_EQ(r.day, c.day);
    EXPECT_EQ(r.hour, c.hour);
    EXPECT_EQ(r.minute, c.minute);
    EXPECT_EQ(r.second, c.second);
    EXPECT_EQ(r.dayOfWeek, c.dayOfWeek);
  }
}

// An independent day count (Richards' integer algorithm, Explanatory Supplement to the
// Astronomical Almanac, 3rd ed., section 15.11, with floor division so that it holds for
// every year): the Julian day number of a date, astronomical year numbering.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
std::int64_t DayNumber(std::int64_t y, int m, int d, bool gregorian) {
  const std::int64_t a = FloorDiv(14 - m, 12);
  const std::int64_t yy = y + 4800 - a;
  const std::int64_t mm = m + 12 * a - 3;
  std::int64_t n = d + FloorDiv(153 * mm + 2, 5) + 365 * yy + FloorDiv(yy, 4);
  if (gregorian) return n - FloorDiv(yy, 100) + FloorDiv(yy, 400) - 32045;
  return n - 32083;
}
int DaysInMonth(std::int64_t y, int m, bool gregorian) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = FloorDiv(y, 4) * 4 == y;
  if (gregorian && FloorDiv(y, 100) * 100 == y && FloorDiv(y, 400) * 400 != y) leap = false;
  return kDays[m - 1] + ((m == 2 && leap) ? 1 : 0);
}

// Every date of the editions' widest range, one day in about a thousand, in both
// directions; noon, midnight and an arbitrary time of day.
TEST(CalendarConversion, SweepOverTheWholeRangeAgreesWithAnIndependentDayCount) {
  constexpr double kLowest = -34802846.5, kHighest = 38245309.5;
  int failures = 0;
  for (double day = kLowest; day <= kHighest && failures < 10; day += 997.0) {
    for (double fraction : {0.0, 0.5, 0.3127}) {
      const double jd = day + fraction;
      OstrelDateTimeRec r;
      jd_to_cal2(jd, r);
      ASSERT_NE(r.year, 0);
      const std::int64_t astronomicalYear = r.year < 0 ? r.year + 1 : r.year;
      const std::int64_t dayNumber = std::int64_t(std::floor(jd + 0.5));
      const bool gregorian = dayNumber >= 2299161;
      const bool valid = r.month >= 1 && r.month <= 12 && r.day >= 1 &&
                         r.day <= DaysInMonth(astronomicalYear, r.month, gregorian);
      const bool sameDay = valid && DayNumber(astronomicalYear, r.month, r.day, gregorian) ==
                                        dayNumber;
      const double back = cal_to_jd(r.year, r.month, r.day, r.hour, r.minute, r.second);
      // Whole seconds, then a multiple of 0.00001 day: at most 0.5 s + 0.432 s apart.
      const bool roundTrip = std::fabs(back - jd) <= (0.5 + 0.432) / 86400.0 + 1e-9;
      const bool exactAtMidnight = fraction != 0.5 || back == jd;
      if (!(sameDay && roundTrip && exactAtMidnight)) {
        ++failures;
        ADD_FAILURE() << "jd " << jd << " -> " << r.year << "-" << r.month << "-" << r.day
                      << " " << r.hour << ":" << r.minute << ":" << r.second << " -> "
                      << back;
      }
    }
  }
}

// Every day around the boundaries where the formulas change: the reform, the switches
// between the two arithmetic methods at JD 0 and 1e9, 1 BC / AD 1, Gregorian century
// years, and the ends of the widest range.
TEST(CalendarConversion, RoundTripsAroundEveryBoundary) {
  const double centres[] = {2299160.5,  0.5,        1721423.5, 2415020.5 /* 1900 */,
                            2451544.5 /* 2000 */, 2305447.5 /* 1600 */,
                            2488069.5 /* 2100 */, 1e9 - 0.5, 1e9 + 0.5,
                            -34802846.5, 38245309.5,
                            // a common Gregorian century year far beyond JD 1e9
                            double(DayNumber(2738100, 3, 1, true)) - 0.5};
  for (double centre : centres) {
    for (int k = -800; k <= 800; ++k) {
      const double jd = centre + k;
      OstrelDateTimeRec r;
      jd_to_cal2(jd, r);
      ASSERT_NE(r.year, 0) << jd;
      const std::int64_t y = r.year < 0 ? r.year + 1 : r.year;
      const std::int64_t dayNumber = std::int64_t(std::floor(jd + 0.5));
      const bool gregorian = dayNumber >= 2299161;
      ASSERT_LE(r.day, DaysInMonth(y, r.month, gregorian)) << jd;
      ASSERT_EQ(DayNumber(y, r.month, r.day, gregorian), dayNumber) << jd;
      ASSERT_EQ(cal_to_jd(r.year, r.month, r.day, r.hour, r.minute, r.second), jd) << jd;
      ASSERT_EQ(r.hour, 0);
    }
  }
}

TEST(CalendarConversion, ValuesThatAreNotDatesGiveAnEmptyRecord) {
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
    OstrelDateTimeRec r;
    r.year = 5;
    jd_to_cal2(bad, r);
    EXPECT_EQ(r.year, 0);
    EXPECT_EQ(r.month, 0);
    EXPECT_EQ(r.dayOfWeek, 0);
  }
}

TEST(CalendarConversion, FieldsOutOfRangeCarryIntoTheNextUnit) {
  EXPECT_EQ(cal_to_jd(2000, 1, 32, 0, 0, 0), cal_to_jd(2000, 2, 1, 0, 0, 0));
  EXPECT_EQ(cal_to_jd(2000, 13, 1, 0, 0, 0), cal_to_jd(2001, 1, 1, 0, 0, 0));
  EXPECT_EQ(cal_to_jd(2000, 14, 1, 0, 0, 0), cal_to_jd(2001, 2, 1, 0, 0, 0));
  EXPECT_EQ(cal_to_jd(2000, 0, 1, 0, 0, 0), cal_to_jd(1999, 12, 1, 0, 0, 0));
  EXPECT_EQ(cal_to_jd(2000, -9, 1, 0, 0, 0), cal_to_jd(1999, 3, 1, 0, 0, 0));
  EXPECT_EQ(cal_to_jd(2000, 1, 1, 24, 0, 0), cal_to_jd(2000, 1, 2, 0, 0, 0));
  EXPECT_EQ(cal_to_jd(1978, 2, 3, 0, 0, 3661), cal_to_jd(1978, 2, 3, 1, 1, 1));
}

}  // namespace
