// The bodies on a printed chart: drawn through QuickDraw into the page, black on white, as
// the star painter draws the stars there. A body whose disk is larger than a dot is its
// outline, its sunlit part left white and its night side grey, covering the stars behind it;
// a smaller one is the black dot of its magnitude.

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TPolygon.h"

namespace {

constexpr double kDotDiameter = 4.0;  // screen pixels: a body this size or smaller is a dot
// QuickDraw's coordinates are 16-bit: a disk wider than this (dots) is not outlined.
constexpr double kLargestPaperRadius = 16000.0;
constexpr int kLimbSteps = 90;  // points along each half of the lit part's outline
const RGBColor kPaper{65535, 65535, 65535};
const RGBColor kNightSide{49152, 49152, 49152};
const RGBColor kInk{0, 0, 0};

FRect Disc(FPoint centre, double radius) {
  const float r = float(radius);
  return FRect(centre.v - r, centre.h - r, centre.v + r, centre.h + r);
}

// The window direction from the body's centre towards the Sun (unit, vertical and
// horizontal pixels); false when the Sun lies straight behind or in front of the body.
bool SunwardOnWindow(TDynamicPlanet& planet, TPlanetScene& scene, FPoint& out) {
  TCartesian towards;
  planet.GetLastComputedCelestial(towards);
  towards.Normalize();
  // The light travels from the Sun to the body: the Sun's side is against it, across the
  // line of sight.
  TCartesian sunward = planet.fLightDirection;
  sunward.SetLength(-1.0);
  const double along = sunward * towards;
  TCartesian across(sunward.x - along * towards.x, sunward.y - along * towards.y, sunward.z - along * towards.z);
  const double length = across.GetLength();
  if (!(length > 1e-9)) return false;
  // A step of the body's own angular radius from its centre shows the way on the window.
  const double step = std::max(planet.fAngularDiameter / 2.0, 1e-7) / length;
  TCartesian point(towards.x + step * across.x, towards.y + step * across.y, towards.z + step * across.z);
  point.Normalize();
  FPoint p;
  if (!scene.CoordSphere2Window(kJNowCoordinates, point, p)) return false;
  const double dv = p.v - planet.fWindowCentre.v, dh = p.h - planet.fWindowCentre.h;
  const double d = std::hypot(dv, dh);
  if (!(d > 0.0)) return false;
  out = FPoint(float(dv / d), float(dh / d));
  return true;
}

}  // namespace

void TPlanetDrawer::DrawPlanetOnPaper(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  planet.SetUp3DDraw(&scene, false);
  const double scale = std::max(1.0, scene.GetDrawingScale());
  const double R = planet.fPixelRadius;
  if (!(planet.fPixelDiameter > kDotDiameter * scale) || !(R < kLargestPaperRadius) ||
      planet.fStaticPlanet->ShouldDrawAsFlatPict()) {
    DrawPlanetAsStar(planet, scene, context, 0);
    return;
  }
  const FPoint c = planet.fWindowCentre;
  gGDI.RGBForeColor(&kNightSide);
  gGDI.PaintOval(Disc(c, R));

  // The sunlit part: the bright limb's half circle, back along the terminator, a half
  // ellipse whose half-width is R cos(phase angle) on the night side.
  const bool sun = planet.GetPlanetID() == kSunID;
  const double phaseCosine = sun ? 1.0 : std::clamp(planet.fPhaseCosine, -1.0, 1.0);
  FPoint b;
  if (sun || !SunwardOnWindow(planet, scene, b)) b = FPoint(0.0f, 1.0f);
  const FPoint across(b.h, -b.v);
  if (phaseCosine > -1.0) {
    TPolygon lit;
    auto add = [&](double x, double y) {
      lit.AddPointNoRedundantCheck(
          FPoint(float(c.v + x * b.v + y * across.v), float(c.h + x * b.h + y * across.h)));
    };
    for (int i = 0; i <= kLimbSteps; ++i) {
      const double t = -M_PI / 2.0 + M_PI * i / kLimbSteps;
      add(R * std::cos(t), R * std::sin(t));
    }
    for (int i = kLimbSteps; i >= 0; --i) {
      const double t = -M_PI / 2.0 + M_PI * i / kLimbSteps;
      add(-R * phaseCosine * std::cos(t), R * std::sin(t));
    }
    lit.ClosePoly();
    lit.PaintPoly(TOpenGLColour(&kPaper));
  }
  gGDI.RGBForeColor(&kInk);
  const float pen = float(scale);
  gGDI.PenSize(FPoint(pen, pen));
  gGDI.FrameOval(Disc(c, R));
  gGDI.PenNormal();
}
