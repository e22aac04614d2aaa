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
#include "render/TOpenGLDrawer.h"
#include "render/TStarDrawer.h"

namespace {

constexpr double kCoronaSize = 1.9616858237547892;  // corona image radius in Sun radii
// The corona's glow image in the planet image cache is named by string list 10042.
constexpr SInt16 kImageNameStrings = 10042;
constexpr SInt16 kCoronaImageItem = 24;
constexpr double kFlareFadeDistance = 70.0;          // AU from the Sun where its flare has gone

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
