#pragma once
// The second of the date and time display, drawn as small LCD digits in the LCD form: steps and
// drags move the situation's date by whole seconds.

#include "panels/time/TTimeField.h"

class TSecondField : public TTimeField {
 public:
  static constexpr PaneIDT kPaneID = 'Seco';
  using TTimeField::TTimeField;

  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void GetTimeDescriptor(LStr255& out) const override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
};
