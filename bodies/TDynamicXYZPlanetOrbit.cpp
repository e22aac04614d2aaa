// A space mission's orbit: the polyline of its tabulated path, rebuilt each frame.

#include <algorithm>
#include <cmath>

#include "bodies/PlanetColours.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticXYZPlanet.h"
#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

namespace {

constexpr double kFutureDimming = 0.4;

}  // namespace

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

  // The craft where it is now, on the path.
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
        fOrbitPoints.push_back(probe);
      } else {
        for (size_t i = 1; i < fOrbitPoints.size(); ++i)
          if (fOrbitPoints[i - 1].fTime < now && now < fOrbitPoints[i].fTime) {
            fOrbitPoints.insert(fOrbitPoints.begin() + std::ptrdiff_t(i), probe);
            break;
          }
      }
    }
  }
  DiscardNonVisibleOrbitPoints();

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
  AssignOrbitDepthCueingColors(options, now);
  if (fOrbitPoints.size() > 1) {
    fOrbitPoints.front().fStartsStrip = true;
    fOrbitPoints.back().fStartsStrip = false;
    fOrbitPoints.back().fEndsStrip = true;
  }
}
