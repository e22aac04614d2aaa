#pragma once
// Keys for the application's tests, pushed onto the event queue as the window system would
// send them; the event loop takes them in turn.

#include <SDL.h>

namespace testsupport {

// A key going down, with its modifiers (KMOD_LCTRL for Ctrl); a repeat is a key held down.
void PushKeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false);

}  // namespace testsupport
