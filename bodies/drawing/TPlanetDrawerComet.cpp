// A comet seen from afar: its tail, a texture laid on a quadrilateral that spans the tail in
// space and is projected corner by corner (so the tail foreshortens in every projection),
// then its head.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/strings/LString.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"

namespace {

constexpr double kCometDotDiameter = 4.0;     // pixels: a head this size or smaller is a dot
constexpr double kLargestTailPixels = 1500.0;  // a tail wider than this on the window is not drawn
constexpr SInt32 kBrightestTail = 65036;
constexpr SInt16 kImageNameStrings = 10042;
constexpr SInt16 kCometTailImageItem = 6;

// The tail texture of the body images, loaded once for the run.
TOpenGLTexture* CometTailTexture() {
  static std::unique_ptr<TOpenGLTexture> texture;
  static bool tried = false;
  if (tried) return texture.get();
  tried = true;
  const LStr255 name(kImageNameStrings, kCometTailImageItem);
  const TMipMappedTiledImage* image = name.Length() > 0 ? TStaticPlanet::sPlanetImageCache.GetImage(name) : nullptr;
  LFile file;
  if (image == nullptr || image->GetFile(file) != noErr) return nullptr;
  auto loaded = std::make_unique<TOpenGLTexture>();
  loaded->SetLoadMipmaps(false);
  if (loaded->Load(file, false) && loaded->GetTextureID() != 0) {
    TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(loaded.get());
    texture = std::move(loaded);
  }
  return texture.get();
}

TCartesian Scaled(TCartesian v, double length) {
  v.SetLength(length);
  return v;
}

TCartesian Sum(TCartesian const& a, TCartesian const& b, double f = 1.0) {
  return TCartesian(a.x + f * b.x, a.y + f * b.y, a.z + f * b.z);
}

// The window point of a direction of the equator of date; one that does not project is
// moved to where the projection puts what lies behind it.
FPoint Project(TPlanetScene& scene, TCartesian direction) {
  direction.Normalize();
  FPoint out;
  if (!scene.CoordSphere2Window(kJNowCoordinates, direction, out)) scene.BlowPointToWhereItBelongs(out);
  return out;
}

void Vertex(FPoint const& p, float s, float t) {
  glTexCoord2f(s, t);
  glVertex2f(p.h, p.v);
}

}  // namespace

SInt32 TPlanetDrawer::DrawCometTail(TDynamicPlanet& comet, double length, double width, SInt32 brightness,
                                    TOpenGLTexture* texture, TPlanetScene& scene, TPlanetDrawingContext& context) {
  if (!(length > 0.0) || !(width > 0.0) || brightness <= 0) return 0;

  // Heliocentric and viewer-relative, AU, equator of date.
  const TCartesian& s = comet.fSunPlanetVector;
  const TCartesian& viewer = comet.fViewerPlanetVector;
  if (!(s.GetLength() > 0.0)) return 0;
  const TCartesian far = Sum(viewer, Scaled(s, length));              // the tail's end
  const TCartesian near = Sum(viewer, Scaled(s, 0.15 * width), -1.0);  // a little sunward of the nucleus
  TCartesian across;
  across.AssignCrossProduct(far, near);
  if (!(across.GetLength() > 0.0)) return 0;  // the tail lies along the line of sight
  across.SetLength(0.5 * width);
  const FPoint A = Project(scene, Sum(near, across));
  const FPoint B = Project(scene, Sum(near, across, -1.0));
  const FPoint C = Project(scene, Sum(far, across));
  const FPoint D = Project(scene, Sum(far, across, -1.0));

  const float top = std::min({A.v, B.v, C.v, D.v}), bottom = std::max({A.v, B.v, C.v, D.v});
  const float left = std::min({A.h, B.h, C.h, D.h}), right = std::max({A.h, B.h, C.h, D.h});
  const QDRect view = scene.GetViewRect();
  if (!(std::max<float>(top, view.top) < std::min<float>(bottom, view.bottom) &&
        std::max<float>(left, view.left) < std::min<float>(right, view.right)))
    return 0;
  const double dv = bottom - top, dh = right - left;
  const double diagonal = std::max(dv, dh) + 0.5 * std::min(dv, dh);
  if (!(diagonal <= kLargestTailPixels)) return 0;

  TOpenGLDrawer* drawer = context.GetDrawer();
  if (!scene.IsPrinting()) {
    if (drawer == nullptr || texture == nullptr) return SInt32(diagonal);
    FlushDots();
    drawer->StateSet(context.DrawingOverWhiteSky() ? TOpenGLDrawer::kStarsOverWhiteSky : TOpenGLDrawer::kStars);
    TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), false);
    const double level = std::min(brightness, kBrightestTail) / 65536.0 * context.GetOpacity(kCometType);
    glColor4f(float(level), float(level), float(level), 1.0f);
    // The texture runs from the head (0) to the tail's end (1) along its first coordinate.
    glBegin(GL_QUADS);
    Vertex(A, 0.0f, 0.0f);
    Vertex(B, 0.0f, 1.0f);
    Vertex(D, 1.0f, 1.0f);
    Vertex(C, 1.0f, 0.0f);
    glEnd();
    TOpenGLDrawer::StateSetTexturingOff();
  } else if (drawer != nullptr) {
    // On paper: a small disk at the nucleus and two grey lines along the tail's edges.
    const FPoint p = Project(scene, viewer);
    const double radius = std::hypot(A.v - B.v, A.h - B.h) * 0.5 * 0.13;
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    TOpenGLDrawer::StateSetTexturingOff();
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(p.h, p.v);
    for (int i = 0; i <= 16; ++i) {
      const double a = 2.0 * M_PI * i / 16;
      glVertex2f(p.h + float(radius * std::cos(a)), p.v + float(radius * std::sin(a)));
    }
    glEnd();
    glLineWidth(1.0f);
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    glBegin(GL_LINES);
    glVertex2f(p.h, p.v);
    glVertex2f(C.h, C.v);
    glVertex2f(p.h, p.v);
    glVertex2f(D.h, D.v);
    glEnd();
  }
  return SInt32(diagonal);
}

SInt16 TPlanetDrawer::CometHeadOffset(SInt32 tailPixels) {
  if (tailPixels <= 0) return 0;
  const double f = tailPixels / 20.0;
  return SInt16(400.0 * f * f * f);
}

bool TPlanetDrawer::DrawPlanetAsComet(TDynamicPlanet& comet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  EclipseState eclipse = kNoEclipse;
  const SInt32 m = comet.GetApparentMagnitude(eclipse);
  SInt32 tail = 0;
  if (m <= context.GetLimitingMagnitude() && context.GetCometTails()) {
    if (TOpenGLTexture* texture = CometTailTexture()) {
      const double L = comet.fCometTailLength;
      tail = DrawCometTail(comet, L, 0.1 * L, context.GetCometTailBrightness(), texture, scene, context);
    }
  }
  if (comet.fPixelDiameter <= kCometDotDiameter) {
    if (tail < 20) DrawPlanetAsStar(comet, scene, context, CometHeadOffset(tail));
  } else if (comet.fStaticPlanet != nullptr && comet.fStaticPlanet->Has3DSModel()) {
    // A nucleus with a shape model of its own (or the generic comet's) shows it.
    DrawPlanetAs3DSModel(comet, scene, context);
  } else {
    DrawFancyPlanet(comet, scene, context);
  }
  return true;
}
