/*
 * Keeps a date record and the fields that show it in step, in both directions. SetDate copies a
 * record in and spreads it over the fields; a field's broadcast comes back through
 * ListenToMessage, which writes the changed part into the record and shortens the day if the month
 * no longer has it. Both switch listening off while they work, so values set by the view do not
 * return as edits. Parts of the entry may be absent, so field pointers are tested for null before
 * use.
 */
#include "panels/date_entry/TEditDateView.h"

#include <cstdlib>

#include "foundation/files/LStream.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/system/TMessage.h"
#include "framework/LTabGroup.h"
#include "framework/URegistrar.h"
#include "panels/date_entry/TEditDateField.h"
#include "panels/date_entry/TEditDateString.h"
#include "platform/KeyCharacters.h"
#include "platform/WindowSystem.h"
#include "time/CalendarMonths.h"

namespace {

using keychar::kTab;
constexpr SInt16 kNoon = 12;

// Switches a listener off for a scope and back to what it was.
class StNotListening {
 public:
  // The earlier state is remembered so that scopes can nest: when a quiet method runs inside
  // another, the inner end leaves listening off and only the outermost one restores it.
  explicit StNotListening(LListener& listener) : fListener(listener), fWas(listener.IsListening()) {
    fListener.StopListening();
  }
  ~StNotListening() {
    if (fWas) fListener.StartListening();
  }
  // A copy would run the destructor twice and could start listening again before the original
  // scope ends.
  StNotListening(const StNotListening&) = delete;
  StNotListening& operator=(const StNotListening&) = delete;

 private:
  LListener& fListener;
  bool fWas;
};

}  // namespace

TEditDateView::TEditDateView(LStream* stream) : LView(stream), LCommander() {
  if (stream != nullptr) {
    stream->ReadInt16();  // not used
    bool flags[8] = {};
    // All eight flags are read although only five are used, because the stream must move past each
    // of them for whatever is read next.
    for (bool& flag : flags) flag = stream->ReadBoolean();
    fParts.showDate = flags[0];
    fParts.fiveDigitYear = flags[2];
    fParts.showEra = flags[3];
    fParts.showTime = flags[4];
    fParts.twelveHour = flags[6];
  }
  // Worked out after the flags are read, since it depends on one of them. With a null stream the
  // default parts decide.
  fYearDigits = fParts.fiveDigitYear ? 5 : 4;
  ReadInternationalSettings();
}

TEditDateView::TEditDateView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander,
                             const Parts& parts)
    : LView(paneInfo, viewInfo),
      LCommander(superCommander != nullptr ? superCommander : LCommander::sDefaultCommander),
      fParts(parts) {
  fYearDigits = fParts.fiveDigitYear ? 5 : 4;
  ReadInternationalSettings();
}

TEditDateView::~TEditDateView() = default;

void TEditDateView::RegisterClass() { URegistrar::RegisterClass<TEditDateView>(class_ID); }

void TEditDateView::ReadInternationalSettings() {
  const UInternationalDateAndTime& intl = UInternationalDateAndTime::Get();
  // The record knows orders 0 to 5 only; anything else reads month, day, year.
  fDateOrder = intl.fDateOrder < 6 ? intl.fDateOrder : 0;
  fDateSeparator = intl.fDateSeparator;
  fTimeSeparator = intl.fTimeSeparator;
  fMorning = intl.fMorningString;
  fEvening = intl.fEveningString;
}

// Slots that are still null are skipped, and an ID no field carries gives null. The casts bring
// the two toggle fields to the common type the list needs.
TEditDateField* TEditDateView::FindField(PaneIDT id) const {
  for (TEditDateField* field : {fYearField, fMonthField, fDayField, fHourField, fMinuteField, fSecondField,
                                static_cast<TEditDateField*>(fAMPMField), static_cast<TEditDateField*>(fEraField)}) {
    if (field != nullptr && field->GetPaneID() == id) return field;
  }
  return nullptr;
}

void TEditDateView::SetDate(const OstrelDateTimeRec& date) {
  StNotListening quiet(*this);
  // The record is taken whole before any field is set, so it keeps the date as given even where a
  // field clamps its part to its own range.
  fDateTime = date;
  if (fYearField != nullptr) {
    if (fEraField != nullptr) {
      // With an era field the sign moves there: year -44 shows as 44 with the era at 0, and year
      // 44 shows the same number with the era at 1.
      fYearField->SetValue(std::abs(date.year));
      fEraField->SetValue(date.year < 0 ? 0 : 1);
    } else {
      fYearField->SetValue(date.year);
    }
  }
  if (fMonthField != nullptr) fMonthField->SetValue(date.month);
  if (fDayField != nullptr) {
    // The day's range follows the record's month at once, so that a day the month does not
    // have cannot be typed after this.
    fDayField->SetMaxValue(LastDayOfMonth(date.year, date.month));
    // The maximum has to be set first. Going from a February with 28 days to 31 January, the old
    // maximum would otherwise clamp the day to 28.
    fDayField->SetValue(date.day);
  }
  if (fHourField != nullptr) {
    if (fParts.twelveHour) {
      // 0 and 24 are 12 AM, 12 is 12 PM, 13 to 23 are 1 to 11 PM.
      const SInt16 hour = date.hour == 24 ? 0 : date.hour;
      const SInt16 shown = hour % kNoon == 0 ? kNoon : SInt16(hour % kNoon);
      fHourField->SetValue(shown);
      if (fAMPMField != nullptr) fAMPMField->SetValue(hour >= kNoon ? 1 : 0);
    } else {
      fHourField->SetValue(date.hour);
    }
  }
  if (fMinuteField != nullptr) fMinuteField->SetValue(date.minute);
  if (fSecondField != nullptr) fSecondField->SetValue(date.second);
  Refresh();
}

