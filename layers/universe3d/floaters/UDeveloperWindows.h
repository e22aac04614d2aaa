#pragma once
// The developer switch of the developer windows (the debug, gizmo and conversion floaters
// and the particle-galaxy editor): they open only when CORVANTIS_DEVELOPER_WINDOWS is "1",
// so that no user meets them. Off by default.

class LCommander;
class LWindow;

namespace UDeveloperWindows {

constexpr const char* kSwitchVariable = "CORVANTIS_DEVELOPER_WINDOWS";

bool IsSwitchedOn();

// Makes the window of the layout under the commander and shows it; null when the layout
// cannot be made.
LWindow* OpenWindow(short layoutID, LCommander* superCommander);

}  // namespace UDeveloperWindows
