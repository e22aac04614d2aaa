#pragma once
// LWindow: the top view of a window shown through an OpenGL window context. Its port has
// no pixels (what panes draw goes through their OpenGL drawers and the window's
// compositor); its frame is the window's content, at port location (0, 0).

#include "render/LView.h"

class GLContext;
struct OpaqueGrafPtr;

class LWindow : public LView {
 public:
  // The window context is not owned.
  explicit LWindow(GLContext* windowContext);
  ~LWindow() override;

  GLContext* GetWindowContext() const { return fWindowContext; }
  OpaqueGrafPtr* GetMacPort() const { return fPort; }
  bool EstablishPort() override;
  // The desktop position of the content's top-left, in global pixels.
  Point GetGlobalOrigin() const;
  // The content's top minus the structure's top: the window system draws the title bar
  // outside the content here.
  SInt32 GetTitleBarHeight() const { return 0; }
  // Whether the window is shown on the desktop (a window without a context counts as shown).
  bool IsWindowShown() const;

 private:
  GLContext* fWindowContext;
  OpaqueGrafPtr* fPort;
};
