#pragma once
// Draws the OpenGL view that holds a pane at once: the toolbar's view while a button or the
// zoom slider is held, when the window's updates wait for the mouse. Only that view is drawn,
// so a sky view's pending frame is not drawn with it. A pane inside a sky view (drawn with
// the sky's frames), or in no OpenGL view, is only marked for the next update.

class LPane;

void DrawPaneNow(LPane* pane);
