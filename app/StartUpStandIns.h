#pragma once
// What the application's initialisation asks of subsystems that this program does not
// have yet. Each function is named after what it stands for and does the least that keeps
// the start-up's order: the subsystem's own code replaces the call when it comes. Until then
// the splash window still shows the step's status line.

#include "platform/MacTypes.h"

class TLHList;
class TValueList;
class LWindow;

namespace startup_stand_ins {

// The internet update checks (UNetscape::ReadPreferences, IsTimeToUpdate): never due, so the
// start-up never checks for data or program updates.
bool UpdateCheckIsDue(TValueList* preferences);

}  // namespace startup_stand_ins
