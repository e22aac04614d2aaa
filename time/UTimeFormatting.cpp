/*
 * Writes date-time records as text, either through templates whose fields are replaced one after
 * another by the international settings, or in fixed layouts of zero-padded numbers that ignore
 * those settings. The template functions choose a template and leave the replacing to
 * Civil2FormattedString, which takes the hour and its marker from MakeClockHour. Relative dates
 * compare day numbers counted from midnight and use a template only for days they have no word
 * for. The reader at the end finds its fields by their distance from the end of the year.
 */
#include "time/UTimeFormatting.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "platform/IntlSettings.h"
#include "time/OstrelDateTimeRec.h"
#include "time/SLongDateRec.h"
#include "time/UTimeFormattingPrivate.h"
#include "time/UTimeUtilities.h"

namespace {

// Time templates of string list 10021.
constexpr short k12HourWithSeconds = 48;
constexpr short k12HourWithoutSeconds = 49;
constexpr short k24HourWithSeconds = 50;
constexpr short k24HourWithoutSeconds = 51;
// The date that stands for a part of a day too far off to be named: the callers write the
// time beside it, so it holds the date alone.
constexpr short kPartOfDayDate = 59;
// Each of these four items starts a run of three: yesterday, today, tomorrow. Julian2RelativeDate
// adds 0, 1 or 2 to it, so this evening is item 29 + 1 = 30. The runs must stay in that order and
// without gaps.
constexpr short kYesterday = 20;
constexpr short kYesterdayMorning = 23;
constexpr short kYesterdayAfternoon = 26;
constexpr short kYesterdayEvening = 29;

// The system's names of days and months, read once.
const std::vector<UInt8>& NamesResource() {
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // valid, but a later change of the system's names is not picked up.
  static const std::vector<UInt8> names = [] {
    std::vector<UInt8> bytes;
    if (!GetIntlResource(kIntlNamesResource, bytes)) MakeEnglishIntl1(bytes);
    return bytes;
  }();
  return names;
}

// Replaces the first occurrence of field; false when there is none.
bool ReplaceFirst(LStr255& text, const char* field, const LString& by) {
  const UInt8 length = LString::CStringLength(field);
  // Positions in the string count from 1, which leaves 0 free to mean that the field is absent.
  const UInt8 at = text.Find(field, length, 1);
  if (at == 0) return false;
  text.Replace(at, length, by.ConstTextPtr(), by.Length());
  return true;
}

void ReplaceNumber(LStr255& text, const char* field, long value, bool leadingZero) {
  ReplaceFirst(text, field, TimeText::Number(value, leadingZero ? 2 : 0));
}

}  // namespace

namespace TimeText {

LStr255 Number(long value, long width) {
  // A width of 0 pads nothing, and a number longer than the width stays whole: 7 with width 2
  // gives "07", 123 gives "123".
  LStr255 text(value);
  PrePadWithZeros(text, width);
  return text;
}

LStr255 Year(long year) {
  LStr255 text(std::labs(year));
  if (year < 0) {
    text.Append(' ');
    text.Append(LStr255(kTimeFormatStrings, kBCMarkerItem));
  }
  return text;
}

ClockHour MakeClockHour(SInt16 hour, UTimeFormatting::UnversalTimeFormat format) {
  const UInternationalDateAndTime& settings = UInternationalDateAndTime::Get();
  ClockHour clock;
  clock.hour = hour;
  clock.leadingZero = settings.fHourLeadingZero != 0;
  // Read as signed because -1 is one of the cycles. 0 is the 24-hour clock; 1 shows noon and
  // midnight as 0; -1 shows them as 12.
  const SInt8 cycle = static_cast<SInt8>(settings.fTimeCycle);
  if (format == UTimeFormatting::kUniversalTimeFormat) {
    clock.leadingZero = true;
    clock.marker.Assign(kTimeFormatStrings, kUTMarkerItem);
    clock.hasMarker = true;
  } else if (cycle != 0) {
    // Uses the hour as passed in, since clock.hour is folded below. With cycle -1, hour 0 becomes
    // 12 with the morning string, and hour 15 becomes 3 with the evening string.
    const bool morning = hour < 12;
    if (clock.hour > 12) clock.hour = SInt16(clock.hour - 12);
    if (cycle == 1 && clock.hour == 12) clock.hour = 0;
    if (cycle == -1 && clock.hour == 0) clock.hour = 12;
    clock.marker = morning ? settings.fMorningString : settings.fEveningString;
    clock.hasMarker = true;
  }
  return clock;
}

}  // namespace TimeText

