// The body's part in drawing a 3D scenery: the horizon options' switches for trees,
// shadows, clouds and compass points, the trees' pictures and shadows, and the scenery of
// the location drawn in place of the flat horizon.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonOptions.h"
#include "location/TPlanetLocation.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

constexpr double kHorizonBand = 0.5934119456780721;  // compared with a difference of sines
constexpr double kLowSunSine = 0.061086523819801536;
// The reciprocal of kLowSunSine, so the shadow's stretch does not jump where the cap takes over.
constexpr double kLowSunFactor = 16.37022271802352;
constexpr double kFootHeightAU = 6.6e-11;
constexpr double kHeightScale = 2495978707.060077;  // per AU
// Equals kFootHeightAU times kHeightScale, the value a planet location at elevation 0 gets.
constexpr double kNotPlanetHeight = 0.1647345946659651;
constexpr double kShadowScale = 0.17;
constexpr SInt32 kLocalOrientation = 4805;
constexpr UInt32 kAdditiveTree = 100;

// Drops the fraction towards zero (-3.7 gives -3) and limits the value first, because converting a
// double outside the range of SInt16 is undefined.
SInt16 Short(double value) { return SInt16(std::clamp(std::trunc(value), -32768.0, 32767.0)); }

}  // namespace

bool TBodyHorizon::ShouldDrawTrees(TScene* scene) {
  const THorizonOptions* options = GetHorizonOptions(scene);
  return options != nullptr && options->GetTrees() && !scene->IsPrinting();
}

// Needs daylight and a body other than the Sun, and either the panorama style or a non-zero stored
// translucency. This reads the stored value, while GetHorizonKind answers GetTranslucency.
bool TBodyHorizon::ShouldDrawShadows(TDynamicPlanet& body, TScene* scene, bool dark) {
  const THorizonOptions* options = GetHorizonOptions(scene);
  return options != nullptr && options->GetShadows() && !dark &&
         (options->GetStyle() == THorizonOptions::kPanoramaStyle || options->GetStoredTranslucency() != 0) &&
         body.GetPlanetID() != kSunID;
}

bool TBodyHorizon::ShouldDrawCloudsAtNight(TScene* scene) {
  const THorizonOptions* options = GetHorizonOptions(scene);
  return options != nullptr && options->GetCloudsAtNight();
}

bool TBodyHorizon::ShouldDrawCompassPoints(TScene* scene) {
  const THorizonOptions* options = GetHorizonOptions(scene);
  return options != nullptr && options->GetShouldDrawLabels();
}

UInt8 TBodyHorizon::GetHorizonKind(TScene* scene) {
  const THorizonOptions* options = GetHorizonOptions(scene);
  return options != nullptr ? options->GetTranslucency() : 0;
}

bool TBodyHorizon::ShouldDrawHorizon(TScene* scene, double limit) {
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  FRect extent;
  scene->GetFExtent(extent);
  // With a vertical flip the ground lies at the top of the window, so the top edge is tested
  // instead.
  const FPoint edge(projector->GetFlipVertical() ? extent.top : extent.bottom, (extent.right - extent.left) / 2.0f);
  TCartesian v;
  // A point that cannot be turned back into a direction counts as showing the horizon, so the
  // ground is not dropped by mistake.
  if (!projector->Window2CoordSphere(kLocalCoordinates, edge, v)) return true;
  // With a limit of 0, an edge at sine 0.5 still answers true and one at 0.7 answers false.
  return v.z < limit || v.z - limit < kHorizonBand;
}

void TBodyHorizon::GetTreeShadowSize(TDynamicPlanet& body, TScene* scene, Point& shadow, Point& baseHalfWidth) {
  // Both results are cleared first, so every early return leaves zero vectors, which DrawShadow
  // declines to draw.
  shadow = Point{};
  baseHalfWidth = Point{};
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (projector == nullptr || situation == nullptr || situation->GetLocalizer() == nullptr) return;
  TCartesian sun;
  body.GetSunPlanetVector(sun);
  // Written as a negated comparison so that a NaN length is refused along with zero, before
  // Normalize.
  if (!(sun.GetLength() > 0.0)) return;
  sun.Normalize();
  TCartesian turned;
  situation->GetLocalizer()->CoordSystem2OrientationFloat(kJNowCoordinates, sun, turned);
  // Minus z serves as the sine of the Sun's altitude, so the turned vector points the way the
  // shadow falls.
  const double sine = -turned.z;
  // The stretch grows as the Sun sinks: sine 0.5 gives 2, and anything under about 0.061, a Sun
  // below the horizon included, gives 16.37.
  const double k = sine < kLowSunSine ? kLowSunFactor : 1.0 / sine;
  // The shadow's direction relative to the gaze. When its azimuth equals the gaze's, a is pi: the
  // shadow runs straight up the window, away from the viewer, with no sideways part.
  const double a = std::numbers::pi - projector->GetGazePhiRaw() + std::atan2(turned.y, turned.x);
  TLocation* location = situation->GetLocation();
  // Foreshortening of the ground seen from the observer's height: about 0.165 at elevation 0,
  // rising linearly to the limit of 1 at about 50 m.
  const double h = location != nullptr && location->GetLocationKind() == kPlanetLocationKind
                       ? std::min((location->GetElevation() * kAUPerMetre + kFootHeightAU) * kHeightScale, 1.0)
                       : kNotPlanetHeight;
  // Pixels covered by 0.17 radians; 1000 pixels per radian give 170.
  const double p = projector->GetPixelsPerRadian() * kShadowScale;
  shadow.v = Short(std::cos(a) * h * p);
  shadow.h = Short(std::sin(a) * h * p * k);
  // The base is the shadow's direction turned a quarter circle, with its vertical part
  // foreshortened by h too. With p at 170 and a at pi it is 0 down and -85 across, half of a base
  // 170 pixels wide.
  baseHalfWidth.v = Short(-0.5 * std::sin(a) * h * p);
  baseHalfWidth.h = Short(0.5 * std::cos(a) * p);
}

