/*
 * Answers the OpenGL drawers' questions about a pane by asking the pane, its window or, after a
 * cast, its view. A null pane or a missing window is accepted and gets an empty, false, null or
 * fixed answer, so a drawer need not test first.
 */
#include "render/TPaneDrawerHooks.h"

#include "render/LPane.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"

void TPaneDrawerHooks::CalcPortFrameRect(LPane* pane, Rect& frame) {
  // Cleared first, so that a null pane yields an empty rectangle; whether the pane could work out
  // its frame is not passed on.
  frame = Rect{};
  if (pane != nullptr) pane->CalcPortFrameRect(frame);
}

void TPaneDrawerHooks::CalcLocalFrameRect(LPane* pane, Rect& frame) {
  frame = Rect{};
  if (pane != nullptr) pane->CalcLocalFrameRect(frame);
}

void TPaneDrawerHooks::PortToGlobalPoint(LPane* pane, Point& point) {
  if (pane != nullptr) pane->PortToGlobalPoint(point);
}

bool TPaneDrawerHooks::IsVisible(LPane* pane) { return pane != nullptr && pane->IsVisible(); }

bool TPaneDrawerHooks::IsWindowVisible(LPane* pane) {
  LWindow* window = pane != nullptr ? pane->GetWindow() : nullptr;
  return window != nullptr && window->IsVisible() && window->IsWindowShown();
}

GLContext* TPaneDrawerHooks::GetWindowContext(LPane* pane) {
  LWindow* window = pane != nullptr ? pane->GetWindow() : nullptr;
  return window != nullptr ? window->GetWindowContext() : nullptr;
}

SInt32 TPaneDrawerHooks::GetPortHeight(LPane* pane) {
  LWindow* window = pane != nullptr ? pane->GetWindow() : nullptr;
  if (window == nullptr) return 0;
  SDimension16 size;
  window->GetFrameSize(size);
  return size.height;
}

SInt32 TPaneDrawerHooks::GetTitleBarHeight(LPane* pane) {
  LWindow* window = pane != nullptr ? pane->GetWindow() : nullptr;
  return window != nullptr ? window->GetTitleBarHeight() : 22;
}

void TPaneDrawerHooks::OutOfFocus() { LView::OutOfFocus(nullptr); }

void TPaneDrawerHooks::FocusDraw(LPane* pane) {
  // With no drawer bound, TPolygon::PaintPoly for one falls back to QuickDraw.
  if (pane != nullptr) pane->FocusDraw(nullptr);
  else gGDI.SetOpenGLDrawer(nullptr);
}

TOpenGLDrawer* TPaneDrawerHooks::GetViewOpenGLDrawer(LPane* pane) {
  // The cast gives null both for a null pane and for one that is not an LView.
  auto* view = dynamic_cast<LView*>(pane);
  return view != nullptr ? view->GetViewOpenGLDrawer() : nullptr;
}
