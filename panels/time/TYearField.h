#pragma once
// The year of the date and time display: its absolute value (the era is the BC/AD field's); steps
// and typing keep the era and skip the year 0.

#include "panels/time/TTimeField.h"

class TYearField : public TTimeField {
 public:
  static constexpr PaneIDT kPaneID = 'Year';
  using TTimeField::TTimeField;

  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void GetTimeDescriptor(LStr255& out) const override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
};
