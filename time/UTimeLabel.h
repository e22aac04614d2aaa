#pragma once
// Labels for the ticks of a time axis: the span between ticks chooses the two calendar
// units that a label shows (year and month for ticks months apart, hour and minute for ticks
// minutes apart), and the unit label names them.

#include "time/UTimeFormatting.h"

class LStr255;

class UTimeLabel {
 public:
  // 1 year, 2 year and month, 3 month and day, 4 day and hour, 5 hour and minute,
  // 6 minute and second, 7 second.
  enum Resolution : SInt16 {
    kYear = 1, kYearMonth, kMonthDay, kDayHour, kHourMinute, kMinuteSecond, kSecond
  };

  explicit UTimeLabel(double span);  // days between ticks; its sign does not matter

  // The label of the tick at a Julian date; with withUnit, " (" unit label ")" follows.
  // Empty when the span is 0.
  void TimeToLabel(double jd, LStr255& out, unsigned char withUnit,
                   UTimeFormatting::UnversalTimeFormat format) const;
  // What the labels show, e.g. "year/month"; empty when the span is 0.
  void MakeTimeUnitLabel(LStr255& out) const;

  SInt16 fResolution = kYear;
  double fSpan = 0.0;  // days, positive
  Boolean fValid = false;
};

// The unit words of the labels (string list 10116).
constexpr short kTimeLabelUnitStrings = 10116;
