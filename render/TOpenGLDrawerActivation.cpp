// Making a drawer the active one, and keeping its buffer rectangle, viewport and
// projection in step with its pane.

#include <epoxy/gl.h>

#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLDrawerHooks.h"
#include "render/TOstrelGDI.h"

namespace {

// Depth range of the pane projection.
constexpr double kNearPlane = -500.0;
constexpr double kFarPlane = 500.0;

bool FrameIsEmpty(Rect const& frame) { return frame.right - frame.left <= 0 || frame.bottom - frame.top <= 0; }

}  // namespace

void TOpenGLDrawer::StartDrawing() {
  TOpenGLDrawerHooks& hooks = GetHooks();
  if (fPane == nullptr || !hooks.IsWindowVisible(fPane)) return;
  hooks.OutOfFocus();
  fDrawing = true;
  // Focusing binds this drawer to the drawing layer, since it is available and drawing.
  hooks.FocusDraw(fPane);
  UpdateOpenGLForCurrentPort();
  if (fContext != nullptr && fContext->IsCurrent()) {
    // The frame buffer takes the pane's size now, once, however often layout resized it (but
    // not for the set-up, which draws nothing).
    if (!fSettingUp) fContext->ResizeFramebufferNow();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
}

void TOpenGLDrawer::StopDrawing() {
  fDrawing = false;
  gGDI.SetOpenGLDrawer(nullptr);
  fDrawing = false;
}

bool TOpenGLDrawer::UpdateOpenGLForCurrentPort() {
  if (fPane == nullptr || !fOpenGLAvailable || fContext == nullptr) return false;
  Rect frame;
  GetHooks().CalcPortFrameRect(fPane, frame);
  if (FrameIsEmpty(frame)) {
    SetBufferRect();
    return false;
  }
  // Nothing is drawn here: a frame buffer of a new size waits for the drawing.
  if (!fContext->MakeCurrentToSetUp()) return false;
  SetBufferRect();
  // Pane pixels straight through: x from the left edge, y down from the top edge.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, double(fViewportWidth), double(fViewportHeight), 0.0, kNearPlane, kFarPlane);
  return true;
}

void TOpenGLDrawer::SetBufferRect() {
  if (fPane == nullptr || fContext == nullptr) return;
  TOpenGLDrawerHooks& hooks = GetHooks();
  Rect frame;
  hooks.CalcPortFrameRect(fPane, frame);
  VRect rect(frame);
  if (frame.right - frame.left == 0 || frame.bottom - frame.top == 0 || !hooks.IsVisible(fPane)) rect = VRect();
  const SInt32 width = rect.right - rect.left;
  const SInt32 height = rect.bottom - rect.top;
  if (rect == fBufferRect && width == fViewportWidth && height == fViewportHeight) return;

  if (!fContext->UpdateContext()) {
    WriteToOpenGLInitLog("aglUpdateContext() failed. aglGetError() returned %d.", GLContext::GetLastError());
    fViewportWidth = width;
    fViewportHeight = height;
    return;
  }
  fBufferRect = rect;

  const SInt32 portHeight = hooks.GetPortHeight(fPane);
  const SInt32 titleBar = hooks.GetTitleBarHeight(fPane);
  const SInt32 glWidth = width < 0 ? 0 : width;
  const SInt32 glHeight = height < 0 ? 0 : height;
  // AGL's buffer rectangle is measured up from the bottom of the window.
  const SInt32 bufferRect[4] = {fBufferRect.left, SInt16(portHeight - fBufferRect.bottom - titleBar), glWidth,
                                glHeight};
  // The rectangle goes to the context whether or not it is current; the viewport needs the
  // context current, and the drawer that was active stays active.
  fContext->SetBufferRect(bufferRect);
  ApplyViewport(glWidth, glHeight);

  fBufferRect = rect;
  fViewportWidth = width;
  fViewportHeight = height;
}

void TOpenGLDrawer::ApplyViewport(SInt32 width, SInt32 height) {
  GLContext* previous = GLContext::GetCurrent();
  if (previous != fContext.get() && !fContext->MakeCurrentToSetUp()) return;
  glViewport(0, 0, width, height);
  if (previous != nullptr && previous != fContext.get()) previous->MakeCurrentToSetUp();
}

void TOpenGLDrawer::TweakTheBufferRect() { fBufferRect = VRect(); }
