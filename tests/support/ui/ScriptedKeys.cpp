/*
 * Fills a zeroed SDL key-down event and pushes it; SDL copies it, so a local variable is enough.
 */
#include "tests/support/ui/ScriptedKeys.h"

namespace testsupport {

void PushKeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool repeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

}  // namespace testsupport
