#pragma once
// TTrigger: the find panel's typing delay. Each change of the search text arms it to fire
// one second (60 ticks) later; a change before then moves the time on, so the search runs
// once, one second after the last keystroke. Return, Enter or a mode change disarm it.

#include "foundation/system/LPeriodical.h"
#include "platform/MacTypes.h"

class TFindPanel;

class TTrigger : public LPeriodical {
 public:
  // Ticks (1/60 s) of the clock that paces it.
  using TickSource = UInt32 (*)();

  TTrigger(TFindPanel* panel, UInt32 delayTicks);

  // Fires at now + the delay and checks every 0.1 s from now on.
  void Arm();
  void Disarm();
  bool IsArmed() const { return fFireTick != 0; }
  UInt32 GetFireTick() const { return fFireTick; }
  void SpendTime(const EventRecord& event) override;

  // The clock (TickCount by default; the tests install their own).
  static TickSource sTickSource;

 private:
  TFindPanel* fPanel;  // not owned
  UInt32 fDelay;
  UInt32 fFireTick = 0;  // 0: not armed
};
