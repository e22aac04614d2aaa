#include "time/CalendarMonths.h"

#include <gtest/gtest.h>

// The Julian rule before the reform of 1582 October 15, the Gregorian after (Meeus,
// Astronomical Algorithms, chapter 7: 900 and 1236 are leap years, 750 and 1429 are not;
// 1700, 1800, 1900 are common, 1600 and 2000 leap).
TEST(CalendarMonths, FebruaryFollowsTheJulianRuleBeforeTheReformAndTheGregorianAfter) {
  struct Case {
    SInt32 year;
    bool leap;
  };
  constexpr Case kCases[] = {
      {2024, true}, {2023, false}, {2000, true},  {1900, false}, {1700, false}, {1600, true},
      {1582, false}, {1580, true}, {1500, true},  {1300, true},  {1236, true},  {900, true},
      {750, false},  {1429, false}, {4, true},    {1, false},    {-1, true},    {-5, true},
      {-2, false},   {-4, false},   {0, true},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(LastDayOfMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
}

TEST(CalendarMonths, OtherMonthsHaveTheirFixedLastDay) {
  constexpr SInt16 kLast[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (SInt16 month = 1; month <= 12; ++month) EXPECT_EQ(LastDayOfMonth(2023, month), kLast[month - 1]) << month;
  // The reform skipped ten days inside October 1582; the month still ends on the 31st.
  EXPECT_EQ(LastDayOfMonth(1582, 10), 31);
  EXPECT_EQ(LastDayOfMonth(1582, 13), 31);
}
