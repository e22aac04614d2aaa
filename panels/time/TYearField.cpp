/*
 * Shows and edits the year of a date record by steps, typed digits and drags. The sign of the year
 * carries the era, so the text shows the absolute value, and typing and dragging replace a result
 * of 0 with 1.
 */
#include "panels/time/TYearField.h"

#include <cstdlib>

#include "panels/time/TEditTimeView.h"

namespace {

// A typed year longer than this starts again from the typed digit (no overflow).
constexpr SInt32 kLongestTypedYear = 99999999;

}  // namespace

void TYearField::GetTimeDescriptor(LStr255& out) const {
  const OstrelDateTimeRec* record = ShownRecord();
  out = record != nullptr ? LStr255(long(std::labs(record->year))) : LStr255();
}

bool TYearField::AddOne() {
  if (OstrelDateTimeRec* local = LocalRecord()) local->year = AddYears(local->year, 1);
  return true;
}

bool TYearField::SubtractOne() {
  if (OstrelDateTimeRec* local = LocalRecord()) local->year = AddYears(local->year, -1);
  return true;
}

bool TYearField::DoKey(char character, bool newEntry) {
  if (character < '0' || character > '9') return false;
  OstrelDateTimeRec* local = LocalRecord();
  if (local == nullptr) return true;
  const SInt32 digit = character - '0';
  const SInt32 old = std::abs(local->year);
  // A digit is appended to the old year, so 201 and then 5 gives 2015; a year that already has
  // eight digits starts again from the new digit.
  SInt32 year = newEntry || old > kLongestTypedYear / 10 ? digit : old * 10 + digit;
  if (year == 0) year = 1;
  // The era stays.
  local->year = local->year < 0 ? -year : year;
  return true;
}

void TYearField::TimeTrackerCallback(TTimeTracker* tracker, short offset) {
  DragRecord(tracker, [offset](OstrelDateTimeRec& record) {
    // Two pixels make one year and the division drops the remainder: 5 pixels add 2 years, and 1
    // pixel adds none.
    record.year += offset / 2;
    if (record.year == 0) record.year = 1;
  });
}
