#pragma once
// The multiplier of the time-step control ('Fact'): typed digits (the last three kept), the
// step keys and the wheel, and a horizontal drag through the time tracker: nothing within
// the first 20 pixels beyond the tracker's dead band of 15, then one step every 10 pixels,
// always counted from the multiplier the drag started with.

#include "panels/time/TTimeStepField.h"
#include "panels/time/TTimeTracker.h"
#include "panels/time/TTimeTrackerCallbackMixin.h"

class TMultiplierField : public TTimeStepField, public TTimeTrackerCallbackMixin {
 public:
  static constexpr short kDragDeadZone = 15;  // pixels
  static constexpr short kPixelsPerStep = 10;

  TMultiplierField(const SPaneInfo& info, LView* superView, LCommander* superCommander);
  ~TMultiplierField() override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  bool AddOne() override;
  bool SubtractOne() override;
  bool DoKey(char character, bool newEntry) override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;

  // Notes the control's multiplier and unit value as the start of a drag.
  void NoteDragStart();
  // The text shown for a multiplier: one decimal up to 10 ("2.5", "3"), whole numbers above.
  static LStr255 MultiplierText(double multiplier);

 private:
  double fDragStartMultiplier = 1.0;
  double fDragStartUnitFactor = 0.0;
};
