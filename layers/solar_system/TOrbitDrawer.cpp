/*
 * Builds one body's orbit as a circular linked list of points and draws it as line segments in two
 * halves. The constructor works in a fixed order: starting points, points on the view's centre
 * line, front and back starts, markers, refinement, then colours. Later points find their place by
 * anomaly, so the starting ring must already be closed. Intersections are solved in the orbit
 * plane with the focus at the origin, where the transposed orbit matrix brings the viewer's
 * vectors. The drawer owns the linked points; a point that InsertByAnomaly refuses stays with its
 * caller, which deletes it.
 */
#include "layers/solar_system/TOrbitDrawer.h"

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/solar_system/TOrbitPoint.h"
#include "layers/solar_system/TOrbitView.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "render/TOstrelGDI.h"
#include "render/UDrawingUtils.h"

namespace {

constexpr double kNearestHalfPi = 1.5707963267938965;  // just under pi/2
constexpr double kFrameMargin = 50.0;                  // pixels around the extent
// Radians to each side of the pericentre, where an open orbit curves most and needs points early.
constexpr double kOpenStartOffset = 0.3141592653589793;

// Every comparison with NaN is false, so a NaN anomaly would match no interval of the ring; it is
// sorted in at 0 instead.
double AnomalyOrZero(double a) { return std::isnan(a) ? 0.0 : a; }

}  // namespace

TOrbitView::~TOrbitView() = default;

TOrbitDrawer::Orbit TOrbitDrawer::OrbitOf(TDynamicPlanet& body, bool overWhiteSky) {
  Orbit orbit;
  const OrbitalElements& elements = body.fMeanElements;
  orbit.fEccentricity = elements.fEccentricity;
  // An open orbit is sized by its perihelion distance, since its semi-major axis is negative or
  // unbounded: a = -2 and e = 1.5 give |-2 * -0.5| = 1. The formulas for open orbits below rely on
  // this meaning of the field.
  orbit.fSemiMajorAxis = orbit.fEccentricity > kOpenEccentricity
                             ? std::fabs(elements.fSemiMajorAxis * (1.0 - orbit.fEccentricity))
                             : elements.fSemiMajorAxis;
  orbit.fPericentreArgument = elements.fLongitudeOfPerihelion - elements.fAscendingNode;
  orbit.fOrbitMatrix = body.fOrbitMatrix;
  // Without a parent the defaults stay, including a horizon distance of 0.
  if (TDynamicPlanet* parent = body.GetParentPlanet()) {
    orbit.fParentVector = parent->GetViewerPlanetVectorCached();
    orbit.fHorizonDistance = parent->GetFurthest(parent->GetElevationOfViewerMetres());
  }
  orbit.fColour = body.GetOrbitColour(overWhiteSky);
  if (TPlanetLH* handler = TPlanetLH::sSingleInstance) {
    orbit.fMarkAscendingNode = handler->fMarkAscendingNode;
    orbit.fMarkDescendingNode = handler->fMarkDescendingNode;
    orbit.fMarkPericentre = handler->fMarkPericentre;
    orbit.fOrbitBrightness = handler->fOrbitBrightness;
  }
  return orbit;
}

