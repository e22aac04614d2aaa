/*
 * Draws the theme's list frame within the host pane's GL origin, and does nothing without a frame
 * or when the host is not a pane.
 */
#include "ui/text/TEditFrameAttachment.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "render/LPane.h"

TEditFrameAttachment::TEditFrameAttachment() : LAttachment(msg_DrawOrPrint, true) {}

void TEditFrameAttachment::ExecuteSelf(MessageT, void* ioParam) {
  const Rect* frame = static_cast<const Rect*>(ioParam);
  auto* pane = dynamic_cast<LPane*>(GetOwnerHost());
  if (frame == nullptr || pane == nullptr) return;
  StPaneGLOrigin origin(pane);
  // The order is top, left, bottom, right: 0, 0, 100, 200 becomes 10, 10, 90, 190.
  const FRect inset(frame->top + 10.0f, frame->left + 10.0f, frame->bottom - 10.0f, frame->right - 10.0f);
  UThemeDrawing::DrawListFrame(inset, true);
}
