#pragma once
// The hour of the date and time display, drawn as large LCD digits in the LCD form; a 12-hour
// clock shows 1-12 (or 0-11) with the AM/PM field beside it. Steps and drags move the
// situation's date by whole hours; a typed hour keeps the morning or afternoon.

#include "panels/time/TTimeField.h"

class THourField : public TTimeField {
 public:
  static constexpr PaneIDT kPaneID = 'Hour';
  using TTimeField::TTimeField;

  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void GetTimeDescriptor(LStr255& out) const override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
  // The typed hour (as shown) into the local record; in universal mode into the universal
  // record, then carried to local time through the location.
  void SetHour(short hour);
};