TOrbitDrawer::TOrbitDrawer(Orbit const& orbit, TOrbitView& view, TPlanetOptions* options, bool markers,
                           SInt32 symbolSize, bool overWhiteSky, double fade)
    : fA(orbit.fSemiMajorAxis),
      fE(orbit.fEccentricity),
      fParentVector(orbit.fParentVector),
      fOrbitMatrix(orbit.fOrbitMatrix),
      fOpen(orbit.fEccentricity > kOpenEccentricity),
      fHorizonDistance(orbit.fHorizonDistance),
      fOptions(options),
      fMarkers(markers),
      fSymbolSize(symbolSize),
      fView(view) {
  // The product form keeps its precision as e nears 1, where 1 - e * e would lose digits. An open
  // orbit has no minor axis and must not reach a division by fB.
  fB = fOpen ? 0.0 : fA * std::sqrt((1.0 - fE) * (1.0 + fE));
  fParentDistance = fParentVector.GetLength();
  fInverseMatrix.AssignTranspose(fOrbitMatrix);  // a rotation
  fPixelsPerRadian = view.GetPixelsPerRadian();
  fSkyRadius = view.GetSkyRadiusPixels();
  const FRect extent = view.GetExtent();
  fWindowCentre.v = (extent.top + extent.bottom) / 2.0f;
  fWindowCentre.h = (extent.left + extent.right) / 2.0f;
  // Half the sum of width and height, so the circle takes in the corners: an extent of 800 by 600
  // gives 700, where the half diagonal is 500. The sky's own radius caps it.
  fWindowRadius = std::min((std::fabs(extent.left - extent.right) + std::fabs(extent.top - extent.bottom)) * 0.5,
                           fSkyRadius);
  fWindowFrame = FRect(static_cast<float>(extent.top - kFrameMargin), static_cast<float>(extent.left - kFrameMargin),
                       static_cast<float>(extent.bottom + kFrameMargin), static_cast<float>(extent.right + kFrameMargin));

  // The four starting points.
  double starts[4];
  if (fOpen) {
    // The anomaly at kOpenReach on the negative y side; its negation ends the other arm. With a
    // perihelion distance of 1 and e = 1 the cosine is 2 / 50 - 1 = -0.96, so the arms run from
    // about -2.86 to 2.86 radians.
    const double a0 = GetAnomalyFromXYZVector(TCartesian(0.0, -kOpenReach, 0.0));
    starts[0] = a0;
    starts[1] = -kOpenStartOffset;
    starts[2] = kOpenStartOffset;
    starts[3] = -a0;
  } else {
    starts[0] = 0.0;
    starts[1] = kHalfPi;
    starts[2] = 3.141592653589793;
    starts[3] = 4.71238898038469;
  }
  TOrbitPoint* previous = nullptr;
  for (double anomaly : starts) {
    auto* point = new TOrbitPoint(this, anomaly, 0);
    if (previous == nullptr)
      fFirst = point;
    else
      previous->fNext = point;
    previous = point;
  }
  fLast = previous;
  // The ring is closed for open orbits too; the link from fLast to fFirst is then a gap that
  // insertion and drawing must skip. Neither pointer moves when points are added later.
  fLast->fNext = fFirst;

  MakeOrbitPointClosestToViewer();
  double front = 0.0;
  double back = 0.0;
  GetOrbitFrontAndBackStart(front, back);
  auto* frontStart = new TOrbitPoint(this, front, TOrbitPoint::kFrontStart);
  if (!InsertByAnomaly(frontStart)) delete frontStart;
  auto* backStart = new TOrbitPoint(this, back, TOrbitPoint::kBackStart);
  if (!InsertByAnomaly(backStart)) delete backStart;
  AddNodesAndPericentreToOrbit(orbit);
  // Refinement follows the fixed points so that it can split the segments between them, and
  // precedes the colouring, which needs the distances of all points.
  RoundOutOrbit();

  // The colour, dimmed by the orbit brightness except over a white sky.
  RGBColor colour = orbit.fColour;
  if (!overWhiteSky) {
    const SInt32 x = orbit.fOrbitBrightness;
    if (x < 0) {
      DarkenColour(colour, 65535);
    } else if (x <= 65536) {
      // Dimming fades out at half brightness: 16384 gives an amount of 32767, 32768 gives -1 and
      // leaves the colour alone, as does the default 49152.
      const SInt32 amount = 65535 - 2 * x;
      if (amount > 0) DarkenColour(colour, static_cast<unsigned short>(amount));
    }
  }
  TOpenGLColour glColour(&colour);
  glColour.alpha = static_cast<float>(fade);
  AssignColoursByDistance(glColour, overWhiteSky);
}

TOrbitDrawer::~TOrbitDrawer() {
  TOrbitPoint* point = fFirst;
  for (int step = 0; point != nullptr && step < 100000; ++step) {
    // The link is read before its point is deleted; reaching the first address again ends the
    // circle.
    TOrbitPoint* next = point->fNext;
    delete point;
    if (next == fFirst) break;
    point = next;
  }
  fFirst = nullptr;
}

int TOrbitDrawer::CountPoints() const {
  int count = 0;
  const TOrbitPoint* point = fFirst;
  while (point != nullptr && count < 100000) {
    ++count;
    point = point->fNext;
    if (point == fFirst) break;
  }
  return count;
}

