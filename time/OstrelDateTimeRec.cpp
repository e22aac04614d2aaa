#include "time/OstrelDateTimeRec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kFirstGregorianDay = 2299161.0;  // the day number of 1582 October 15

// Fliegel-Van Flandern / Meeus (Astronomical Algorithms, chapter 7) for any date: floor
// arithmetic, so that it stays right for negative Julian dates.
void FloorMethod(double jd, OstrelDateTimeRec& out) {
  double z = std::floor(jd);
  double f = jd - z + 0.5;
  if (f >= 1.0) {
    f -= 1.0;
    z += 1.0;
  }
  // The Gregorian correction is taken for the day number after the half-day shift, so
  // that the evening before a skipped century leap day is not shown as that day.
  double a = z;
  if (z >= kFirstGregorianDay) {
    const double alpha = std::floor((z - 1867216.0 - 0.25) / 36524.25);
    a = z + 1.0 + alpha - std::floor(alpha / 4.0);
  }
  const double b = a + 1524.0;
  const double c = std::floor((b - 2439870.0 - 122.1) / 365.25 + 6680.0);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / 30.6001);

  double month = e - 1.0;
  if (month > 12.0) month -= 12.0;
  double year = c - 4715.0;
  if (month > 2.0) year -= 1.0;
  if (year <= 0.0) year -= 1.0;  // no year zero

  out.year = SInt32(year);
  out.month = SInt16(month);
  out.day = SInt16(std::floor(b - d - std::floor(30.6001 * e)));

  const std::int64_t s = std::min<std::int64_t>(std::int64_t(f * 86400.0 + 0.5), 86399);
  out.hour = SInt16(s / 3600);
  out.minute = SInt16((s % 3600) / 60);
  out.second = SInt16(s % 60);
}

// The same in whole-number arithmetic (truncating), for 0 <= jd <= 1e9.
void WholeNumberMethod(double jd, OstrelDateTimeRec& out) {
  const std::int64_t z = std::int64_t(jd + 0.5);
  std::int64_t a = z;
  if (z > 2299160) {
    const std::int64_t alpha = std::int64_t((double(z) - 1867216.25) / 36524.25);
    a = z + 1 + alpha - alpha / 4;
  }
  const std::int64_t b = a + 1524;
  const std::int64_t c = std::int64_t((double(b) - 122.1) / 365.25);
  const std::int64_t d = b - std::int64_t(365.25 * double(c));
  const std::int64_t e = std::int64_t(double(d) / 30.6001);

  const std::int64_t day = d - std::int64_t(30.6001 * double(e));
  const std::int64_t month = (e <= 13) ? e - 1 : e - 13;
  std::int64_t year = (month > 2) ? c - 4716 : c - 4715;
  if (year < 1) year -= 1;  // no year zero

  double f = (jd + 0.5 - double(z) + 1e-10) * 24.0;
  int hour = int(f);
  f = (f - hour) * 60.0;
  int minute = int(f);
  f = (f - minute) * 60.0;
  int second = int(f);
  if (f - second >= 0.5) {
    // Rounded to the nearest second; the carry stops at the hour, so that the last half
    // second of a day reads 24:00:00 of that day.
    if (++second == 60) {
      second = 0;
      if (++minute == 60) {
        minute = 0;
        ++hour;
      }
    }
  }
  out.year = SInt32(year);
  out.month = SInt16(month);
  out.day = SInt16(day);
  out.hour = SInt16(hour);
  out.minute = SInt16(minute);
  out.second = SInt16(second);
}

}  // namespace

SInt16 DayOfWeekOfJulianDate(double jd) {
  double r = std::fmod(std::floor(jd + 0.5) + 1.0, 7.0);
  if (r < 0.0) r += 7.0;
  return SInt16(r + 1.0);
}

void jd_to_cal2(double jd, OstrelDateTimeRec& out) {
  // Not a date (NaN, infinite, or a year beyond 32 bits): every field 0, which no date has.
  if (!(std::fabs(jd) < 7e11)) {
    out = OstrelDateTimeRec();
    return;
  }
  if (jd < 0.0 || jd > 1000000000.0)
    FloorMethod(jd, out);
  else
    WholeNumberMethod(jd, out);
  out.dayOfWeek = DayOfWeekOfJulianDate(jd);
}

double cal_to_jd(double year, double month, double day, double hour, double minute,
                 double second) {
  const double y = (year < 0.0) ? year + 1.0 : year;  // astronomical numbering
  double jy, jm;
  if (month > 2.0) {
    jy = y;
    jm = month + 1.0;
  } else {
    jy = y - 1.0;
    jm = month + 13.0;
  }
  double j = std::floor(std::floor(365.25 * jy) + std::floor(30.6001 * jm) + day + 1720995.0);
  if ((12.0 * y + month) * 31.0 + day >= 588829.0) {  // on or after 1582 October 15
    const double a = std::floor(0.01 * jy);
    j += 2.0 - a + std::floor(a / 4.0);
  }
  double f = hour / 24.0 - 0.5;
  if (f < 0.0) {
    j -= 1.0;
    f += 1.0;
  }
  // Brought to a multiple of 0.00001 day (0.864 s), halves going down.
  const double x = (j + ((second / 60.0 + minute) / 60.0) / 24.0 + f) * 100000.0;
  double n = std::floor(x);
  if (x - n > 0.5) n += 1.0;
  return n / 100000.0;
}
