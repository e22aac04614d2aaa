// The geometry and drawing shared by the umbral and penumbral cones.

#include "bodies/drawing/TShadowConeDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TMatrix.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

// Bounds on the number of points round the base circle; between them there is one point per 15
// pixels of its apparent circumference.
constexpr int kFewestBasePoints = 15;
constexpr int kMostBasePoints = 36;
constexpr double kPixelsPerBasePoint = 15.0;
// Refinement of the subdivided line stops once neighbouring windows points turn by less
// than 2 degrees.
constexpr double kStraightEnough = 3.1066860685499065;  // 178 degrees, radians
// A bound on the subdivided line: a projection that never straightens stops here.
constexpr std::size_t kMostLinePoints = 4000;

// The vector comes by value because MultByFactor works in place; the caller's own vector stays as
// it was.
TCartesian Scaled(TCartesian v, double f) {
  v.MultByFactor(f);
  return v;
}

TCartesian Unit(TCartesian v) {
  v.Normalize();
  return v;
}

TCartesian Cross(TCartesian const& a, TCartesian const& b) {
  TCartesian c;
  c.AssignCrossProduct(a, b);
  return c;
}

double WindowDistance(FPoint a, FPoint b) { return std::hypot(double(a.v) - b.v, double(a.h) - b.h); }

// Distance shading and facing multiply into one factor per vertex: a shade of 0.55 with a facing
// of 0.4 scales the colour by 0.22. Has to be called between glBegin and glEnd.
void Vertex(ShadowConePt const& p, TOpenGLColour const& colour) {
  TOpenGLColour c = colour;
  c.MultByFactor(p.fShade * p.fFacing);
  glColor4f(c.red, c.green, c.blue, c.alpha);
  glVertex2f(p.fWindow.h, p.fWindow.v);
}

}  // namespace

TShadowConeDrawer::TShadowConeDrawer(TDynamicPlanet* planet) : fPlanet(planet) {}

TShadowConeDrawer::~TShadowConeDrawer() = default;

// Projects p on the line through a and b; t is the position along it, 0 at a and 1 at b, and
// values outside that range fall back to the nearer end. With a = (0,0,0), b = (4,0,0) and p =
// (5,2,0), t is 20/16 = 1.25, so the answer is b, code 2, distance 2.24. A segment of no length
// takes t = 0 and gives the distance to a with code 0.
int TShadowConeDrawer::GetShortestDistanceToLineSegment(TCartesian const& a, TCartesian const& b, TCartesian const& p,
                                                        double& distance) {
  const TCartesian ab = b - a;
  const double length2 = ab.GetLengthSquared();
  const double t = length2 > 0.0 ? ((p - a) * ab) / length2 : 0.0;
  int code = 0;
  TCartesian nearest;
  if (t < 0.0) {
    nearest = a;
    code = 1;
  } else if (t > 1.0) {
    nearest = b;
    code = 2;
  } else {
    nearest = a + Scaled(ab, t);
  }
  distance = (nearest - p).GetLength();
  return code;
}

bool TShadowConeDrawer::InitLengths() {
  TPlanetSituation* situation = fPlanet->GetPlanetSituation();
  TDynamicPlanet* sun = situation != nullptr ? situation->GetRootPlanet() : nullptr;
  const double R = fPlanet->GetRadius();
  const double D = fPlanet->fSunDistance;
  const double Rs = sun != nullptr ? sun->GetRadius() : 0.0;
  // A body as large as the Sun throws no converging shadow.
  if (!(R > 0.0) || !(D > 0.0) || !(Rs > R)) return false;
  // Both lengths follow from similar triangles between the Sun's radius and the body's. With R =
  // 1, Rs = 4 and D = 90 the umbra is 90 / 3 = 30 long and the penumbra's apex lies 90 / 5 = 18
  // from the centre. The umbra's apex goes along the Sun-to-body vector, behind the body, and the
  // penumbra's goes the other way, hence the minus sign below.
  fUmbraLength = D / (Rs / R - 1.0);
  fPenumbraLength = D * R / (Rs + R);
  fUmbraApex = Unit(fPlanet->fSunPlanetVector);
  fUmbraApex.MultByFactor(fUmbraLength);
  fPenumbraApex = Unit(fPlanet->fSunPlanetVector);
  fPenumbraApex.MultByFactor(-fPenumbraLength);
  return true;
}