void PrePadWithZeros(LStr255& text, long width) {
  long missing = width - text.Length();
  if (missing <= 0) return;
  // Keeps the insertion within the literal of zeros below.
  if (missing > 46) missing = 46;
  static const char kZeros[] = "0000000000000000000000000000000000000000000000";
  text.Insert(kZeros, UInt8(missing), 1);
}

void UTimeFormatting::Civil2FormattedString(const OstrelDateTimeRec& date, const LStr255& format,
                                            LStr255& out, UnversalTimeFormat timeFormat) {
  const UInternationalDateAndTime& settings = UInternationalDateAndTime::Get();
  LStr255 text(format);  // format and out may be the same string
  const TimeText::ClockHour clock = TimeText::MakeClockHour(date.hour, timeFormat);

  // Each field is looked up in the text as the earlier replacements left it. Numbers are harmless
  // there, as digits cannot be taken for a later field.
  ReplaceNumber(text, "hh", clock.hour, clock.leadingZero);
  ReplaceNumber(text, "mm", date.minute, settings.fMinuteLeadingZero != 0);
  ReplaceNumber(text, "ss", date.second, settings.fSecondLeadingZero != 0);
  if (clock.hasMarker) {
    ReplaceFirst(text, "pp", clock.marker);
  } else if (const UInt8 at = text.Find("pp", 2, 1); at != 0) {
    // A 24-hour clock writes no marker: the field goes with the separator after it.
    text.Remove(at, at + 2 <= text.Length() ? 3 : 2);
  }
  ReplaceFirst(text, "YYYY", TimeText::Year(date.year));
  ReplaceNumber(text, "MM", date.month, settings.fMonthLeadingZero != 0);
  // The name is looked up only when the template asks for it.
  if (text.Find("MNT", 3, 1) != 0) {
    // Room for a length byte and 255 characters. The zero fill makes it an empty string should the
    // lookup write nothing.
    unsigned char name[256] = {0};
    const std::vector<UInt8>& names = NamesResource();
    UDateTimeUtils::GetMonthName(names.data(), long(names.size()), date.month, name);
    ReplaceFirst(text, "MNT", LStr255(ConstStringPtr(name)));
  }
  ReplaceNumber(text, "DD", date.day, settings.fDayLeadingZero != 0);
  // The day's name goes in last, so no later field is searched for inside it.
  if (text.Find("DAY", 3, 1) != 0) {
    unsigned char name[256] = {0};
    const std::vector<UInt8>& names = NamesResource();
    UDateTimeUtils::GetDayName(names.data(), long(names.size()), date.dayOfWeek, name);
    ReplaceFirst(text, "DAY", LStr255(ConstStringPtr(name)));
  }
  out = text;
}

void UTimeFormatting::Civil2String(const OstrelDateTimeRec& date, LStr255& out,
                                   SecondsInString seconds, UnversalTimeFormat timeFormat) {
  LStr255 format(UInternationalDateAndTime::Get().fDateTemplate);
  format.Append(' ');
  // Universal Time takes a 24-hour template whatever the cycle, in step with MakeClockHour, which
  // does not fold the hour for that format.
  const bool twelveHour = timeFormat == kLocalTimeFormat &&
                          UInternationalDateAndTime::Get().fTimeCycle != 0;
  format.Append(LStr255(kTimeFormatStrings,
                        twelveHour ? (seconds ? k12HourWithSeconds : k12HourWithoutSeconds)
                                   : (seconds ? k24HourWithSeconds : k24HourWithoutSeconds)));
  Civil2FormattedString(date, format, out, timeFormat);
}

