#pragma once
// Draws an OpenGL view off-screen and reads its pixels back, for the drawing tests of the
// toolkit's panes: the view is cleared to a colour, drawn with everything inside it, and its
// RGBA rows read into a buffer (bottom row first, as GL gives them).

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "render/LView.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"

namespace testsupport {

struct ClearColour {
  float red = 0.0f, green = 0.0f, blue = 0.0f;
};

// False when the view has no OpenGL to draw with. `frames` above 1 draws again before the
// read-back: the first frame of a new context can still blend with the state of its set-up
// (seen with Mesa's software driver).
inline bool DrawViewAndReadBack(TOpenGLView* view, int width, int height, std::vector<unsigned char>& pixels,
                                ClearColour clear = {}, int frames = 1) {
  if (view == nullptr) return false;
  TOpenGLDrawer& drawer = view->GetDrawer();
  if (!drawer.OpenGLAvailable()) return false;
  drawer.StartDrawing();
  if (!drawer.IsDrawing()) return false;
  for (int frame = 0; frame < frames; ++frame) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clear.red, clear.green, clear.blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    view->Draw(nullptr);
  }
  glFinish();
  pixels.assign(std::size_t(width) * height * 4, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  drawer.StopDrawing();
  LView::OutOfFocus(nullptr);
  return true;
}

// A rectangle in a view's local (image) coordinates, in the pixels of the OpenGL view that
// holds it (left, top inclusive; right, bottom exclusive; y counted down from the top).
inline Rect RectInOpenGLView(const LView* local, const Rect& rect, const TOpenGLView* glView) {
  Point topLeft{rect.top, rect.left}, bottomRight{rect.bottom, rect.right};
  local->LocalToPortPoint(topLeft);
  local->LocalToPortPoint(bottomRight);
  const SPoint32 origin = glView->GetPortLocation();
  return Rect{SInt16(topLeft.v - origin.v), SInt16(topLeft.h - origin.h), SInt16(bottomRight.v - origin.v),
              SInt16(bottomRight.h - origin.h)};
}

// The index of the red byte of the pixel at (x, y), y counted down from the top.
inline std::size_t PixelIndexFromTop(int width, int height, int x, int y) {
  return (std::size_t(height - 1 - y) * width + x) * 4;
}

}  // namespace testsupport
