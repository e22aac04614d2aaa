/*
 * Plays back a list of mouse positions in place of live input. fCurrent is the hold being played
 * and fLeftInHold its remaining ticks; WaitNextTick moves both on, and TrackMouse is built upon
 * it. Between calls, fLeftInHold is 0 only once the script has run out, which is what StillDown
 * tests.
 */
#include "framework/LScriptedTracking.h"

#include "platform/EventLoop.h"

LScriptedTracking::LScriptedTracking(std::vector<Hold> holds, UInt32 startTick)
    : fHolds(std::move(holds)), fTicks(startTick), fPrevious(&LTrackingSource::Get()) {
  if (!fHolds.empty()) fLeftInHold = fHolds.front().ticks;
  // Skip leading holds of no ticks: the mouse only passes through them.
  while (fLeftInHold == 0 && fCurrent + 1 < fHolds.size()) fLeftInHold = fHolds[++fCurrent].ticks;
  LTrackingSource::Set(this);
}

// Nested scripts must end in the reverse order of their making, or the wrong source is put back.
LScriptedTracking::~LScriptedTracking() { LTrackingSource::Set(fPrevious); }

bool LScriptedTracking::StillDown() { return fLeftInHold > 0; }

Point LScriptedTracking::MouseInPort(LPane*) {
  if (fHolds.empty()) return Point{};
  return fHolds[fCurrent].where;
}

void LScriptedTracking::WaitNextTick() {
  if (fLeftInHold == 0) return;
  ++fTicks;
  ++fWaited;
  --fLeftInHold;
  while (fLeftInHold == 0 && fCurrent + 1 < fHolds.size()) fLeftInHold = fHolds[++fCurrent].ticks;
}

UInt16 LScriptedTracking::TrackMouse(LPane* pane, Point* wherePort) {
  if (fLeftInHold == 0) {
    if (wherePort != nullptr) *wherePort = MouseInPort(pane);
    return kMouseTrackingMouseUp;
  }
  const std::size_t before = fCurrent;
  WaitNextTick();
  if (wherePort != nullptr) *wherePort = MouseInPort(pane);
  // Holds of 2 and 1 ticks give a time-out, a drag, a time-out, then the release.
  return fCurrent != before ? kMouseTrackingMouseDragged : kMouseTrackingTimedOut;
}
