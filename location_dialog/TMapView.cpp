#include "location_dialog/TMapView.h"

#include <epoxy/gl.h>

#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

constexpr int kPixelsPerTerminatorPoint = 4;
constexpr TOpenGLColour kMapFrameColour(0.0f, 0.0f, 0.0f, 1.0f);
// The night side: grey 0.3 at half opacity over the map; without OpenGL grey 0.2 polygons.
constexpr TOpenGLColour kNightColour(0.3f, 0.3f, 0.3f, 0.5f);
constexpr TOpenGLColour kNightColourWithoutOpenGL(0.2f, 0.2f, 0.2f, 1.0f);
// The night side is laid with ordinary transparency: the antialiasing blend adds its colour
// to the map, which would make the night side lighter than the day.
// With a companion image: the map's own picture at full brightness on the day side, the
// companion at half on the night side, brightening to full at the terminator. The companion is
// the body's night picture (its name ends in " Night"), so it goes from the terminator to the
// pole in darkness and the map's own picture to the lit pole, never the other way round, which
// would cover the day side with city lights.
constexpr TOpenGLColour kOwnPictureColour(1.0f, 1.0f, 1.0f, 1.0f);
constexpr TOpenGLColour kCompanionColour(0.5f, 0.5f, 0.5f, 1.0f);

// The texture point of a body-fixed direction (east longitude across from -180 degrees,
// latitude down from the north pole).
FPoint DirectionToTexture(TCartesian const& v) {
  const TPolar p(v);
  const double u = modpi2(p.phi + kPi) / k2Pi;
  const double t = (kHalfPi - p.theta) / kPi;
  return FPoint(float(t), float(u));
}

}  // namespace

TMapView::TMapView(LStream* stream) : TQTImageView(stream) {}

TMapView::~TMapView() = default;

TDynamicPlanet* TMapView::MapPlanet() const {
  if (fMapScene == nullptr || fMapPlanetID == kNoPlanetID || fMapPlanetID == kSunID) return nullptr;
  TSituation* situation = fMapScene->GetSituation();
  return situation != nullptr ? situation->FindPlanet(fMapPlanetID) : nullptr;
}

bool TMapView::GetSunDirection(TCartesian& out) const {
  TDynamicPlanet* body = MapPlanet();
  TSituation* situation = fMapScene != nullptr ? fMapScene->GetSituation() : nullptr;
  if (body == nullptr || situation == nullptr || situation->GetTime() == nullptr) return false;
  // Dynamical centuries of the scene's date; the body's position in the equatorial frame of
  // date, and the rotation from that frame to the body-fixed one.
  double T = situation->GetTime()->GetDynamicDecimalCenturies();
  TCartesian helio;
  body->GetHelioEquatorial(helio, 0.0, &T);
  TMatrix toBody;
  body->CalculatePlanetMatrixFloat(toBody, T);
  out = toBody * TCartesian(-helio.x, -helio.y, -helio.z);
  if (out.GetLength() <= 0.0) return false;
  out.Normalize();
  return true;
}

bool TMapView::IsNorthPoleLit() const {
  TCartesian sun;
  return GetSunDirection(sun) && sun.z >= 0.0;
}

// The terminator is the great circle at right angles to the Sun in the body's own frame at
// the sky's date, worked out here from the body's position rather than from the state the
// body keeps for drawing the sky's frames: the map shows whichever body the dialog names,
// and one the sky did not draw in its last frame (below the horizon, or the body underfoot)
// has no current drawing state. On the map only the direction counts, not the drawn radius.
void TMapView::MakeTerminator(std::vector<FPoint>& out) const {
  out.clear();
  TCartesian sun;
  if (!GetSunDirection(sun)) return;
  const FRect frame = LocalFrame();
  const int n = int(frame.right - frame.left) / kPixelsPerTerminatorPoint;
  if (n < 2) return;
  // The great circle at right angles to the Sun: e1 on the equator, e2 its highest point.
  TCartesian e1(-sun.y, sun.x, 0.0);
  if (e1.GetLength() < 1e-9) e1 = TCartesian(1.0, 0.0, 0.0);
  e1.Normalize();
  TCartesian e2(sun.y * e1.z - sun.z * e1.y, sun.z * e1.x - sun.x * e1.z, sun.x * e1.y - sun.y * e1.x);
  e2.Normalize();
  out.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const double t = k2Pi * i / n;
    const double c = std::cos(t), s = std::sin(t);
    const TCartesian p(c * e1.x + s * e2.x, c * e1.y + s * e2.y, c * e1.z + s * e2.z);
    FPoint local;
    TexCoordToWindow(DirectionToTexture(p), local);
    out.push_back(local);
  }
}

