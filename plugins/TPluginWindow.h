#pragma once
// A plug-in's own window: the plug-in draws it (operation 3 with the rectangle to redraw)
// and takes its clicks (operation 9). Closing hides it; the plug-in's window command shows
// it again, where it was. Made from window template 3004 (or the one the plug-in names).
//
// The window draws into an OpenGL drawer of its own: while the plug-in draws its window, the
// program's drawing functions (cv_MoveTo, cv_LineTo, cv_DrawString) draw into it, in window
// pixels from the content's top-left, over the window's background.

#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"

class LStream;
class TPlugin;
struct PInitialize;

class TPluginWindow : public LWindow {
 public:
  static constexpr OSType class_ID = 'PlWn';

  explicit TPluginWindow(LStream* stream);
  ~TPluginWindow() override;
  // Registers the class with the layouts; may be called again.
  static void RegisterClass();

  // From the plug-in's negotiation: its template, place and size, floating or not, shown
  // or hidden; null when the template cannot be made.
  static TPluginWindow* Make(TPlugin* plugin, const PInitialize& init);

  TPlugin* GetPlugin() const { return fPlugin; }
  void AttemptClose() override;
  // The plug-in's own Window menu item shows and hides it.
  bool IsListedInWindowMenu() const override { return false; }

  TOpenGLDrawer* GetViewOpenGLDrawer() override { return &fDrawer; }
  TOpenGLDrawer& GetDrawer() { return fDrawer; }
  // The drawer is set up when the window is first shown, and follows its size.
  void ShowSelf() override;
  void HideSelf() override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;

  // The colour the window is cleared to before its plug-in draws (light grey).
  static constexpr float kBackground = 0.93f;

 protected:
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;

 private:
  TPlugin* fPlugin = nullptr;  // not owned: the plug-in owns its window, told when it goes
  TOpenGLDrawer fDrawer;
};
