// The dispatch of a body to its form, its path trails, and the star-like dot.

#include "bodies/drawing/TPlanetDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TSegmentedImage.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetHorizonPainter.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TStarDrawer.h"

namespace {

constexpr double kTenMetresAU = 10.0 / kMetresPerAU;
constexpr double kFiveKilometresAU = 5000.0 / kMetresPerAU;
constexpr double kDotDiameter = 4.0;  // pixels: a body this size or smaller is a dot

// The viewer's height over the body (AU): for an observer standing on its home body the
// location's elevation, else the distance from the surface.
double ViewerHeight(TDynamicPlanet& planet) {
  if (planet.IsHomePlanet()) {
    TPlanetObserver* observer = planet.fPlanetSituation ? planet.fPlanetSituation->GetObserver() : nullptr;
    if (observer != nullptr) return observer->GetElevation() / kMetresPerAU;
  }
  return planet.fViewerDistance - planet.GetRadius();
}

SInt16 ListKind(PlanetType type) {
  switch (type) {
    case kSatelliteType:
      return 4;
    case kCometType:
      return 2;
    case kAsteroidType:
      return 3;
    case kSpaceMissionType:
      return 5;
    default:
      return 1;
  }
}

RGBColor Mix(RGBColor const& a, RGBColor const& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto one = [t](UInt16 x, UInt16 y) { return static_cast<UInt16>(std::lround((1.0 - t) * x + t * y)); };
  return RGBColor{one(a.red, b.red), one(a.green, b.green), one(a.blue, b.blue)};
}

// A filled circle of window radius `radius` (pixels).
void FillCircle(FPoint centre, float radius, TOpenGLColour const& colour) {
  glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(centre.h, centre.v);
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = 2.0 * M_PI * i / kSteps;
    glVertex2f(centre.h + radius * static_cast<float>(std::cos(a)), centre.v + radius * static_cast<float>(std::sin(a)));
  }
  glEnd();
}

}  // namespace

// A body too small for a globe still shows its distance spheres around its dot.
void TPlanetDrawer::DrawDotWithSpheres(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  const bool spheres = HasEnabledDistanceSpheres(planet);
  if (spheres) DrawDistanceSpheres(planet, scene, context, false);
  DrawPlanetAsStar(planet, scene, context, 0);
  if (spheres) DrawDistanceSpheres(planet, scene, context, true);
}

void TPlanetDrawer::BeginFrame(TPlanetDrawingContext& context) { context.fSunDisk = FRect(); }

void TPlanetDrawer::FlushDots() { TStarDrawer::DrawStars(); }

void TPlanetDrawer::DrawPlanet(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  if (planet.fStaticPlanet == nullptr || !planet.IsPlanetTurnedOn()) return;
  // A satellite is not in the sky before it was launched.
  if (planet.GetPlanetType() == kSatelliteType && !context.ShouldDrawSatellite(planet)) return;
  planet.SetUpDraw(&scene);
  // The shadow lies behind the body: its cones are drawn first.
  DrawCones(planet, scene, context);

  const double r = planet.GetRadius();
  if (!(r > 0.0)) {
    DrawPlanetAsStar(planet, scene, context, 0);
    return;
  }
  const double h = ViewerHeight(planet);
  const double q = h / r;
  const double T = context.GetHorizonThreshold();
  const bool sun = planet.GetPlanetID() == kSunID;

  if (q > T && h >= kTenMetresAU) {
    // A printed chart is drawn through QuickDraw: every form but the comet's has its paper
    // form there.
    if (context.GetDrawer() == nullptr && scene.IsPrinting() && planet.GetPlanetType() != kCometType)
      DrawPlanetOnPaper(planet, scene, context);
    else if (sun)
      DrawSun(planet, scene, context);
    else if (planet.GetPlanetType() == kCometType)
      DrawPlanetAsComet(planet, scene, context);
    else if (planet.fPixelDiameter <= kDotDiameter)
      DrawDotWithSpheres(planet, scene, context);
    else if (planet.fStaticPlanet->ShouldDrawAsFlatPict())
      DrawPlanetAsFlatPict(planet, scene, context, context.GetOpacity(planet.GetPlanetType()));
    else if (planet.fStaticPlanet->Has3DSModel())
      DrawPlanetAs3DSModel(planet, scene, context);
    else
      DrawFancyPlanet(planet, scene, context);
    if (context.ShouldDrawLabel(&planet) && !context.GetLabelsTogether())
      context.DrawSingleName(&planet, ListKind(planet.GetPlanetType()));
    return;
  }
  // Near the body: the observer's own horizon is drawn by the horizon's painter and
  // nothing else; a body the viewer is just above, or not deep inside, is a globe without
  // a label.
  if (planet.CanDrawHorizon(T)) {
    // The dots of the farther bodies wait in the star drawer's batch: drawn now, so that the
    // ground covers those below the horizon, rather than at the end of the frame over it.
    FlushDots();
    if (TPlanetHorizonPainter* painter = TPlanetHorizonPainter::Get()) painter->DrawHorizon(planet, scene);
    return;
  }
  if ((planet.IsHomePlanet() || q >= -0.01 * T) && !sun && planet.fStaticPlanet->Has3DSModel()) {
    DrawPlanetAs3DSModel(planet, scene, context);
    return;
  }
  if (planet.IsHomePlanet() && q > -0.01 * T && r > kFiveKilometresAU) return;
  if (q >= -0.01 * T && r > kFiveKilometresAU) {
    if (sun)
      DrawSun(planet, scene, context);
    else
      DrawFancyPlanet(planet, scene, context);
  }
}

