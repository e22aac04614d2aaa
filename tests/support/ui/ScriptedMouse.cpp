#include "ScriptedMouse.h"

#include "platform/EventLoop.h"

namespace testsupport {

Point ToGlobal(LPane* pane, Point local) {
  pane->LocalToPortPoint(local);
  pane->PortToGlobalPoint(local);
  return local;
}

SDL_Event MouseEvent(Uint32 type, Point global) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = global.h;
    e.motion.y = global.v;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = global.h;
    e.button.y = global.v;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  return e;
}

void* ScriptedMouse::NoteFocusView() {
  SDL_Event e{};
  if (!fSteps.empty()) {
    e = fSteps.front();
    fSteps.pop_front();
  } else {
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = fLastH;
    e.button.y = fLastV;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
  }
  SDL_PushEvent(&e);
  return TPaneOSHooks::NoteFocusView();
}

bool ScriptedMouse::Drag(LPane* pane, Point from, const std::vector<Point>& through) {
  // The press, taken as the event loop takes it, leaves the button down.
  const Point press = ToGlobal(pane, from);
  SDL_Event down = MouseEvent(SDL_MOUSEBUTTONDOWN, press);
  SDL_PushEvent(&down);
  Point where;
  UInt16 result = 0;
  ::TrackMouseLocation(&where, &result);
  if (result != kMouseTrackingMouseDown) return false;
  Point last = press;
  for (Point p : through) {
    last = ToGlobal(pane, p);
    fSteps.push_back(MouseEvent(SDL_MOUSEMOTION, last));
  }
  fSteps.push_back(MouseEvent(SDL_MOUSEBUTTONUP, last));
  fLastH = last.h;
  fLastV = last.v;

  SMouseDownEvent click;
  click.wherePort = from;
  pane->LocalToPortPoint(click.wherePort);
  click.whereLocal = from;
  click.macEvent.what = mouseDown;
  pane->Click(click);
  fSteps.clear();
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  // A click handled at the press never took its release: the button is let go all the same,
  // as the user's is, and is not left down for whatever the mouse does next.
  if (MouseButtonStillDown()) {
    SDL_Event up = MouseEvent(SDL_MOUSEBUTTONUP, last);
    SDL_PushEvent(&up);
    ::TrackMouseLocation(&where, &result);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  }
  return true;
}

}  // namespace testsupport
