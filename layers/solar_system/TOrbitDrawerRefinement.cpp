// The refinement of an orbit ring: segments that can reach the window are halved in anomaly
// until they are short and straight on screen, and where the projected orbit turns back on
// itself (its visible edge) a point is placed at the turning anomaly by parabolic
// interpolation. Window pixels throughout; distances are DistanceTo10PerCent's.

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "foundation/geometry/MathUtilities.h"
#include "layers/solar_system/TOrbitDrawer.h"
#include "layers/solar_system/TOrbitPoint.h"

namespace {

constexpr long kMostPoints = 250;       // the refinement stops past this many points
constexpr int kMostWindows = 2001;      // windows of four points examined at most
constexpr int kMostSkippedPairs = 1999;  // pairs at one position skipped in finding a window
constexpr unsigned long kLongSegment = 500;  // pixels

double Positive(double delta) { return delta < 0.0 ? delta + k2Pi : delta; }
double AnomalyOrZero(double a) { return std::isnan(a) ? 0.0 : a; }

// A point whose anomaly is not a number (a degenerate front or back start) has no place on
// screen to measure from.
bool Measurable(TOrbitPoint const* p) {
  return !std::isnan(p->fAnomaly) && std::isfinite(p->fWindowPosition.h) && std::isfinite(p->fWindowPosition.v);
}

double Distance(TOrbitPoint const* a, TOrbitPoint const* b) {
  return DistanceTo10PerCentFloat(a->fWindowPosition.h, a->fWindowPosition.v, b->fWindowPosition.h,
                                  b->fWindowPosition.v);
}

}  // namespace

bool TOrbitDrawer::IsGap(TOrbitPoint const* p, TOrbitPoint const* q) const {
  return fOpen && ((p == fLast && q == fFirst) || (p == fFirst && q == fLast));
}

bool TOrbitDrawer::SplitSegment(TOrbitPoint* p, TOrbitPoint* q) {
  const double from = AnomalyOrZero(p->fAnomaly);
  const double middle = modpi2(from + Positive(AnomalyOrZero(q->fAnomaly) - from) / 2.0);
  auto* point = new (std::nothrow) TOrbitPoint(this, middle, 0);
  if (point == nullptr) {
    fFailed = true;
    return false;
  }
  p->fNext = point;
  point->fNext = q;
  return true;
}

void TOrbitDrawer::RoundOutOrbit() {
  if (fFirst == nullptr || fFailed) return;
  long count = std::min(CountPoints(), kMostSteps);
  long settled = 0;
  TOrbitPoint* start = fFirst;
  for (int iteration = 1;; ++iteration) {
    // The window of four points: p0 -> p1 and p2 -> p3, the pairs at one position skipped.
    int skipped = 0;
    TOrbitPoint* p0 = start;
    TOrbitPoint* p1 = start->fNext;
    while (p0->fWindowPosition == p1->fWindowPosition && p1 != start && skipped <= kMostSkippedPairs) {
      p0 = p1;
      p1 = p1->fNext;
      ++skipped;
    }
    TOrbitPoint* p2 = p1;
    TOrbitPoint* p3 = p1->fNext;
    while (p2->fWindowPosition == p3->fWindowPosition && p2 != start && skipped <= kMostSkippedPairs) {
      p2 = p3;
      p3 = p3->fNext;
      ++skipped;
    }
    if (p1 == start || p2 == start || skipped > kMostSkippedPairs) {
      fFailed = true;  // the ring collapses onto one position
      return;
    }
    const long added = Round2Segments(p0, p1, p2, p3);
    if (added == 0) {
      ++settled;
      p1->fSettledBefore = p0;
      p1->fSettledAfter = p3;
    } else {
      count += added;
      settled = 0;
    }
    if (count > kMostPoints || settled >= count || fFailed || iteration >= kMostWindows) return;
    start = p2;
  }
}

long TOrbitDrawer::Round2Segments(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2, TOrbitPoint* p3) {
  if (p1->fSettledBefore == p0 && p1->fSettledAfter == p3) return 0;
  unsigned long length1 = 0, length2 = 0;
  const bool reaches1 = CanSegmentReachWindow(p0, p1, length1);
  const bool reaches2 = CanSegmentReachWindow(p2, p3, length2);
  if (reaches1 && reaches2 && length1 < kLongSegment && length2 < kLongSegment)
    return Round2ShortSegments(p0, p1, p2, p3);
  long added = 0;
  if (reaches1 && length1 >= kLongSegment && SplitSegment(p0, p1)) ++added;
  if (reaches2 && length2 >= kLongSegment && SplitSegment(p2, p3)) ++added;
  return added;
}

