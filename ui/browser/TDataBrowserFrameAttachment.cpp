/*
 * Frames a browser from the view around it: the constructor registers for that view's draw
 * message, and ExecuteSelf insets the frame it receives.
 */
#include "ui/browser/TDataBrowserFrameAttachment.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/TDataBrowser.h"

TDataBrowserFrameAttachment::TDataBrowserFrameAttachment(LView* view, TDataBrowser* browser)
    : LAttachment(msg_DrawOrPrint, true), fView(view), fBrowser(browser) {}

void TDataBrowserFrameAttachment::ExecuteSelf(MessageT, void* ioParam) {
  const Rect* frame = static_cast<const Rect*>(ioParam);
  if (frame == nullptr || fBrowser == nullptr) return;
  // A view's draw message comes with its frame in its own image coordinates.
  StPaneGLOrigin origin(fView);
  // With a header, a view frame from 0 to 200 both ways gives a list frame from 11 to 190 down and
  // 10 to 190 across.
  const float top = fBrowser->GetHeaderControl() != nullptr ? 11.0f : 10.0f;
  const FRect inset(frame->top + top, frame->left + 10.0f, frame->bottom - 10.0f, frame->right - 10.0f);
  UThemeDrawing::DrawListFrame(inset, fBrowser->IsActive());
}
