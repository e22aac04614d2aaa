#include "side_panels/TSidePanelsOpenGLView.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "platform/QuickDraw.h"
#include "render/TOstrelGDI.h"

TSidePanelsOpenGLView::TSidePanelsOpenGLView(LStream* stream) : TOpenGLView(stream) {}

void TSidePanelsOpenGLView::Draw(RgnHandle region) {
  // Every pane that reaches into the region's box is drawn again whole, so painting the box
  // loses nothing of theirs.
  fUpdating = region != nullptr && *region != nullptr ? (*region)->rgnBBox : Rect{0, 0, 0, 0};
  TOpenGLView::Draw(region);
  fUpdating = Rect{0, 0, 0, 0};
}

void TSidePanelsOpenGLView::DrawSelf() {
  Rect frame, port;
  if (!CalcLocalFrameRect(frame) || !CalcPortFrameRect(port)) return;
  Rect area = frame;
  if (fUpdating.bottom > fUpdating.top && fUpdating.right > fUpdating.left) {
    // The update box, from port to local coordinates, within the frame.
    const SInt16 dv = SInt16(frame.top - port.top), dh = SInt16(frame.left - port.left);
    area.top = std::max<SInt16>(frame.top, SInt16(fUpdating.top + dv));
    area.left = std::max<SInt16>(frame.left, SInt16(fUpdating.left + dh));
    area.bottom = std::min<SInt16>(frame.bottom, SInt16(fUpdating.bottom + dv));
    area.right = std::min<SInt16>(frame.right, SInt16(fUpdating.right + dh));
    if (area.bottom <= area.top || area.right <= area.left) return;
  }
  const RGBColor black{0, 0, 0};
  gGDI.RGBForeColor(&black);
  gGDI.PaintRect(FRect(area));
}