// The frame stamp makes repeated calls within a frame cheap. The order inside matters: InitLengths
// fills both cones' lengths and apexes, SelectCone copies the subclass's pair to fApex and
// fLength, and the base points are computed from those. The points are cleared first, so undefined
// lengths leave a count of 0, and the stamp is stored even then, so a failure is not retried until
// the next frame.
int TShadowConeDrawer::Init() {
  TPlanetScene* scene = fPlanet->fDrawScene;
  if (scene == nullptr) return 0;
  const SInt32 frame = scene->GetFrameStamp();
  if (frame != fFrameStamp) {
    fBasePoints.clear();
    if (InitLengths()) {
      SelectCone();
      CalculateShadowConePoints();
    }
    fFrameStamp = frame;
  }
  return int(fBasePoints.size());
}

bool TShadowConeDrawer::ShouldDraw() {
  TPlanetScene* scene = fPlanet->fDrawScene;
  if (scene == nullptr) return false;
  const double R = fPlanet->GetRadius();
  // The radius of the penumbra at the distance of the umbra's apex, used as the widest extent of
  // the shadow. With lengths 18 and 30 it is 48/18 = 2.67 body radii. InitLengths has to have run,
  // since this divides by the penumbra's length.
  fFarRadius = R * (fPenumbraLength + fUmbraLength) / fPenumbraLength;
  const double k = scene->GetPixelsPerRadian();
  const double d = (fPlanet->fViewerPlanetVector + fUmbraApex).GetLength();
  // Diameter in pixels as seen from the viewer's distance to the umbra's apex; a viewer exactly at
  // the apex gets a huge value instead of a division by zero.
  const double p = d > 0.0 ? 2.0 * k * fFarRadius / d : 1e9;
  return std::max(p, fPlanet->fPixelDiameter) >= 1.0;
}

void TShadowConeDrawer::CalculateShadowConePoints() {
  fBasePoints.clear();
  if (!ShouldDraw()) return;
  const double R = fPlanet->GetRadius();
  // The apex has to lie outside the body, or no tangent from it to the surface exists and the acos
  // below has no valid argument.
  if (!(fLength > R)) return;
  // The base circle is where lines from the apex touch the sphere, at the angle theta from the
  // axis as seen from the centre. With R = 1 and fLength = 2, theta is 60 degrees: the circle lies
  // 0.5 from the centre towards the apex and has a radius of 0.87.
  const double theta = std::acos(R / fLength);
  fPlanet->ConfirmPlanetMatrix(fPlanet->fComputedTime);
  const TCartesian pole = fPlanet->fSurfaceMatrix * TCartesian(0.0, 0.0, R);
  TCartesian axis = Cross(pole, fApex);
  // A pole that points along the cone's axis gives a zero cross product; any perpendicular then
  // serves to tilt the first point away from the axis.
  if (!(axis.GetLength() > 0.0)) fApex.GetPerpendicularVector(axis);
  axis.Normalize();
  TCartesian w = fApex;
  w.SetLength(R);
  w = TMatrix(axis, theta) * w;

  const double k = fPlanet->fDrawScene->GetPixelsPerRadian();
  const double size = GetConeAngularSize() * k * 2.0 * M_PI / kPixelsPerBasePoint;
  // A cone radius of 60 pixels has a circumference of 377 and gets 25 points; one of 20 pixels
  // would get 8 and is raised to 15. The inner min keeps the conversion to int in range, and an
  // infinite or undefined size takes the largest count.
  const int n = std::clamp(std::isfinite(size) ? int(std::min(size, 1e6)) : kMostBasePoints, kFewestBasePoints,
                           kMostBasePoints);
  const bool oblate = fPlanet->fStaticPlanet != nullptr && fPlanet->fStaticPlanet->fOblateness > 0.0;
  for (int i = 0; i < n; ++i) {
    TCartesian point = TMatrix(fApex, i * 2.0 * M_PI / n) * w;
    // On a flattened body the point is turned into the body's frame, adjusted there, and its new
    // length is taken back. The direction stays that of the sphere's tangent circle, so the points
    // keep their even spacing round the axis.
    if (oblate) {
      TCartesian fixed;
      fixed.InverseMatrixTimesVector(fPlanet->fSurfaceMatrix, point);
      fPlanet->AdjustVectorForOblateness(fixed);
      point.SetLength(fixed.GetLength());
    }
    fBasePoints.push_back(point);
  }
}

