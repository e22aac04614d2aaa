/*
 * Draws the well over the view's whole local frame, with the active flag choosing its look.
 */
#include "ui/buttons/TWellView.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"
#include "framework/UThemeDrawing.h"

TWellView::TWellView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

TWellView::TWellView(LStream* stream) : LView(stream) {}

void TWellView::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  // The erase comes first, since it would wipe out the well.
  gGDI.EraseRect(FRect(frame));
  UThemeDrawing::DrawGenericWell(FRect(frame), DrawsActiveWell());
}
