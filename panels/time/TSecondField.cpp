/*
 * Shows and edits the seconds. Typed digits change the display's local record, while steps and
 * drags move the Julian date, so they carry into the minute.
 */
#include "panels/time/TSecondField.h"

#include "panels/time/TEditTimeView.h"

namespace {

constexpr double kStep = 1.0 / 86400.0;  // one second, days

}  // namespace

void TSecondField::GetTimeDescriptor(LStr255& out) const {
  const OstrelDateTimeRec* record = ShownRecord();
  out = record != nullptr ? Decimal(record->second, fLeadingZero) : LStr255();
}

bool TSecondField::AddOne() { return StepSituationDate(kStep); }

bool TSecondField::SubtractOne() { return StepSituationDate(-kStep); }

bool TSecondField::DoKey(char character, bool newEntry) {
  if (character < '0' || character > '9') return false;
  OstrelDateTimeRec* local = LocalRecord();
  if (local == nullptr) return true;
  const SInt16 digit = SInt16(character - '0');
  const SInt16 extended = SInt16(local->second * 10 + digit);
  // 5 followed by 9 gives 59. Another 3 would make 593, which is no second, so the entry starts
  // again at 3.
  local->second = !newEntry && extended < 60 ? extended : digit;
  return true;
}

// Two pixels make one second, and the integer division drops the odd pixel: an offset of 7 moves 3
// seconds.
void TSecondField::TimeTrackerCallback(TTimeTracker* tracker, short offset) { DragTo(tracker, (offset / 2) * kStep); }