// Measures the other body's centre from the apex, splits that into a part along the axis and a
// part across it, and compares the latter with the cone's reach widened by the body's radius. For
// R = 1 and fLength = 10, a body of radius 0.5 that is 5 along the axis from the apex intersects
// when its centre is less than about 1.0 off the axis.
bool TShadowConeDrawer::PlanetIntersectsCone(TDynamicPlanet* other) const {
  if (other == nullptr || !(fLength > 0.0)) return false;
  const TCartesian w = (other->fSunPlanetVector - fPlanet->fSunPlanetVector) - fApex;
  const double alpha = TCartesian::AngleBetweenPoints2(w, fApex);
  const double beta = std::fabs(std::atan(fPlanet->GetRadius() / fLength));
  const double L = w.GetLength();
  return std::fabs(L * std::sin(alpha)) < (std::sin(beta) * std::fabs(L * std::cos(alpha)) + other->GetRadius()) /
                                               std::cos(beta);
}

TDynamicPlanet* TShadowConeDrawer::ClippingParent() const {
  TDynamicPlanet* parent = fPlanet->GetParentPlanet();
  if (parent == nullptr || parent->GetPlanetID() == kSunID) return nullptr;
  return parent;
}

bool TShadowConeDrawer::HitBody(TDynamicPlanet* body, TCartesian const& origin, TCartesian const& direction,
                                TCartesian& hit) {
  // A null body counts as a miss, so callers can pass the result of ClippingParent without a test
  // of their own.
  if (body == nullptr || !(body->GetRadius() > 0.0)) return false;
  return TCartesian::RaySphereIntersection(origin, direction, body->GetRadius(), body->fSunPlanetVector, hit,
                                           kNearSide);
}

// The apex distance is taken from fApex, so SelectCone has to have run for this frame. The
// projection takes a direction, hence the unit vector; a point at the viewer has none and keeps
// the default window position.
ShadowConePt TShadowConeDrawer::MakePoint(TCartesian const& position) const {
  ShadowConePt p;
  p.fPosition = position;
  const TCartesian seen = fPlanet->fViewerPlanetVector + position;
  p.fDistance = seen.GetLength();
  if (p.fDistance > 0.0 && fPlanet->fDrawScene != nullptr)
    fPlanet->fDrawScene->CoordSphere2Window(kJNowCoordinates, Unit(seen), p.fWindow);
  p.fApexDistance = (position - fApex).GetLength();
  return p;
}

// Subdivides a line that is straight in space but may curve in the window. Four points at fifths
// come first, so that a bend which leaves the overall midpoint in place is still noticed; then
// pieces are halved until they look straight.
void TShadowConeDrawer::SmoothLineSegment(ShadowConeLine& line) {
  if (line.size() < 2) return;
  const ShadowConePt a = line.front();
  const ShadowConePt b = line.back();
  if ((b.fPosition - a.fPosition).GetLength() == 0.0) return;
  ShadowConeLine out;
  out.push_back(a);
  for (int i = 1; i <= 4; ++i) {
    TCartesian p;
    p.AssignLinearInterpolation(i / 5.0, a.fPosition, b.fPosition);
    out.push_back(MakePoint(p));
  }
  for (std::size_t i = 1; i + 1 < line.size(); ++i) out.push_back(line[i]);  // none in practice
  out.push_back(b);

  for (std::size_t i = 0; i + 1 < out.size() && out.size() < kMostLinePoints; ++i) {
    ShadowConePt m = MakePoint(Scaled(out[i].fPosition + out[i + 1].fPosition, 0.5));
    // Tests the angle at the midpoint m between its two neighbours in the window. For ends 100
    // pixels apart, a midpoint 1 pixel off the chord gives 177.7 degrees and is inserted; at half
    // a pixel it gives 178.9 and the piece is accepted. After an insertion i stays, so the left
    // half is tested again before the loop moves on. Coinciding window points have no angle and
    // end the search.
    for (;;) {
      const FPoint wa = out[i].fWindow, wb = out[i + 1].fWindow;
      const double ux = double(wa.h) - m.fWindow.h, uy = double(wa.v) - m.fWindow.v;
      const double vx = double(wb.h) - m.fWindow.h, vy = double(wb.v) - m.fWindow.v;
      const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
      if (!(lu > 0.0) || !(lv > 0.0) || out.size() >= kMostLinePoints) break;
      const double angle = std::acos(std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0));
      if (!(angle < kStraightEnough)) break;
      out.insert(out.begin() + std::ptrdiff_t(i + 1), m);
      m = MakePoint(Scaled(out[i].fPosition + out[i + 1].fPosition, 0.5));
    }
  }
  line = std::move(out);
}

