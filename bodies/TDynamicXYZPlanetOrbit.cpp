// A space mission's orbit: the polyline of its tabulated path, rebuilt each frame.

#include <algorithm>
#include <cmath>

#include "bodies/PlanetColours.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticXYZPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

namespace {

constexpr double kFutureDimming = 0.4;
// cos 179 degrees: a path that turns by 1 degree or less at a point is straight there.
constexpr double kStraightCosine = -0.999847695;
// Halvings of one gap at most: 2^12 pieces between two neighbours is far below a pixel.
constexpr int kMostSmoothingDepth = 12;
// A viewer within a metre of a body's surface is inside its disk.
constexpr double kInsideDiskFactor = 1.0000156785520544;

// The cosine of the angle at `at` between the window vectors to `a` and to `b`; not a
// number when either has length 0.
double BendCosine(const FPoint& at, const FPoint& a, const FPoint& b) {
  const double ax = a.h - at.h, ay = a.v - at.v, bx = b.h - at.h, by = b.v - at.v;
  return (ax * bx + ay * by) / (std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by));
}

}  // namespace

TCartesian TDynamicXYZPlanet::TurnWithParent(const TCartesian& sample, double sampleT, double now) {
  TDynamicPlanet* parent = GetParentPlanet();
  TTime* time = GetTime();
  if (parent == nullptr || time == nullptr) return sample;
  // Ecliptic of the sample's date to the equator of that date, into the parent's body
  // frame then, out of it now, and back to the ecliptic of now.
  // One date for every sample, kept between builds: its Earth orientation is evaluated
  // again only when the samples move on by more than its cache's span. Main thread only.
  static TTime then;
  then.SetDynamicCenturies(sampleT);
  TMatrix eclipticThen, eclipticNow, toBodyThen, toBodyNow;
  then.GetEclipticMatrixFloat(eclipticThen);
  time->GetEclipticMatrixFloat(eclipticNow);
  parent->CalculatePlanetMatrixFloat(toBodyThen, sampleT);
  parent->CalculatePlanetMatrixFloat(toBodyNow, now);
  const TCartesian onBody = toBodyThen * (eclipticThen * sample);
  TCartesian equatorNow;
  equatorNow.InverseMatrixTimesVector(toBodyNow, onBody);
  TCartesian out;
  out.InverseMatrixTimesVector(eclipticNow, equatorNow);
  return out;
}

void TDynamicXYZPlanet::NaturalToWindow(TPlanetScene& scene, const TCartesian& origin, const FRect& window,
                                        TOrbitPointXYZ& point) {
  TCartesian v;
  CoordinateSystemEnum system = kEclipticCoordinates;
  if (IsOrbitPlanetCentricXYZ()) {
    v = origin + point.fSamplePosition;
  } else {
    v = origin + gEclipticToEquatorialJ2000Float * point.fSamplePosition;
    system = kJ2000Coordinates;
  }
  point.fViewerPosition = v;
  point.fDirection = v;
  point.fDirection.Normalize();
  point.fProjected = scene.CoordSphere2Window(system, point.fDirection, point.fWindowPoint);
  const FPoint& p = point.fWindowPoint;
  point.fInWindow = point.fProjected && window.top <= p.v && p.v < window.bottom && window.left <= p.h &&
                    p.h < window.right;
}

void TDynamicXYZPlanet::DiscardNonVisibleOrbitPoints() {
  // A point outside the window goes when its neighbours are outside too; the craft and its
  // neighbours stay, and each run of outside points keeps one point next to the window.
  const size_t n = fOrbitPoints.size();
  std::vector<bool> keep(n, true);
  for (size_t i = 0; i < n; ++i) {
    const TOrbitPointXYZ& p = fOrbitPoints[i];
    if (p.fInWindow || p.fIsProbe) continue;
    const bool previousOut = i == 0 || !fOrbitPoints[i - 1].fInWindow;
    const bool nextOut = i + 1 >= n || !fOrbitPoints[i + 1].fInWindow;
    const bool nearProbe = (i > 0 && fOrbitPoints[i - 1].fIsProbe) || (i + 1 < n && fOrbitPoints[i + 1].fIsProbe);
    if (previousOut && nextOut && !nearProbe) keep[i] = false;
  }
  std::vector<TOrbitPointXYZ> kept;
  kept.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) kept.push_back(fOrbitPoints[i]);
  fOrbitPoints.swap(kept);
}

