#include "render/LOffscreenView.h"

#include <chrono>

#include "render/TOpenGLDrawer.h"

LOffscreenView::LOffscreenView() = default;

LOffscreenView::LOffscreenView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

LOffscreenView::LOffscreenView(LStream* stream) : LView(stream) {}

LOffscreenView::~LOffscreenView() = default;

void LOffscreenView::Draw(RgnHandle region) {
  TOpenGLDrawer* drawer = GetViewOpenGLDrawer();
  if (!IsVisible() || drawer == nullptr || !OwnsOpenGLDrawer() || drawer->IsDrawing() || !drawer->OpenGLAvailable()) {
    LView::Draw(region);
    return;
  }
  drawer->StartDrawing();
  if (!drawer->IsDrawing()) return;  // not in a shown window
  LView::Draw(region);
  const auto start = std::chrono::steady_clock::now();
  drawer->SwapBuffers();
  fLastCopyMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  drawer->StopDrawing();
}
