#pragma once
// The gamma ramps of the screens of the device list (GLContext.h), for fades of the whole
// screen such as night vision: read each screen's ramp, set ramps over the fade, set the
// read ones back.
//
// A ramp set is recorded for the screen whether or not its display took it: displays are
// reached through a window shown on them, and many drivers refuse ramps. Reading answers
// the record once there is one, so a fade and its restoration stay consistent either way;
// whether the display shows it is what IsScreenGammaApplied tells.

struct GammaRamp;
struct GDevice;
using GDHandle = GDevice**;

// The screen's ramp: the one last set, else what its display reports, else the identity
// ramp. False only for no screen.
bool GetScreenGammaRamp(GDHandle screen, GammaRamp& ramp);
// Records the ramp for the screen and gives it to the screen's display; true when the
// display took it, false when only the record holds it (or for no screen).
bool SetScreenGammaRamp(GDHandle screen, const GammaRamp& ramp);
// Whether the ramp last set took effect on the display (true while none was set).
bool IsScreenGammaApplied(GDHandle screen);
// The ramp a window on the display must be drawn through by the program itself: the one last
// set on the screen of that system display number (the main screen when no screen has it),
// when its display refused it and it changes colours. False when the display shows the ramp
// itself, or none is set.
bool GetRefusedScreenGammaRamp(int displayIndex, GammaRamp& ramp);