void UTimeFormatting::Civil2String(const OstrelDateTimeRec& date, LStr255& dateOut,
                                   LStr255& timeOut, SecondsInString seconds,
                                   UnversalTimeFormat timeFormat) {
  const UInternationalDateAndTime& settings = UInternationalDateAndTime::Get();
  const bool twelveHour = timeFormat == kLocalTimeFormat && settings.fTimeCycle != 0;
  const LStr255 timeFormatText(
      kTimeFormatStrings, twelveHour ? (seconds ? k12HourWithSeconds : k12HourWithoutSeconds)
                                     : (seconds ? k24HourWithSeconds : k24HourWithoutSeconds));
  Civil2FormattedString(date, timeFormatText, timeOut, timeFormat);
  Civil2FormattedString(date, settings.fDateTemplate, dateOut, kLocalTimeFormat);
}

bool UTimeFormatting::Julian2RelativeDate(double jd, LStr255& out, unsigned char partOfDay,
                                          unsigned char fallBackToDate) {
  OstrelDateTimeRec now;
  // The present is the computer's civil clock turned into a Julian date, so jd has to be in that
  // same local reckoning.
  UTimeUtilities::GetComputerCivil(now);
  return Julian2RelativeDate(jd, UTimeUtilities::Civil2Julian(now), out, partOfDay,
                             fallBackToDate);
}

bool UTimeFormatting::Julian2RelativeDate(double jd, double now, LStr255& out,
                                          unsigned char partOfDay,
                                          unsigned char fallBackToDate) {
  // Civil days begin at midnight, half a Julian day after the Julian day begins.
  const double today = std::floor(now + 0.5);
  const double d = jd + 0.5;
  const double fraction = d - std::floor(d);
  // Today is a whole number, so r is the distance in days from the midnight that began today. With
  // now 2454593.75 today is 2454594; jd 2454593.25 gives d 2454593.75 and r -0.25, which is
  // yesterday, and its fraction 0.75 is six in the evening.
  const double r = d - today;
  int which = -1;  // 0 yesterday, 1 today, 2 tomorrow
  if (r > -1.0 && r < 0.0) which = 0;
  else if (r >= 0.0 && r < 1.0) which = 1;
  else if (r >= 1.0 && r < 2.0) which = 2;

  if (which >= 0) {
    short first = kYesterday;
    if (partOfDay) {
      // Fractions count from midnight: morning runs to noon (0.5), afternoon to 18:00 (0.75),
      // evening to the next midnight.
      first = fraction < 0.5 ? kYesterdayMorning
                             : fraction < 0.75 ? kYesterdayAfternoon : kYesterdayEvening;
    }
    out.Assign(kTimeFormatStrings, short(first + which));
    return which == 1;
  }
  if (fallBackToDate) {
    OstrelDateTimeRec date;
    jd_to_cal2(jd, date);
    const LStr255 format = partOfDay ? LStr255(kTimeFormatStrings, kPartOfDayDate)
                                     : UInternationalDateAndTime::Get().fDateTemplate;
    Civil2FormattedString(date, format, out, kLocalTimeFormat);
  }
  return false;
}

void UTimeFormatting::DateTimeToStandardString(const OstrelDateTimeRec& date, LStr255& out) {
  out = "";
  // Year 0 marks a record that holds only a time of day; SecondsToStandardTimeString depends on
  // this.
  if (date.year != 0) {
    out.Append(TimeText::Number(std::labs(long(date.year)), 6));
    out.Append(date.year < 0 ? 'b' : '/');
    out.Append(TimeText::Number(date.month, 2));
    out.Append('/');
    out.Append(TimeText::Number(date.day, 2));
    out.Append(' ');
  }
  out.Append(TimeText::Number(date.hour, 2));
  out.Append(':');
  out.Append(TimeText::Number(date.minute, 2));
  out.Append(':');
  out.Append(TimeText::Number(date.second, 2));
}

