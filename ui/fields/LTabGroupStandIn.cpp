/*
 * Moves the keyboard target round a ring of sub-commanders. Tab without Command, Option or Control
 * reaches RotateTarget, which offers the target to each candidate in turn through msg_TabSelect
 * and switches to the first that accepts.
 */
#include "ui/fields/LTabGroupStandIn.h"

#include <algorithm>

namespace {

constexpr UInt8 kTab = 9;

}  // namespace

LTabGroup::LTabGroup() = default;

LTabGroup::LTabGroup(LCommander* superCommander) : LCommander(superCommander) {}

bool LTabGroup::HandleKeyPress(const EventRecord& event) {
  const UInt8 c = UInt8(event.message & 0xFF);
  if (c == kTab && (event.modifiers & (cmdKey | optionKey | controlKey)) == 0) {
    RotateTarget((event.modifiers & shiftKey) != 0);
    return true;
  }
  return LCommander::HandleKeyPress(event);
}

void LTabGroup::RotateTarget(bool backward) {
  // A copy keeps the indices steady if a candidate's response changes fSubCommanders.
  const std::vector<LCommander*> subs = fSubCommanders;
  const auto n = SInt32(subs.size());
  if (n == 0) return;
  // The sub-commander that holds the target (it or one of its own), else none.
  SInt32 current = -1;
  for (SInt32 i = 0; i < n; ++i) {
    if (subs[std::size_t(i)]->IsOnDuty()) current = i;
  }
  for (SInt32 step = 1; step <= n; ++step) {
    SInt32 i = current < 0 ? (backward ? n - step : step - 1) : current + (backward ? -step : step);
    // Wraps negative results too: with n = 3, going back from 0 gives -1, which becomes 2.
    i = ((i % n) + n) % n;
    LCommander* candidate = subs[std::size_t(i)];
    // Back at the start after a full circle: nobody else accepted, so the target stays.
    if (i == current) break;
    if (candidate->ProcessCommand(msg_TabSelect, nullptr)) {
      SwitchTarget(candidate);
      return;
    }
  }
}
