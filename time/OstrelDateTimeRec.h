#pragma once
// Calendar dates and times, and their conversion to and from Julian dates.
//
// Calendar dates are Julian-calendar dates before the Gregorian reform (1582 October 15)
// and Gregorian dates from it on. Years are counted historically: there is no year 0 and
// -1 is 1 BC (astronomical year 0).

#include "platform/MacTypes.h"

class SLongDateRec;

struct OstrelDateTimeRec {
  SInt32 year = 0;       // historical numbering: -1 = 1 BC, never 0
  SInt16 month = 0;      // 1-12
  SInt16 day = 0;        // 1-31
  SInt16 hour = 0;       // 0-23; 24 for a time less than half a second before midnight
  SInt16 minute = 0;     // 0-59
  SInt16 second = 0;     // 0-59, whole seconds
  SInt16 dayOfWeek = 0;  // 1 = Sunday ... 7 = Saturday

  // Copies of a long date record (time/SLongDateRec.cpp).
  void Assign(const SLongDateRec& date);          // every field
  void AssignTimeOnly(const SLongDateRec& date);  // hour, minute, second; the rest 0
  void AssignDateOnly(const SLongDateRec& date);  // year, month, day; the rest kept
};

// Julian date (days) to calendar date and time, all seven fields filled; all of them 0 for
// a value that is not a date (NaN, infinite, beyond about 1.9 billion years).
void jd_to_cal2(double jd, OstrelDateTimeRec& out);

// Calendar date and time to Julian date (days), brought to a multiple of 0.00001 day.
// Fields out of their ranges are carried through the formulas without a check: day 32
// of January is February 1, hour 25 is 1 h the next day, month 13 is January of the next
// year (months from -9 to 14 are carried exactly).
double cal_to_jd(double year, double month, double day, double hour, double minute,
                 double second);

// Day of the week of a Julian date: 1 = Sunday ... 7 = Saturday.
SInt16 DayOfWeekOfJulianDate(double jd);
