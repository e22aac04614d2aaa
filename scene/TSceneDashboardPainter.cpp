#include "scene/TSceneDashboardPainter.h"

#include <epoxy/gl.h>

#include "layers/solar_system/TPlanetSelection.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "location/TStationaryLocation.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TClosestSelection.h"
#include "scene/TScene.h"
#include "scene/TSceneDashboardTexture.h"

void TSceneDashboardPainter::UseFont(const TLocationFontFace& font) {
  gGDI.TextName(font.fName);
  gGDI.TextSize(font.fSize);
}

void TSceneDashboardPainter::Line(QDPoint from, QDPoint to, const RGBColor& colour) {
  const TOpenGLColour gl(&colour);
  // Through the middle of the pixels, as the pen fills the pixel right of and below its point.
  gGDI.LineTo(FPoint(float(from.v) + 0.5f, float(from.h) + 0.5f), FPoint(float(to.v) + 0.5f, float(to.h) + 0.5f), gl,
              1.0f, 0);
}

void TSceneDashboardPainter::Text(const LStr255& text, QDPoint at, const RGBColor& colour, bool rightAligned) {
  gGDI.RGBForeColor(&colour);
  gGDI.DrawJustifiedString(FPoint(float(at.v), float(at.h)), text, rightAligned ? Justification(1) : Justification(0));
}

bool TSceneDashboardPainter::Target(Search search, TDashboardTarget& out) {
  const TClosestSelection& found = fScene->GetClosestSelection(search == kNearestInFrame ? 0 : 1);
  if (found.fSelection == nullptr) return false;
  TSituation* situation = fScene->GetSituation();
  found.fSelection->GetName(out.fName, situation);
  double metres = found.fSelection->GetDistance(situation);
  // A body is measured to its surface.
  if (auto* body = dynamic_cast<const TPlanetSelection*>(found.fSelection)) {
    const TStaticPlanet* planet = body->GetStaticPlanet(situation);
    metres -= planet != nullptr ? planet->GetRealRadius() * kMetresPerAU : 0.0;
  }
  out.fMetres = metres;
  out.fPoint = found.fPoint;
  out.fSearchDistance = found.fDistance;
  return true;
}

std::unique_ptr<TDashboardTexture> TSceneDashboardPainter::NewTexture(const LFile& file) {
  return std::make_unique<TSceneDashboardTexture>(file);
}

void TSceneDashboardPainter::DrawGauge(TDashboardTexture& picture, const QDRect& where, const FRect& texture) {
  auto* ours = dynamic_cast<TSceneDashboardTexture*>(&picture);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (ours == nullptr || drawer == nullptr || !drawer->IsDrawing() || !ours->GetTexture().IsLoaded()) return;
  TOpenGLTexture& gl = ours->GetTexture();
  // Added over the sky at the picture's own colours.
  drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
  kColourOpenGL_White.glRGBForeColor();
  const bool rectangle = (gl.fFlags & TTexture::kTextureRectangle) != 0;
  TOpenGLDrawer::StateSetTexturingOn(gl.GetTextureID(), rectangle ? 1 : 0);
  // A rectangle texture is addressed in texels.
  const float s = rectangle ? float(gl.fWidth) : 1.0f, t = rectangle ? float(gl.fHeight) : 1.0f;
  const float left = where.left, top = where.top, right = where.right, bottom = where.bottom;
  glBegin(GL_QUADS);
  glTexCoord2f(texture.left * s, texture.top * t);
  glVertex2f(left, top);
  glTexCoord2f(texture.left * s, texture.bottom * t);
  glVertex2f(left, bottom);
  glTexCoord2f(texture.right * s, texture.bottom * t);
  glVertex2f(right, bottom);
  glTexCoord2f(texture.right * s, texture.top * t);
  glVertex2f(right, top);
  glEnd();
}