float TOrbitDrawer::GetLineWidth() const { return fOptions != nullptr ? fOptions->fOrbitLineWidth : 1.5f; }

// ---------------------------------------------------------------- geometry

TCartesian TOrbitDrawer::OrbitPlanePosition(double a) const {
  // Ellipse by eccentric anomaly, shifted by fA * fE so that the focus, not the centre, is the
  // origin. The open branch is the polar equation by true anomaly: perihelion distance 1 and e = 1
  // give r = 1 at 0 and r = 2 at a right angle.
  if (!fOpen) return TCartesian(fA * (std::cos(a) - fE), fB * std::sin(a), 0.0);
  const double r = (fE + 1.0) * fA / (fE * std::cos(a) + 1.0);
  return TCartesian(r * std::cos(a), r * std::sin(a), 0.0);
}

// The inverse of OrbitPlanePosition, for a vector on the orbit. The open branch uses just its
// length and the sign of y, and the clamp keeps acos defined when the length lies outside what the
// orbit can reach.
double TOrbitDrawer::GetAnomalyFromXYZVector(TCartesian const& v) const {
  if (fOpen) {
    const double c = std::clamp(((fE + 1.0) * fA / v.GetLength() - 1.0) / fE, -1.0, 1.0);
    double nu = std::acos(c);
    if (v.y < 0.0) nu = -nu;
    return modpi2(nu);
  }
  return FullArcTan(v.y / fB, v.x / fA + fE);
}

// Solves p + t * d against the orbit in the plane, as a * t * t + b * t + c = 0, and returns both
// roots in no fixed order; callers sort them where it matters. From the focus of an open orbit the
// polar equation gives the distance directly.
void TOrbitDrawer::GetIntersectionBetweenVectorAndOrbit(TCartesian const& p, TCartesian const& d, double& t1,
                                                        double& t2) const {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  if (!fOpen) {
    const double A2 = fA * fA;
    const double B2 = fB * fB;
    a = d.x * d.x / A2 + d.y * d.y / B2;
    b = 2.0 * (d.x * p.x / A2 + d.y * p.y / B2 + d.x * fE / fA);
    c = p.x * p.x / A2 + 2.0 * fE * p.x / fA + (fE - 1.0) * (fE + 1.0) + p.y * p.y / B2;
  } else if (p.x == 0.0 && p.y == 0.0 && p.z == 0.0) {
    const double lambda = std::atan2(d.y, d.x);
    const double r = (fE + 1.0) * fA / (fE * std::cos(lambda) + 1.0);
    const double length = d.GetLength();
    t1 = r / length;
    t2 = -r / length;
    return;
  } else {
    double e = fE;
    double e2 = e * e;
    double k = e2 - 1.0;
    double oneMinusE = 1.0 - e;
    // At e = 1 the division by 1 - e below would fail, so a parabola and anything just under it
    // are treated as a very slightly hyperbolic orbit.
    if (!(e > 1.000000001)) {
      e = 1.000000001;
      e2 = 1.0000000020000002;
      k = 2e-9;
      oneMinusE = -1e-9;
    }
    const double ah = fA / oneMinusE;
    a = k * d.x * d.x - d.y * d.y;
    b = 2.0 * (k * (ah * e + p.x) * d.x - p.y * d.y);
    c = k * p.x * p.x + 2.0 * ah * e * k * p.x + ah * ah * k * k - p.y * p.y;
  }
  double disc = b * b - 4.0 * a * c;
  // A line that misses the orbit is treated as touching it, so callers get numbers and no sign of
  // the miss.
  if (disc < 0.0) disc = 0.0;
  // Giving the root the sign of b avoids subtracting nearly equal numbers. For a = 1, b = -5, c =
  // 6: q = 3, so t1 = 3 and t2 = 6 / 3 = 2.
  const double s = b <= 0.0 ? -1.0 : 1.0;
  const double q = -(b + s * std::sqrt(disc)) / 2.0;
  t1 = q / a;
  t2 = c / q;
}

// ---------------------------------------------------------------- the ring

