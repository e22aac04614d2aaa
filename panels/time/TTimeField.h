#pragma once
// One sub-field of the date and time display (TEditTimeView): the year, month, day, hour,
// minute, second, AM/PM or era of the display's date records, shown as a short text or as
// LCD digits, stepped by one, typed into, dragged with the mouse and turned by the wheel.
//
// Typing, and the steps of the year, month, era and AM/PM, edit the display's local record,
// which the display then commits as one undoable change; the steps and drags of the day,
// hour, minute and second move the situation's Julian date itself (also one undoable change
// each), so they carry across every calendar boundary, the change of calendar in 1582
// included.

#include "foundation/strings/LString.h"
#include "panels/time/TTimeTrackerCallbackMixin.h"
#include "time/OstrelDateTimeRec.h"
#include "ui/fields/TField.h"

class TDayField;
class TEditTimeView;
class TTimeTracker;

class TTimeField : public TField, public TTimeTrackerCallbackMixin {
 public:
  // The dead zone of a drag, pixels either side of the press point.
  static constexpr short kDragDeadZone = 15;

  // view: the display the field sits in (it is put inside it), or none; font: the theme
  // font of the text; lcdDigit: drawn as LCD digits, small: from the small strip.
  TTimeField(const SPaneInfo& info, LCommander* superCommander, UInt16 fontID, bool lcdDigit, bool smallLCD,
             TEditTimeView* view);

  // The field's text now; empty without a display.
  virtual void GetTimeDescriptor(LStr255& out) const = 0;
  // Whether the text now differs from the text drawn last.
  bool HasChangedSinceLastDraw() const;
  bool IsLCDDigit() const { return fIsLCDDigit; }
  const LStr255& GetLastDrawnText() const { return fLastDrawnText; }
  void SetLeadingZero(bool on) { fLeadingZero = on; }
  TEditTimeView* GetEditTimeView() const { return fEditTimeView; }

  void DrawSelf() override;
  // A single click tracks a horizontal drag; a click that did not move the time makes the
  // field the keyboard target. A double click sets the time to now in real time.
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  // One step per notch, committed at once; the sky follows.
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;

 protected:
  // Universal mode: the universal-time preference is on or the location has no local time.
  bool IsUniversalMode() const;
  // The record shown: universal in universal mode, else local; null without a display.
  const OstrelDateTimeRec* ShownRecord() const;
  // The display's local record, which edits change; null without a display.
  OstrelDateTimeRec* LocalRecord() const;
  // The situation's Julian date moved by days through one undoable change, then the
  // display reloads; false always (the change is applied). Nothing without a display,
  // situation or time.
  bool StepSituationDate(double days);
  // A drag of the day, hour, minute or second: the date where the drag started plus days,
  // then the display reloads and draws at once.
  void DragTo(TTimeTracker* tracker, double days);
  // A drag of the year or month: the local record of the date where the drag started,
  // changed by edit, becomes the date; then the display reloads and draws at once.
  template <class Edit>
  void DragRecord(TTimeTracker* tracker, Edit edit);
  // The local record of a Julian date (UT) at the display's location; false without one.
  bool LocalRecordOf(double julianDate, OstrelDateTimeRec& out) const;
  // The Julian date (UT) of a local record at the display's location, through the tracker.
  void SetDateFromLocalRecord(TTimeTracker* tracker, const OstrelDateTimeRec& record);
  static double TrackerStartDate(TTimeTracker* tracker);
  // The value in decimal, with a "0" before values up to 9 when asked.
  static LStr255 Decimal(long value, bool leadingZero);
  // The year moved by delta, historical numbering: the year 0 is skipped.
  static SInt32 AddYears(SInt32 year, SInt32 delta);

  TEditTimeView* fEditTimeView;  // not owned; null outside a display
  LStr255 fLastDrawnText;
  UInt16 fFontID;
  bool fIsLCDDigit;
  bool fSmallLCD;
  bool fLeadingZero = false;
};

template <class Edit>
void TTimeField::DragRecord(TTimeTracker* tracker, Edit edit) {
  OstrelDateTimeRec record;
  if (tracker == nullptr || !LocalRecordOf(TrackerStartDate(tracker), record)) return;
  edit(record);
  SetDateFromLocalRecord(tracker, record);
}
