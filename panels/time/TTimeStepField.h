#pragma once
// The base of the two sub-fields of the time-step control: they edit the control's copy of
// the step. The wheel steps the field and applies the step as one change, even when nothing
// changed.

#include "ui/fields/TField.h"

class TTimeStepControl;

class TTimeStepField : public TField {
 public:
  // Placed inside superView; the control is superView when it is a time-step control.
  TTimeStepField(const SPaneInfo& info, LView* superView, LCommander* superCommander);
  ~TTimeStepField() override;

  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;

  TTimeStepControl* GetTimeStepControl() const { return fTimeStepControl; }

 protected:
  TTimeStepControl* fTimeStepControl = nullptr;  // not owned
};
