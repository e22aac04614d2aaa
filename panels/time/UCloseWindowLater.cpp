/*
 * Hides a window at once and leaves its closing to a one-shot timer, whose callback receives the
 * bare window pointer.
 */
#include "panels/time/UCloseWindowLater.h"

#include <algorithm>

#include "framework/LDialogBox.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"

namespace {

void CloseNow(EventLoopTimerRef, void* data) {
  auto* window = static_cast<LWindow*>(data);
  const auto& windows = LWindow::GetWindowList();
  // The window may be gone when the timer fires, so the pointer is looked up in the window list
  // before it is used.
  if (std::find(windows.begin(), windows.end(), window) == windows.end()) return;
  window->DoClose();
}

}  // namespace

void CloseWindowLater(LWindow* window) {
  if (window == nullptr) return;
  if (auto* dialog = dynamic_cast<LDialogBox*>(window); dialog != nullptr && dialog->GetSheetParent() != nullptr)
    dialog->SetSheetParent(nullptr);
  window->Hide();
  InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.0, &CloseNow, window);
}