void TPlanetDrawer::DrawPath(TDynamicPlanet& planet, TPlanetScene&, TPlanetDrawingContext& context) {
  struct Path {
    TFadingBoolean& on;
    TPlanetTrail*& trail;
    SInt16 kind;
  };
  Path paths[] = {{planet.fCelestialPath, planet.fCelestialPathTrail, 0}, {planet.fLocalPath, planet.fLocalPathTrail, 1}};
  for (Path& path : paths) {
    if (path.on.GetBoolean() || path.on.GetFadeLevel() > 0.0) {
      if (path.trail != nullptr) context.DrawTrail(planet, *path.trail, path.kind, path.on.GetFadeLevel());
    } else if (path.trail != nullptr) {
      delete path.trail;
      path.trail = nullptr;
    }
  }
}

void TPlanetDrawer::DrawPlanetAsStar(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                                     SInt16 offset) {
  planet.SetUpDraw(&scene);
  EclipseState eclipse = kNoEclipse;
  SInt32 m = static_cast<SInt16>(planet.GetApparentMagnitude(eclipse) + offset);
  const SInt32 L = context.GetLimitingMagnitude();
  if (m > L) return;
  const SInt32 d = context.GetDimmestMagnitude();
  const PlanetType type = planet.GetPlanetType();
  const bool sun = planet.GetPlanetID() == kSunID;
  if (!sun) {
    // Bodies seen from far beyond their own orbits stay visible as dots: no fainter than
    // 5.5 magnitudes above the dimmest shown (an eclipsed one 4 magnitudes fainter still).
    if (planet.fViewerDistance > 50.0 * planet.GetParentDistanceEstimate()) {
      if (eclipse <= kPenumbralEclipse)
        m = std::max(m, d - 550);
      else
        m = std::max(m - 400, d - 550) + 400;
    }
    TDynamicPlanet* parent = planet.GetParentPlanet();
    if (parent != nullptr && parent->GetPlanetID() != kSunID)
      m = std::max(m, d - (planet.GetPlanetID() == kMoonID ? 1000 : 600));
  }
  if (scene.IsPrinting()) m = std::max(m, d - 900);

  RGBColor colour = planet.fStaticPlanet->fColour;
  if (L < 500) {
    m += 500 - L;
    if (!sun) colour = Mix(colour, context.GetSkyColour(), (500.0 - L) / 800.0);
  }

  // In front of the Sun's disk the body is a silhouette.
  const FRect& disk = context.fSunDisk;
  const FPoint c = planet.fWindowCentre;
  bool silhouette = false;
  if (disk.top <= c.v && c.v < disk.bottom && disk.left <= c.h && c.h < disk.right) {
    const double cv = std::trunc(0.5 * (disk.top + disk.bottom));
    const double ch = std::trunc(0.5 * (disk.left + disk.right));
    silhouette = std::hypot(c.v - cv, c.h - ch) < 0.5 * (disk.right - disk.left);
  }

  const double opacity = context.GetOpacity(type);
  m -= context.GetMagnitudeOffset(type);
  if ((type == kSatelliteType || type == kAsteroidType || type == kSpaceMissionType) && m < 0) m = 0;
  if (!silhouette) colour = Mix(colour, RGBColor{65535, 65535, 65535}, 1.0 - context.GetColourStrength());
  else colour = RGBColor{0, 0, 0};
  if (context.GetDimMinorMoons() && type == kMoonType && !planet.fStaticPlanet->IsPrimaryMoon()) m += 500;

  const double p = context.Magnitude2PixelDiameter(&scene, colour, m / 100.0, d / 100.0, type);
  TOpenGLDrawer* drawer = context.GetDrawer();
  if (drawer == nullptr) {
    // On paper, black as the stars are printed.
    if (scene.IsPrinting() && p * opacity > 0.0) {
      const RGBColor ink{0, 0, 0};
      const float r = static_cast<float>(p * opacity / 2.0);
      gGDI.RGBForeColor(&ink);
      gGDI.PaintOval(FRect(c.v - r, c.h - r, c.v + r, c.h + r));
    }
    return;
  }
  const TOpenGLColour glColour(&colour);
  // Over a white sky the stars' dots are drawn larger to stay as visible; a body's dot
  // stands among them and is enlarged alike.
  TStarDrawer::DrawStar(*drawer, c, static_cast<float>(p * opacity), &glColour,
                        context.DrawingOverWhiteSky() ? 1 : 0, 0);
  if (silhouette) {
    TStarDrawer::DrawStars();
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    TOpenGLDrawer::StateSetTexturingOff();
    FillCircle(c, static_cast<float>(std::clamp(p * 0.5 * 1.5, 1.0, 100.0)), TOpenGLColour(0, 0, 0, 1));
  }
}

