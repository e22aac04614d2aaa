#pragma once
// The application object, a window of the toolkit and one OpenGL view filling it, for the
// drawing tests of panes: made at the given size, shown and selected, without a system window.
// The window, and everything put inside the view, goes before the application.

#include <memory>

#include "framework/LCarbonApp.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"

namespace testsupport {

class OffscreenGLWindow {
 public:
  OffscreenGLWindow(int width, int height) {
    LWindow::sMakeSystemWindows = false;
    fApp = std::make_unique<LCarbonApp>();
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(SInt16(width), SInt16(height), false);
    fContent = new TOpenGLView;
    fContent->PutInside(fWindow);
    fContent->ResizeFrameTo(SInt16(width), SInt16(height), false);
    fContent->Show();
    fWindow->Show();
    fWindow->Select();
  }
  ~OffscreenGLWindow() {
    delete fWindow;
    fApp.reset();
  }
  OffscreenGLWindow(const OffscreenGLWindow&) = delete;
  OffscreenGLWindow& operator=(const OffscreenGLWindow&) = delete;

  LWindow* Window() const { return fWindow; }
  TOpenGLView* Content() const { return fContent; }

 private:
  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  TOpenGLView* fContent = nullptr;
};

}  // namespace testsupport
