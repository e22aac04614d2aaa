// The lit globe: the visible hemisphere as a mesh of projected surface points, each lit by
// the Sun (or from the viewer) and darkened by the shadows of the body's parent and moons;
// the atmosphere edge along the Earth's limb; the rings before and after the globe.
//
// A body with a surface map is drawn by the planet mapper; without one (or when the map
// cannot be drawn) the globe is painted in the body's own colour.

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TFamilyObject.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TPlanetaryRings.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/drawing/TPlanetMapper.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "bodies/drawing/TPlanetRingPainter.h"
#include "bodies/drawing/TPlanetSurfaceChunker.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "projection/TViewScene.h"
#include "foundation/geometry/VRect.h"
#include "render/TChunkerGrid.h"
#include "render/TOpenGLDrawer.h"
#include "render/TStarDrawer.h"

namespace {

constexpr int kRings = 16;            // rings of the mesh from the centre of the disk to the limb
constexpr double kAmbient = 0.1;      // light on the night side
constexpr double kEarthAtmosphereReach = 0.014110696848924607;  // 90 km in Earth radii
constexpr double kEarthAirReach = 0.0015678552054360674;        // 10 km in Earth radii

double sAtmosphereFinishSeconds = 0.0;

// Points around the limb: one per 8 pixels of diameter, 32 to 72.
int LimbPointCount(double pixelDiameter) {
  const int n = static_cast<int>(pixelDiameter / 8.0);
  return n < 32 ? 32 : (n >= 73 ? 72 : n);
}

struct Frame {
  TCartesian v, p, c;  // unit viewer-to-centre, and two unit vectors across the line of sight
  double limb = 0.0;   // angle at the centre between -v and a limb point, radians
};

bool ViewFrame(TDynamicPlanet& planet, Frame& f) {
  const double D = planet.fViewerDistance;
  const double r = planet.GetRadius();
  if (!(D > r) || !(r > 0.0)) return false;
  f.v = planet.fViewerPlanetVector;
  f.v.Normalize();
  f.v.GetPerpendicularVector(f.p);
  f.c.AssignCrossProduct(f.v, f.p);
  f.limb = std::acos(r / D);
  return true;
}

// The unit surface normal at angle theta from the sub-viewer point, azimuth phi.
TCartesian Normal(Frame const& f, double theta, double phi) {
  const double s = std::sin(theta);
  return TCartesian(-std::cos(theta) * f.v.x + s * (std::cos(phi) * f.p.x + std::sin(phi) * f.c.x),
                    -std::cos(theta) * f.v.y + s * (std::cos(phi) * f.p.y + std::sin(phi) * f.c.y),
                    -std::cos(theta) * f.v.z + s * (std::cos(phi) * f.p.z + std::sin(phi) * f.c.z));
}

// The point of the drawn globe (radius r, AU, from the centre, equator of date) in the
// direction of a unit normal of the sphere: on a flattened body the same geodetic latitude
// on the ellipsoid, so that Jupiter and Saturn show their oblate outlines.
TCartesian SurfacePoint(TDynamicPlanet const& planet, TCartesian const& normal, double r) {
  TCartesian point(r * normal.x, r * normal.y, r * normal.z);
  if (planet.fStaticPlanet == nullptr || !(planet.fStaticPlanet->fOblateness > 0.0)) return point;
  TCartesian fixed;
  fixed.InverseMatrixTimesVector(planet.fSurfaceMatrix, point);
  planet.AdjustVectorForOblateness(fixed);
  point.MatrixTimesVector(planet.fSurfaceMatrix, fixed);
  return point;
}

struct Vertex {
  FPoint window;
  bool projects = false;
  float red = 0.0f, green = 0.0f, blue = 0.0f;
};

// The bodies whose shadows can fall on the planet: its parent (unless the Sun) and its
// moons.
std::vector<TDynamicPlanet*> Occluders(TDynamicPlanet& planet) {
  std::vector<TDynamicPlanet*> out;
  TDynamicPlanet* parent = planet.GetParentPlanet();
  if (parent != nullptr && parent->GetPlanetID() != kSunID) out.push_back(parent);
  for (TFamilyObject* child : planet.GetChildren())
    if (auto* moon = dynamic_cast<TDynamicPlanet*>(child))
      if (moon->GetPlanetType() == kMoonType && moon->fStaticPlanet != nullptr) out.push_back(moon);
  for (TDynamicPlanet* o : out) o->ValidatePlanetLocation(0.0);
  return out;
}

// The names of the bodies whose shadows fall on the planet's visible disk, each beside its
// shadow: at the window point of the shadow's axis where it reaches the planet, shifted
// right by the umbra's radius. A caster of less than 50 km, one farther from the Sun than
// the planet, or a shadow that passes beside the planet is not named.
void DrawShadowLabels(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  constexpr double kSmallestCaster = 3.342293562027895e-07;  // 50 km, AU
  const double e = planet.GetEnlargmentFactor();
  const double Rr = planet.GetRadius();
  const double Dr = planet.fSunDistance;
  const double ppr = scene.GetPixelsPerRadian();
  if (!(Dr > 0.0) || !(Rr > 0.0)) return;
  for (TDynamicPlanet* caster : Occluders(planet)) {
    const double rc = caster->GetRealRadius() * e;
    if (rc < kSmallestCaster) continue;
    const TCartesian& c = caster->fSunPlanetVector;
    const double Dc = std::sqrt(c * c);
    if (!(Dc > 0.0) || Dc > Dr) continue;
    TCartesian cross;
    cross.AssignCrossProduct(planet.fSunPlanetVector, c);
    const double s = std::sqrt(cross * cross) / Dc;  // the planet's centre from the shadow's axis
    const TCartesian between(planet.fSunPlanetVector.x - c.x, planet.fSunPlanetVector.y - c.y,
                             planet.fSunPlanetVector.z - c.z);
    const double d = std::sqrt(between * between);
    double x = d;
    if (Rr > s) x = std::sqrt(std::fabs(d * d - s * s)) - std::sqrt(Rr * Rr - s * s);
    double u = rc - x * (e * kSunRadiusAU - rc) / Dc;
    const double p = rc + x * (e * kSunRadiusAU + rc + Rr) / Dc;
    if (u < 0.0) u = 0.0;
    const bool earthOrMoon = planet.GetPlanetID() == kEarthID || planet.GetPlanetID() == kMoonID;
    if (earthOrMoon ? !(Rr + p >= 0.9 * s || context.GetEclipseTargets()) : !(u + Rr >= 0.9 * s)) continue;
    // The axis's point at the planet, seen from the viewer.
    const TCartesian viewer(planet.fSunPlanetVector.x - planet.fViewerPlanetVector.x,
                            planet.fSunPlanetVector.y - planet.fViewerPlanetVector.y,
                            planet.fSunPlanetVector.z - planet.fViewerPlanetVector.z);
    const double along = (Dc + x) / Dc;
    TCartesian w(c.x * along - viewer.x, c.y * along - viewer.y, c.z * along - viewer.z);
    const double L = std::sqrt(w * w);
    if (!(L > 0.0)) continue;
    w.Normalize();
    FPoint centre;
    if (!scene.CoordSphere2Window(kJNowCoordinates, w, centre)) continue;
    const double umbraPixels = u * ppr / L, penumbraPixels = p * ppr / L;
    // A shadow that misses the disk makes no patch and has no name.
    if (std::hypot(centre.v - planet.fWindowCentre.v, centre.h - planet.fWindowCentre.h) >
        planet.fPixelRadius + penumbraPixels)
      continue;
    if (std::fabs(std::trunc(centre.v)) > 17999.0 || std::fabs(std::trunc(centre.h)) > 17999.0) continue;
    const FPoint at(std::round(centre.v), std::round(centre.h) + std::trunc(umbraPixels));
    context.DrawShadowLabel(*caster, at);
  }
}

void Emit(Vertex const& a) {
  glColor4f(a.red, a.green, a.blue, 1.0f);
  glVertex2f(a.window.h, a.window.v);
}

void Triangle(Vertex const& a, Vertex const& b, Vertex const& c) {
  if (!a.projects || !b.projects || !c.projects) return;
  Emit(a);
  Emit(b);
  Emit(c);
}

// Draws the visible hemisphere; `shade` gives a vertex its colour from its unit normal.
template <typename Shade>
void DrawHemisphere(TDynamicPlanet& planet, TPlanetScene& scene, Frame const& f, Shade shade) {
  const int n = LimbPointCount(planet.fPixelDiameter);
  const double r = planet.GetRadius();
  std::vector<Vertex> mesh((kRings + 1) * n);
  auto at = [&](int ring, int k) -> Vertex& { return mesh[ring * n + k]; };
  for (int ring = 0; ring <= kRings; ++ring) {
    const double theta = f.limb * ring / kRings;
    for (int k = 0; k < n; ++k) {
      const TCartesian normal = Normal(f, theta, 2.0 * M_PI * k / n);
      TCartesian point = SurfacePoint(planet, normal, r);
      point = point + planet.fViewerPlanetVector;
      point.Normalize();
      Vertex& vertex = at(ring, k);
      vertex.projects = scene.CoordSphere2Window(kJNowCoordinates, point, vertex.window);
      shade(normal, vertex);
    }
  }
  glShadeModel(GL_SMOOTH);
  glBegin(GL_TRIANGLES);
  for (int ring = 0; ring < kRings; ++ring)
    for (int k = 0; k < n; ++k) {
      const int next = (k + 1) % n;
      Triangle(at(ring, k), at(ring + 1, k), at(ring + 1, next));
      if (ring > 0) Triangle(at(ring, k), at(ring + 1, next), at(ring, next));
    }
  glEnd();
}

// The latitude and longitude grid of the body over the disc's box grown by an eighth of its
// diameter, through the program's grid chunker.
void DrawSurfaceGrid(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                     TPlanetDrawingContext::SurfaceGuides const& guides) {
  auto* view = dynamic_cast<TViewScene*>(&scene);
  TScene* sky = context.GetScene();
  if (view == nullptr || sky == nullptr || gPlanetGridChunker == nullptr) return;
  const double grow = planet.fPixelRadius + planet.fPixelDiameter / 8.0;
  const FPoint c = planet.fWindowCentre;
  const FRect area(float(c.v - grow), float(c.h - grow), float(c.v + grow), float(c.h + grow));
  VRect selection;
  selection.top = SInt32(std::max(-1e9f, area.top));
  selection.left = SInt32(std::max(-1e9f, area.left));
  selection.bottom = SInt32(std::min(1e9f, area.bottom));
  selection.right = SInt32(std::min(1e9f, area.right));
  gPlanetGridChunker->RegisterAsUsing(&planet, area);
  gPlanetGridChunker->SelectChunks(view->GetProjector(), selection, true);
  const RGBColor grey{0x4444, 0x4444, 0x4444}, red{0xEEEE, 0, 0};
  const PlanetID id = planet.GetPlanetID();
  const bool eastLongitudes = id == 1 || id == 3 || id == 4 || id == 5;
  DrawGrid(*gPlanetGridChunker, sky, grey, red, 7, eastLongitudes, guides.labels && planet.fPixelRadius > 100.0,
           guides.grid, guides.meridian, guides.equator, nullptr);
  gPlanetGridChunker->TearDownWindowPointCache();
}

void GetRingWorkingVector(TDynamicPlanet& planet, TCartesian& out) {
  out.InverseMatrixTimesVector(planet.fSurfaceMatrix, planet.fViewerPlanetVector);
  if (std::fabs(out.x) < 4e-08 && std::fabs(out.y) < 4e-08) out.x = out.y = 4e-08;
}

}  // namespace

