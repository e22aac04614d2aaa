#pragma once
// LMouseTracker: follows the mouse across the program's windows and tells panes when it comes
// over them (MouseEnter), moves on them (MouseWithin) and leaves them (MouseLeave). Not
// suspendable: it keeps running while an alert is up. The application starts it repeating
// every 0.1 s.

#include "foundation/system/LPeriodical.h"

class LMouseTracker : public LPeriodical {
 public:
  LMouseTracker();

  // event: its global mouse point (`where`); high-level events are ignored.
  void SpendTime(const EventRecord& event) override;
};