void TEditDateView::GetDate(OstrelDateTimeRec& date) const { date = fDateTime; }

// Reads the year and era fields together, so a change of either gives the full signed year: 44
// with the era at 0 is stored as -44. Without an era field the number is stored with the sign it
// has.
void TEditDateView::TakeYear() {
  if (fYearField == nullptr) return;
  const SInt32 year = fYearField->GetValue();
  fDateTime.year = fEraField != nullptr && fEraField->GetValue() == 0 ? -year : year;
}

void TEditDateView::TakeHour() {
  if (fHourField == nullptr) return;
  const SInt32 hour = fHourField->GetValue();
  if (!fParts.twelveHour) {
    fDateTime.hour = SInt16(hour);
    return;
  }
  // Turns the shown hour back into 0 to 23: 12 AM gives 0, 7 AM gives 7, 12 PM stays 12 and 7 PM
  // gives 19. If there is no AM/PM field, the hour counts as morning.
  const bool pm = fAMPMField != nullptr && fAMPMField->GetValue() == 1;
  if (pm)
    fDateTime.hour = SInt16(hour == kNoon ? kNoon : hour + kNoon);
  else
    fDateTime.hour = SInt16(hour == kNoon ? 0 : hour);
}

// Works from the record's year and month, so callers must store those first. Changing 31 January
// to April gives day 30; going on to May raises the maximum to 31 again but leaves the day at 30.
void TEditDateView::FollowMonthLength() {
  const SInt16 last = LastDayOfMonth(fDateTime.year, fDateTime.month);
  // Done before the field is looked at, so the record's day is corrected even in an entry without
  // a day field.
  if (fDateTime.day > last) fDateTime.day = last;
  if (fDayField == nullptr) return;
  fDayField->SetMaxValue(last);
  // SetMaxValue leaves the field's value alone, so a day beyond the new end has to be lowered
  // explicitly.
  if (fDayField->GetValue() > last) {
    // Heard by nobody: listening is off while a message is handled.
    fDayField->SetValue(last);
    fDateTime.day = last;
  }
}

void TEditDateView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  StNotListening quiet(*this);
  // Used for parts that stand alone. Year and hour are read from their fields instead, because
  // each may depend on a second field.
  const SInt32 value = SInt32(message->GetValue());
  switch (message->GetMessage()) {
    case msg_Year:
    case msg_Era:
      // The era changes the year's length too: 1 BC and 5 BC are leap years, 1 AD is not.
      TakeYear();
      FollowMonthLength();
      break;
    case msg_Month:
      fDateTime.month = SInt16(value);
      FollowMonthLength();
      break;
    case msg_Day:
      fDateTime.day = SInt16(value);
      break;
    case msg_Hour:
    case msg_AMPM:
      TakeHour();
      break;
    case msg_Minute:
      fDateTime.minute = SInt16(value);
      break;
    case msg_Second:
      fDateTime.second = SInt16(value);
      break;
    default:
      break;
  }
}

bool TEditDateView::HandleKeyPress(const EventRecord& event) {
  // With the view itself the keyboard's (a click beside the fields), Tab enters the fields.
  const UInt8 c = UInt8(event.message & 0xFF);
  // Shift reverses the direction. If there is no tab group or it finds nothing to move to, Tab
  // goes on to the inherited handling like other keys.
  if (c == kTab && (event.modifiers & (cmdKey | controlKey | optionKey)) == 0 && fTabGroup != nullptr &&
      fTabGroup->RotateTarget((event.modifiers & shiftKey) != 0))
    return true;
  return LCommander::HandleKeyPress(event);
}

void TEditDateView::ClickSelf(const SMouseDownEvent&) {
  if (!IsTarget()) SwitchTarget(this);
}

void TEditDateView::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) { SetThemeCursor(kThemeIBeamCursor); }

// The ring follows duty and not IsTarget, so it can stay visible while a commander below the view
// has the keyboard. TakeOffDuty clears it whatever the user constant is.
void TEditDateView::PutOnDuty(LCommander* newTarget) {
  LCommander::PutOnDuty(newTarget);
  // A view whose user constant is set never shows the ring (its dialog draws its own).
  fFocusRing = GetUserCon() == 0;
  Refresh();
}

void TEditDateView::TakeOffDuty() {
  LCommander::TakeOffDuty();
  fFocusRing = false;
  Refresh();
}
