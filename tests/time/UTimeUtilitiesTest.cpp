// Two-line element epochs and the calendar wrappers of UTimeUtilities.

#include "time/UTimeUtilities.h"

#include <gtest/gtest.h>

#include "time/OstrelDateTimeRec.h"

namespace {

constexpr double k64Seconds = 64.0 / 86400.0;

TEST(ElementEpochs, TwoDigitAndFullYears) {
  // 2008 January 1 at 0 h is JD 2454466.5; 1957 January 1 is JD 2435839.5 (Meeus, ch. 7).
  EXPECT_NEAR(UTimeUtilities::NASAEpochToJulian(8001.0), 2454466.5 + k64Seconds, 1e-9);
  EXPECT_NEAR(UTimeUtilities::NASAEpochToJulian(57001.0), 2435839.5 + k64Seconds, 1e-9);
  EXPECT_NEAR(UTimeUtilities::NASAEpochToJulian(49001.0), 2469442.5 + k64Seconds, 1e-9);
  EXPECT_NEAR(UTimeUtilities::NASAEpochToJulian(50001.0), 2433282.5 + k64Seconds, 1e-9);
  EXPECT_EQ(UTimeUtilities::NASAEpochToJulian(2008001.0),
            UTimeUtilities::NASAEpochToJulian(8001.0));
  // Day 32.75 is February 1 at 18 h.
  EXPECT_NEAR(UTimeUtilities::NASAEpochToJulian(2008032.75), 2454498.25 + k64Seconds, 1e-9);
}

TEST(ElementEpochs, RoundTrip) {
  for (double epoch : {2008001.0, 1957001.0, 2000366.99, 2024060.123456, 1999365.5}) {
    const double jd = UTimeUtilities::NASAEpochToJulian(epoch);
    EXPECT_NEAR(UTimeUtilities::JulianToNASAEpoch(jd), epoch, 1e-8) << epoch;
  }
}

TEST(UTimeUtilities, CivilWrappersAreTheCalendarConversion) {
  OstrelDateTimeRec r;
  UTimeUtilities::Julian2Civil(2436116.31, r);
  EXPECT_EQ(r.year, 1957);
  EXPECT_EQ(r.month, 10);
  EXPECT_EQ(r.day, 4);
  EXPECT_EQ(r.second, 24);
  r.dayOfWeek = 99;  // ignored
  EXPECT_DOUBLE_EQ(UTimeUtilities::Civil2Julian(r), 2436116.31);
}

TEST(UTimeUtilities, ComputerClockReadsAsAValidDate) {
  OstrelDateTimeRec now;
  UTimeUtilities::GetComputerCivil(now);
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.dayOfWeek, 1);
  EXPECT_LE(now.dayOfWeek, 7);
  // Within a day and a half of the Julian clock, whatever the time zone.
  EXPECT_NEAR(UTimeUtilities::Civil2Julian(now), UTimeUtilities::GetComputerJulian(), 1.5);
}

}  // namespace
