/*
 * Draws planetary rings and their shadows with immediate-mode OpenGL, and answers the ring code's
 * questions about textures, opacity and view direction. Band textures come from the planet image
 * cache and travel as untyped pointers; DrawBand and GetTextureID cast them back, so what they are
 * given must point to a TOpenGLTexture. The drawing calls fetch the current drawer each time and
 * do nothing without one.
 */
#include "bodies/drawing/TPlanetRingPainter.h"

#include <epoxy/gl.h>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetMapper.h"
#include "foundation/strings/LString.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

namespace {

// The image cache's scale for a band texture: enough for a ring that fills the window.
constexpr double kBandTextureScale = 300.0;
// The planet program's ring texture is read at its own size.
constexpr double kShaderRingTextureScale = 2.0;

}  // namespace

// The painter is a function-local static, so the installed pointer stays valid until the program
// exits.
void TPlanetRingPainter::InstallOnce() {
  static TPlanetRingPainter sPainter;
  if (TRingPainter::Get() == nullptr) TRingPainter::Install(&sPainter);
}

void* TPlanetRingPainter::LoadBandTexture(const LStr255& name) {
  if (name.Length() == 0 || !IsOpenGLActive()) return nullptr;
  TOpenGLTexture* texture = TStaticPlanet::sPlanetImageCache.LoadSingleTexture(name, kBandTextureScale);
  return texture != nullptr && texture->IsLoaded() ? texture : nullptr;
}

bool TPlanetRingPainter::IsOpenGLActive() { return gGDI.GetOpenGLDrawer() != nullptr; }

// Two neighbouring columns make one strip of quads, so three columns of five points give 2 x 4 = 8
// quads. Where one column is shorter, the strip stops at the last point both have.
void TPlanetRingPainter::DrawBand(TRingRegion const& region, std::vector<TRingColumn> const& columns,
                                  double opacity) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  auto* texture = static_cast<TOpenGLTexture*>(region.fTexture);
  if (drawer == nullptr || texture == nullptr || columns.size() < 2) return;
  // Blended by the texture's own alpha whatever the buffer's destination alpha: without it
  // an opaque state would paint the gaps between the rings black over the globe.
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  const bool rectangle = (texture->fFlags & TTexture::kTextureRectangle) != 0;
  TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), rectangle);
  // Rectangle textures are addressed in texels, 2D textures from 0 to 1.
  const float scaleS = rectangle ? float(texture->fWidth) : 1.0f;
  const float scaleT = rectangle ? float(texture->fHeight) : 1.0f;
  const TRingColour& c = region.fColour;
  const auto alpha = float(opacity);
  glColor4f(c.red * alpha, c.green * alpha, c.blue * alpha, alpha);
  auto emit = [&](TRingRegionPoint const& p, float t) {
    // On a rectangle texture 512 texels wide, ring coordinate 0.25 becomes 128; on a 2D texture it
    // stays 0.25.
    glTexCoord2f(p.fTexture * scaleS, t * scaleT);
    glVertex2f(p.fWindow.h, p.fWindow.v);
  };
  glBegin(GL_QUADS);
  for (size_t i = 0; i + 1 < columns.size(); ++i) {
    TRingColumn const& a = columns[i];
    TRingColumn const& b = columns[i + 1];
    for (size_t k = 0; k + 1 < a.size() && k + 1 < b.size(); ++k) {
      // A quad is dropped only when all four corners are unprojectable; one projectable corner is
      // enough to draw it.
      if (a[k].fSide == kRingNotProjectable && a[k + 1].fSide == kRingNotProjectable &&
          b[k].fSide == kRingNotProjectable && b[k + 1].fSide == kRingNotProjectable)
        continue;
      // The corners go round the quad's edge; swapping the last two would make it cross itself.
      emit(a[k], 0.0f);
      emit(a[k + 1], 0.0f);
      emit(b[k + 1], 1.0f);
      emit(b[k], 1.0f);
    }
  }
  glEnd();
  TOpenGLDrawer::StateSetTexturingOff();
}

void TPlanetRingPainter::FillShadows(std::vector<TRingShadowPiece> const& pieces) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  TOpenGLDrawer::StateSetTexturingOff();
  for (TRingShadowPiece const& piece : pieces) {
    // GL_POLYGON needs at least three points, and fills reliably only when they outline a convex
    // shape.
    if (piece.fPoints.size() < 3) continue;
    glColor4f(0.0f, 0.0f, 0.0f, piece.fAlpha);
    glBegin(GL_POLYGON);
    for (FPoint const& p : piece.fPoints) glVertex2f(p.h, p.v);
    glEnd();
  }
}

bool TPlanetRingPainter::ShaderDrawsRingShadows() {
  return IsOpenGLActive() && TPlanetMapper::PlanetProgram() != nullptr;
}

void* TPlanetRingPainter::LoadShaderRingTexture() {
  if (!IsOpenGLActive()) return nullptr;
  TOpenGLTexture* texture =
      TStaticPlanet::sPlanetImageCache.LoadSingleTexture(LStr255(10042, 36), kShaderRingTextureScale);
  return texture != nullptr && texture->IsLoaded() ? texture : nullptr;
}

UInt32 TPlanetRingPainter::GetTextureID(void* texture) {
  return texture != nullptr ? static_cast<TOpenGLTexture*>(texture)->GetTextureID() : 0;
}

void TPlanetRingPainter::ClearDestinationAlpha() {
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->SetEntireBufferAlphaToZero();
}

// A missing planet or display counts as fully opaque.
double TPlanetRingPainter::GetRingOpacity(TDynamicPlanet* planet) {
  TPlanetDisplay* display = planet != nullptr ? planet->fPlanetDisplay : nullptr;
  return display != nullptr ? display->GetPlanetOpacity() : 1.0;
}

// Returns false, leaving out untouched, when the planet has no scene or the window's centre maps
// to no direction on the sky. The inverse matrix is needed because fSurfaceMatrix turns the body's
// frame into the equator of date.
bool TPlanetRingPainter::GetViewCentreDirection(TDynamicPlanet* planet, TCartesian& out) {
  TPlanetScene* scene = planet != nullptr ? planet->fDrawScene : nullptr;
  if (scene == nullptr) return false;
  TCartesian centre;
  if (!scene->Window2CoordSphere(kJNowCoordinates, scene->GetGeometryCentre(), centre)) return false;
  // From the equator of date into the planet's own frame.
  out.InverseMatrixTimesVector(planet->fSurfaceMatrix, centre);
  return true;
}
