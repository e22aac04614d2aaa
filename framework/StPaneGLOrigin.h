#pragma once
// StPaneGLOrigin: for its scope, lets a pane nested anywhere inside an OpenGL view draw in its
// own coordinates. The drawing layer draws in the pixels of the OpenGL view that owns the
// bound drawer; a pane deeper inside (a scrolled list, a scroll bar in a scroller) draws in
// the image coordinates of its view (a view) or of its superview (any other pane). The guard
// moves OpenGL's model-view origin by the difference and clips (scissor) to what of the pane
// is revealed; both are restored at the end of the scope. Nothing happens while no drawer is
// bound. Guards nest: an inner guard places its pane from the same outside origin as the
// outermost one, never on top of it.

#include "platform/MacTypes.h"

class LPane;

class StPaneGLOrigin {
 public:
  // Clips to the pane's frame, or with `clipToFrame` false only to what of its view is
  // revealed (for panes that draw around their frame, as a focus ring does).
  explicit StPaneGLOrigin(LPane* pane, bool clipToFrame = true);
  ~StPaneGLOrigin();
  StPaneGLOrigin(const StPaneGLOrigin&) = delete;
  StPaneGLOrigin& operator=(const StPaneGLOrigin&) = delete;

  bool IsActive() const { return fActive; }

 private:
  bool fActive = false;
  bool fScissorWasOn = false;
  SInt32 fOldScissor[4] = {0, 0, 0, 0};
};