double TPlanetDrawer::SunlightPastOccluder(const TCartesian& point, const TCartesian& occluder, double radius) {
  const TCartesian toSun(-point.x, -point.y, -point.z);
  const TCartesian toOccluder(occluder.x - point.x, occluder.y - point.y, occluder.z - point.z);
  const double sunDistance = toSun.GetLength();
  const double occluderDistance = toOccluder.GetLength();
  if (!(occluderDistance > radius) || !(sunDistance > occluderDistance)) return 1.0;
  if (toSun * toOccluder <= 0.0) return 1.0;  // the occluder is behind the point
  const double as = std::asin(std::min(1.0, kSunRadiusAU / sunDistance));
  const double ao = std::asin(std::min(1.0, radius / occluderDistance));
  const double d = std::acos(std::clamp((toSun * toOccluder) / (sunDistance * occluderDistance), -1.0, 1.0));
  if (d >= as + ao) return 1.0;
  // Deepest: none of the Sun (the occluder covers it) or the annulus around a smaller one.
  const double deepest = ao >= as ? 0.0 : 1.0 - (ao * ao) / (as * as);
  const double inner = std::fabs(ao - as);
  if (d <= inner) return deepest;
  // Between full cover and first contact the covered area falls off about linearly.
  return deepest + (1.0 - deepest) * (d - inner) / (as + ao - inner);
}

