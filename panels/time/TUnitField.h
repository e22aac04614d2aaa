#pragma once
// The unit name of the time-step control ('Kind'): it takes no typing and no steps; a click
// on it opens the control's pop-up, then gives the keyboard to the multiplier.

#include "panels/time/TTimeStepField.h"

class TUnitField : public TTimeStepField {
 public:
  TUnitField(const SPaneInfo& info, LView* superView, LCommander* superCommander);
  ~TUnitField() override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  bool AddOne() override { return true; }
  bool SubtractOne() override { return true; }
  bool DoKey(char, bool) override { return false; }
};
