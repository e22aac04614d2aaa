#pragma once
// The automatic update checks at start-up: when they are due, the data update first (it sets
// the date of the last check), then the application update check when the edition wants it,
// and the internet preferences written back.

class TValueList;
class UNetscape;

namespace startup_update_checks {

using Redraw = void (*)();
// True when the checks were due and ran. Nothing runs while internet use is off, and nothing
// while no key can verify a description (no release key built in).
bool RunWhenDue(UNetscape& internet, TValueList* preferences, bool wantsApplicationUpdates, Redraw redraw);

}  // namespace startup_update_checks
