/*
 * Shows and edits the minute: typed digits change the local record directly, while steps and drags
 * shift the situation's date.
 */
#include "panels/time/TMinuteField.h"

#include "panels/time/TEditTimeView.h"

namespace {

constexpr double kStep = 1.0 / 1440.0;  // one minute, days

}  // namespace

void TMinuteField::GetTimeDescriptor(LStr255& out) const {
  const OstrelDateTimeRec* record = ShownRecord();
  out = record != nullptr ? Decimal(record->minute, fLeadingZero) : LStr255();
}

bool TMinuteField::AddOne() { return StepSituationDate(kStep); }

bool TMinuteField::SubtractOne() { return StepSituationDate(-kStep); }

bool TMinuteField::DoKey(char character, bool newEntry) {
  if (character < '0' || character > '9') return false;
  OstrelDateTimeRec* local = LocalRecord();
  if (local == nullptr) return true;
  const SInt16 digit = SInt16(character - '0');
  const SInt16 extended = SInt16(local->minute * 10 + digit);
  // After 5, a 9 gives 59; a further 3 would make 593, so the minute becomes 3.
  local->minute = !newEntry && extended < 60 ? extended : digit;
  return true;
}

// Two units of offset make one minute; an odd unit is dropped.
void TMinuteField::TimeTrackerCallback(TTimeTracker* tracker, short offset) { DragTo(tracker, (offset / 2) * kStep); }
