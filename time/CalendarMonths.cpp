#include "time/CalendarMonths.h"

#include "time/OstrelDateTimeRec.h"

bool IsLeapYear(SInt32 year) {
  // February's length as the calendar conversion counts it, so that the reform's date and
  // the year numbering are the ones every other date of the program uses.
  const double march = cal_to_jd(double(year), 3.0, 1.0, 0.0, 0.0, 0.0);
  const double february = cal_to_jd(double(year), 2.0, 1.0, 0.0, 0.0, 0.0);
  return march - february > 28.5;
}

SInt16 LastDayOfMonth(SInt32 year, SInt16 month) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return IsLeapYear(year) ? 29 : 28;
    default: return 31;
  }
}
