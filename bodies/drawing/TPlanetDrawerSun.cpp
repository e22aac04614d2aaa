// The Sun: its halo, the corona and diamond ring of a total eclipse seen from the Earth, the
// unlit disk that marks where other bodies become silhouettes, or its dot.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/strings/LString.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TSphereRect.h"
#include "bodies/TSegmentedImage.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLDrawer.h"
#include "render/TStarDrawer.h"

namespace {

constexpr double kCoronaSize = 1.9616858237547892;  // corona image radius in Sun radii
// The corona's glow image in the planet image cache is named by string list 10042.
constexpr SInt16 kImageNameStrings = 10042;
constexpr SInt16 kCoronaImageItem = 24;
constexpr SInt16 kSunsetImageItem = 25;
constexpr double kSunsetAltitude = 0.3490658503988659;   // 20 degrees: the glow's reach
constexpr double kSunsetCeiling = 20000.0;                // metres: no glow from higher up
constexpr double kSunsetWidth = 0.8726646259971648;       // 50 degrees along the horizon
constexpr double kSunsetHeight = 0.4363323129985824;      // 25 degrees
constexpr double kFlareFadeDistance = 70.0;          // AU from the Sun where its flare has gone

// The warm glow of the air around a Sun near the horizon: the sunset texture laid over a
// patch of 50 x 25 degrees of the local sky centred on the Sun, added to what is there.
void DrawSunsetGlow(TPlanetScene& scene, TPlanetDrawingContext& context, TCartesian const& local, double intensity) {
  TOpenGLTexture* texture =
      TStaticPlanet::sPlanetImageCache.LoadSingleTexture(LStr255(kImageNameStrings, kSunsetImageItem), 2000.0);
  if (texture == nullptr || texture == kNoTextureAvailPtr) return;
  const TSphereRect patch(local, kSunsetWidth, kSunsetHeight, 0.0);
  FPoint corner[4], centre;
  bool any = false;
  for (int i = 0; i < 4; ++i) any = scene.CoordSphere2Window(kLocalCoordinates, patch.GetCorner(i), corner[i]) || any;
  scene.CoordSphere2Window(kLocalCoordinates, patch.GetCentre(), centre);
  TOpenGLDrawer* drawer = context.GetDrawer();
  if (!any || drawer == nullptr) return;
  TPlanetDrawer::FlushDots();
  drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
  TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), false);
  const float level = static_cast<float>(std::clamp(intensity, 0.0, 1.0));
  glColor4f(level, level, level, level);
  static const float kTexture[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
  static const int kFan[4][2] = {{1, 0}, {3, 1}, {2, 3}, {0, 2}};
  glBegin(GL_TRIANGLES);
  for (const auto& pair : kFan) {
    glTexCoord2f(0.5f, 0.5f);
    glVertex2f(centre.h, centre.v);
    for (int i : pair) {
      glTexCoord2f(kTexture[i][0], kTexture[i][1]);
      glVertex2f(corner[i].h, corner[i].v);
    }
  }
  glEnd();
  TOpenGLDrawer::StateSetTexturingOff();
}

// The halo: faded out between 5 and 16 pixels of radius, and with distance from the Sun.
void DrawHalo(TDynamicPlanet& sun, TPlanetScene& scene, TPlanetDrawingContext& context, bool force,
              bool observerInEclipse) {
  const double R = sun.fPixelRadius;
  const double k = std::clamp((16.0 - R) / 11.0, 0.0, 1.0);
  if (context.GetDrawer() == nullptr || scene.IsPrinting() || R > 16.0) return;
  const SInt32 mode = context.GetHaloMode();
  if (!(mode == 2 || (mode == 3 && context.GetLimitingMagnitude() != 32767))) return;
  if (observerInEclipse) return;
  if (!force && context.NeedColourSkyDrawn()) return;
  // Seen from the ground or low in the air of the Earth, looking about the local sky, the
  // Sun within 20 degrees of the horizon has its sunset glow (none once daylight is off).
  TPlanetSituation* situation = sun.fPlanetSituation;
  TPlanetObserver* observer = situation != nullptr ? situation->GetObserver() : nullptr;
  TPlanetLocalizer* localizer = situation != nullptr ? situation->GetPlanetLocalizer() : nullptr;
  if (observer != nullptr && localizer != nullptr && observer->IsEarth() &&
      localizer->GetOrientationSystem() == kLocalCoordinates && observer->GetElevation() < kSunsetCeiling &&
      context.GetDaylightShown()) {
    TCartesian local;
    sun.GetLastComputedCelestial(local);
    localizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, local, local);
    local.Normalize();
    const double altitude = std::asin(std::clamp(local.z, -1.0, 1.0));
    if (std::fabs(altitude) < kSunsetAltitude)
      DrawSunsetGlow(scene, context, local,
                     (kSunsetCeiling - observer->GetElevation()) / kSunsetCeiling *
                         (kSunsetAltitude - std::fabs(altitude)) / kSunsetAltitude);
  }
  const double distance = std::clamp(sun.fViewerDistance / kFlareFadeDistance, 0.0, 1.0);
  context.DrawSunFlare(sun.fWindowCentre, (1.0 - distance) * k, sun.fViewerDistance);
}