// The range is taken over the whole cone before shading starts, so neighbouring quads agree in
// brightness. Distances of 2, 3 and 4 give 1.0, 0.55 and 0.1; equal distances all give 1.
// RenderCone passes its apex because it is held outside fLines.
void TShadowConeDrawer::Shade(ShadowConePt* apex) {
  double dmin = 1e300, dmax = -1e300;
  auto measure = [&](ShadowConePt const& p) {
    dmin = std::min(dmin, p.fDistance);
    dmax = std::max(dmax, p.fDistance);
  };
  for (auto const& line : fLines)
    for (auto const& p : line) measure(p);
  if (apex != nullptr) measure(*apex);
  auto shade = [&](ShadowConePt& p) {
    p.fShade = dmax > dmin ? float((dmax - p.fDistance) / (dmax - dmin) * 0.9 + 0.1) : 1.0f;
  };
  for (auto& line : fLines)
    for (auto& p : line) shade(p);
  if (apex != nullptr) shade(*apex);
}

void TShadowConeDrawer::Face(ShadowConePt* apex) {
  const double cosine = std::cos(TCartesian::AngleBetweenPoints2(fUmbraApex, -fPlanet->fViewerPlanetVector));
  TCartesian F = fUmbraApex;
  // The cosine times the viewer's distance is the viewer's offset along the umbra's axis, for
  // example 5 for a distance of 10 at 60 degrees. One line of sight, from the viewer to that place
  // on the axis, serves the whole cone.
  F.SetLength(cosine * fPlanet->fViewerDistance);
  const TCartesian v = Unit(fPlanet->fViewerPlanetVector + F);
  auto facing = [&](TCartesian const& a, TCartesian const& b) {
    // Two edges that meet at a point span the surface there, and their cross product is its
    // normal. The absolute value makes the order of the edges irrelevant; parallel or zero edges
    // have no normal and give 0.
    TCartesian n = Cross(a, b);
    if (!(n.GetLength() > 0.0)) return 0.0f;
    return float(std::fabs(Unit(n) * v));
  };
  const std::size_t n = fLines.size();
  for (std::size_t i = 0; i < n; ++i) {
    ShadowConeLine& line = fLines[i];
    ShadowConeLine& next = fLines[(i + 1) % n];
    ShadowConePt& f = line.front();
    ShadowConePt& l = line.back();
    // A line of one point runs along the surface to the apex.
    const TCartesian lPos = line.size() > 1 ? l.fPosition : fApex;
    const TCartesian fNext = next.front().fPosition;
    const TCartesian lNext = next.size() > 1 ? next.back().fPosition : fApex;
    f.fFacing = facing(fNext - f.fPosition, lPos - f.fPosition);
    if (line.size() > 1) l.fFacing = facing(lNext - l.fPosition, f.fPosition - l.fPosition);
  }
  if (apex != nullptr) apex->fFacing = 1.0f;
  for (auto& line : fLines) {
    if (line.size() < 3) continue;
    const ShadowConePt& f = line.front();
    const ShadowConePt& l = line.back();
    const double span = l.fDistance - f.fDistance;
    const float lo = std::min(f.fFacing, l.fFacing), hi = std::max(f.fFacing, l.fFacing);
    for (std::size_t j = 1; j + 1 < line.size(); ++j) {
      if (std::fabs(span) < 1e-6) {
        line[j].fFacing = f.fFacing;
        continue;
      }
      // Inner points are interpolated by distance from the viewer, not by index. Between ends at
      // distances 4 and 6 with facings 0.2 and 0.6, a point at 5 gets 0.4. A point at 3.5, nearer
      // than both ends, would come to 0.1 and is held at 0.2.
      const double t = (line[j].fDistance - f.fDistance) / span;
      line[j].fFacing = std::clamp(float(f.fFacing + t * (l.fFacing - f.fFacing)), lo, hi);
    }
  }
}

