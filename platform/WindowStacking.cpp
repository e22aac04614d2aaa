// Restacking a window without giving it the keyboard. SDL raises and activates together; on
// X11 the window is raised through Xlib alone (kept out of the batched files: Xlib's macros).

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/WindowSystem.h"

void StackSystemWindowOnTop(SDL_Window* window) {
  if (window == nullptr) return;
  NoteWindowAskedOnTop(window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}
