#include "side_panels/TPanel.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"

namespace {
// The panels' background: the window's theme background in a sky window's side area.
constexpr RGBColor kPanelBackground{0xECEC, 0xECEC, 0xECEC};
}  // namespace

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
  RGBColor saved;
  gGDI.GetForeColor(&saved);
  gGDI.RGBForeColor(&kPanelBackground);
  gGDI.PaintRect(FRect(frame));
  gGDI.RGBForeColor(&saved);
}
