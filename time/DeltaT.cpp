/*
 * Estimates delta T from piecewise fits and hands it to callers in days. DeltaTDaysForPreferences
 * picks the source by mode and converts its seconds. One estimate chooses its fit by Julian date
 * and adds a shared correction; the other converts the date to the calendar first and chooses by
 * year. Both test their ranges in ascending order, so reordering the branches would change which
 * fit a date gets.
 */
#include "time/DeltaT.h"

#include "time/OstrelDateTimeRec.h"

namespace {

// One day is 86400 seconds, so 86.4 s becomes 0.001 day.
constexpr double kSecondsToDays = 1.1574074074074073e-5;

// Each step multiplies the sum so far by x and adds the next coefficient: {2, 3, 4} at x = 10 runs
// 2, 23, 234. N comes from the array, so tables of different lengths need no count.
template <int N>
double Horner(const double (&c)[N], double x) {  // highest power first
  double v = 0.0;
  for (double coefficient : c) v = v * x + coefficient;
  return v;
}

}  // namespace

double ApproximateDeltaT2(double jd) {
  const double T = (jd - 2451545.0) / 36525.0;
  double deltaT;
  // Takes both ends at once, so the branches below need only an upper limit. Exactly 2451545.0 is
  // not caught here: it reaches the last polynomial with T = 0 and gives 73.736 + 0.6 = 74.336 s.
  if (jd < 1465100.0 || jd > 2451545.0) {
    deltaT = 32.0 * (T + 1.36) * (T + 1.36) + 15.0;
  } else if (jd < 2067315.0) {
    // Negative throughout this branch, as its origin is the branch's upper end. At jd 2030790, u
    // is -1 and the fit gives 2329.3 s before the correction.
    const double u = (jd - 2067315.0) / 36525.0;
    deltaT = 1850.0 + u * (-435.0 + u * 44.3);
  } else if (jd < 2318845.0) {
    const double u = (jd - 2378495.0) / 36525.0;
    deltaT = 25.5 * u * u;
  } else if (jd < 2371190.0) {
    static constexpr double c[] = {1711.94, -287.91, -2876.3, 614.41,  1567.67,
                                   -342.44, -378.23, 140.435, -0.4479, 8.5};
    deltaT = Horner(c, (jd - 2341970.0) / 36525.0);
  } else if (jd < 2435300.0) {
    static constexpr double c[] = {7064.97, 2399.97, -19946.0, -6542.4, 21499.5,
                                   6920.41, -10883.0, -3510.1, 2490.39, 837.939,
                                   -151.72, -64.9,   2.303};
    deltaT = Horner(c, (jd - 2404062.5) / 36525.0);
  } else {
    static constexpr double c[] = {27947.6, 36949.9, 17572.0, 3622.79, 388.599, 73.736};
    deltaT = Horner(c, T);
  }
  return deltaT + 0.6 - 0.6 * T - 2.0 * T * T;
}

double ApproximateDeltaT3(double jd) {
  OstrelDateTimeRec date;
  jd_to_cal2(jd, date);
  const double year = date.year;  // historical numbering: -1 is 1 BC
  // The middle of the month as a fraction of the year: January adds 0.042, July 0.542. The day is
  // not used, so the result stays constant within a calendar month.
  const double y = year + (date.month - 0.5) / 12.0;

  // Ranges are chosen by the whole year, while most fits are evaluated at y.
  if (year < -500.0) {
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
  }
  if (year < 500.0) {
    static constexpr double c[] = {0.0090316521, 0.022174192, -0.1798452, -5.952053,
                                   33.78311,     -1014.41,    10583.6};
    return Horner(c, y / 100.0);
  }
  if (year < 1600.0) {
    static constexpr double c[] = {0.0083572073, -0.005050998, -0.8503463, 0.319781,
                                   71.23472,     -556.01,      1574.2};
    return Horner(c, (y - 1000.0) / 100.0);
  }
  if (year < 1700.0) {
    const double t = y - 1600.0;
    return 120.0 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129.0;
  }
  if (year < 1800.0) {
    const double t = y - 1700.0;
    return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * t * t * t -
           t * t * t * t / 1174000.0;
  }
  if (year < 1860.0) {
    static constexpr double c[] = {0.000000000875, -0.0000001699, 0.0000121272, -0.00037436,
                                   0.0041116,      0.0068612,     -0.332447,    13.72};
    return Horner(c, y - 1800.0);
  }
  if (year < 1900.0) {
    const double t = y - 1860.0;
    static constexpr double c[] = {1.0 / 233174.0, -0.0004473624, 0.01680668, -0.251754,
                                   0.5737,         7.62};
    return Horner(c, t);
  }
  if (year < 1920.0) {
    static constexpr double c[] = {-0.000197, 0.0061966, -0.0598939, 1.494119, -2.79};
    return Horner(c, y - 1900.0);
  }
  if (year < 1941.0) {
    static constexpr double c[] = {0.0020936, -0.0761, 0.84493, 21.20};
    return Horner(c, y - 1920.0);
  }
  if (year < 1961.0) {
    const double t = y - 1950.0;
    return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
  }
  if (year < 1986.0) {
    const double t = y - 1975.0;
    return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
  }
  if (year < 2005.0) {
    static constexpr double c[] = {0.00002373599, 0.000651814, 0.0017275, -0.060374,
                                   0.3345,        63.86};
    return Horner(c, y - 2000.0);
  }
  if (year < 2050.0) {
    const double t = y - 2000.0;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  if (year < 2150.0) {
    const double u = (y - 1820.0) / 100.0;
    // The linear term shrinks to nothing at 2150, where the plain parabola takes over. At y = 2050
    // it takes 56.28 from 149.28, leaving 93.0 s, which is also what the preceding fit gives
    // there.
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
  }
  // Uses the whole year, so the value changes only from one year to the next.
  const double u = (year - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}

double DeltaTDaysForPreferences(double jd, int mode, double userDeltaTSeconds) {
  switch (mode) {
    case 1: return userDeltaTSeconds * kSecondsToDays;
    case 2: return ApproximateDeltaT2(jd) * kSecondsToDays;
    default: return ApproximateDeltaT3(jd) * kSecondsToDays;
  }
}
