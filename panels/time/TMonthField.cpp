/*
 * Changes the month in a date record and keeps the day valid for it. Months differ in length, so
 * steps and drags count in calendar months instead of adding a fixed number of days. Each change
 * of month is followed by FixDay.
 */
#include "panels/time/TMonthField.h"

#include "panels/time/TDayField.h"
#include "panels/time/TEditTimeView.h"
#include "time/SLongDateRec.h"

namespace {

constexpr SInt16 kFebruary = 2;

bool HasThirtyOneDays(SInt16 month) {
  return month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 || month == 12;
}

// The month moved by delta (any size): the year carries, skipping the year 0.
void AddMonths(OstrelDateTimeRec& record, SInt32 delta) {
  // Division truncates toward zero, so the remainder keeps delta's sign and one correction by 12
  // is enough. February moved by -15 gives -1 year and month -1, which becomes November two years
  // back.
  SInt32 years = delta / 12;
  SInt32 month = record.month + delta % 12;
  if (month > 12) {
    month -= 12;
    ++years;
  } else if (month < 1) {
    month += 12;
    --years;
  }
  record.month = SInt16(month);
  if (years != 0) {
    SInt32 year = record.year + years;
    // Historical numbering: the count passes over the year 0.
    if (record.year > 0 && year <= 0) --year;
    // One year after -1 comes out as 0 and becomes 1; the line above does the reverse, from 1 to
    // -1.
    if (record.year < 0 && year >= 0) ++year;
    record.year = year;
  }
}

}  // namespace

// Returns true only if it changed the day. 31 April becomes 30, and 30 February becomes 28, while
// 29 February is kept whatever the year.
bool TMonthField::FixDay(OstrelDateTimeRec& record) {
  const SInt16 day = record.day, month = record.month;
  if (day >= 1 && day <= 31 && month >= 1 && month <= 12) {
    if (HasThirtyOneDays(month)) return false;
    if (month != kFebruary && day <= 30) return false;
    if (month == kFebruary && day <= 29) return false;
  }
  record.day = month == kFebruary ? 28 : 30;
  return true;
}

void TMonthField::ApplyDayFix() {
  OstrelDateTimeRec* local = LocalRecord();
  if (local != nullptr && FixDay(*local) && fDayField != nullptr) fDayField->Refresh();
}

void TMonthField::GetTimeDescriptor(LStr255& out) const {
  const OstrelDateTimeRec* record = ShownRecord();
  if (record == nullptr) {
    out = LStr255();
    return;
  }
  if (fEditTimeView->IsEditTextForm()) {
    out = Decimal(record->month, fMonthLeadingZero);
    return;
  }
  Str255 name = {0};
  out = UDateTimeUtils::GetMonthName(record->month, name) ? LStr255(name) : LStr255();
}

bool TMonthField::AddOne() {
  if (OstrelDateTimeRec* local = LocalRecord()) {
    AddMonths(*local, 1);
    ApplyDayFix();
  }
  return true;
}

bool TMonthField::SubtractOne() {
  if (OstrelDateTimeRec* local = LocalRecord()) {
    AddMonths(*local, -1);
    ApplyDayFix();
  }
  return true;
}

bool TMonthField::DoKey(char character, bool newEntry) {
  if (character < '0' || character > '9') return false;
  OstrelDateTimeRec* local = LocalRecord();
  if (local == nullptr) return true;
  const SInt16 digit = SInt16(character - '0');
  const SInt16 extended = SInt16(local->month * 10 + digit);
  // After 1, a 2 gives 12, but a 5 would give 15 and so starts over as month 5.
  SInt16 month = newEntry || extended > 12 ? digit : extended;
  if (month == 0) month = 1;
  local->month = month;
  ApplyDayFix();
  return true;
}

void TMonthField::TimeTrackerCallback(TTimeTracker* tracker, short offset) {
  DragRecord(tracker, [offset](OstrelDateTimeRec& record) {
    // Eight units of offset make one month, so 20 moves the date by two.
    AddMonths(record, offset / 8);
    FixDay(record);
  });
}
