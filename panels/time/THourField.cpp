/*
 * Converts between the hour in the date record and the hour a user sees and types. Display and
 * typing both follow the system's time cycle, except in universal mode, which uses 24 hours
 * throughout. Typed digits go through SetHour into the view's local record, while steps and drags
 * shift the date by fractions of a day.
 */
#include "panels/time/THourField.h"

#include "document/TSituation.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "location/TLocation.h"
#include "panels/time/TAMPMField.h"
#include "panels/time/TEditTimeView.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr double kHour = 1.0 / 24.0;  // days
constexpr UInt8 kTwentyFourHours = 0;
constexpr UInt8 kTwelveFromTwelve = 255;  // 12, 1, ... 11

}  // namespace

void THourField::GetTimeDescriptor(LStr255& out) const {
  const OstrelDateTimeRec* record = ShownRecord();
  if (record == nullptr) {
    out = LStr255();
    return;
  }
  const UInt8 cycle = UInternationalDateAndTime::Get().fTimeCycle;
  long hour = record->hour;
  if (!IsUniversalMode() && cycle != kTwentyFourHours) {
    // 15 shows as 3. Midnight and noon both come out as 0 here, which the next step turns into 12
    // on a clock that counts from 12.
    if (hour > 11) hour -= 12;
    if (hour == 0 && cycle == kTwelveFromTwelve) hour = 12;
  }
  if (fIsLCDDigit && hour <= 9) {
    // The blank LCD cell keeps the digits in their places.
    LStr255 padded(fLeadingZero ? "0" : " ");
    padded += LStr255(hour);
    out = padded;
    return;
  }
  out = LStr255(hour);
}

bool THourField::AddOne() { return StepSituationDate(kHour); }

bool THourField::SubtractOne() { return StepSituationDate(-kHour); }

void THourField::SetHour(short hour) {
  if (fEditTimeView == nullptr) return;
  OstrelDateTimeRec& local = fEditTimeView->GetLocalDateTime();
  if (!IsUniversalMode()) {
    const bool twelveHour = UInternationalDateAndTime::Get().fTimeCycle != kTwentyFourHours;
    // The record holds 0 to 23, so an afternoon stays one: at 14 hours a typed 5 stores 17, and a
    // typed 12 stores 12.
    if (twelveHour && local.hour >= 12)
      local.hour = SInt16(hour == 12 ? 12 : hour + 12);
    else
      local.hour = hour;
  } else {
    // Works on a copy and converts the whole date, because the shift to local time can cross
    // midnight: 23 hours universal is 1 hour on the next local day in a zone two hours ahead.
    OstrelDateTimeRec universal = fEditTimeView->GetUniversalDateTime();
    universal.hour = hour;
    double date = UTimeUtilities::Civil2Julian(universal);
    TSituation* situation = fEditTimeView->GetSituation();
    if (situation != nullptr && situation->GetLocation() != nullptr) situation->GetLocation()->AdjustTimeToLocal(date);
    UTimeUtilities::Julian2Civil(date, local);
  }
  if (TAMPMField* ampm = fEditTimeView->GetAMPMField()) ampm->Refresh();
}

bool THourField::DoKey(char character, bool newEntry) {
  if (character < '0' || character > '9') return false;
  if (fEditTimeView == nullptr) return true;
  const short digit = short(character - '0');
  if (newEntry) {
    SetHour(digit);
    return true;
  }
  const UInt8 cycle = UInternationalDateAndTime::Get().fTimeCycle;
  const bool universal = IsUniversalMode();
  short shown = fEditTimeView->GetLocalDateTime().hour;
  short low = 0, high = 23;
  if (!universal && cycle != kTwentyFourHours) {
    if (shown > 11) shown = short(shown - 12);
    if (cycle == kTwelveFromTwelve) {
      if (shown == 0) shown = 12;
      low = 1;
      high = 12;
    } else {
      high = 11;
    }
  } else if (universal) {
    shown = fEditTimeView->GetUniversalDateTime().hour;
  }
  // The new digit extends the hour as shown, not as stored. On a 12-hour clock 1 then 2 gives 12,
  // but 1 then 5 would be 15, so the 5 starts over.
  const short extended = short(shown * 10 + digit);
  SetHour(extended >= low && extended <= high ? extended : digit);
  return true;
}

// Four units of offset make one hour, and the integer division drops the rest: 11 gives two hours,
// -3 none.
void THourField::TimeTrackerCallback(TTimeTracker* tracker, short offset) { DragTo(tracker, (offset / 4) * kHour); }
