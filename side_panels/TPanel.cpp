#include "side_panels/TPanel.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"


TPanel::TPanel() = default;

TPanel::TPanel(LStream* stream) : LView(stream), LCommander() {}

TPanel::TPanel(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander)
    : LView(paneInfo, viewInfo), LCommander(superCommander) {}

TPanel::~TPanel() = default;

LCommander* TPanel::GetTargetWeShouldUse() { return this; }

void TPanel::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  // The face of the window, or the theme's background while the theme overrides it.
  RGBColor saved, face{0xECEC, 0xECEC, 0xECEC};
  GetForeAndBackColors(nullptr, &face);
  gGDI.GetForeColor(&saved);
  gGDI.RGBForeColor(&face);
  gGDI.PaintRect(FRect(frame));
  gGDI.RGBForeColor(&saved);
}

void TPanel::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  const bool wasEmpty = fFrameSize.width <= 0 || fFrameSize.height <= 0;
  const SInt32 width = std::max(0, fFrameSize.width + widthDelta);
  const SInt32 height = std::max(0, fFrameSize.height + heightDelta);
  if (width == 0 || height == 0) {
    // Only the frame goes: the panes keep the layout of the size it had.
    if (!wasEmpty) fPanesLaidOutFor = fFrameSize;
    LPane::ResizeFrameBy(widthDelta, heightDelta, refresh);
    OutOfFocus(nullptr);
    return;
  }
  if (wasEmpty && fPanesLaidOutFor.width > 0 && fPanesLaidOutFor.height > 0) {
    // Back from empty: the panes follow the change from the size they fit.
    fFrameSize = fPanesLaidOutFor;
    fPanesLaidOutFor = SDimension16{0, 0};
    LView::ResizeFrameBy(SInt16(width - fFrameSize.width), SInt16(height - fFrameSize.height), refresh);
    return;
  }
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
}
