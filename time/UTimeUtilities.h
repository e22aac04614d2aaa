#pragma once

#include "time/UTimeFormatting.h"
// Readings of the computer's clock and conversions between Julian dates, calendar dates
// and the epochs of two-line orbital elements.

struct OstrelDateTimeRec;

// The date formatting helpers are reached through this class too.
class UTimeUtilities : public UTimeFormatting {
 public:
  // Julian date (UT) to calendar date and back (see jd_to_cal2 and cal_to_jd).
  static void Julian2Civil(double jd, OstrelDateTimeRec& out);
  static double Civil2Julian(const OstrelDateTimeRec& date);

  // The computer's clock as a civil date and time in the system's time zone.
  static void GetComputerCivil(OstrelDateTimeRec& out);
  // The computer's clock as a Julian date (UT).
  static double GetComputerJulian();
  // The stopwatch of the time objects, microseconds.
  static double GetMicroSecondsSinceStartup();

  // Two-line element epochs: the whole year times 1000 plus the day of the year counted
  // from 1.0 with its fraction (e.g. 2008001.5 is 2008 January 1 at noon). Element epochs
  // count in UTC; the conversion moves them by a fixed 64 s to the Julian dates of the
  // system.
  static double JulianToNASAEpoch(double jd);
  // Accepts two-digit years (up to 49: 2000-2049, 50-99: 1950-1999) and years written in
  // full (100 and above).
  static double NASAEpochToJulian(double epoch);
};