double TPlanetDrawer::GetAtmosphereFinishSeconds() { return sAtmosphereFinishSeconds; }

void TPlanetDrawer::DrawFancyPlanet(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  planet.SetUp3DDraw(&scene, context.GetLightFromViewer());
  TOpenGLDrawer* drawer = context.GetDrawer();
  Frame f;
  if (drawer == nullptr || !ViewFrame(planet, f)) return;
  TPlanetRingPainter::InstallOnce();
  TStarDrawer::DrawStars();  // what was batched so far lies behind the globe

  // The far halves of the distance spheres and the markers of the back pass lie behind the
  // globe: what of them the globe covers is painted over.
  const bool spheres = HasEnabledDistanceSpheres(planet);
  const bool markers = context.GetLocationMarkers() && planet.fPixelRadius > 20.0;
  if (spheres) DrawDistanceSpheres(planet, scene, context, false);
  if (markers) DrawLocationMarkers(planet, scene, context, false);
  planet.SetUp3DDraw(&scene, context.GetLightFromViewer());
  // The surface guides of a globe more than 40 pixels across: the sticks of hidden poles
  // first, so that the globe covers them.
  const TPlanetDrawingContext::SurfaceGuides guides = context.GetSurfaceGuides();
  const bool surfaceGuides = guides.shown && planet.fPixelRadius > 20.0 && gPlanetGridChunker != nullptr;
  if (surfaceGuides && guides.poleSticks) {
    const QDRect view = scene.GetViewRect();
    gPlanetGridChunker->RegisterAsUsing(&planet, FRect(view.top, view.left, view.bottom, view.right));
    gPlanetGridChunker->DrawPoleSticks(false, context.DrawingOverWhiteSky());
  }
  TCartesian ringVector;
  bool back = true;
  if (planet.HasRings()) {
    GetRingWorkingVector(planet, ringVector);
    back = planet.DrawBackRings(ringVector);
  }

  // Shadows of other bodies fall on a globe shown at its true size, also when the globe is
  // lit from the viewer: where a moon's shadow lies is no matter of how the globe is lit.
  const bool shadowsApply = planet.fPixelDiameter > 3.0 && planet.GetPlanetID() != kSunID &&
                            planet.GetPlanetDiskSizeOverride() == 0.0;
  // What is drawn over the surface, mapped or plain: the air's edge, the guides, the
  // outlines, the names of the bodies whose shadows fall on it, the markers, the front rings
  // (which pass in front of the markers) and the spheres.
  auto overSurface = [&] {
    if (planet.GetPlanetID() == kEarthID && context.GetEarthAtmosphere()) DrawPlanetEdgeAtmosphere(planet, scene, context);
    if (surfaceGuides && (guides.grid || guides.meridian || guides.equator)) DrawSurfaceGrid(planet, scene, context, guides);
    // Outlines on a globe under 40 pixels across would hide the globe itself.
    if (planet.fPixelRadius > 20.0) context.DrawSurfaceFeatureOutlines(planet, scene);
    if (surfaceGuides && guides.poleSticks) gPlanetGridChunker->DrawPoleSticks(true, context.DrawingOverWhiteSky());
    if (shadowsApply && context.GetEclipseShadows()) DrawShadowLabels(planet, scene, context);
    if (markers) DrawLocationMarkers(planet, scene, context, true);
    if (!back) planet.DrawFrontRings(ringVector);
    if (spheres) DrawDistanceSpheres(planet, scene, context, true);
  };

  // A body with a surface map is wrapped in it; the plain globe stands in when the map
  // cannot be drawn, and for an observer standing on the body lower than the texture
  // threshold (a height over the surface, in the body's radii).
  bool mapped = false;
  TMipMappedTiledImage* image = planet.fStaticPlanet->GetImage();
  bool standingLow = false;
  if (planet.IsHomePlanet() && planet.fPlanetSituation != nullptr && planet.GetRadius() > 0.0)
    if (TPlanetObserver* observer = planet.fPlanetSituation->GetObserver())
      standingLow = observer->GetElevation() / kMetresPerAU / planet.GetRadius() < context.GetTextureThreshold();
  if (image != nullptr && !scene.IsPrinting() && !standingLow && planet.fPixelDiameter >= 2.0 &&
      planet.fPixelDiameter <= 800000.0) {
    // The dome's render machines add the body's companion maps and its shadow casters.
    TMipMappedTiledImage *specular = nullptr, *normals = nullptr, *nightLights = nullptr;
    TProduct* product = TProduct::GetProduct(true);
    const bool dome = product != nullptr && product->GetIsLumenvault() && gXApplication != nullptr &&
                      gXApplication->fShadersOn != 0 && gXApplication->fPlanetShaderOn != 0;
    if (dome) {
      TStaticPlanet* body = planet.fStaticPlanet;
      if (gXApplication->fSpecularMapOn) specular = body->GetNamedImage("_SpecularMap");
      if (gXApplication->fNormalMapOn) normals = body->GetNamedImage("_NormalsMap");
      if (gXApplication->fNightLightsMapOn) nightLights = body->GetNamedImage("_NightLightsMap");
    }
    TPlanetMapper mapper(image, specular, normals, nightLights);
    mapper.fAmbientLight = context.GetAmbientLight();
    mapper.fDiffuseLightingExponent = context.GetDiffuseLightingExponent();
    // Eclipse shadows: the dome program draws those of Jupiter's and Saturn's moons; the
    // plain program and the fixed-function path those on every body, as the plain globe
    // does.
    if (shadowsApply && (dome ? planet.GetPlanetID() == 9 || planet.GetPlanetID() == 17 : context.GetEclipseShadows()))
      mapper.fShadowCasters = Occluders(planet);
    mapped = mapper.WrapOnPlanet(&planet, &scene, drawer, context.GetOpacity(planet.GetPlanetType()));
    TOpenGLDrawer::StateSetTexturingOff();
  }
  if (mapped) {
    overSurface();
    return;
  }

  drawer->StateSet(TOpenGLDrawer::kOpaque);
  TOpenGLDrawer::StateSetTexturingOff();
  // The night side keeps a tenth of the body's colour; the sunlit surface shows that colour
  // at full brightness (the grey of the Moon's colour record would make its crescent a dull
  // grey, hardly brighter than the night side).
  const RGBColor own = planet.fStaticPlanet->fColour;
  const float red = own.red / 65535.0f, green = own.green / 65535.0f, blue = own.blue / 65535.0f;
  const float brightest = std::max({red, green, blue, 1e-3f});
  const float litRed = red / brightest, litGreen = green / brightest, litBlue = blue / brightest;
  const TCartesian light = planet.fLightDirection;
  const double trueRadius = planet.GetRealRadius();
  std::vector<TDynamicPlanet*> occluders;
  if (shadowsApply && context.GetEclipseShadows()) occluders = Occluders(planet);
  // Airless moons and asteroids scatter sunlight back without darkening toward the limb
  // (the Lommel-Seeliger law): a crescent Moon is bright across its width, not only where
  // the Sun stands overhead.
  const PlanetType type = planet.fStaticPlanet->GetPlanetType();
  const bool airless = type == kMoonType || type == kAsteroidType;
  DrawHemisphere(planet, scene, f, [&](TCartesian const& normal, Vertex& vertex) {
    double lit = std::max(0.0, -(normal * light));
    if (airless && lit > 0.0) {
      const double seen = std::max(0.0, -(normal * f.v));  // the cosine toward the viewer
      lit = std::min(1.0, 2.0 * lit / (lit + seen));
    }
    double sunlight = 1.0, redLight = 1.0;
    for (TDynamicPlanet* o : occluders) {
      // Shadows fall on the true surface, also on a body drawn enlarged.
      const TCartesian point(planet.fSunPlanetVector.x + trueRadius * normal.x,
                             planet.fSunPlanetVector.y + trueRadius * normal.y,
                             planet.fSunPlanetVector.z + trueRadius * normal.z);
      const double seen = SunlightPastOccluder(point, o->fSunPlanetVector, o->GetRealRadius());
      sunlight *= seen;
      // The Earth's air bends reddened sunlight into its umbra.
      redLight *= o->GetPlanetID() == kEarthID ? seen + (1.0 - seen) * 0.35 : seen;
    }
    const double k = (1.0 - kAmbient) * lit * sunlight;
    const double kRed = (1.0 - kAmbient) * lit * std::max(sunlight, redLight);
    vertex.red = static_cast<float>(kAmbient * red + kRed * litRed);
    vertex.green = static_cast<float>(kAmbient * green + k * litGreen);
    vertex.blue = static_cast<float>(kAmbient * blue + k * litBlue);
  });

  overSurface();
}