void UTimeFormatting::SecondsToStandardTimeString(unsigned long seconds, LStr255& out) {
  // The time of day of midnight plus the count: only the count modulo one day matters.
  const unsigned long ofDay = seconds % 86400ul;
  // The year is not set here: a fresh record must have year 0, or a date would stand before the
  // time. A count of 90061 leaves 3661 and gives "01:01:01".
  OstrelDateTimeRec time;
  time.hour = SInt16(ofDay / 3600);
  time.minute = SInt16(ofDay % 3600 / 60);
  time.second = SInt16(ofDay % 60);
  DateTimeToStandardString(time, out);
}

void UTimeFormatting::DateTimeRecord2String(OstrelDateTimeRec& date, LStr255& out,
                                            unsigned char withDate, unsigned char withTime,
                                            unsigned char withSeconds, char separator) {
  out = "";
  if (withDate) {
    out.Append(TimeText::Number(std::labs(long(date.year)), 4));
    // The sign of the year travels in this one character, as the digits are those of the absolute
    // value. String2DateTimeRecord looks for the "b" at the same place.
    out.Append(date.year < 0 ? 'b' : separator);
    out.Append(TimeText::Number(date.month, 2));
    out.Append(separator);
    out.Append(TimeText::Number(date.day, 2));
  }
  if (withTime) {
    // Joins date and time; when only the time is asked for, the text starts with the hour.
    if (out.Length() > 0) out.Append(separator);
    out.Append(TimeText::Number(date.hour, 2));
    out.Append(separator);
    out.Append(TimeText::Number(date.minute, 2));
    if (withSeconds) {
      out.Append(separator);
      out.Append(TimeText::Number(date.second, 2));
    }
  }
}

void UTimeFormatting::String2DateTimeRecord(const LStr255& text, OstrelDateTimeRec& date) {
  // The year takes as many digits as it has (at least 4 are written, but the calendar runs
  // far beyond the year 9999 and before 9999 BC); the other fields stand at fixed places
  // after it. A text that does not start with a digit is read at the places of a 4-digit
  // year.
  auto isDigit = [&text](long at) {
    // The length is checked before the character is read, and it is at most 255, so the cast
    // cannot wrap to an earlier place.
    return at <= text.Length() && text[UInt8(at)] >= '0' && text[UInt8(at)] <= '9';
  };
  // The year ends at the first character that is not a digit, so the text must have been written
  // with a separator that is not one.
  long digits = 0;
  while (isDigit(digits + 1)) ++digits;
  const long yearEnd = digits > 0 ? digits : 4;
  auto field = [&text, yearEnd](long offset, UInt8 count) {
    const long start = yearEnd + offset;
    // A place beyond 255 would wrap in the cast and read from the front of the text, so such a
    // field counts as 0.
    return start <= 255 ? long(text(UInt8(start), count)) : 0L;
  };
  date.year = SInt32(long(text(1, UInt8(yearEnd))));
  if (text.Length() > yearEnd && text[UInt8(yearEnd + 1)] == 'b') date.year = -date.year;
  // Offsets count from the last digit of the year and step over one separator each. In
  // "2008-05-07-09-05-03" the year ends at 4, so the month is at 6, the day at 9 and the hour at
  // 12; a 5-digit year moves them all by one. Apart from the "b", separators are not looked at, so
  // the slashes, space and colons of DateTimeToStandardString read just as well.
  date.month = SInt16(field(2, 2));
  date.day = SInt16(field(5, 2));
  date.hour = SInt16(field(8, 2));
  date.minute = SInt16(field(11, 2));
  date.second = SInt16(field(14, 2));
  date.dayOfWeek = 0;
}
