#pragma once
// Pieces of date text shared by the date formatter and the time-axis labels.

#include "foundation/strings/LString.h"
#include "time/UTimeFormatting.h"

namespace TimeText {

// Decimal text, zero-padded to width digits.
LStr255 Number(long value, long width);
// The year as the "YYYY" field writes it: a negative year as its absolute value, a space
// and the BC marker.
LStr255 Year(long year);

// The hour as the clock of the international settings shows it, with its marker.
struct ClockHour {
  SInt16 hour = 0;
  bool leadingZero = false;
  bool hasMarker = false;  // false: a 24-hour local clock, which writes none
  LStr255 marker;
};
ClockHour MakeClockHour(SInt16 hour, UTimeFormatting::UnversalTimeFormat format);

}  // namespace TimeText