// Whether an observer on the Earth stands in the Moon's umbra; `depth` gets how deep (0 at
// the edge).
bool ObserverInUmbra(TDynamicPlanet& sun, double& depth) {
  depth = 0.0;
  TPlanetObserver* observer = sun.fPlanetSituation != nullptr ? sun.fPlanetSituation->GetObserver() : nullptr;
  TDynamicPlanet* moon = sun.FindPlanet(kMoonID);
  if (observer == nullptr || !observer->IsEarth() || moon == nullptr || moon->fStaticPlanet == nullptr) return false;
  const TCartesian viewer(sun.fSunPlanetVector.x - sun.fViewerPlanetVector.x,
                          sun.fSunPlanetVector.y - sun.fViewerPlanetVector.y,
                          sun.fSunPlanetVector.z - sun.fViewerPlanetVector.z);
  return moon->IsViewerInUmbraShadow(depth, viewer);
}

}  // namespace

void TPlanetDrawer::DrawSunHalo(TDynamicPlanet& sun, TPlanetScene& scene, TPlanetDrawingContext& context, bool force) {
  sun.SetUp3DDraw(&scene);
  double depth = 0.0;
  const bool inUmbra = ObserverInUmbra(sun, depth);
  // The corona replaces the halo deep in a total eclipse.
  if (depth > 0.75) return;
  DrawHalo(sun, scene, context, force, inUmbra);
}

void TPlanetDrawer::DrawSun(TDynamicPlanet& sun, TPlanetScene& scene, TPlanetDrawingContext& context) {
  sun.SetUp3DDraw(&scene);
  bool corona = false, inUmbra = false;
  TPlanetObserver* observer = sun.fPlanetSituation != nullptr ? sun.fPlanetSituation->GetObserver() : nullptr;
  TDynamicPlanet* moon = sun.FindPlanet(kMoonID);
  if (observer != nullptr && observer->IsEarth() && moon != nullptr && moon->fStaticPlanet != nullptr) {
    const TCartesian viewer(sun.fSunPlanetVector.x - sun.fViewerPlanetVector.x,
                            sun.fSunPlanetVector.y - sun.fViewerPlanetVector.y,
                            sun.fSunPlanetVector.z - sun.fViewerPlanetVector.z);
    double u = 0.0;
    inUmbra = moon->IsViewerInUmbraShadow(u, viewer);
    const double enlargement = moon->GetEnlargmentFactor() / sun.GetEnlargmentFactor();
    if (u > 0.75) {
      moon->SetUpDraw(&scene);
      const LStr255 name(kImageNameStrings, kCoronaImageItem);
      char text[256];
      context.DrawFlareColour(name.CopyToCString(text), sun.fWindowCentre, sun.fPixelRadius * kCoronaSize * enlargement,
                              (u - 0.75) * 4.0);
      corona = true;
    }
    if (u > 0.78 && u < 0.82) {
      moon->SetUpDraw(&scene);
      const FPoint m = moon->fWindowCentre;
      const double rho = moon->fPixelRadius;
      double ev = sun.fWindowCentre.v - m.v, eh = sun.fWindowCentre.h - m.h;
      const double length = std::hypot(ev, eh);
      if (length > 0.0) {
        ev /= length;
        eh /= length;
      } else {
        ev = eh = 0.0;
      }
      const FPoint at(static_cast<float>(m.v + ev * rho), static_cast<float>(m.h + eh * rho));
      context.DrawFlareColour("flare2", at, enlargement * rho, (1.0 - std::fabs(0.8 - u) / 0.02) * 0.6);
    }
  }

  if (sun.fPixelRadius < 8.0) {
    DrawHalo(sun, scene, context, false, inUmbra);
    DrawPlanetAsStar(sun, scene, context, 0);
    FlushDots();
    return;
  }
  if (!corona) DrawHalo(sun, scene, context, false, inUmbra);

  TOpenGLDrawer* drawer = context.GetDrawer();
  if (drawer != nullptr) {
    TStarDrawer::DrawStars();
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    TOpenGLDrawer::StateSetTexturingOff();
    const RGBColor own = sun.fStaticPlanet->fColour;
    glColor4f(own.red / 65535.0f, own.green / 65535.0f, own.blue / 65535.0f, 1.0f);
    // The disk is the limb's outline: the directions at the Sun's angular radius.
    TCartesian v = sun.fViewerPlanetVector;
    v.Normalize();
    TCartesian p, c;
    v.GetPerpendicularVector(p);
    c.AssignCrossProduct(v, p);
    const double a = 0.5 * sun.fAngularDiameter;
    const int n = std::clamp(static_cast<int>(sun.fPixelDiameter / 8.0), 32, 72);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(sun.fWindowCentre.h, sun.fWindowCentre.v);
    for (int k = 0; k <= n; ++k) {
      const double phi = 2.0 * M_PI * k / n;
      const double s = std::sin(a) * std::cos(phi), t = std::sin(a) * std::sin(phi);
      const TCartesian d(std::cos(a) * v.x + s * p.x + t * c.x, std::cos(a) * v.y + s * p.y + t * c.y,
                         std::cos(a) * v.z + s * p.z + t * c.z);
      FPoint window;
      if (scene.CoordSphere2Window(kJNowCoordinates, d, window)) glVertex2f(window.h, window.v);
    }
    glEnd();
  }
  const float R = static_cast<float>(sun.fPixelRadius);
  context.fSunDisk = FRect(sun.fWindowCentre.v - R, sun.fWindowCentre.h - R, sun.fWindowCentre.v + R,
                           sun.fWindowCentre.h + R);
}