void TPlanetDrawer::DrawPlanetAsFlatPict(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                                         double opacity) {
  planet.SetUpDraw(&scene);
  const PlanetType type = planet.GetPlanetType();
  EclipseState eclipse = kNoEclipse;
  SInt32 m = planet.GetApparentMagnitude(eclipse) - context.GetMagnitudeOffset(type);
  if ((type == kSatelliteType || type == kAsteroidType || type == kSpaceMissionType) && m < 0) m = 0;
  if (m > context.GetLimitingMagnitude()) return;

  TCartesian direction;
  planet.GetLastComputedCelestial(direction);
  FPoint c = planet.fWindowCentre;
  scene.CoordSphere2Window(kJNowCoordinates, direction, c);

  TOpenGLDrawer* drawer = context.GetDrawer();
  const double d = planet.fPixelDiameter;
  TOpenGLTexture* texture = nullptr;
  if (!scene.IsPrinting() && d > kDotDiameter && d <= 800000.0 && drawer != nullptr) {
    if (TMipMappedTiledImage* image = planet.fStaticPlanet->GetImage())
      if (TSegmentedImage* level = image->GetSegmentedImage(static_cast<float>(d), true))
        texture = level->LoadImage(1, 1, false);
  }
  if (texture == kNoTextureAvailPtr) texture = nullptr;
  if (texture == nullptr || texture->fWidth <= 0 || texture->fHeight <= 0) {
    DrawPlanetAsStar(planet, scene, context, 0);
    return;
  }
  // The picture keeps its proportions; its longer side spans the body's disk.
  const double R = planet.fPixelRadius;
  const double longer = std::max(texture->fWidth, texture->fHeight);
  const double halfDown = R * texture->fHeight / longer, halfAcross = R * texture->fWidth / longer;
  const float top = float(c.v - halfDown), bottom = float(c.v + halfDown);
  const float left = float(c.h - halfAcross), right = float(c.h + halfAcross);
  FlushDots();
  drawer->StateSet(TOpenGLDrawer::kOpaqueAlphaTest);
  TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), false);
  const float a = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
  glColor4f(a, a, a, a);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(left, top);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(left, bottom);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(right, bottom);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(right, top);
  glEnd();
  TOpenGLDrawer::StateSetTexturingOff();
}
