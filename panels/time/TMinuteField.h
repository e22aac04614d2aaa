#pragma once
// The minute of the date and time display, drawn as large LCD digits in the LCD form: steps and
// drags move the situation's date by whole minutes.

#include "panels/time/TTimeField.h"

class TMinuteField : public TTimeField {
 public:
  static constexpr PaneIDT kPaneID = 'Minu';
  using TTimeField::TTimeField;

  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void GetTimeDescriptor(LStr255& out) const override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
};
