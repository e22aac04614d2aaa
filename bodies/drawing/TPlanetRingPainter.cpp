#include "bodies/drawing/TPlanetRingPainter.h"

#include <epoxy/gl.h>

#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

void TPlanetRingPainter::InstallOnce() {
  static TPlanetRingPainter sPainter;
  if (TRingPainter::Get() == nullptr) TRingPainter::Install(&sPainter);
}

void* TPlanetRingPainter::LoadBandTexture(const LStr255&) {
  static int sPlainBand = 0;
  return &sPlainBand;
}

bool TPlanetRingPainter::IsOpenGLActive() { return gGDI.GetOpenGLDrawer() != nullptr; }

void TPlanetRingPainter::DrawBand(TRingRegion const& region, std::vector<TRingColumn> const& columns,
                                  double opacity) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr || columns.size() < 2) return;
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  TOpenGLDrawer::StateSetTexturingOff();
  const TRingColour& c = region.fColour;
  // The unlit face shows a third of the light.
  const float light = region.fLitSide ? 1.0f : 0.35f;
  auto emit = [&](TRingRegionPoint const& p) {
    const float shade = p.fLighting == kRingInPlanetShadow ? 0.15f : light;
    glColor4f(c.red * shade, c.green * shade, c.blue * shade, c.alpha * static_cast<float>(opacity));
    glVertex2f(p.fWindow.h, p.fWindow.v);
  };
  glBegin(GL_QUADS);
  for (size_t i = 0; i + 1 < columns.size(); ++i) {
    TRingColumn const& a = columns[i];
    TRingColumn const& b = columns[i + 1];
    for (size_t k = 0; k + 1 < a.size() && k + 1 < b.size(); ++k) {
      if (a[k].fSide == kRingNotProjectable || a[k + 1].fSide == kRingNotProjectable ||
          b[k].fSide == kRingNotProjectable || b[k + 1].fSide == kRingNotProjectable)
        continue;
      emit(a[k]);
      emit(a[k + 1]);
      emit(b[k + 1]);
      emit(b[k]);
    }
  }
  glEnd();
}

void TPlanetRingPainter::FillShadows(std::vector<TRingShadowPiece> const& pieces) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  TOpenGLDrawer::StateSetTexturingOff();
  for (TRingShadowPiece const& piece : pieces) {
    if (piece.fPoints.size() < 3) continue;
    glColor4f(0.0f, 0.0f, 0.0f, piece.fAlpha);
    glBegin(GL_POLYGON);
    for (FPoint const& p : piece.fPoints) glVertex2f(p.h, p.v);
    glEnd();
  }
}
