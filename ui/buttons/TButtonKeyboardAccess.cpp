#include "ui/buttons/TButtonKeyboardAccess.h"

#include "framework/LTabGroup.h"

namespace {

// The tab group whose layout is being made, when the commander of the things being made is
// one.
LCommander* TabGroupBeingMade() { return dynamic_cast<LTabGroup*>(LCommander::sDefaultCommander); }

}  // namespace

TButtonKeyboardAccess::TButtonKeyboardAccess() : LCommander(TabGroupBeingMade()) {}

bool TButtonKeyboardAccess::ObeyCommand(CommandT command, void* ioParam) {
  // The group's question is the button's to answer, never its super-commander's.
  if (command == msg_TabSelect) return TakesSpaceKey();
  return LCommander::ObeyCommand(command, ioParam);
}

bool TButtonKeyboardAccess::HandleKeyPress(const EventRecord& keyEvent) {
  const bool plainSpace =
      UInt8(keyEvent.message & 0xFF) == ' ' && (keyEvent.modifiers & (cmdKey | controlKey | optionKey)) == 0;
  if (plainSpace && HandleSpaceKey()) return true;
  return LCommander::HandleKeyPress(keyEvent);
}
