#pragma once
// The OpenGL drawers' view of the class library's panes (LPane, LView, LWindow): frames,
// visibility, the window's context and port height, focusing and the view's drawer. The
// program installs it with TOpenGLDrawer::SetHooks; the failure alert and the end of the
// program stay the defaults'.

#include "render/TOpenGLDrawerHooks.h"

class TPaneDrawerHooks : public TOpenGLDrawerHooks {
 public:
  void CalcPortFrameRect(LPane* pane, Rect& frame) override;
  void CalcLocalFrameRect(LPane* pane, Rect& frame) override;
  void PortToGlobalPoint(LPane* pane, Point& point) override;
  bool IsVisible(LPane* pane) override;
  bool IsWindowVisible(LPane* pane) override;
  GLContext* GetWindowContext(LPane* pane) override;
  SInt32 GetPortHeight(LPane* pane) override;
  SInt32 GetTitleBarHeight(LPane* pane) override;
  void OutOfFocus() override;
  void FocusDraw(LPane* pane) override;
  TOpenGLDrawer* GetViewOpenGLDrawer(LPane* pane) override;
};
