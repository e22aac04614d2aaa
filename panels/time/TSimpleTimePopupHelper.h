#pragma once
// The short form of the time menu: now (which also stops time at a one-second step), the
// Julian-date dialog and the Sun's rise, transit and set.

#include "panels/time/TTimePopupHelper.h"

class TSimpleTimePopupHelper : public TTimePopupHelper {
 public:
  using TTimePopupHelper::TTimePopupHelper;

  bool DoPopup(SInt32 command) override;
  void BuildPopup(LMenu* menu) override;
};
