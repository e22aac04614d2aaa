#include "framework/LTabGroup.h"

#include <algorithm>

#include "platform/KeyCharacters.h"

namespace {

using keychar::kTab;

}  // namespace

LTabGroup::LTabGroup(LCommander* superCommander) : LCommander(superCommander != nullptr ? superCommander : sDefaultCommander) {}

LTabGroup::LTabGroup(LStream*) : LCommander() {}

bool LTabGroup::HandleKeyPress(const EventRecord& event) {
  const UInt8 c = UInt8(event.message & 0xFF);
  if (c == kTab && (event.modifiers & (cmdKey | controlKey | optionKey)) == 0) {
    RotateTarget((event.modifiers & shiftKey) != 0);
    return true;  // a Tab with nowhere to go is still the group's
  }
  return LCommander::HandleKeyPress(event);
}

bool LTabGroup::RotateTarget(bool backward) {
  const std::vector<LCommander*> subs = fSubCommanders;  // taking the target may change the list
  const int n = int(subs.size());
  if (n == 0) return false;
  // Start from the sub-commander whose branch holds the keyboard (or last held it).
  int current = -1;
  for (int i = 0; i < n; ++i) {
    if (subs[std::size_t(i)]->IsOnDuty() || (current < 0 && subs[std::size_t(i)] == fLatentSub)) current = i;
  }
  if (current < 0) current = backward ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    const int i = ((current + (backward ? -step : step)) % n + n) % n;
    LCommander* candidate = subs[std::size_t(i)];
    if (candidate->IsOnDuty() && step < n) continue;
    if (candidate->ProcessCommand(msg_TabSelect) && SwitchTarget(candidate)) return true;
  }
  return false;
}

void LTabGroup::BeTarget() {
  if (fLatentSub != nullptr && SwitchTarget(fLatentSub)) return;
  fLatentSub = nullptr;
  RotateTarget(false);
}
