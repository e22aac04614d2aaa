#pragma once
// TEditDateView: a calendar date and a time of day typed into a row of small numeric fields
// (class identifier 'EdDt'), for the dialogs that ask the user for a date. The date fields
// stand in the order of the user's locale (day, month, year as its date format gives them),
// with the locale's date and time separators between the fields.
//
// The view holds one date-and-time record: the owner gives it with SetDate and reads the
// result with GetDate. The view converts nothing: each field edits one part of the record
// (year, month, day, hour, minute, second), and the day is kept within its month's length
// in the program's calendar (Julian before the reform of 1582, Gregorian after). Values
// outside a field's range are clamped silently. Tab and Shift+Tab (and the left and right
// arrow keys) move between the fields, the up and down arrow keys, "+", "-" and the wheel
// step them.
//
// In a layout:
//   object 'EdDt'
//     pane id='Date' size=260,30 at=20,20
//     view
//     int16 0
//     bool 1 0 0 1 1 0 0 0
// The eight Booleans after the unused 16-bit value: date fields, (unused), a year field
// wide enough for "-9999", the BC/AD field, time fields, (unused), 12-hour form with an
// AM/PM field, (unused). The fields are laid out from the right edge, at the bottom.

#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "time/OstrelDateTimeRec.h"

class LStream;
class LTabGroup;
class TEditDateField;
class TEditDateString;

class TEditDateView : public LView, public LCommander, public LListener {
 public:
  static constexpr OSType class_ID = 'EdDt';

  // The fields' pane identifiers and the messages they send when their value changes.
  static constexpr PaneIDT kYearPaneID = 'Year', kMonthPaneID = 'Mont', kDayPaneID = 'Days', kEraPaneID = 'BCAD';
  static constexpr PaneIDT kHourPaneID = 'Hour', kMinutePaneID = 'Minu', kSecondPaneID = 'Secs';
  static constexpr PaneIDT kAMPMPaneID = 'Ampm';
  enum : SInt32 {
    msg_Year = 1000,
    msg_Month = 1001,
    msg_Day = 1002,
    msg_Era = 1003,
    msg_Hour = 1010,
    msg_Minute = 1011,
    msg_Second = 1012,
    msg_AMPM = 1013,
  };

  // What the view shows, the eight flags of its layout data.
  struct Parts {
    bool showDate = true;
    bool fiveDigitYear = false;  // the year field sized for "-9999"
    bool showEra = false;        // a BC/AD field after the year
    bool showTime = true;
    bool twelveHour = false;     // 12-hour form with an AM/PM field
  };

  // From a layout: the view's data, then the 16-bit value and eight Booleans above.
  explicit TEditDateView(LStream* stream);
  // Made in code; superCommander null: the default commander.
  TEditDateView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander, const Parts& parts);
  ~TEditDateView() override;

  static void RegisterClass();

  // Shows the record and makes it the one being edited. Parts outside a field's range are
  // shown clamped but kept in the record until their field is edited.
  void SetDate(const OstrelDateTimeRec& date);
  // The record being edited.
  void GetDate(OstrelDateTimeRec& date) const;

  // The field of the pane identifier, or none (a part that is not shown).
  TEditDateField* FindField(PaneIDT id) const;
  const Parts& GetParts() const { return fParts; }
  // The order of day, month and year (0 M/D/Y, 1 D/M/Y, 2 Y/M/D, 3 M/Y/D, 4 D/Y/M,
  // 5 Y/D/M), from the locale when the view was made.
  UInt32 GetDateOrder() const { return fDateOrder; }
  bool ShowsFocusRing() const { return fFocusRing; }
  // Where the separators are drawn (local coordinates; empty when not shown): the date
  // separator next to the last date item, then the one after the first; the time
  // separator between hour and minute, then between minute and second.
  const Rect& GetDateSeparatorRect(int index) const { return fDateSeparatorRects[index]; }
  const Rect& GetTimeSeparatorRect(int index) const { return fTimeSeparatorRects[index]; }

  void ListenToMessage(const TMessage* message) override;
  bool HandleKeyPress(const EventRecord& event) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  void DrawSelf() override;

 protected:
  void FinishCreateSelf() override;
  void PutOnDuty(LCommander* newTarget) override;
  void TakeOffDuty() override;

 private:
  void ReadInternationalSettings();
  // A field made inside the view, listened to, in the tab group.
  TEditDateField* AddField(TEditDateField* field);
  SPaneInfo FieldInfo(PaneIDT id, const Rect& frame) const;
  // The day's range from the record's month and year; a day beyond it becomes the month's
  // last, in the field and in the record.
  void FollowMonthLength();
  // The record's hour from the hour field and, in 12-hour form, the AM/PM field.
  void TakeHour();
  // The record's year from the year field and the era.
  void TakeYear();

  Parts fParts;
  SInt32 fYearDigits = 4;
  UInt32 fDateOrder = 0;
  OstrelDateTimeRec fDateTime;
  TEditDateField* fYearField = nullptr;    // sub-panes; null when not shown
  TEditDateField* fMonthField = nullptr;
  TEditDateField* fDayField = nullptr;
  TEditDateField* fHourField = nullptr;
  TEditDateField* fMinuteField = nullptr;
  TEditDateField* fSecondField = nullptr;
  TEditDateString* fAMPMField = nullptr;
  TEditDateString* fEraField = nullptr;
  LTabGroup* fTabGroup = nullptr;          // a sub-commander
  LStr255 fDateSeparator;
  LStr255 fTimeSeparator;
  LStr255 fMorning;
  LStr255 fEvening;
  Rect fDateSeparatorRects[2] = {};
  Rect fTimeSeparatorRects[2] = {};
  bool fFocusRing = false;
};