int TDynamicXYZPlanet::SmoothOrbitBetweenPoints(TPlanetScene& scene, const TCartesian& origin, const FRect& window,
                                                size_t a, size_t b, int depth) {
  if (depth >= kMostSmoothingDepth || a >= fOrbitPoints.size() || b >= fOrbitPoints.size()) return 0;
  const TStaticXYZPlanet* body = GetXYZStatic();
  const double now = SituationTime();
  TOrbitPointXYZ mid;
  mid.fTime = 0.5 * (fOrbitPoints[a].fTime + fOrbitPoints[b].fTime);
  mid.fSamplePosition = CalculatePositionAtTime(mid.fTime);
  // Over the turning parent the midpoint keeps its place above the ground like the
  // samples around it.
  if (body != nullptr && body->fGeoFrame) mid.fSamplePosition = TurnWithParent(mid.fSamplePosition, mid.fTime, now);
  NaturalToWindow(scene, origin, window, mid);
  if (!mid.fProjected) return 0;
  const double c = BendCosine(mid.fWindowPoint, fOrbitPoints[a].fWindowPoint, fOrbitPoints[b].fWindowPoint);
  if (!(c > kStraightCosine)) return 0;  // straight, or a point on top of a neighbour
  fOrbitPoints.insert(fOrbitPoints.begin() + std::ptrdiff_t(b), mid);
  int inserted = 1;
  inserted += SmoothOrbitBetweenPoints(scene, origin, window, a, b, depth + 1);
  const size_t midNow = b + size_t(inserted - 1);
  inserted += SmoothOrbitBetweenPoints(scene, origin, window, midNow, midNow + 1, depth + 1);
  return inserted;
}

void TDynamicXYZPlanet::RoundOutOrbitSection(TPlanetScene& scene, const TCartesian& origin, const FRect& window,
                                             size_t probe) {
  if (fOrbitPoints.size() <= 2 || probe >= fOrbitPoints.size()) return;
  if (probe > 0) probe += size_t(SmoothOrbitBetweenPoints(scene, origin, window, probe - 1, probe, 0));
  if (probe + 1 < fOrbitPoints.size()) SmoothOrbitBetweenPoints(scene, origin, window, probe, probe + 1, 0);
}

void TDynamicXYZPlanet::OptimizeOrbitCurve() {
  if (fOrbitPoints.size() <= 2) return;
  std::vector<TOrbitPointXYZ>& p = fOrbitPoints;
  size_t previous = 0, current = 1, next = 2;
  while (next < p.size()) {
    if (p[next].fStartsStrip) {
      previous = next;
      current = next + 1;
      next = next + 2;
      continue;
    }
    const TOrbitPointXYZ& c = p[current];
    const double cosine = BendCosine(c.fWindowPoint, p[previous].fWindowPoint, p[next].fWindowPoint);
    if (!c.fStartsStrip && !c.fEndsStrip && !c.fIsProbe && (cosine < kStraightCosine || std::isnan(cosine))) {
      p.erase(p.begin() + std::ptrdiff_t(current));  // the previous point stays
      next = current + 1;
    } else {
      previous = current;
      current = next;
      ++next;
    }
  }
}

bool TDynamicXYZPlanet::IsOrbitPointBehindPlanet(const TOrbitPointXYZ& point, const TCartesian& bodyToViewer,
                                                 const TCartesian& viewerToBody, TDynamicPlanet& body,
                                                 double& ratio) {
  const double L = bodyToViewer.GetLength();
  const double R = body.GetRealRadius() * body.GetEnlargmentFactor();
  double h = 0.0;
  if (L < R * kInsideDiskFactor + kAUPerMetre) {
    h = kHalfPi;
    body.GetRadianDiskRadius(L, body.GetEnlargmentFactor());  // sets its inside-the-disk flag
  } else {
    h = body.GetRadianDiskRadius(L, body.GetEnlargmentFactor());
  }
  if (!(h > 0.0)) return false;
  const double alpha = TCartesian::AngleBetweenPoints2(point.fViewerPosition, viewerToBody);
  ratio = alpha / h;
  // Within the disk seen from the viewer, and beyond the limb seen from the body's centre.
  return h > alpha && TCartesian::AngleBetweenPoints2(bodyToViewer, point.fViewerPosition - viewerToBody) > kHalfPi - h;
}

