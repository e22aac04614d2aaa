#include "render/LWindow.h"

#include "platform/GLContext.h"
#include "platform/QuickDraw.h"
#include "render/TOstrelGDI.h"

LWindow::LWindow(GLContext* windowContext) : fWindowContext(windowContext), fPort(CreateNewPort()) {
  if (fWindowContext != nullptr) {
    fFrameSize.width = SInt16(fWindowContext->GetWidth());
    fFrameSize.height = SInt16(fWindowContext->GetHeight());
  }
  if (fPort != nullptr) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(fPort);
    const Rect clip{0, 0, fFrameSize.height, fFrameSize.width};
    ClipRect(&clip);
    SetPort(saved);
  }
}

LWindow::~LWindow() {
  OutOfFocus(nullptr);
  if (gGDI.GetCurrentPort() == fPort) gGDI.ClearCurrentPort();
  DisposePort(fPort);
}

bool LWindow::EstablishPort() {
  if (fPort == nullptr) return false;
  gGDI.SetPort(fPort);
  return true;
}

Point LWindow::GetGlobalOrigin() const {
  return fWindowContext != nullptr ? fWindowContext->GetWindowPosition() : Point{};
}

bool LWindow::IsWindowShown() const { return fWindowContext == nullptr || fWindowContext->IsWindowShown(); }
