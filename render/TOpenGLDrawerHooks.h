#pragma once
// What an OpenGL drawer needs of the program around it: of the pane it draws into and
// that pane's window (the user-interface toolkit's LPane, LView and LWindow), and, when
// the OpenGL set-up fails, the alert, the help page and the end of the program. The
// interface code and the application shell install their own (TOpenGLDrawer::SetHooks);
// the defaults know no panes and end the program after a plain-text alert.

#include "platform/MacTypes.h"

class GLContext;
class LPane;
class LStr255;
class TOpenGLDrawer;

class TOpenGLDrawerHooks {
 public:
  virtual ~TOpenGLDrawerHooks();

  // ---- The pane and its window
  // The pane's frame in its port's coordinates (pixels, from the top left of the window's
  // content). Default: empty.
  virtual void CalcPortFrameRect(LPane* pane, Rect& frame);
  // The pane's frame in its own local coordinates. Default: the port frame.
  virtual void CalcLocalFrameRect(LPane* pane, Rect& frame);
  // Port to global screen coordinates of the pane's window. Default: unchanged.
  virtual void PortToGlobalPoint(LPane* pane, Point& point);
  // Whether the pane itself is shown. Default: false.
  virtual bool IsVisible(LPane* pane);
  // Whether the pane is in a window and that window is visible. Default: false.
  virtual bool IsWindowVisible(LPane* pane);
  // The window context (GLContext::OpenWindow) that shows the pane; null for a pane drawn
  // only into its frame buffer. Default: null.
  virtual GLContext* GetWindowContext(LPane* pane);
  // Height in pixels of the pane's port (the window's drawing area). Default: 0.
  virtual SInt32 GetPortHeight(LPane* pane);
  // The window's content top minus its structure top; 22 when the pane has no window.
  // Default: 22.
  virtual SInt32 GetTitleBarHeight(LPane* pane);
  // Tells the class library that no view has the focus (LView::OutOfFocus).
  virtual void OutOfFocus();
  // Focuses the pane for drawing (LView::FocusDraw): unbinds the drawing layer's drawer,
  // sets the port up, and binds the view's drawer when its OpenGL is available and it is
  // drawing. The default does the binding part.
  virtual void FocusDraw(LPane* pane);
  // The drawer the pane draws into (LView::GetViewOpenGLDrawer). Default: null.
  virtual TOpenGLDrawer* GetViewOpenGLDrawer(LPane* pane);

  // ---- A failed set-up
  // The modal alert (kind 0 stop) with its message, explanation and buttons (32766 the
  // default title, 32767 none, else an item of string list `list`); answers 'ok  ' for the
  // first button, 'not!' for the second and 'othr' for the third. Default: the
  // foundation's alert; nothing shown and 'ok  ' on the Lumenvault editions.
  virtual SInt32 AskUser(SInt16 kind, SInt16 list, LStr255 const& message, LStr255 const& explanation,
                         SInt16 button1, SInt16 button2, SInt16 button3);
  // Whether the internet connection object exists. Default: false.
  virtual bool HasInternetConnection();
  // Fills the standard placeholders of a web address in place. Default: the edition's.
  virtual void ReplaceStandardArgs(LStr255& address);
  // Percent-encodes a web address and opens it in the browser; answers its success.
  // Default: false.
  virtual bool EncodeAndOpenURL(LStr255 const& address);
  // Ends the process at once with the status. Must not return; the default exits.
  virtual void PullThePlug(long status);
};
