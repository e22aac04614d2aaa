/*
 * Reads the system clock and converts between Julian dates, civil dates and the year-and-day
 * epochs of orbital elements. The epoch conversions are built on the calendar routines: they find
 * January 1 of the year as a Julian date and count days from it. Both apply the same 64 s offset
 * with opposite signs, so one undoes the other.
 */
#include "time/UTimeUtilities.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>

#include "foundation/system/TTimer.h"
#include "time/OstrelDateTimeRec.h"

namespace {
constexpr double kElementEpochOffset = 0.0007407407407407407;  // 64 s in days
}

void UTimeUtilities::Julian2Civil(double jd, OstrelDateTimeRec& out) { jd_to_cal2(jd, out); }

double UTimeUtilities::Civil2Julian(const OstrelDateTimeRec& date) {
  return cal_to_jd(date.year, date.month, date.day, date.hour, date.minute, date.second);
}

void UTimeUtilities::GetComputerCivil(OstrelDateTimeRec& out) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  out.year = local.tm_year + 1900;
  out.month = SInt16(local.tm_mon + 1);
  out.day = SInt16(local.tm_mday);
  out.hour = SInt16(local.tm_hour);
  out.minute = SInt16(local.tm_min);
  out.second = SInt16(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second reads :59
  out.dayOfWeek = SInt16(local.tm_wday + 1);                     // tm_wday 0 is Sunday
}

double UTimeUtilities::GetComputerJulian() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // 2440587.5 is the Julian date of the Unix epoch, 1970 January 1 at 0h; 43200 s after it gives
  // 2440588.0. At this size a double resolves about 40 microseconds, so the last digits of tv_usec
  // are lost.
  return (double(tv.tv_usec) / 1000000.0 + double(tv.tv_sec)) / 86400.0 + 2440587.5;
}

double UTimeUtilities::GetMicroSecondsSinceStartup() { return TTimer::Microseconds(); }

double UTimeUtilities::JulianToNASAEpoch(double jd) {
  // The offset comes off before the calendar split, so a date within 64 s after New Year still
  // counts in the old year.
  const double j = jd - kElementEpochOffset;
  OstrelDateTimeRec date;
  jd_to_cal2(j, date);
  const double jan = cal_to_jd(date.year, 1, 1, 0, 0, 0);
  return double(date.year) * 1000.0 + (j - jan + 1.0);
}

double UTimeUtilities::NASAEpochToJulian(double epoch) {
  const double n = std::trunc(epoch / 1000.0);
  double year = n;
  // For 8001.5, n is 8 and the year 2008; January 1 is 2454466.5, so the result is 2454467.0 plus
  // 64 s.
  if (n <= 49.0)
    year = n + 2000.0;
  else if (n >= 50.0 && n <= 99.0)
    year = n + 1900.0;
  const double jan = cal_to_jd(year, 1, 1, 0, 0, 0);
  return epoch - 1000.0 * n + jan - 1.0 + kElementEpochOffset;
}