void TPlanetDrawer::DrawBackRings(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  if (context.GetDrawer() == nullptr || !planet.HasRings()) return;
  planet.SetUp3DDraw(&scene, context.GetLightFromViewer());
  TPlanetRingPainter::InstallOnce();
  TCartesian ringVector;
  GetRingWorkingVector(planet, ringVector);
  planet.DrawBackRings(ringVector);
}

void TPlanetDrawer::DrawPlanetEdgeAtmosphere(TDynamicPlanet& planet, TPlanetScene& scene,
                                             TPlanetDrawingContext& context) {
  TOpenGLDrawer* drawer = context.GetDrawer();
  Frame f;
  if (drawer == nullptr) return;
  planet.SetUp3DDraw(&scene, context.GetLightFromViewer());
  if (!ViewFrame(planet, f)) return;
  const int n = LimbPointCount(planet.fPixelDiameter);
  const double r = planet.GetRadius();

  // The bands narrow to nothing as an observer on the surface comes down to sea level.
  double k1 = 1.0, k2 = 1.0;
  if (planet.IsHomePlanet() && planet.fPlanetSituation != nullptr) {
    if (TPlanetObserver* observer = planet.fPlanetSituation->GetObserver()) {
      const double height = observer->GetElevation() / kMetresPerAU / r;
      k1 = std::clamp(height / kEarthAtmosphereReach, 0.0, 1.0);
      k2 = std::clamp(height / kEarthAirReach, 0.0, 1.0);
    }
  }
  struct Ring {
    std::vector<FPoint> points;
    std::vector<bool> projects;
  };
  auto makeRing = [&](double d) {
    Ring ring;
    for (int k = 0; k < n; ++k) {
      const TCartesian normal = Normal(f, f.limb, 2.0 * M_PI * k / n);
      const double s = r * (1.0 + d);
      TCartesian point(planet.fViewerPlanetVector.x + s * normal.x, planet.fViewerPlanetVector.y + s * normal.y,
                       planet.fViewerPlanetVector.z + s * normal.z);
      point.Normalize();
      FPoint window;
      ring.projects.push_back(scene.CoordSphere2Window(kJNowCoordinates, point, window));
      ring.points.push_back(window);
    }
    return ring;
  };
  const Ring limb = makeRing(0.0);
  const Ring inner = makeRing(-4.0 * k1 * k1 * 0.025);
  const Ring outer = makeRing(k2 * k2 * 0.025);

  // 0 at full phase, 1 at new phase.
  TCartesian s = planet.fSunPlanetVector;
  s.Normalize();
  const double t = std::clamp(std::acos(std::clamp(f.v * s, -1.0, 1.0)) / M_PI, 0.0, 1.0);
  using Colour = float[4];
  auto mix = [t](const Colour& full, const Colour& dark) {
    return std::array<float, 4>{static_cast<float>(std::clamp((1 - t) * full[0] + t * dark[0], 0.0, 1.0)),
                                static_cast<float>(std::clamp((1 - t) * full[1] + t * dark[1], 0.0, 1.0)),
                                static_cast<float>(std::clamp((1 - t) * full[2] + t * dark[2], 0.0, 1.0)),
                                static_cast<float>(std::clamp((1 - t) * full[3] + t * dark[3], 0.0, 1.0))};
  };
  static const Colour kLimbFull{0.55f, 0.55f, 0.75f, 0.5f}, kLimbNew{0.2f, 0.05f, 0.01f, 0.5f};
  static const Colour kOuterFull{0.55f, 0.55f, 0.75f, 0.0f}, kOuterNew{0.2f, 0.05f, 0.01f, 0.0f};
  static const Colour kInnerFull{0.1f, 0.1f, 0.1f, 0.0f}, kInnerNew{0.08f, 0.02f, 0.005f, 0.0f};
  const auto limbColour = mix(kLimbFull, kLimbNew);

  drawer->StateSet(TOpenGLDrawer::kTransparent);
  TOpenGLDrawer::StateSetTexturingOff();
  glShadeModel(GL_SMOOTH);
  auto swath = [&](Ring const& far, std::array<float, 4> const& farColour) {
    glBegin(GL_QUADS);
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      if (!(limb.projects[i] || limb.projects[j] || far.projects[i] || far.projects[j])) continue;
      glColor4fv(limbColour.data());
      glVertex2f(limb.points[i].h, limb.points[i].v);
      glVertex2f(limb.points[j].h, limb.points[j].v);
      glColor4fv(farColour.data());
      glVertex2f(far.points[j].h, far.points[j].v);
      glVertex2f(far.points[i].h, far.points[i].v);
    }
    glEnd();
    // Each band is finished before the next: the cost is measured (GetAtmosphereFinishSeconds).
    const auto start = std::chrono::steady_clock::now();
    glFinish();
    sAtmosphereFinishSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  swath(outer, mix(kOuterFull, kOuterNew));
  swath(inner, mix(kInnerFull, kInnerNew));
}

