#pragma once
// MeteorShowerEvent: one line of a shower file (see TMeteorShowerEventOptions), a plain record.

#include "foundation/strings/LString.h"
#include "time/SLongDateRec.h"

// One line of a shower file. Dates are civil dates (UT); angles degrees.
struct MeteorShowerEvent {
  LStr255 fName;
  LStr255 fRadiantSuffix;
  LStr255 fRadiantAlternateName;
  SLongDateRec fStartDate;
  SLongDateRec fEndDate;
  SLongDateRec fPeakDate;
  double fExtra1 = 0.0;  // kept, not used
  double fRadiantRA = 0.0;
  double fRadiantDec = 0.0;
  double fExtra2 = 0.0;  // kept, not used
  double fExtra3 = 0.0;  // kept, not used
  SInt32 fRate = 0;
};