// Builds one line per base point from the base towards the apex, draws the sides as quad strips
// between neighbouring lines, and closes the tip with a fan. A length other than fLength slides
// the base points along their lines to or from the apex in that proportion.
void TShadowConeDrawer::RenderCone(double length) {
  fLines.clear();
  for (TCartesian const& p : fBasePoints) {
    const TCartesian q = length == fLength ? p : fApex + Scaled(p - fApex, length / fLength);
    fLines.push_back(ShadowConeLine{MakePoint(q)});
  }
  if (fLines.empty()) return;
  fApexPoint = MakePoint(fApex);

  const FPoint centre = fPlanet->fDrawScene->GetGeometryCentre();
  std::size_t k = 0;
  double farthest = -1.0;
  for (std::size_t i = 0; i < fLines.size(); ++i) {
    const double d = WindowDistance(fLines[i].front().fWindow, centre);
    if (d > farthest) {
      farthest = d;
      k = i;
    }
  }
  // The line that starts farthest from the window's centre is subdivided, and the others copy its
  // apex distances. Equal point counts are what lets the quads pair up: if it grows to 6 points
  // with the apex, the others get 1 + 4 = 5, and the pop_back below brings it to 5 as well.
  fLines[k].push_back(fApexPoint);
  SmoothLineSegment(fLines[k]);
  if (fLines[k].size() >= 3) {
    for (std::size_t j = 0; j < fLines.size(); ++j) {
      if (j == k) continue;
      const TCartesian direction = Unit(fLines[j].front().fPosition - fApex);
      for (std::size_t m = 1; m + 1 < fLines[k].size(); ++m)
        fLines[j].push_back(MakePoint(fApex + Scaled(direction, fLines[k][m].fApexDistance)));
    }
  }
  fLines[k].pop_back();

  Shade(&fApexPoint);
  Face(&fApexPoint);
  // Scales the member itself, so the colour has to be set afresh before another Render: at full
  // fade the first pass uses half the colour and a second would use a quarter.
  fColour.MultByFactor(float(fPlanet->fShadowCones.GetFadeLevel() * 0.5));

  if (fLines.front().size() > 1) {
    for (std::size_t i = 0; i < fLines.size(); ++i) RenderConeQuad(fLines[i], fLines[(i + 1) % fLines.size()]);
  }
  glBegin(GL_TRIANGLE_FAN);
  Vertex(fApexPoint, fColour);
  for (auto const& line : fLines) Vertex(line.back(), fColour);
  // Repeats the first line's end to close the fan.
  Vertex(fLines.front().back(), fColour);
  glEnd();
}

