#pragma once
// TOpenGLView: a view that owns an OpenGL drawer and draws into it: the diagram, graph,
// picture and map panes derive from it. It sets its drawer up when it is first shown and
// keeps the drawer's buffer rectangle in step when it is hidden or resized.

#include "render/LView.h"
#include "render/TOpenGLDrawer.h"

class TOpenGLView : public LView {
 public:
  TOpenGLView();
  // From a layout resource: an SPaneInfo and an SViewInfo.
  explicit TOpenGLView(LStream* stream);
  // The drawer goes first, and with it its context.
  ~TOpenGLView() override;

  TOpenGLDrawer* GetViewOpenGLDrawer() override { return &fDrawer; }
  // Shows the pane, then sets the drawer up (once), first growing an empty dimension of
  // the frame to 1 pixel.
  void ShowSelf() override;
  // Once hidden, the drawer's buffer rectangle becomes empty.
  void HideSelf() override;
  // Resizes, then brings the drawer's buffer rectangle and viewport up to date.
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  // Moves, then brings the drawer's buffer rectangle up to date.
  void MoveBy(SInt32 horizontalDelta, SInt32 verticalDelta, Boolean refresh) override;

  TOpenGLDrawer& GetDrawer() { return fDrawer; }

 private:
  TOpenGLDrawer fDrawer;
};
