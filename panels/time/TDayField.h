#pragma once
// The day of the month of the date and time display: steps and drags move the situation's date by
// whole days.

#include "panels/time/TTimeField.h"

class TDayField : public TTimeField {
 public:
  static constexpr PaneIDT kPaneID = 'Days';
  using TTimeField::TTimeField;

  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void GetTimeDescriptor(LStr255& out) const override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
};
