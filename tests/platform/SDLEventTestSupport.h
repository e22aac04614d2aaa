#pragma once
// Pushing synthetic SDL mouse events, for the tests of the event loop and of the OS layer
// that tracks the mouse. Header only; needs SDL's event queue initialised.

#include <SDL.h>

namespace sdltest {

// A left-button press or release, or a motion with `buttons` held (SDL_BUTTON_LMASK ...),
// at window point (x, y).
inline void PushMouse(Uint32 type, int x, int y, Uint32 buttons = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = buttons;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

}  // namespace sdltest
