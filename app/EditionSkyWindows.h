#pragma once
// The set-up that the editions share when a document has made a new sky window: sized from
// the saved position or zoomed (the desktop editions), or full screen on the dome's
// display(s) (the render machines and the kiosk edition). The edition profiles call these
// from FinishAddSkyWindow.

#include "platform/MacTypes.h"

class LWindow;
class TScene;

namespace EditionSkyWindows {

// The desktop editions: the window takes the saved sky-window rectangle when the preference
// to restore it is set (without redrawing in between), else it is zoomed to its standard
// size; then the scene's field of view is reset (width and height -1: the standard field),
// and the window's toolbar is bound to the scene.
void FinishDesktopWindow(LWindow* window, TScene* scene);

// The window's main toolbar ('TolB'), when it has one, is bound to the scene; its commander
// goes under the side tabs ('TabP') when there are any, else under the scene. The time and
// location displays of the sky's scroller ('TimD', 'LocD') and the graph pane ('Grph'), when
// there are any, are bound too.
void BindToolbar(LWindow* window, TScene* scene);

// The full-screen editions: the window is shown, the scene's projection takes its largest
// field of view, and the window goes full screen: oneMonitorState with one display,
// else the second display's state (8103).
void FinishFullScreenWindow(LWindow* window, TScene* scene, SInt32 oneMonitorState);

// The window is zoomed to its standard size.
void ZoomWindow(LWindow* window);

// The scene takes the keys (it becomes the target).
void MakeSceneTheTarget(TScene* scene);

}  // namespace EditionSkyWindows
