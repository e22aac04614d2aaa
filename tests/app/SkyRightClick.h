#pragma once
// A right click on a point of a sky view, as the view receives it, with the contextual menu it
// brings up answered by a script (the menu is not shown): the way a test chooses an item from
// the menu of whatever lies under the point.

#include <SDL.h>

#include "foundation/system/TOstrelOS.h"
#include "framework/PopUpMenus.h"
#include "scene/TScene.h"
#include "tests/platform/SDLEventTestSupport.h"

namespace skyclick {

inline void RightClick(TScene* scene, Point local, const UPopUpMenus::AnswerProc& answer) {
  SMouseDownEvent press;
  press.whereLocal = local;
  press.wherePort = press.whereLocal;
  scene->LocalToPortPoint(press.wherePort);
  press.macEvent.what = mouseDown;
  press.macEvent.when = TickCount();
  press.button = 2;
  // The mouse is still where it was pressed.
  Point global = press.wherePort;
  scene->PortToGlobalPoint(global);
  sdltest::PushMouse(SDL_MOUSEMOTION, global.h, global.v);
  UPopUpMenus::SetScriptedAnswer(answer);
  scene->RightClickSelf(press);
  UPopUpMenus::SetScriptedAnswer(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// At the middle of the view.
inline void RightClickAtTheMiddle(TScene* scene, const UPopUpMenus::AnswerProc& answer) {
  SDimension16 size;
  scene->GetFrameSize(size);
  RightClick(scene, Point{SInt16(size.height / 2), SInt16(size.width / 2)}, answer);
}

}  // namespace skyclick
