/*
 * Draws body, highlight and frame in that order; the inactive body is the active one, so a dimmed
 * look is left to the label.
 */
#include "ui/buttons/ZBasicButton.h"

#include "foundation/geometry/FRect.h"
#include "render/TOstrelGDI.h"

void ZBasicButton::DrawActive(const Rect& frame) {
  gGDI.RGBForeColor(&kBodyGrey);
  gGDI.PaintRect(FRect(frame));
  gGDI.RGBForeColor(&kHighlight);
  gGDI.MoveTo(frame.left + 1, frame.bottom - 1);
  gGDI.LineTo(frame.left + 1, frame.top + 1);
  gGDI.LineTo(frame.right - 1, frame.top + 1);
  // The frame comes last and covers the highlight's ends.
  gGDI.RGBForeColor(&kBlack);
  gGDI.FrameRect(FRect(frame));
}

void ZBasicButton::DrawInactive(const Rect& frame) {
  DrawActive(frame);
  gGDI.PenNormal();
}

void ZBasicButton::DrawPressed(const Rect& frame) {
  gGDI.RGBForeColor(&kPressedGrey);
  gGDI.PaintRect(FRect(frame));
  gGDI.RGBForeColor(&kBlack);
  gGDI.FrameRect(FRect(frame));
  gGDI.PenNormal();
}