bool TOrbitDrawer::InsertByAnomaly(TOrbitPoint* point) {
  if (fFirst == nullptr) return false;
  const double n = AnomalyOrZero(point->fAnomaly);
  TOrbitPoint* prev = fFirst;
  TOrbitPoint* next = prev->fNext;
  for (int step = 0; step < kMostSteps; ++step) {
    const double prevAnomaly = AnomalyOrZero(prev->fAnomaly);
    double nextAnomaly = AnomalyOrZero(next->fAnomaly);
    // The pair that spans zero is unrolled: between 4.71 and 0 the upper end becomes 6.28 and 5.0
    // fits. Between 5.97 and 0.31 a value of 0.1 fits only as 6.38, hence the second test.
    if (prevAnomaly > nextAnomaly) nextAnomaly += k2Pi;
    if ((prevAnomaly <= n && n <= nextAnomaly) || (prevAnomaly <= n + k2Pi && n + k2Pi <= nextAnomaly)) break;
    prev = next;
    next = next->fNext;
  }
  if (fOpen && prev == fLast) return false;  // the gap between the ends of an open orbit
  point->fNext = next;
  prev->fNext = point;
  return true;
}

// Projects the viewer's position and the view's centre direction onto the orbit plane and adds a
// point at both crossings with the orbit, so that refinement has points near the middle of a
// narrow view.
void TOrbitDrawer::MakeOrbitPointClosestToViewer() {
  TCartesian v;
  v.MatrixTimesVector(fInverseMatrix, fParentVector);
  const TCartesian p(-v.x, -v.y, 0.0);
  TCartesian centre;
  fView.GetViewCentre(centre);
  TCartesian d;
  d.MatrixTimesVector(fInverseMatrix, centre);
  double t1 = 0.0;
  double t2 = 0.0;
  GetIntersectionBetweenVectorAndOrbit(p, d, t1, t2);
  for (double t : {t1, t2}) {
    const double anomaly = GetAnomalyFromXYZVector(TCartesian(p.x + t * d.x, p.y + t * d.y, 0.0));
    auto* point = new TOrbitPoint(this, anomaly, 0);
    if (!InsertByAnomaly(point)) delete point;
  }
}

// Finds where the ring passes from its near side to its far side. Vector n lies in the orbit plane
// at right angles to the line of sight to the focus; with a distant horizon the cuts are simply at
// its two ends.
void TOrbitDrawer::GetOrbitFrontAndBackStart(double& front, double& back) {
  TCartesian v;
  v.MatrixTimesVector(fInverseMatrix, fParentVector);
  const TCartesian n(v.y, -v.x, 0.0);
  const double ratio = fParentDistance > 0.0 ? fHorizonDistance / fParentDistance : 1.0;
  const TCartesian origin;
  double t1 = 0.0;
  double t2 = 0.0;
  if (ratio >= 0.9) {
    GetIntersectionBetweenVectorAndOrbit(origin, n, t1, t2);
    const double far = std::max(t1, t2);
    const double near = std::min(t1, t2);
    back = GetAnomalyFromXYZVector(TCartesian(n.x * far, n.y * far, 0.0));
    front = GetAnomalyFromXYZVector(TCartesian(n.x * near, n.y * near, 0.0));
    return;
  }
  const double length = v.GetLength();
  const double vz = length > 0.0 ? v.z / length : 0.0;
  // Otherwise both cuts turn from that perpendicular towards the viewer, which shortens the front
  // arc. A ratio of 0.5 with the viewer in the orbit plane turns each by 60 degrees and leaves a
  // front of 60. The cap below a right angle keeps the two cuts from meeting.
  const double angle = std::min(std::acos(ratio) + std::fabs(vz), kNearestHalfPi);
  auto turn = [](TCartesian const& u, double by) {
    return TCartesian(u.x * std::cos(by) - u.y * std::sin(by), u.x * std::sin(by) + u.y * std::cos(by), 0.0);
  };
  TCartesian a1 = turn(n, -angle);
  TCartesian a2 = turn(TCartesian(-n.x, -n.y, 0.0), angle);
  GetIntersectionBetweenVectorAndOrbit(origin, a1, t1, t2);
  const double s1 = std::max(t1, t2);
  GetIntersectionBetweenVectorAndOrbit(origin, a2, t1, t2);
  const double s2 = std::max(t1, t2);
  back = GetAnomalyFromXYZVector(TCartesian(a1.x * s1, a1.y * s1, 0.0));
  front = GetAnomalyFromXYZVector(TCartesian(a2.x * s2, a2.y * s2, 0.0));
}

