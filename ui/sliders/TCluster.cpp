#include "ui/sliders/TCluster.h"

#include "foundation/geometry/FRect.h"
#include "framework/LControl.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr RGBColor kGroupFrame{0x9088, 0x9088, 0x9088};

}  // namespace

TCluster::TCluster(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 textTraits)
    : LView(paneInfo, viewInfo), fTextTraitsID(textTraits) {}

TCluster::TCluster(LStream* stream) : LView(stream) {}

TCluster::~TCluster() = default;

SInt32 TCluster::GetValue() const { return fTitleControl != nullptr ? fTitleControl->GetValue() : 0; }

void TCluster::SetValue(SInt32 value) {
  if (fTitleControl != nullptr) fTitleControl->SetValue(value);
  AdaptChildren();
}

SInt32 TCluster::GetMaxValue() const { return fTitleControl != nullptr ? fTitleControl->GetMaxValue() : 0; }

void TCluster::AdaptChildren() {}

void TCluster::Draw(RgnHandle region) {
  // Only the cluster's own frame and title line move to its image; the panes inside place
  // themselves through their own origin guards, which count from the outermost view, so a
  // move here as well would put them off by the cluster's offset.
  LView::Draw(region);
}

void TCluster::DrawSelf() {
  // A cluster that groups nothing but its title is the title alone: a frame around nothing
  // reads as a group whose panes are missing.
  bool groupsPanes = false;
  for (LPane* pane : fSubPanes) groupsPanes = groupsPanes || pane != fTitleControl;
  if (!groupsPanes) return;
  StPaneGLOrigin origin(this);
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kTransparent);
  gGDI.PenNormal();
  // The text traits stand for the controls' font: the line runs through the title's text.
  UControlAppearance::SetTextStyle(true);
  FontInfo font;
  gGDI.GetFontInfo(&font);
  float titleWidth = 0.0f;
  if (fTitleControl != nullptr) {
    SDimension16 size;
    fTitleControl->GetFrameSize(size);
    titleWidth = size.width;
  }
  Rect r;
  CalcLocalFrameRect(r);
  const float left = r.left, right = r.right - 1.0f, bottom = r.bottom - 1.0f;
  const float top = r.top + font.ascent;
  gGDI.RGBForeColor(&kGroupFrame);
  // One-pixel strips: the top edge left of the title, the left, bottom and right edges, and
  // the top edge right of the title.
  gGDI.PaintRect(FRect(top, left, top + 1.0f, left + 9.0f));
  gGDI.PaintRect(FRect(top, left, bottom + 1.0f, left + 1.0f));
  gGDI.PaintRect(FRect(bottom, left, bottom + 1.0f, right + 1.0f));
  gGDI.PaintRect(FRect(top, right, bottom + 1.0f, right + 1.0f));
  if (left + 9.0f + titleWidth < right) gGDI.PaintRect(FRect(top, left + 9.0f + titleWidth, top + 1.0f, right + 1.0f));
}
