#pragma once
// Lengths of calendar months in the program's calendar (time/OstrelDateTimeRec.h): the
// Julian calendar before the Gregorian reform of 1582 October 15, the Gregorian from it on.
// Years are historical (-1 = 1 BC); a year 0 is read as astronomical 0, which is 1 BC.

#include "platform/MacTypes.h"

// Whether February of the year has 29 days: every fourth year in the Julian calendar (1500,
// 1 BC, 5 BC), and in the Gregorian calendar not the centuries that 400 does not divide
// (1700, 1900).
bool IsLeapYear(SInt32 year);

// The number of the month's last day: 31, 30, or 28 or 29 for February. October 1582 still
// ends on the 31st (its days 5 to 14 were skipped, not its end). 31 for a month outside 1-12.
SInt16 LastDayOfMonth(SInt32 year, SInt16 month);
