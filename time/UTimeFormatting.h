#pragma once
// Dates as text: date-time records written through templates with named fields, by the
// user's international settings (clock, leading zeros, separators, AM and PM strings, month
// and day names); dates relative to today; fixed-layout date strings and their reader.
//
// Template fields, each replaced at its first occurrence only, in this order (byte
// comparison, so "mm" and "MM" differ):
//   "hh" hour   "mm" minute   "ss" second   "pp" AM/PM string (or the UT marker)
//   "YYYY" year (a negative year as its absolute value, a space and the BC marker)
//   "MM" month number   "MNT" month name   "DD" day   "DAY" name of the day of the week

#include "platform/MacTypes.h"

class LStr255;
struct OstrelDateTimeRec;

class UTimeFormatting {
 public:
  // 1 = Universal Time: 24-hour clock, the hour always with a leading zero and the UT marker
  // in place of "pp"; 0 = local time by the international settings.
  enum UnversalTimeFormat : UInt8 { kLocalTimeFormat = 0, kUniversalTimeFormat = 1 };
  // 0 = without seconds; any other value with seconds.
  using SecondsInString = UInt8;

  static void Civil2FormattedString(const OstrelDateTimeRec& date, const LStr255& format,
                                    LStr255& out, UnversalTimeFormat timeFormat);
  // Date and time in one string: the international date template, a space and the time
  // template.
  static void Civil2String(const OstrelDateTimeRec& date, LStr255& out, SecondsInString seconds,
                           UnversalTimeFormat timeFormat);
  // The time in the given format; the date always by the local international template.
  static void Civil2String(const OstrelDateTimeRec& date, LStr255& dateOut, LStr255& timeOut,
                           SecondsInString seconds, UnversalTimeFormat timeFormat);

  // "Yesterday", "Today", "Tomorrow" (or, with partOfDay, the morning, afternoon or evening
  // of one of them) for a Julian date in the computer's local reckoning. Any other day: the
  // date written out when fallBackToDate is set, otherwise out is left alone. True only for
  // today.
  static bool Julian2RelativeDate(double jd, LStr255& out, unsigned char partOfDay,
                                  unsigned char fallBackToDate);
  // The same against a given present (a Julian date of the local civil clock).
  static bool Julian2RelativeDate(double jd, double now, LStr255& out, unsigned char partOfDay,
                                  unsigned char fallBackToDate);

  // "002008/05/07 09:05:03"; a negative year has "b" in place of the first "/"; a record of
  // year 0 gives only the time.
  static void DateTimeToStandardString(const OstrelDateTimeRec& date, LStr255& out);
  // The time of day that many seconds after midnight, "hh:mm:ss".
  static void SecondsToStandardTimeString(unsigned long seconds, LStr255& out);
  // "2008-05-07-09-05-03" with separator '-': a 4-digit year ("b" in place of the first
  // separator for a negative year), 2-digit fields.
  static void DateTimeRecord2String(OstrelDateTimeRec& date, LStr255& out,
                                    unsigned char withDate, unsigned char withTime,
                                    unsigned char withSeconds, char separator);
  // Reads that layout back: the year's digits (4 or more), then the fields at fixed places
  // after them; the day of the week becomes 0.
  static void String2DateTimeRecord(const LStr255& text, OstrelDateTimeRec& date);
};

// Prefixes text with zeros up to width characters (at most 46 zeros).
void PrePadWithZeros(LStr255& text, long width);

// Texts of the formatter (string list 10021).
constexpr short kTimeFormatStrings = 10021;
constexpr short kBCMarkerItem = 1;
constexpr short kUTMarkerItem = 3;
