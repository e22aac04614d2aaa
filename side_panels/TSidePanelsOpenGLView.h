#pragma once
// TSidePanelsOpenGLView: the OpenGL view that a sky window's tab strip and its panels draw
// into, under the whole content. Where none of its panes draws any more (the part of the
// window a panel covered before the strip collapsed or narrowed, such as the band above the
// sky), it paints the window's black instead of leaving the panel's last pixels there: the
// window shows this view's buffer wherever no other view's lies over it.

#include "render/TOpenGLView.h"

class TSidePanelsOpenGLView : public TOpenGLView {
 public:
  static constexpr UInt32 class_ID = 'sidG';

  explicit TSidePanelsOpenGLView(LStream* stream);

  // Keeps the part of the frame being updated, for DrawSelf.
  void Draw(RgnHandle region) override;
  // Paints the part being updated black; the panes inside draw over it.
  void DrawSelf() override;

 private:
  Rect fUpdating{0, 0, 0, 0};  // port coordinates; empty: the whole frame
};