void TMapView::DrawExtras() {
  const FRect frame = LocalFrame();
  gGDI.PenNormal();
  // The frame comes after the night side, so that the shading never covers its edge.
  DrawDarkness();
  // The frame's lines run through the middle of the outermost pixels, so that all four show;
  // drawn over what is there (the drawer's default blending adds, and black would vanish).
  const FRect inner(frame.top + 0.5f, frame.left + 0.5f, frame.bottom - 0.5f, frame.right - 0.5f);
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSet(TOpenGLDrawer::kTransparent);
    const FPoint tl(inner.top, inner.left), tr(inner.top, inner.right);
    const FPoint br(inner.bottom, inner.right), bl(inner.bottom, inner.left);
    gGDI.LineTo(tl, tr, kMapFrameColour, 1.0f, 0);
    gGDI.LineTo(tr, br, kMapFrameColour, 1.0f, 0);
    gGDI.LineTo(br, bl, kMapFrameColour, 1.0f, 0);
    gGDI.LineTo(bl, tl, kMapFrameColour, 1.0f, 0);
  } else {
    const RGBColor black{0, 0, 0};
    gGDI.RGBForeColor(&black);
    gGDI.FrameRect(frame);
  }
  gGDI.PenNormal();
}

LStr255 TMapView::CompanionImageName() const {
  TDynamicPlanet* body = MapPlanet();
  if (body == nullptr || body->GetStaticPlanet() == nullptr) return LStr255();
  LStr255 name = body->GetStaticPlanet()->GetEnglishName();
  name += LStr255(kPlanetFileStrings, kCompanionSuffixItem);
  return name;
}

TOpenGLTexture* TMapView::FindCompanionTexture() const {
  if (gGDI.GetOpenGLDrawer() == nullptr) return nullptr;
  const LStr255 name = CompanionImageName();
  if (name.Length() == 0) return nullptr;
  // Scale 0: the cache's first tile of the level it picks, loaded once and kept there.
  TOpenGLTexture* texture = TStaticPlanet::sPlanetImageCache.LoadSingleTexture(name, 0.0);
  return texture != nullptr && texture->IsLoaded() ? texture : nullptr;
}

void TMapView::BindMapTexture(TOpenGLTexture& texture) {
  const bool rectangle = (texture.fFlags & TTexture::kTextureRectangle) != 0;
  // Rectangle textures are addressed in texels, 2D textures in 0..1.
  fTextureScaleH = rectangle ? float(texture.fWidth) : 1.0f;
  fTextureScaleV = rectangle ? float(texture.fHeight) : 1.0f;
  TOpenGLDrawer::StateSetTexturingOn(texture.GetTextureID(), rectangle);
}

void TMapView::DrawTerminatorSegments(std::vector<FPoint> const& points, float edge, bool texture, bool gradient,
                                      float level1, float level2) {
  for (std::size_t i = 1; i < points.size(); ++i)
    DrawShadowSegment(points[i - 1], points[i], edge, true, texture, gradient, level1, level2);
  DrawShadowSegment(points.back(), points.front(), edge, true, texture, gradient, level1, level2);
}