// Draws a stretch of the cone between two positions counted from the apex, where 0 is the apex and
// fLength the base circle. With clipFar the ray runs from A and a hit moves B; otherwise it runs
// from B and a hit moves A.
void TShadowConeDrawer::RenderConeSection(double from, double to, bool clipFar) {
  fLines.clear();
  TDynamicPlanet* parent = ClippingParent();
  const TCartesian& centre = fPlanet->fSunPlanetVector;
  for (TCartesian const& p : fBasePoints) {
    TCartesian A = fApex + Scaled(p - fApex, from / fLength);
    TCartesian B = fApex + Scaled(p - fApex, to / fLength);
    TCartesian hit;
    if (clipFar) {
      if (HitBody(parent, centre + A, Unit(B - A), hit)) {
        const TCartesian clipped = parent->fSunPlanetVector + hit - centre;
        // A hit beyond the other end of the stretch does not shorten it.
        if ((clipped - A).GetLength() <= (B - A).GetLength()) B = clipped;
      }
    } else if (HitBody(parent, centre + B, Unit(A - B), hit)) {
      const TCartesian clipped = parent->fSunPlanetVector + hit - centre;
      if ((clipped - B).GetLength() <= (A - B).GetLength()) A = clipped;
    }
    fLines.push_back(ShadowConeLine{MakePoint(A), MakePoint(B)});
  }
  if (fLines.empty()) return;

  const FPoint middle = fPlanet->fDrawScene->GetGeometryCentre();
  std::size_t kFirst = 0, kLast = 0;
  double farFirst = -1.0, farLast = -1.0;
  for (std::size_t i = 0; i < fLines.size(); ++i) {
    const double a = WindowDistance(fLines[i].front().fWindow, middle);
    const double b = WindowDistance(fLines[i].back().fWindow, middle);
    if (a > farFirst) farFirst = a, kFirst = i;
    if (b > farLast) farLast = b, kLast = i;
  }
  const std::size_t k = farLast >= farFirst ? kLast : kFirst;
  SmoothLineSegment(fLines[k]);
  if (fLines[k].size() > 2) {
    for (std::size_t j = 0; j < fLines.size(); ++j) {
      if (j == k) continue;
      // The direction comes from the back end because the front one may be the apex itself, when
      // from is 0, and would then give none. Lines keep their own clipped ends and share just the
      // inner apex distances.
      const TCartesian direction = Unit(fLines[j].back().fPosition - fApex);
      ShadowConeLine line{fLines[j].front()};
      for (std::size_t m = 1; m + 1 < fLines[k].size(); ++m)
        line.push_back(MakePoint(fApex + Scaled(direction, fLines[k][m].fApexDistance)));
      line.push_back(fLines[j].back());
      fLines[j] = std::move(line);
    }
  }
  Shade(nullptr);
  Face(nullptr);
  fColour.MultByFactor(float(fPlanet->fShadowCones.GetFadeLevel() * 0.5));
  for (std::size_t i = 0; i < fLines.size(); ++i) RenderConeQuad(fLines[i], fLines[(i + 1) % fLines.size()]);
}

void TShadowConeDrawer::RenderConeQuad(ShadowConeLine const& a, ShadowConeLine const& b) {
  const std::size_t n = std::min(a.size(), b.size());
  glBegin(GL_QUAD_STRIP);
  for (std::size_t i = 0; i < n; ++i) {
    Vertex(a[i], fColour);
    Vertex(b[i], fColour);
  }
  glEnd();
}

void TShadowConeDrawer::DrawTarget(double, TDynamicPlanet*) {}

// The factor scales the base circle about the apex: 1 is the base itself, 0 the apex. A ring point
// is hidden when the line from its base point towards it meets the target body.
void TShadowConeDrawer::DrawTargetRing(double factor, TDynamicPlanet* target) {
  if (target == nullptr) return;
  std::vector<ShadowConePt> ring;
  const TCartesian& centre = fPlanet->fSunPlanetVector;
  for (TCartesian const& p : fBasePoints) {
    const TCartesian q = fApex + Scaled(p - fApex, factor);
    TCartesian hit;
    ShadowConePt point = MakePoint(q);
    point.fVisible = !HitBody(target, centre + p, Unit(q - p), hit);
    ring.push_back(point);
  }
  if (ring.empty()) return;
  TOpenGLDrawer* drawer = fGLDrawer != nullptr ? fGLDrawer : gGDI.GetOpenGLDrawer();
  if (drawer != nullptr) drawer->StateSet(TOpenGLDrawer::kTransparent);
  glLineWidth(1.0f);
  TOpenGLDrawer::StateSetTexturingOff();
  glColor4f(fColour.red, fColour.green, fColour.blue, 1.0f);
  bool open = false;
  // Runs one step past the end so that the last point joins the first. A hidden point ends the
  // current strip and the next visible one starts another: with 5 points and number 2 hidden, the
  // strips are 0-1 and 3-4-0. The flag keeps glBegin and glEnd paired.
  for (std::size_t i = 0; i <= ring.size(); ++i) {
    ShadowConePt const& p = ring[i % ring.size()];
    if (!p.fVisible) {
      if (open) glEnd();
      open = false;
      continue;
    }
    if (!open) glBegin(GL_LINE_STRIP);
    open = true;
    glVertex2f(p.fWindow.h, p.fWindow.v);
  }
  if (open) glEnd();
}
