#pragma once
// Morning or afternoon of the date and time display (a 12-hour clock only): a click, a step, a
// typed "A" or "P" moves the local hour by 12. In universal mode it shows the universal-time
// marker.

#include "panels/time/TTimeField.h"

class TAMPMField : public TTimeField {
 public:
  static constexpr PaneIDT kPaneID = 'amPM';
  using TTimeField::TTimeField;

  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void GetTimeDescriptor(LStr255& out) const override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
  // Moves the local hour by 12 and commits; no drag, no keyboard by a click.
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
};
