#pragma once
// The era of the date and time display: BC for the historical years below 1, AD from 1 on. A
// click, a step or a typed "A" or "B" negates the local year.

#include "panels/time/TTimeField.h"

class TBCADField : public TTimeField {
 public:
  static constexpr PaneIDT kPaneID = 'BCAD';
  using TTimeField::TTimeField;

  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void GetTimeDescriptor(LStr255& out) const override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
  // Negates the local year and commits; no drag, no keyboard by a click.
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
};