void TDynamicXYZPlanet::DiscardPointsBehindPlanets(TPlanetScene& scene, const TCartesian& origin,
                                                   const FRect& window) {
  TDynamicPlanet* root = fPlanetSituation != nullptr ? fPlanetSituation->GetRootPlanet() : nullptr;
  TTime* time = GetTime();
  if (root == nullptr || time == nullptr || fOrbitPoints.empty()) return;
  TDynamicPlanet* earth = root->FindPlanet(kEarthID);
  TDynamicPlanet* moon = root->FindPlanet(kMoonID);
  if (earth == nullptr || moon == nullptr) return;
  FPoint centre;
  const bool earthInScene = earth->IsPlanetInScene(&scene, centre);
  const bool moonInScene = moon->IsPlanetInScene(&scene, centre);
  if (!earthInScene && !moonInScene) return;
  TMatrix ecliptic;
  time->GetEclipticMatrixFloat(ecliptic);
  TCartesian E, M;  // viewer to the Earth and to the Moon, ecliptic of date
  E.InverseMatrixTimesVector(ecliptic, earth->GetViewerPlanetVectorCached());
  M.InverseMatrixTimesVector(ecliptic, moon->GetViewerPlanetVectorCached());
  const TCartesian minusE = -E, minusM = -M;

  std::vector<TOrbitPointXYZ>& p = fOrbitPoints;
  for (TOrbitPointXYZ& point : p) {
    if (IsOrbitPointBehindPlanet(point, minusM, M, *moon, point.fMoonRatio)) {
      point.fBehindMoon = true;
      point.fEarthRatio = -1.0;
      point.fDiscard = true;
    } else if (IsOrbitPointBehindPlanet(point, minusE, E, *earth, point.fEarthRatio)) {
      point.fBehindEarth = true;
      point.fDiscard = true;
    }
  }
  // The last hidden point next to a visible one moves to the disk's edge, where the line
  // then starts or ends.
  auto moveToEdge = [&](TOrbitPointXYZ& point, const TOrbitPointXYZ& towards) {
    // Both ratios of a visible point were measured above.
    double r = 0.0, q = 0.0;
    if (point.fBehindEarth) {
      r = point.fEarthRatio;
      q = towards.fEarthRatio;
    } else if (point.fBehindMoon) {
      r = point.fMoonRatio;
      q = towards.fMoonRatio;
    }
    if (r < 1.0 && 1.0 < q) {
      const double f = (1.0 - r) / (q - r);
      TCartesian step = towards.fSamplePosition - point.fSamplePosition;
      step.MultByFactor(f);
      point.fSamplePosition = point.fSamplePosition + step;
      point.fTime += (towards.fTime - point.fTime) * f;
      NaturalToWindow(scene, origin, window, point);
    }
  };
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (!p[i].fDiscard || p[i + 1].fDiscard) continue;
    p[i].fDiscard = false;
    p[i].fStartsStrip = true;
    moveToEdge(p[i], p[i + 1]);
  }
  for (size_t i = p.size() - 1; i > 0; --i) {
    if (!p[i].fDiscard || p[i - 1].fDiscard) continue;
    p[i].fDiscard = false;
    p[i].fEndsStrip = true;
    moveToEdge(p[i], p[i - 1]);
  }
  p.erase(std::remove_if(p.begin(), p.end(), [](const TOrbitPointXYZ& point) { return point.fDiscard; }), p.end());
}

