/*
 * Turns a Julian date into the text beside a tick of a time axis, with only as much of the date as
 * the tick spacing calls for. The constructor settles the resolution once from the span, and both
 * label methods then depend on that choice and on the user's international date and time settings.
 * TimeToLabel calls MakeTimeUnitLabel for the bracketed unit, so the two must put the same kind of
 * separator between the same pair of units.
 */
#include "time/UTimeLabel.h"

#include <cmath>

#include "foundation/strings/LString.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeFormattingPrivate.h"

// fValid reads fSpan, which works because the class declares fSpan first. The tests run from
// coarse to fine and the first that holds wins, so their order matters: a span of 0.25 days fails
// the first three, then 0.25 * 24 = 6 hours passes and gives kHourMinute.
UTimeLabel::UTimeLabel(double span) : fSpan(std::fabs(span)), fValid(fSpan > 0.0) {
  const double years = fSpan / 365.0;
  if (years > 1.5) fResolution = kYearMonth;
  else if (years * 12.0 > 1.5) fResolution = kMonthDay;
  else if (fSpan > 1.5) fResolution = kDayHour;
  else if (fSpan * 24.0 > 1.5) fResolution = kHourMinute;
  else if (fSpan * 1440.0 > 1.5) fResolution = kMinuteSecond;
  else if (fSpan * 86400.0 > 1.5) fResolution = kSecond;
}

void UTimeLabel::TimeToLabel(double jd, LStr255& out, unsigned char withUnit,
                             UTimeFormatting::UnversalTimeFormat format) const {
  out = "";
  if (!fValid) return;
  const UInternationalDateAndTime& settings = UInternationalDateAndTime::Get();
  OstrelDateTimeRec date;
  jd_to_cal2(jd, date);
  const TimeText::ClockHour clock = TimeText::MakeClockHour(date.hour, format);
  const LStr255 hour = TimeText::Number(clock.hour, clock.leadingZero ? 2 : 0);
  LStr255 suffix;
  // An empty marker leaves the suffix empty, so no stray blank ends the label.
  if (clock.hasMarker && clock.marker.Length() > 0) {
    suffix = " ";
    suffix.Append(clock.marker);
  }
  const LStr255& dateSeparator = settings.fDateSeparator;
  const LStr255& timeSeparator = settings.fTimeSeparator;

  switch (fResolution) {
    case kYear:
      out = TimeText::Year(date.year);
      break;
    case kYearMonth:
      out = TimeText::Year(date.year);
      out.Append(dateSeparator);
      out.Append(TimeText::Number(date.month, settings.fMonthLeadingZero ? 2 : 0));
      break;
    case kMonthDay:
      out = TimeText::Number(date.month, settings.fMonthLeadingZero ? 2 : 0);
      out.Append(dateSeparator);
      out.Append(TimeText::Number(date.day, settings.fDayLeadingZero ? 2 : 0));
      break;
    case kDayHour:
      out = TimeText::Number(date.day, settings.fDayLeadingZero ? 2 : 0);
      out.Append(timeSeparator);
      out.Append(hour);
      out.Append(suffix);
      break;
    case kHourMinute:
      out = hour;
      out.Append(timeSeparator);
      out.Append(TimeText::Number(date.minute, 2));
      out.Append(suffix);
      break;
    case kMinuteSecond:
      out = TimeText::Number(date.minute, 2);
      out.Append(timeSeparator);
      out.Append(TimeText::Number(date.second, 2));
      break;
    default:
      out = TimeText::Number(date.second, 2);
      break;
  }
  if (withUnit) {
    LStr255 unit;
    MakeTimeUnitLabel(unit);
    out.Append(" (");
    out.Append(unit);
    out.Append(')');
  }
}

void UTimeLabel::MakeTimeUnitLabel(LStr255& out) const {
  out = "";
  if (!fValid) return;
  const UInternationalDateAndTime& settings = UInternationalDateAndTime::Get();
  // Resolution 1 names one unit; the others name item r, a separator and item r + 1.
  out.Assign(kTimeLabelUnitStrings, fResolution);
  if (fResolution == kYear || fResolution == kSecond) return;
  // Follows the switch in TimeToLabel: day and hour are already joined by the time separator, so
  // the date separator stops at kMonthDay.
  out.Append(fResolution <= kMonthDay ? settings.fDateSeparator : settings.fTimeSeparator);
  out.Append(LStr255(kTimeLabelUnitStrings, short(fResolution + 1)));
}