void TMapView::DrawDarkness() {
  std::vector<FPoint> points;
  MakeTerminator(points);
  if (points.size() < 2) return;
  // The night side runs from the terminator to the edge of the unlit pole, the day side to
  // the edge of the lit one.
  const bool northLit = IsNorthPoleLit();
  FPoint unlitPole, litPole;
  TexCoordToWindow(FPoint(northLit ? 1.0f : 0.0f, 0.5f), unlitPole);
  TexCoordToWindow(FPoint(northLit ? 0.0f : 1.0f, 0.5f), litPole);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  TOpenGLTexture* companion = FindCompanionTexture();
  TOpenGLTexture* own = GetPictureTexture();
  if (drawer != nullptr && companion != nullptr && own != nullptr && own->IsLoaded()) {
    // Blending off: each pass replaces what is under it. The own picture is laid again over
    // the day side (it is what the picture view drew, and a zoomed picture's edge can lie
    // inside the frame), then the companion over the night side, then the soft band.
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    BindMapTexture(*own);
    kOwnPictureColour.glRGBForeColor();
    DrawTerminatorSegments(points, litPole.v, true, false, 1.0f, 0.5f);
    drawer->StateSet(TOpenGLDrawer::kOpaqueWhite);
    DrawTerminatorSegments(points, litPole.v, true, true, 1.0f, 1.0f);
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    BindMapTexture(*companion);
    kCompanionColour.glRGBForeColor();
    DrawTerminatorSegments(points, unlitPole.v, true, false, 1.0f, 0.5f);
    drawer->StateSet(TOpenGLDrawer::kOpaqueWhite);
    DrawTerminatorSegments(points, unlitPole.v, true, true, 1.0f, 0.5f);
    TOpenGLDrawer::StateSetTexturingOff();
    return;
  }
  if (drawer != nullptr) {
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSet(TOpenGLDrawer::kTransparent);
  }
  DrawTerminatorSegments(points, unlitPole.v, false, false, 1.0f, 0.5f);
}

void TMapView::DrawShadowSegment(FPoint a, FPoint b, float edge, bool wrap, bool texture, bool gradient,
                                 float level1, float level2) {
  // The whole picture's width in pixels, and its middle, wherever the zoom put it.
  FPoint left, right;
  TexCoordToWindow(FPoint(0.0f, 0.0f), left);
  TexCoordToWindow(FPoint(0.0f, 1.0f), right);
  const float width = right.h - left.h;
  const float middle = (left.h + right.h) / 2.0f;
  if (std::fabs(a.h - b.h) > width / 2.0f) {
    if (!wrap) return;
    const FPoint a2(a.v, a.h > middle ? a.h - width : a.h + width);
    const FPoint b2(b.v, b.h > middle ? b.h - width : b.h + width);
    DrawShadowSegment(a, b2, edge, false, texture, gradient, level1, level2);
    DrawShadowSegment(a2, b, edge, false, texture, gradient, level1, level2);
    return;
  }
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) {
    gGDI.DrawQuad(a, b, FPoint(edge, b.h), FPoint(edge, a.h), TOpenGLDrawer::kTransparent, kNightColourWithoutOpenGL);
    return;
  }
  if (!texture && !gradient) {
    gGDI.DrawQuad(a, b, FPoint(edge, b.h), FPoint(edge, a.h), TOpenGLDrawer::kTransparent, kNightColour);
    return;
  }
  // The band, or the whole part up to the edge, with the picture's own texture coordinates
  // (beyond the picture's side they run past 0 or 1, where nothing of it is seen).
  const float d = edge >= a.v ? kSoftBandPixels : -kSoftBandPixels;
  const FPoint far1 = gradient ? FPoint(b.v + d, b.h) : FPoint(edge, b.h);
  const FPoint far2 = gradient ? FPoint(a.v + d, a.h) : FPoint(edge, a.h);
  auto vertex = [&](FPoint p, float level) {
    if (gradient) glColor4f(level, level, level, 1.0f);
    if (texture) {
      FPoint tex;
      WindowToTexCoord(p, tex);
      glTexCoord2f(tex.h * fTextureScaleH, tex.v * fTextureScaleV);
    }
    glVertex2f(p.h, p.v);
  };
  glBegin(GL_QUADS);
  vertex(a, level1);
  vertex(b, level1);
  vertex(far1, level2);
  vertex(far2, level2);
  glEnd();
}