void TDynamicXYZPlanet::AssignOrbitDepthCueingColors(const TTrajectoryOptions& options, double now) {
  if (fOrbitPoints.size() < 2) return;
  const TStaticXYZPlanet* body = GetXYZStatic();
  double dmin = 1e99, dmax = 0.0;
  for (TOrbitPointXYZ& p : fOrbitPoints) {
    RGBColor base = fStaticPlanet->fOrbitColour;
    if (body != nullptr && body->GetOrbitColorOverrideCount() > 0) body->GetOrbitColorOverride(p.fTime, base);
    double f = p.fTime > now && options.fDimAfterNow ? kFutureDimming : 1.0;
    p.fColour[0] = float(base.red / 65535.0 * f);
    p.fColour[1] = float(base.green / 65535.0 * f);
    p.fColour[2] = float(base.blue / 65535.0 * f);
    p.fDistance = p.fViewerPosition.GetLength();
    dmin = std::min(dmin, p.fDistance);
    dmax = std::max(dmax, p.fDistance);
  }
  const double k = std::clamp(dmax > 0.0 ? (dmin / dmax) * (dmin / dmax) : 1.0, 0.1, 1.0);
  for (TOrbitPointXYZ& p : fOrbitPoints) {
    // The nearest point at full colour, the farthest at k (all at full when they are equally
    // far).
    const double cue = dmax > dmin ? (dmax - p.fDistance) / (dmax - dmin) * (1.0 - k) + k : 1.0;
    for (int c = 0; c < 3; ++c) {
      p.fColour[c] = float(p.fColour[c] * cue);
      if (options.fOverWhiteSky) p.fColour[c] = 1.0f - p.fColour[c];
    }
    p.fColour[3] = float(options.fOpacity);
  }
}