void TBodyHorizon::DrawTree(const VRect& rect, TOpenGLTexture* texture, TScene* scene, UInt32 mode, double alpha) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (drawer == nullptr || texture == nullptr || projector == nullptr) return;
  float top = float(rect.top), bottom = float(rect.bottom), left = float(rect.left), right = float(rect.right);
  // Swapping the edges mirrors the picture in a flipped view while the rectangle stays where it
  // is.
  if (projector->GetFlipVertical()) std::swap(top, bottom);
  if (projector->GetFlipHorizontal()) std::swap(left, right);
  const UInt32 name = texture->GetTextureID();
  if (name == 0) return;
  if (mode == kAdditiveTree) {
    drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
    // The strength goes into the colour, not the alpha: 0.5 adds half of the picture's light. The
    // other mode ignores the alpha argument.
    const float white = float(std::clamp(alpha, 0.0, 1.0));
    glColor4f(white, white, white, 1.0f);
  } else {
    drawer->StateSet(TOpenGLDrawer::kOpaqueAlphaTest);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(left, top);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(right, top);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(right, bottom);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(left, bottom);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

void TBodyHorizon::DrawShadow(Point base, TOpenGLTexture* texture, TScene* scene, Point s, Point w) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (drawer == nullptr || texture == nullptr || projector == nullptr) return;
  // A shadow of one pixel or less in total, or a base without width, would give a degenerate quad.
  if (std::abs(s.v) + std::abs(s.h) <= 1 || std::abs(w.v) + std::abs(w.h) == 0) return;
  struct Corner {
    float v, h;
  };
  const auto at = [&](int sv, int sh, int wv, int wh) {
    return Corner{float(base.v + sv + wv), float(base.h + sh + wh)};
  };
  Corner a, b, d, c;
  // The side of the base that gets the picture's left edge depends on whether the shadow falls
  // down or up the window. GetTreeShadowSize gives a half-width of +85 across for a shadow
  // straight down and -85 for one straight up; subtracting the first and adding the second both
  // put corner a at -85, so the picture is not mirrored.
  if (s.v > 0) {
    a = at(s.v, s.h, -w.v, -w.h);
    b = at(s.v, s.h, w.v, w.h);
    d = at(0, 0, w.v, w.h);
    c = at(0, 0, -w.v, -w.h);
  } else {
    a = at(s.v, s.h, w.v, w.h);
    b = at(s.v, s.h, -w.v, -w.h);
    d = at(0, 0, -w.v, -w.h);
    c = at(0, 0, w.v, w.h);
  }
  // Flips reflect the corners about the foot, which stays fixed: with base.v 100, a corner at 80
  // moves to 120.
  for (Corner* corner : {&a, &b, &c, &d}) {
    if (projector->GetFlipVertical()) corner->v = 2.0f * base.v - corner->v;
    if (projector->GetFlipHorizontal()) corner->h = 2.0f * base.h - corner->h;
  }
  const UInt32 name = texture->GetTextureID();
  if (name == 0) return;
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  glColor4f(0.3f, 0.3f, 0.3f, 0.6f);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(a.h, a.v);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(b.h, b.v);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(d.h, d.v);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(c.h, c.v);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

bool TBodyHorizon::Draw3DHorizon(TDynamicPlanet& body, TScene* scene, TPlanetLocation* location, bool translucent) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (location == nullptr || situation == nullptr) return false;
  // Only a localizer in another orientation rules the scenery out; having no localizer does not.
  if (situation->GetLocalizer() != nullptr && situation->GetLocalizer()->GetOrientation() != kLocalOrientation)
    return false;
  // The scenery belongs to the location's own planet, so another body drawn in the same scene must
  // not get it.
  if (location->GetStaticPlanet() != body.GetStaticPlanet()) return false;
  bool isDefault = false;
  T3DHorizonDrawer* drawer = location->GetHorizonDrawer(isDefault);
  if (drawer == nullptr || !drawer->ReadOK()) return false;
  if (isDefault) {
    // The colour has to be handed over before Draw3D, since it is meant for the next draw. Scenery
    // that is not the default keeps its own colours.
    drawer->UseCustomColorForNextDraw(SceneryGroundColour(body, scene));
  }
  drawer->Draw3D(scene, &body, translucent);
  return true;
}
