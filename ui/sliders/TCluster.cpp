#include "ui/sliders/TCluster.h"

#include <epoxy/gl.h>

#include "foundation/geometry/FRect.h"
#include "framework/LControl.h"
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
  // The cluster's superview draws in its own image's coordinates (the OpenGL view holding it,
  // or an outer cluster): the origin moves on to the cluster's image for the cluster and
  // everything inside it, and back after. A scale set around the drawing (a window scale)
  // applies to the move too.
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  LView* super = GetSuperView();
  const bool move = drawer != nullptr && drawer->IsDrawing() && super != nullptr;
  if (move) {
    const SPoint32 mine = GetImageLocation();
    const SPoint32 outer = super->GetImageLocation();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(float(mine.h - outer.h), float(mine.v - outer.v), 0.0f);
  }
  LView::Draw(region);
  if (move) {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
}

void TCluster::DrawSelf() {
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
