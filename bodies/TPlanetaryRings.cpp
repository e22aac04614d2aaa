/*
 * Samples a ring band into columns of window points with their lighting, and turns that lighting
 * into filled shadow shapes. The arc functions choose how much of the circle a pass covers and
 * where it is centred; a TRingRegion holding those figures and its radii builds the columns
 * through a TRingSampler. ShadowSegment works on the four corners of one segment and calls the two
 * edge searches, which go back to the same sampler. fInnerRadius, fOuterRadius, fSegments and fArc
 * must be set before MakeColumns runs.
 */
#include "bodies/TPlanetaryRings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

namespace {

// Thirteen samples bound twelve steps, and MakeColumns divides by a literal 12.0, so the two must
// change together.
constexpr int kSamplesPerColumn = 13;
constexpr double kStopPixels = 0.6;  // a shadow edge is refined to this many pixels
// Each trial halves the interval, so fifteen narrow it to 1/32768 of the starting gap even if the
// window points never settle.
constexpr int kMostTrials = 15;
constexpr double kShadowStep = 0.041887902047863905;  // 2.4 degrees
constexpr int kShadowSteps = 75;                       // 76 positions over 180 degrees
constexpr float kCastShadowOpacity = 0.45f;

// Not owned: Install overwrites the pointer without deleting the earlier painter.
TRingPainter* sPainter = nullptr;

// A rotation about the ring normal (planet z) by `angle`, counter-clockwise seen from +z.
TCartesian TurnAboutPole(TCartesian const& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return TCartesian(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
}

TCartesian Scaled(TCartesian v, double length) {
  v.SetLength(length);
  return v;
}

// Needs fPosition set first. It writes only the sunlit or planet-shadow kind, so an earlier
// kRingCastsShadow mark is overwritten, while fShadowWindow and fTexture stay as they were.
void Sample(TRingRegionPoint& p, TRingSampler& sampler) {
  p.fSide = sampler.ToWindow(p.fPosition, p.fWindow);
  p.fLighting = sampler.InShadow(p.fPosition) ? kRingInPlanetShadow : kRingSunlit;
}

// The sum of the horizontal and vertical shifts is never less than the straight distance, so a
// search that stops on it has moved at most kStopPixels.
double Moved(FPoint const& a, FPoint const& b) { return std::fabs(a.h - b.h) + std::fabs(a.v - b.v); }

bool Shadowed(TRingRegionPoint const& p) { return p.fLighting == kRingInPlanetShadow; }

}  // namespace

TRingSampler::~TRingSampler() = default;
TRingPainter::~TRingPainter() = default;
TRingPainter* TRingPainter::Get() { return sPainter; }
void TRingPainter::Install(TRingPainter* painter) { sPainter = painter; }

// The three overrides forward to the planet, which is held by reference and must outlive the
// sampler.
UInt8 TPlanetRingSampler::ToWindow(TCartesian const& point, FPoint& window) {
  return fPlanet.BodyPointToWindow(point, window);
}
bool TPlanetRingSampler::InShadow(TCartesian const& point) { return fPlanet.PointInShadow(point); }
bool TPlanetRingSampler::CastsShadow(TCartesian const& point, FPoint& window) {
  return fPlanet.PointCastsShadowOnPlanet(point, window);
}

// ---------------------------------------------------------------- arcs

TRingArc GetBackRingArc(double viewerDistance, double enlargement) {
  TRingArc arc;
  // For the same distance these angles complete those of GetFrontRingArc: 300 + 60 or 250 + 110
  // degrees. Changing one alone would leave a gap or an overlap between the passes.
  if (viewerDistance < enlargement * kRingCInner) {
    arc.fSegments = 400;
    arc.fArc = 2.0 * std::numbers::pi;
    arc.fWholeCircle = true;
  } else if (viewerDistance < enlargement * kRingAOuter) {
    arc.fSegments = 200;
    arc.fArc = 5.235987755982989;  // 300 degrees
  } else {
    arc.fSegments = 140;
    arc.fArc = 4.363323129985824;  // 250 degrees
  }
  return arc;
}

TRingArc GetFrontRingArc(double viewerDistance, double enlargement) {
  TRingArc arc;
  if (viewerDistance < enlargement * kRingCInner) return arc;  // the back pass drew it all
  if (viewerDistance < enlargement * kRingAOuter) {
    // The near 60 degrees get as many segments as the far 300, which makes steps of 0.3 degree
    // against 1.5.
    arc.fSegments = 200;
    arc.fArc = 1.0471975511965976;  // 60 degrees
  } else {
    arc.fSegments = 140;
    arc.fArc = 1.9198621771937625;  // 110 degrees
  }
  return arc;
}

TCartesian GetRingArcCentre(TCartesian const& w, bool front) {
  // Dropping z projects the view direction into the ring plane. The front centre is the exact
  // opposite of the back one, so the ends of the two arcs meet.
  TCartesian c(w.x, w.y, 0.0);
  c.Normalize();
  if (front) c.MultByFactor(-1.0);
  return c;
}

double GetRingShadowOpacity(TCartesian const& sunToPlanet, TCartesian const& pole) {
  // The dot product of the unit vectors is the sine of the Sun's height above the ring plane, and
  // fabs treats both faces alike. At 10 degrees the result is 1 - 2 x 0.174, about 0.65.
  return std::clamp(1.0 - 2.0 * std::fabs(sunToPlanet.GetDotProduct(pole)), 0.0, 1.0);
}

// ---------------------------------------------------------------- region

TRingRegion::TRingRegion() : fLitTextureName(10042, 33), fDarkTextureName(10042, 34) {}

TRingRegion& GetSharedRingRegion() {
  // A single record serves all callers, so its fields keep the values of the last band until they
  // are set again.
  static TRingRegion* sRegion = new TRingRegion;  // lives for the whole run
  return *sRegion;
}

void TRingRegion::MakeColumns(TCartesian const& centre, TRingSampler& sampler, std::vector<TRingColumn>& out) const {
  out.clear();
  if (fSegments <= 0) return;
  out.reserve(size_t(fSegments) + 1);
  const double step = fArc / fSegments;
  // The loop includes fSegments, since n segments need n + 1 edges. With fWholeCircle the last
  // column therefore falls on the first and closes the ring.
  for (SInt32 i = 0; i <= fSegments; ++i) {
    const TCartesian direction = TurnAboutPole(centre, -fArc / 2.0 + i * step);
    TRingColumn column(kSamplesPerColumn);
    for (int j = 0; j < kSamplesPerColumn; ++j) {
      TRingRegionPoint& p = column[size_t(j)];
      const double radius = fOuterRadius - j * (fOuterRadius - fInnerRadius) / 12.0;
      p.fPosition = Scaled(direction, radius);
      p.fPosition.z = 0.0;
      Sample(p, sampler);
      p.fTexture = float(1.0 - j / 12.0);
    }
    out.push_back(std::move(column));
  }
}

// Bisects the radius between the two points. With the shadowed point at 1, the lit one at 2 and
// the edge at 1.3, it tries 1.5 (lit), 1.25 (shadowed), then 1.375, until the window point hardly
// moves. `lit` ends as the last sample tried, which may lie on either side of the edge.
bool TRingRegion::FindRadialShadowIntersection(TRingRegionPoint const& shadowed, TRingRegionPoint& lit,
                                               TRingSampler& sampler) {
  const double inner = shadowed.fPosition.GetLength();
  const double outer = lit.fPosition.GetLength();
  // Written as a negation so that a NaN length is refused too; `lit` is then left untouched.
  if (!(outer > inner)) return false;
  const TCartesian direction = lit.fPosition;
  double step = (outer - inner) / 2.0;
  double radius = inner + step;
  FPoint previous = lit.fWindow;
  for (int trial = 0; trial < kMostTrials; ++trial) {
    lit.fPosition = Scaled(direction, radius);
    Sample(lit, sampler);
    const double moved = Moved(lit.fWindow, previous);
    previous = lit.fWindow;
    if (moved <= kStopPixels) break;
    step /= 2.0;
    radius += Shadowed(lit) ? step : -step;  // the shadow lies inwards
  }
  return true;
}

// Bisects the longitude at a fixed radius. The gap comes from the angle between the points and not
// from a difference of longitudes, so a segment across the 180 degree seam of atan2 needs no
// special case.
bool TRingRegion::FindAngleShadowIntersection(TRingRegionPoint const& shadowed, TRingRegionPoint& lit,
                                              TRingSampler& sampler) {
  const double radius = lit.fPosition.GetLength();
  const double sLongitude = std::atan2(shadowed.fPosition.y, shadowed.fPosition.x);
  // Towards the lit point: the sign of the turn from the shadowed point to it.
  const double sense = shadowed.fPosition.x * lit.fPosition.y - shadowed.fPosition.y * lit.fPosition.x >= 0.0 ? 1.0 : -1.0;
  double step = TCartesian::AngleBetweenPoints(shadowed.fPosition, lit.fPosition, false) / 2.0;
  double longitude = sLongitude + sense * step;
  FPoint previous = lit.fWindow;
  for (int trial = 0; trial < kMostTrials; ++trial) {
    lit.fPosition = TCartesian(radius * std::cos(longitude), radius * std::sin(longitude), 0.0);
    Sample(lit, sampler);
    const double moved = Moved(lit.fWindow, previous);
    previous = lit.fWindow;
    if (moved <= kStopPixels) break;
    step /= 2.0;
    longitude += (Shadowed(lit) ? sense : -sense) * step;
  }
  return true;
}

void TRingRegion::ShadowSegment(float opacity, TRingRegionPoint const& a, TRingRegionPoint const& b,
                                TRingRegionPoint const& c, TRingRegionPoint const& d, TRingSampler& sampler,
                                std::vector<TRingShadowPiece>& out) {
  // One marked corner is enough, and the shape then uses fShadowWindow of all four. This is
  // independent of the planet's shadow below, so a segment can yield both kinds of piece.
  if (a.fLighting == kRingCastsShadow || b.fLighting == kRingCastsShadow || c.fLighting == kRingCastsShadow ||
      d.fLighting == kRingCastsShadow)
    out.push_back({{a.fShadowWindow, b.fShadowWindow, c.fShadowWindow, d.fShadowWindow}, kCastShadowOpacity});

  // Only kRingInPlanetShadow counts here; a corner that casts a shadow on the planet counts as
  // lit.
  const bool sa = Shadowed(a), sb = Shadowed(b), sc = Shadowed(c), sd = Shadowed(d);
  const int n = int(sa) + int(sb) + int(sc) + int(sd);
  if (n == 4) {
    out.push_back({{a.fWindow, b.fWindow, c.fWindow, d.fWindow}, opacity});
  } else if (n == 2 && sb && sc) {
    // The searches overwrite the point they move, so they get copies of the lit corners. Here both
    // outer corners slide inwards to the edge, which leaves a quad along the inner side.
    TRingRegionPoint ba = a, cd = d;
    FindRadialShadowIntersection(b, ba, sampler);
    FindRadialShadowIntersection(c, cd, sampler);
    out.push_back({{ba.fWindow, b.fWindow, c.fWindow, cd.fWindow}, opacity});
  } else if (n == 1 && sb) {
    TRingRegionPoint ba = a, bc = c;
    FindRadialShadowIntersection(b, ba, sampler);
    FindAngleShadowIntersection(b, bc, sampler);
    // A single shadowed corner gives a triangle: the corner itself, the edge along its column and
    // the edge along its circle.
    out.push_back({{b.fWindow, ba.fWindow, bc.fWindow}, opacity});
  } else if (n == 1 && sc) {
    TRingRegionPoint cd = d, cb = b;
    FindRadialShadowIntersection(c, cd, sampler);
    FindAngleShadowIntersection(c, cb, sampler);
    out.push_back({{c.fWindow, cd.fWindow, cb.fWindow}, opacity});
  } else if (n == 3 && sb && sc) {
    // One outer corner is lit: the shadow edge crosses its two edges.
    const bool aLit = !sa;
    TRingRegionPoint const& litCorner = aLit ? a : d;
    TRingRegionPoint const& innerNeighbour = aLit ? b : c;  // shadowed, same column
    TRingRegionPoint const& otherInner = aLit ? c : b;
    TRingRegionPoint const& outerNeighbour = aLit ? d : a;  // shadowed, same radius
    TRingRegionPoint radial = litCorner, angular = litCorner;
    FindRadialShadowIntersection(innerNeighbour, radial, sampler);
    FindAngleShadowIntersection(outerNeighbour, angular, sampler);
    // Cutting off the lit corner leaves five points, filled as a quad and a triangle that share
    // the line from innerNeighbour to angular.
    out.push_back({{innerNeighbour.fWindow, otherInner.fWindow, outerNeighbour.fWindow, angular.fWindow}, opacity});
    out.push_back({{innerNeighbour.fWindow, angular.fWindow, radial.fWindow}, opacity});
  }
}

void TRingRegion::MakeRingShadowOnPlanetPolygon(double innerRadius, double outerRadius, TCartesian const& start,
                                                TRingSampler& sampler, std::vector<FPoint>& out) {
  TCartesian flat(start.x, start.y, 0.0);
  // 76 directions, 2.4 degrees apart, span the half circle. Points whose shadow misses the visible
  // disk are skipped, so the outline can be short or empty, and `out` is added to without being
  // cleared.
  for (int k = 0; k <= kShadowSteps; ++k) {
    FPoint landing;
    if (sampler.CastsShadow(Scaled(TurnAboutPole(flat, k * kShadowStep), outerRadius), landing))
      out.push_back(landing);
  }
  // Running backwards along the inner radius keeps the points in outline order; going forwards
  // again would make the polygon cross itself.
  for (int k = kShadowSteps; k >= 0; --k) {
    FPoint landing;
    if (sampler.CastsShadow(Scaled(TurnAboutPole(flat, k * kShadowStep), innerRadius), landing))
      out.push_back(landing);
  }
}

// ---------------------------------------------------------------- Saturn
