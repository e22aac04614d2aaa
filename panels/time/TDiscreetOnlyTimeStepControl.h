#pragma once
// A time-step control that offers only the user's units (no real-time speeds, no headings,
// no dialog): the ephemeris generator's, bound to a situation of its own. It starts on the
// shortest unit.

#include "panels/time/TTimeStepControl.h"

class TDiscreetOnlyTimeStepControl : public TTimeStepControl {
 public:
  static constexpr OSType class_ID = 'DTiS';

  using TTimeStepControl::TTimeStepControl;
  ~TDiscreetOnlyTimeStepControl() override;

  void BuildPopup(LMenu* menu) override;

 protected:
  void FinishCreateSelf() override;
};
