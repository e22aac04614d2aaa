#include "find/TTrigger.h"

#include "platform/EventLoop.h"
#include "find/TFindPanel.h"

namespace {
// How often an armed trigger looks at the clock (seconds).
constexpr double kCheckInterval = 0.1;
UInt32 SystemTicks() { return TickCount(); }
}  // namespace

TTrigger::TickSource TTrigger::sTickSource = &SystemTicks;

TTrigger::TTrigger(TFindPanel* panel, UInt32 delayTicks) : fPanel(panel), fDelay(delayTicks) {}

void TTrigger::Arm() {
  // Tick 0 stands for "not armed".
  fFireTick = sTickSource() + fDelay;
  if (fFireTick == 0) fFireTick = 1;
  StartRepeating(kCheckInterval);
}

void TTrigger::Disarm() {
  fFireTick = 0;
  StopRepeating();
}

void TTrigger::SpendTime(const EventRecord&) {
  if (fFireTick == 0 || sTickSource() < fFireTick) return;
  Disarm();
  if (fPanel != nullptr) fPanel->DoFind();
}
