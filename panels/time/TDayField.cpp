/*
 * Edits the day of the month: typed digits go straight into the local record, while steps and
 * drags move the situation's date by whole days.
 */
#include "panels/time/TDayField.h"

#include "panels/time/TEditTimeView.h"
#include "panels/time/TMonthField.h"

namespace {

constexpr double kDay = 1.0;

}  // namespace

void TDayField::GetTimeDescriptor(LStr255& out) const {
  const OstrelDateTimeRec* record = ShownRecord();
  out = record != nullptr ? Decimal(record->day, fLeadingZero) : LStr255();
}

bool TDayField::AddOne() { return StepSituationDate(kDay); }

bool TDayField::SubtractOne() { return StepSituationDate(-kDay); }

bool TDayField::DoKey(char character, bool newEntry) {
  if (character < '0' || character > '9') return false;
  OstrelDateTimeRec* local = LocalRecord();
  if (local == nullptr) return true;
  const SInt16 digit = SInt16(character - '0');
  OstrelDateTimeRec extended = *local;
  // Tried on a copy: 1 then 5 gives 15, while 3 then 2 gives 32, fails the range and restarts at
  // 2.
  extended.day = SInt16(local->day * 10 + digit);
  // The typed day continues the entry when the month can have it.
  if (!newEntry && extended.day >= 1 && extended.day <= 31 && !TMonthField::FixDay(extended)) {
    local->day = extended.day;
  } else {
    local->day = digit == 0 ? 1 : digit;
  }
  return true;
}

// The integer halving drops the remainder: an offset of 5 gives 2 days, 1 gives none.
void TDayField::TimeTrackerCallback(TTimeTracker* tracker, short offset) { DragTo(tracker, (offset / 2) * kDay); }
