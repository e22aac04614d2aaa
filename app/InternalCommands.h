#pragma once
// The commands that only code sends, on purpose: the target chain handles and enables them,
// yet no menu item, key, toolbar or layout button or contextual item gives them to the user
// (a heading, a step another command takes, a command a script or a plug-in sends). Every
// other command an edition enables has a way in; the editions' reach check holds the program
// to that, and reads this list for the exceptions.

#include <span>

#include "platform/MacTypes.h"

struct InternalCommand {
  SInt32 command;
  const char* reason;  // one line: who sends it, and why no user does
};

std::span<const InternalCommand> InternalCommands();
// Whether the command is on the list.
bool IsInternalCommand(SInt32 command);
