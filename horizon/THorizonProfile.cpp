// The model of a skyline profile: its points, heights between them and its record.

#include "horizon/THorizonProfile.h"

#include <algorithm>
#include <cmath>

#include "horizon/SceneryText.h"

long THorizonProfile::sLastVertices = 0;

namespace {

// The four cardinal points a profile of one to three points receives.
constexpr TProfilePoint kCardinalPoints[] = {{0.0, 0.0}, {90.0, 0.0}, {180.0, 0.0}, {270.0, 0.0}};

// The point of a 1-based index that may lie beyond either end: wrapped around the profile,
// its azimuth shifted by a turn for every wrap.
TProfilePoint Wrapped(const std::vector<TProfilePoint>& points, long index) {
  const long count = long(points.size());
  double shift = 0.0;
  while (index > count) {
    index -= count;
    shift += 360.0;
  }
  while (index < 1) {
    index += count;
    shift -= 360.0;
  }
  TProfilePoint point = points[std::size_t(index - 1)];
  point.azimuth += shift;
  return point;
}

}  // namespace

THorizonProfile::THorizonProfile(double distance, const RGBColor& day, const RGBColor& night, bool smooth)
    : THorizonElement(distance), fDayColour(day), fNightColour(night), fSmooth(smooth) {}

void THorizonProfile::SetDistance(double metres) {
  fDistance = std::clamp(metres, kMinimumDistance, kMaximumDistance);
}

void THorizonProfile::SetColours(const RGBColor& day, const RGBColor& night) {
  fDayColour = day;
  fNightColour = night;
}

void THorizonProfile::AddPoint(double azimuth, double height) { fPoints.push_back({azimuth, height}); }

void THorizonProfile::FinishedAddingPoints() {
  if (fPoints.empty()) return;
  if (fPoints.size() < 4) fPoints.insert(fPoints.end(), std::begin(kCardinalPoints), std::end(kCardinalPoints));
  // Ascending azimuth; points of equal azimuth keep the order in which they were added.
  const auto byAzimuth = [](const TProfilePoint& a, const TProfilePoint& b) { return a.azimuth < b.azimuth; };
  std::stable_sort(fPoints.begin(), fPoints.end(), byAzimuth);
  // After a removal the walk moves on, so the point that moved up is compared with its new
  // successor, not with the point before it.
  for (std::size_t i = 0; i + 1 < fPoints.size(); ++i)
    if (std::fabs(fPoints[i + 1].azimuth - fPoints[i].azimuth) < kMergeDistance)
      fPoints.erase(fPoints.begin() + long(i) + 1);
  std::stable_sort(fPoints.begin(), fPoints.end(), byAzimuth);
}

long THorizonProfile::BinarySearch(double azimuth) const {
  const long count = long(fPoints.size());
  if (count == 0) return 0;
  if (fPoints.back().azimuth <= azimuth) return count + 1;
  if (azimuth < fPoints.front().azimuth) return 1;
  long lo = 1;
  long hi = count;
  while (hi - lo > 1) {
    const long mid = (lo + hi) / 2;
    if (azimuth >= fPoints[std::size_t(mid - 1)].azimuth)
      lo = mid;
    else
      hi = mid;
  }
  return lo + 1;
}

double THorizonProfile::AzimuthToElevation(double azimuth) const {
  if (fPoints.empty()) return 0.0;
  const long i = BinarySearch(azimuth);
  if (!fSmooth) return Wrapped(fPoints, i).height;

  // The cubic through points i-2 .. i+1 at the azimuth, by Neville's algorithm (Press et
  // al., Numerical Recipes, section 3.1), starting from the point nearest in azimuth.
  constexpr int kOrder = 4;
  double x[kOrder], c[kOrder], d[kOrder];
  int nearest = 0;
  for (int k = 0; k < kOrder; ++k) {
    const TProfilePoint p = Wrapped(fPoints, i - 2 + k);
    x[k] = p.azimuth;
    c[k] = d[k] = p.height;
    if (std::fabs(azimuth - x[k]) < std::fabs(azimuth - x[nearest])) nearest = k;
  }
  double y = c[nearest];
  int ns = nearest - 1;
  for (int m = 1; m < kOrder; ++m) {
    for (int k = 0; k < kOrder - m; ++k) {
      const double ho = x[k] - azimuth;
      const double hp = x[k + m] - azimuth;
      const double denominator = ho - hp;
      // Two points at one azimuth (a profile whose points were never finished): the step.
      if (denominator == 0.0) return Wrapped(fPoints, i).height;
      const double w = (c[k + 1] - d[k]) / denominator;
      d[k] = hp * w;
      c[k] = ho * w;
    }
    y += 2 * (ns + 1) < kOrder - m ? c[ns + 1] : d[ns--];
  }
  return y;
}

void THorizonProfile::WriteToStream(LStream* stream) const {
  using namespace scenerytext;
  WriteLine(stream, "");
  WriteLine(stream, "");
  WriteLine(stream, Item(kProfileKeyword) + " : " + Colour(fDayColour) + " : " + Colour(fNightColour) + " : " +
                        Whole(fDistance) + " : " + Item(fSmooth ? kSmoothWord : kSteppedWord));
  for (const TProfilePoint& point : fPoints)
    WriteLine(stream, Item(kPointKeyword) + " : " + Whole(point.azimuth) + ", " + Whole(point.height));
  WriteLine(stream, "");
  WriteLine(stream, "");
}