bool TOrbitDrawer::CanSegmentReachWindow(TOrbitPoint const* p, TOrbitPoint const* q, unsigned long& length) const {
  if (IsGap(p, q)) return false;
  if (!Measurable(p) || !Measurable(q)) {
    length = 0;
    return false;
  }
  length = static_cast<unsigned long>(std::max(
      0L, DistanceTo10PerCent(static_cast<long>(p->fWindowPosition.h), static_cast<long>(p->fWindowPosition.v),
                              static_cast<long>(q->fWindowPosition.h), static_cast<long>(q->fWindowPosition.v))));
  auto inFrame = [this](TOrbitPoint const* point) {
    return fWindowFrame.top <= point->fWindowPosition.v && point->fWindowPosition.v < fWindowFrame.bottom &&
           fWindowFrame.left <= point->fWindowPosition.h && point->fWindowPosition.h < fWindowFrame.right;
  };
  if (inFrame(p) || inFrame(q)) return true;
  // How large the arc can be on screen: its length in AU over the nearer end's distance.
  double arc = Positive(q->fAnomaly - p->fAnomaly) * fA;
  if (fE > 0.1) arc *= std::sqrt(fE * fE - 2.0 * fE * std::min(p->fCosine, q->fCosine) + 1.0);
  const double nearest = std::min(p->fDistance, q->fDistance);
  const double pixels = nearest > 0.0 ? arc * fPixelsPerRadian / nearest : HUGE_VAL;
  return std::min(p->fWindowDistance, q->fWindowDistance) - 0.5 * pixels <= fWindowRadius + 500.0;
}

long TOrbitDrawer::Round2ShortSegments(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2, TOrbitPoint* p3) {
  if (IsGap(p0, p1) || IsGap(p1, p2) || IsGap(p2, p3)) return 0;
  const double d1 = Distance(p0, p1);
  const double d2 = Distance(p2, p3);
  const double uh = p1->fWindowPosition.h - p0->fWindowPosition.h, uv = p1->fWindowPosition.v - p0->fWindowPosition.v;
  const double wh = p3->fWindowPosition.h - p2->fWindowPosition.h, wv = p3->fWindowPosition.v - p2->fWindowPosition.v;
  const double cross = uh * wv - uv * wh;
  const double dot = uh * wh + uv * wv;
  const bool bent = std::fabs(cross) > 4.0 * std::min(d1, d2);
  if (dot < 0.0) {
    // The path turns back by more than a right angle: its edge lies here.
    if (d1 < 5.0 && d2 < 5.0) return MakeAnEdgePoint(p0, p1, p2, p3, long(d1), long(d2));
  } else {
    if (!bent) return 0;
    if (dot > 0.0 && d1 < 2.0 && d2 < 2.0) return 0;
  }
  // The longer segment is halved (the first on a tie); a failed split still counts, and the
  // drawer has failed then.
  if (d1 >= d2)
    SplitSegment(p0, p1);
  else
    SplitSegment(p2, p3);
  return 1;
}

long TOrbitDrawer::MakeAnEdgePoint(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint*, TOrbitPoint* p3, long d1,
                                   long d2) {
  const double t0 = p0->fAnomaly;
  const double t1 = p1->fAnomaly + (t0 > p1->fAnomaly ? k2Pi : 0.0);
  const double t3 = p3->fAnomaly + (t1 > p3->fAnomaly ? k2Pi : 0.0);
  // The vertex of the parabola through (t0, -d1), (t1, 0) and (t3, -d2).
  const double den = 2.0 * (d1 * (t1 - t3) - d2 * (t1 - t0));
  if (std::fabs(den) <= 1e-10) return 0;
  const double n = t1 - (d1 * (t1 - t3) * (t1 - t3) - d2 * (t1 - t0) * (t1 - t0)) / den;
  if (n < t0 || n > t3) return 0;
  auto* point = new (std::nothrow) TOrbitPoint(this, modpi2(n), 0);
  if (point == nullptr) {
    fFailed = true;
    return 0;
  }
  if (p1 != p3) {
    // A point already within a pixel of the edge makes the new one needless.
    double nearest = double(INT_MAX);
    TOrbitPoint* q = p1;
    for (int step = 0; q != nullptr && q != p3 && step < kMostSteps; ++step, q = q->fNext)
      nearest = std::min(nearest, std::trunc(Distance(q, point)));
    if (nearest < 0.5) {
      delete point;
      return 0;
    }
  }
  if (!InsertByAnomaly(point)) delete point;
  return 1;
}