bool TPlanetDrawer::Window2Surface(TDynamicPlanet& planet, TPlanetScene& scene, FPoint point, TCartesian& surface) {
  planet.SetUpDraw(&scene);
  planet.SetUp3DDraw(&scene);
  TCartesian direction;
  if (!scene.Window2CoordSphere(kJNowCoordinates, point, direction)) return false;
  direction.Normalize();
  // The viewer's heliocentric place; the ray meets the sphere of the drawn radius first,
  // then, on a flattened body, the sphere through the flattened surface point it found.
  const TCartesian viewer = planet.fSunPlanetVector - planet.fViewerPlanetVector;
  const double r = planet.GetRadius();
  TCartesian q;
  bool hit = TCartesian::RaySphereIntersection(viewer, direction, r, planet.fSunPlanetVector, q, kNearSide);
  const double f = planet.fStaticPlanet != nullptr ? planet.fStaticPlanet->fOblateness : 0.0;
  if (hit && f > 0.001) {
    TCartesian fixed;
    fixed.InverseMatrixTimesVector(planet.fSurfaceMatrix, q);
    planet.AdjustVectorForOblateness(fixed);
    hit = TCartesian::RaySphereIntersection(viewer, direction, fixed.GetLength(), planet.fSunPlanetVector, q,
                                            kNearSide);
  }
  surface.InverseMatrixTimesVector(planet.fSurfaceMatrix, q);
  return hit;
}
