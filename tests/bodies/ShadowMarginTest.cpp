// How far the Moon can move before the eclipse it makes or suffers could change: swept across
// the line from the Sun through the Earth a kilometre at a time, the state never changes
// within the margin told at any sample, and the margin shrinks to a step at each change.
// Both the Earth's shadow at the Moon and the Moon's shadow on the Earth, centrally and off
// centre, near perigee (total), near apogee (annular) and between (hybrid).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

#include "bodies/PlanetMagnitude.h"
#include "bodies/SolarEclipseGeometry.h"
#include "foundation/geometry/TCartesian.h"

namespace {

constexpr double kKm = 6.68458712405579e-09;  // AU
constexpr double kEarthRadius = 6378.14 * kKm;
constexpr double kMoonRadius = 1737.4 * kKm;
const TCartesian kEarth(0.6, 0.72, 0.31);  // AU, near 1 AU from the Sun

struct Sample {
  int state;
  double margin;  // AU
};

// Checks a sweep of samples a step (AU) apart: no state differs from a sample's nearer than
// its margin, and the samples either side of every change have margins under two steps.
// Returns the largest margin.
double CheckSweep(const std::vector<Sample>& sweep, double step) {
  std::vector<std::size_t> changes;  // samples whose state differs from the one before
  for (std::size_t i = 1; i < sweep.size(); ++i)
    if (sweep[i].state != sweep[i - 1].state) changes.push_back(i);
  double largest = 0.0;
  std::size_t next = 0;  // the first change after sample i
  for (std::size_t i = 0; i < sweep.size(); ++i) {
    while (next < changes.size() && changes[next] <= i) ++next;
    const Sample& s = sweep[i];
    EXPECT_GE(s.margin, 0.0) << "sample " << i;
    if (next < changes.size())
      EXPECT_LT(s.margin, double(changes[next] - i) * step) << "sample " << i << ", change ahead at " << changes[next];
    if (next > 0)
      EXPECT_LT(s.margin, double(i - (changes[next - 1] - 1)) * step)
          << "sample " << i << ", change behind at " << changes[next - 1];
    largest = std::max(largest, s.margin);
  }
  for (std::size_t c : changes) {
    EXPECT_LT(sweep[c - 1].margin, 2.0 * step) << "before the change at " << c;
    EXPECT_LT(sweep[c].margin, 2.0 * step) << "after the change at " << c;
  }
  return largest;
}

TCartesian Times(TCartesian v, double k) {
  v.MultByFactor(k);
  return v;
}

// Two directions across the line from the Sun through the Earth, a unit each.
void Across(TCartesian& u, TCartesian& v) {
  TCartesian outward = kEarth;
  outward.Normalize();
  u.AssignCrossProduct(outward, TCartesian(0.0, 0.0, 1.0));
  u.Normalize();
  v.AssignCrossProduct(outward, u);
  v.Normalize();
}

TEST(ShadowMargin, TheEarthsShadowHoldsItsStateWithinTheMarginAtTheMoon) {
  TCartesian u, v;
  Across(u, v);
  TCartesian outward = kEarth;
  outward.Normalize();
  const double distance = 384400.0 * kKm;
  const ShadowGeometry g{kMoonRadius, kEarthRadius, distance, 1.4e6 * kKm};
  std::set<int> states;
  for (const double offset : {0.0, 3000.0, 6000.0, 9000.0}) {  // km off the line, across the sweep
    SCOPED_TRACE(testing::Message() << offset << " km off the shadow's axis");
    std::vector<Sample> sweep;
    for (double km = -14000.0; km <= 14000.0; km += 1.0) {
      const TCartesian moon = kEarth + Times(outward, distance) + Times(u, km * kKm) + Times(v, offset * kKm);
      sweep.push_back({EarthShadowStateAtMoon(moon, kEarth, g), EarthShadowMarginAtMoon(moon, kEarth, g)});
      states.insert(sweep.back().state);
    }
    EXPECT_GT(CheckSweep(sweep, kKm), 1000.0 * kKm);
  }
  EXPECT_EQ(states, (std::set<int>{0, 1, 2, 3}));
}

TEST(ShadowMargin, TheMoonsShadowHoldsItsStateWithinTheMarginOnTheEarth) {
  TCartesian u, v;
  Across(u, v);
  TCartesian toward = kEarth;
  toward.Normalize();
  toward.MultByFactor(-1.0);
  std::set<int> states;
  // Near perigee, between (the umbra's tip near the ground), near apogee.
  for (const double distance : {357000.0, 371000.0, 406000.0}) {
    for (const double offset : {0.0, 3200.0, 6100.0, 6378.0, 6600.0, 8000.0}) {
      SCOPED_TRACE(testing::Message() << "the Moon " << distance << " km away, " << offset << " km off the axis");
      std::vector<Sample> sweep;
      for (double km = -12000.0; km <= 12000.0; km += 1.0) {
        const TCartesian fromEarth = Times(toward, distance * kKm) + Times(u, km * kKm) + Times(v, offset * kKm);
        const TCartesian moon = kEarth + fromEarth;
        const bool reaches = ShadowReachesPlanet(fromEarth, kEarth, kEarthRadius, kMoonRadius);
        sweep.push_back({SolarEclipseState(kEarth, moon, reaches, kEarthRadius, kMoonRadius),
                         SolarEclipseMargin(fromEarth, kEarth, moon, kEarthRadius, kMoonRadius)});
        states.insert(sweep.back().state);
      }
      EXPECT_GT(CheckSweep(sweep, kKm), 1000.0 * kKm);
    }
  }
  EXPECT_EQ(states, (std::set<int>{0, 2, 3, 4}));
}

}  // namespace
