#pragma once
// The month of the date and time display, by number in the edit-text form and by name in the
// LCD form. Steps and typing change the local record's month; the day is then brought
// within the month (the day fix), February keeping day 29 in every year.

#include "panels/time/TTimeField.h"

class TMonthField : public TTimeField {
 public:
  static constexpr PaneIDT kPaneID = 'Mont';
  using TTimeField::TTimeField;

  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void GetTimeDescriptor(LStr255& out) const override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
  void SetDayField(TDayField* day) { fDayField = day; }
  void SetMonthLeadingZero(bool on) { fMonthLeadingZero = on; }
  // The day fix: a day the month cannot have becomes 28 in February, else 30; true when it
  // changed. A 29 February stays (a common year's carries into 1 March when committed).
  static bool FixDay(OstrelDateTimeRec& record);

 private:
  void ApplyDayFix();

  TDayField* fDayField = nullptr;  // not owned
  bool fMonthLeadingZero = false;
};
