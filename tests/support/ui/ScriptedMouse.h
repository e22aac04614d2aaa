#pragma once
// A mouse scripted for the toolkit's tests: the press goes through the event queue as the
// event loop takes it, and the mouse-tracking call then receives one scripted event each
// time it starts to wait, so a pane's Click runs a whole drag without a window system.

#include <deque>
#include <vector>

#include <SDL.h>

#include "framework/TPaneOSHooks.h"
#include "render/LPane.h"

namespace testsupport {

// A local point of the pane in global coordinates.
Point ToGlobal(LPane* pane, Point local);

// A left-button SDL event at a global point: a press or release with one click, or a motion
// with the left button held.
SDL_Event MouseEvent(Uint32 type, Point global);

// Hands the mouse-tracking call one scripted event each time it starts to wait; a script
// that runs out releases the button where the mouse last was.
class ScriptedMouse : public TPaneOSHooks {
 public:
  void* NoteFocusView() override;

  // A press at a local point of the pane, drags through the points (local coordinates of the
  // pane at the press: the pane may move while it is dragged), and the release at the last
  // one (at the press when there are none); each point is one tracking step. False, and no
  // click, when the event loop did not take the press as a press.
  bool Drag(LPane* pane, Point from, const std::vector<Point>& through);

  std::deque<SDL_Event> fSteps;
  int fLastH = 0, fLastV = 0;
};

}  // namespace testsupport