void TDynamicXYZPlanet::BuildOrbitXYZ(TPlanetScene& scene, const TTrajectoryOptions& options) {
  const TStaticXYZPlanet* body = GetXYZStatic();
  TDynamicPlanet* parent = GetParentPlanet();
  TTime* time = GetTime();
  if (body == nullptr || parent == nullptr || time == nullptr) return;
  const std::vector<TSpacetimeValue>& s = body->fSamples;
  const double now = SituationTime();

  // The parent seen from the viewer, in the frame the samples are projected in.
  TCartesian origin;
  if (IsOrbitPlanetCentricXYZ()) {
    TMatrix ecliptic;
    time->GetEclipticMatrixFloat(ecliptic);
    origin.InverseMatrixTimesVector(ecliptic, parent->GetViewerPlanetVectorCached());
  } else {
    TMatrix toJ2000;
    time->GetPrecessMatrixFloat(toJ2000, true);
    origin = toJ2000 * parent->GetViewerPlanetVectorCached();
  }
  const QDRect rect = scene.GetViewRect();
  const FRect window(float(rect.top), float(rect.left), float(rect.bottom - 1), float(rect.right - 1));

  fOrbitPoints.clear();
  if (!options.fWhole && !(fComputedTime > body->fStartTime)) return;  // no orbit before launch
  auto add = [&](const TSpacetimeValue& sample, bool starts, bool ends) {
    TOrbitPointXYZ p;
    p.fTime = sample.fTime;
    p.fSamplePosition = TCartesian(sample.fX, sample.fY, sample.fZ);
    // Over the turning parent each sample keeps its place above the ground below it.
    if (body->fGeoFrame) p.fSamplePosition = TurnWithParent(p.fSamplePosition, p.fTime, now);
    p.fStartsStrip = starts;
    p.fEndsStrip = ends;
    NaturalToWindow(scene, origin, window, p);
    fOrbitPoints.push_back(p);
  };
  auto shown = [&](double t) { return options.fWhole || t <= now; };

  bool nowInside = false;
  const std::uint32_t segments = body->GetNumberOfOrbitSegments();
  if (!body->fGeoFrame && segments == 1) {
    nowInside = body->fStartTime <= now && now < body->fEndTime;
    for (const TSpacetimeValue& sample : s)
      if (shown(sample.fTime)) add(sample, false, false);
    if (fOrbitPoints.size() > 1) {
      fOrbitPoints.front().fStartsStrip = true;
      fOrbitPoints.back().fEndsStrip = true;
    }
  } else if (segments > 0) {
    // Segments numbered one after the other join into one line; a gap starts a new one.
    std::uint32_t previous = 0;
    for (std::uint32_t k = 1; k <= segments; ++k) {
      if (GetOrbitSegmentDrawState(k) == 0) continue;
      const bool contiguous = k - 1 == previous;
      if (contiguous && !fOrbitPoints.empty()) fOrbitPoints.back().fEndsStrip = false;
      std::uint32_t first = 0, last = 0;
      previous = k;
      if (!body->GetOrbitPointIndexExtents(k, first, last) || first >= s.size() || last >= s.size() || first > last)
        continue;
      if (!nowInside && s[first].fTime <= now) nowInside = now < s[last].fTime;
      if (!shown(s[first].fTime)) continue;
      add(s[first], true, contiguous);
      for (std::uint32_t i = first + 1; i <= last; ++i)
        if (shown(s[i].fTime)) add(s[i], false, false);
      fOrbitPoints.back().fStartsStrip = false;
      fOrbitPoints.back().fEndsStrip = true;
    }
  }
  if (fOrbitPoints.empty()) return;

  // The craft where it is now, on the path, with the path around it smoothed.
  if (nowInside) {
    TOrbitPointXYZ probe;
    probe.fTime = now;
    probe.fSamplePosition = CalculatePositionAtTime(now);
    NaturalToWindow(scene, origin, window, probe);
    if (probe.fInWindow) {
      probe.fIsProbe = true;
      if (!options.fWhole) {
        fOrbitPoints.back().fEndsStrip = false;
        fOrbitPoints.push_back(probe);
      } else if (fOrbitPoints.size() <= 1) {
        fOrbitPoints.push_back(probe);  // at the end: nothing to round out
      } else {
        // Only strictly between two points' times.
        for (size_t i = 1; i < fOrbitPoints.size(); ++i)
          if (fOrbitPoints[i - 1].fTime < now && now < fOrbitPoints[i].fTime) {
            fOrbitPoints.insert(fOrbitPoints.begin() + std::ptrdiff_t(i), probe);
            break;
          }
      }
    }
  }
  DiscardNonVisibleOrbitPoints();
  for (size_t i = 0; i < fOrbitPoints.size(); ++i)
    if (fOrbitPoints[i].fIsProbe) {
      RoundOutOrbitSection(scene, origin, window, i);
      break;
    }
  if (body->fPlanetCentric) DiscardPointsBehindPlanets(scene, origin, window);

  // Strips begin and end at the window's edge.
  const size_t n = fOrbitPoints.size();
  if (n > 1) {
    fOrbitPoints.front().fStartsStrip = true;
    fOrbitPoints.back().fEndsStrip = true;
    for (size_t i = 1; i + 1 < n; ++i) {
      TOrbitPointXYZ& p = fOrbitPoints[i];
      if (p.fInWindow) continue;
      if (fOrbitPoints[i + 1].fInWindow) p.fStartsStrip = true;
      if (fOrbitPoints[i - 1].fInWindow) p.fEndsStrip = true;
    }
  }
  // Points within a pixel of the last kept one go.
  std::vector<TOrbitPointXYZ> thinned;
  thinned.reserve(n);
  for (const TOrbitPointXYZ& p : fOrbitPoints) {
    if (!thinned.empty()) {
      const TOrbitPointXYZ& r = thinned.back();
      const bool close = std::fabs(std::trunc(p.fWindowPoint.h) - std::trunc(r.fWindowPoint.h)) <= 1.0 &&
                         std::fabs(std::trunc(p.fWindowPoint.v) - std::trunc(r.fWindowPoint.v)) <= 1.0;
      if (close && !p.fIsProbe && !p.fStartsStrip && !p.fEndsStrip) continue;
    }
    thinned.push_back(p);
  }
  fOrbitPoints.swap(thinned);
  OptimizeOrbitCurve();
  AssignOrbitDepthCueingColors(options, now);
  if (fOrbitPoints.size() > 1) {
    fOrbitPoints.front().fStartsStrip = true;
    fOrbitPoints.back().fStartsStrip = false;
    fOrbitPoints.back().fEndsStrip = true;
  }
}
