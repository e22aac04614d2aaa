#include "render/TOpenGLView.h"

#include "foundation/files/LStream.h"

TOpenGLView::TOpenGLView() = default;

TOpenGLView::TOpenGLView(LStream* stream) : LView(stream) {}

TOpenGLView::~TOpenGLView() = default;

void TOpenGLView::ShowSelf() {
  SDimension16 size;
  GetFrameSize(size);
  // The drawer is never set up on an empty frame.
  if (size.width == 0 || size.height == 0) {
    ResizeFrameBy(size.width == 0 ? 1 : 0, size.height == 0 ? 1 : 0, false);
  }
  // Set up before the OpenGL views inside: the window puts the views' pictures on screen in
  // the order their drawers were set up, so a view inside must come after the one around it.
  fDrawer.InitGL(this);
  LView::ShowSelf();
}

void TOpenGLView::HideSelf() {
  LView::HideSelf();
  if (!IsVisible() && fDrawer.OpenGLAvailable()) fDrawer.SetBufferRect();
}

void TOpenGLView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (!fDrawer.OpenGLAvailable()) return;
  FocusDraw(nullptr);
  fDrawer.UpdateOpenGLForCurrentPort();
}

void TOpenGLView::MoveBy(SInt32 horizontalDelta, SInt32 verticalDelta, Boolean refresh) {
  LView::MoveBy(horizontalDelta, verticalDelta, refresh);
  if (fDrawer.OpenGLAvailable()) fDrawer.SetBufferRect();
}
