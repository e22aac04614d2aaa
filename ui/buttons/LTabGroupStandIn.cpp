/*
 * Keeps a list of controls and an index into it, which key presses move or use. Tab changes only
 * the index, Space goes to the control at the index, and any other key is left to LCommander.
 */
#include "ui/buttons/LTabGroupStandIn.h"

#include <algorithm>

#include "platform/EventLoop.h"
#include "ui/buttons/TRadioButton.h"
#include "ui/buttons/ZBaseButton.h"

LTabGroup::LTabGroup(LCommander* superCommander) : LCommander(superCommander) {}

void LTabGroup::AddControl(LControl* control) {
  if (control != nullptr) fControls.push_back(control);
}

void LTabGroup::FocusControl(LControl* control) {
  const auto at = std::find(fControls.begin(), fControls.end(), control);
  if (at != fControls.end()) fFocus = std::size_t(at - fControls.begin());
}

LControl* LTabGroup::GetFocusedControl() const { return fFocus < fControls.size() ? fControls[fFocus] : nullptr; }

bool LTabGroup::HandleKeyPress(const EventRecord& keyEvent) {
  const UInt8 character = UInt8(keyEvent.message & 0xFF);
  if (character == '\t' && !fControls.empty()) {
    const std::size_t n = fControls.size();
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with three
    // controls, Shift-Tab from 0 gives (0 + 3 - 1) % 3 = 2, and Tab from 2 gives 0.
    fFocus = (keyEvent.modifiers & shiftKey) != 0 ? (fFocus + n - 1) % n : (fFocus + 1) % n;
    return true;
  }
  if (character == ' ') {
    LControl* focused = GetFocusedControl();
    if (auto* button = dynamic_cast<ZBaseButton*>(focused); button != nullptr && button->HandleSpaceKey()) return true;
    if (auto* radio = dynamic_cast<TRadioButton*>(focused); radio != nullptr && radio->HandleSpaceKey()) return true;
  }
  return LCommander::HandleKeyPress(keyEvent);
}
