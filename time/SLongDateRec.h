#pragma once
// A calendar date and time that stays valid under arithmetic: after every change the
// record is renormalised through its Julian date, so that overflowing fields roll over
// into the next unit and the day of the week follows the date.

#include "time/OstrelDateTimeRec.h"

class SLongDateRec : public OstrelDateTimeRec {
 public:
  SLongDateRec();  // every field 0, not normalised
  SLongDateRec(short year, short month, short day, short hour, short minute, short second);
  SLongDateRec(const OstrelDateTimeRec& date);
  SLongDateRec(const SLongDateRec& date);
  virtual ~SLongDateRec();

  SLongDateRec& operator=(const OstrelDateTimeRec& date);
  SLongDateRec& operator=(const SLongDateRec& date);

  // Year through second equal; the day of the week is not compared.
  bool operator==(const SLongDateRec& other) const;
  // Year, month and day equal.
  bool CompareDate(const SLongDateRec& other) const;

  void SetJulianDate(double jd);
  double GetJulianDate() const;

  void AdjustDays(double days);
  void AdjustHours(long hours);
  void AdjustMinutes(long minutes);
  // Months and years move the calendar fields and keep the day of the month (a day that
  // the new month lacks rolls over: January 31 plus one month is March 2 or 3).
  void AdjustMonths(long months);
  void AdjustYears(long years);
  void SetDay(short day);
  void SetMonth(short month);

  void Midnight();  // hour, minute and second 0, not normalised
  void Now();       // the computer's civil date and time in the system's time zone
  void Today();     // Now at midnight

 private:
  void Normalize();
};

// Localised names of the months and days of the week, from the system's international
// names resource ('itl1').
class UDateTimeUtils {
 public:
  // The names of the system's international settings (English when the system gives
  // none): month 1-12, day 1-7 with 1 = Sunday, and the extra names of an extended
  // resource beyond. False, and an empty name, outside the valid range.
  static bool GetMonthName(short month, unsigned char* name);
  static bool GetDayName(short day, unsigned char* name);

  // Lookups in an 'itl1' resource (its bytes and their count), names as length-prefixed
  // strings of up to 255 bytes. Months 1-12 and days 1-7 (1 = Sunday); an extended
  // resource adds its extra names as months 13 onward and days 8 onward. Outside the
  // valid range, or past the end of the resource, the name is empty and false returned.
  static bool GetMonthName(const unsigned char* itl1, long size, short month,
                           unsigned char* name);
  static bool GetDayName(const unsigned char* itl1, long size, short day,
                         unsigned char* name);
};