void TOrbitDrawer::AddNodesAndPericentreToOrbit(Orbit const& orbit) {
  const double omega = orbit.fPericentreArgument;
  auto anomalyOf = [this](double nu) {
    if (fOpen) return nu;
    // Turns a true anomaly into the eccentric anomaly that the ellipse is ordered by: for e = 0.6
    // the root is 0.5, so 90 degrees becomes about 53.1. Open orbits already use the true anomaly.
    return modpi2(2.0 * std::atan(std::sqrt((1.0 - fE) / (1.0 + fE)) * std::tan(nu / 2.0)));
  };
  auto insert = [this](TOrbitPoint* point) {
    if (!InsertByAnomaly(point)) delete point;
  };
  if (orbit.fMarkAscendingNode) insert(new TAscendingNodeOrbitPoint(this, anomalyOf(modpi2(-omega)), 0));
  if (orbit.fMarkDescendingNode)
    insert(new TDescendingNodeOrbitPoint(this, anomalyOf(modpi2(3.141592653589793 - omega)), 0));
  if (orbit.fMarkPericentre) insert(new TPericentreOrbitPoint(this, 0.0, 0));
}

void TOrbitDrawer::AssignColoursByDistance(TOpenGLColour const& colour, bool overWhiteSky) {
  double smallest = 1e99;
  double largest = 0.0;
  TOrbitPoint* point = fFirst;
  for (int step = 0; point != nullptr && step < kMostSteps; ++step) {
    smallest = std::min(smallest, point->fDistance);
    largest = std::max(largest, point->fDistance);
    point = point->fNext;
    if (point == fFirst) break;
  }
  // The lower bound keeps a small spread from fading fully: on a circle of radius 1 it is 0.66, so
  // a spread of 0.2 dims the farthest point only to about 0.7.
  const double range = std::max((fA + fB) * 0.33, largest - smallest);
  point = fFirst;
  for (int step = 0; point != nullptr && step < kMostSteps; ++step) {
    point->fColour = colour;
    if (!overWhiteSky && range > 0.0)
      point->fColour.MultByFactor(
          static_cast<float>(std::clamp(1.0 - (point->fDistance - smallest) / range, 0.1, 1.0)));
    point = point->fNext;
    if (point == fFirst) break;
  }
}

// ---------------------------------------------------------------- drawing

void TOrbitDrawer::DrawOrbitSegment(TOrbitPoint const* p, TOrbitPoint const* q) {
  if (fOpen && ((p == fLast && q == fFirst) || (p == fFirst && q == fLast))) return;
  // A segment is dropped only when both ends are far from the window, so lines crossing its border
  // remain.
  if (!p->fNearWindow && !q->fNearWindow) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  // Each end in its own colour, so the fading by distance runs smoothly along the segment.
  drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  drawer->LineTo(p->fWindowPosition, q->fWindowPosition, p->fColour, q->fColour, GetLineWidth());
}

// Null when that start was refused, as can happen in the gap of an open orbit.
TOrbitPoint* TOrbitDrawer::FindStart(UInt32 bit) const {
  TOrbitPoint* point = fFirst;
  for (int step = 0; point != nullptr && step < kMostSteps; ++step) {
    if ((point->fKind & bit) != 0) return point;
    point = point->fNext;
    if (point == fFirst) break;
  }
  return nullptr;
}

// Follows the ring in rising anomaly from one start to the other. The stop point is left to the
// other half, which begins there, so with both starts linked no marker is drawn twice. Without a
// stop point the walk ends after a full circuit.
void TOrbitDrawer::DrawHalf(int half) {
  if (fFailed || fFirst == nullptr) return;
  const UInt32 startBit = half == 2 ? TOrbitPoint::kFrontStart : TOrbitPoint::kBackStart;
  const UInt32 stopBit = half == 2 ? TOrbitPoint::kBackStart : TOrbitPoint::kFrontStart;
  TOrbitPoint* start = FindStart(startBit);
  if (start == nullptr) start = fFirst;
  TOrbitPoint* p = start;
  for (int step = 0; step < kMostSteps; ++step) {
    if (step > 0 && (p->fKind & stopBit) != 0) break;
    p->DoOrbitCommand(this);
    DrawOrbitSegment(p, p->fNext);
    p = p->fNext;
    if (p == start) break;
  }
}
