// The boundary scan over a made-up eclipse whose states change at known instants: the full
// model's changes lie 0.4 s after the interpolated ones, a two-second annular phase interrupts
// the total one, and the scan finds the same second, and meets the same states, whether it
// judges every second or passes over the seconds its positions say cannot change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "events/TEclipseBoundaryScan.h"
#include "events/TInterestingEvent.h"

namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kMiddle = 2460000.3;  // the eclipse's middle (JD)

// Seconds from the middle where the state changes, and the state after each.
struct Change {
  double seconds;
  int state;
};
constexpr Change kChanges[] = {{-5400.25, 2}, {-1800.5, 3}, {-300.75, 4}, {-298.6, 3}, {1700.3, 2}, {6100.8, 0}};

int StateAt(double seconds) {
  int state = 0;
  for (const Change& c : kChanges)
    if (seconds >= c.seconds) state = c.state;
  return state;
}

struct Scan {
  double found;
  std::vector<int> seen;  // the states met, each run of one state once
  std::uint64_t fullEvaluations;
};

Scan ScanFromTheMiddle(bool passOver, int direction, double reach) {
  TEclipseBoundaryScan::Model model;
  model.fPositionsAt = [](double jd) {
    TEclipseBoundaryScan::Positions p{};
    p[0] = (jd - kMiddle) * 86400.0;  // seconds from the middle: interpolated exactly
    return p;
  };
  model.fStateOf = [](const TEclipseBoundaryScan::Positions& p) { return StateAt(p[0]); };
  model.fStateAt = [](double jd) { return StateAt((jd - kMiddle) * 86400.0 - 0.4); };
  if (passOver) {
    model.fSteadySeconds = [](const TEclipseBoundaryScan::Positions& p) {
      double nearest = 1e9;
      for (const Change& c : kChanges) nearest = std::min(nearest, std::fabs(p[0] - c.seconds));
      return nearest * 0.9;
    };
  }
  TEclipseBoundaryScan scan(std::move(model), kMiddle);
  Scan out;
  out.found = scan.FirstClearSecond(kMiddle, direction, reach, [&](int state) {
    if (out.seen.empty() || out.seen.back() != state) out.seen.push_back(state);
  });
  out.fullEvaluations = scan.GetFullEvaluations();
  return out;
}

TEST(EclipseBoundaryScan, PassingOverSteadySecondsFindsTheSameSecondAndStates) {
  struct Case {
    int direction;
    double reach;  // days
    // Seconds from the middle, or kNoEventTime: the second after the full model's change,
    // each second the one before plus a second in Julian days (near JD 2460000 that sum falls
    // some 5 microseconds short each time).
    double found;
    std::vector<int> seen;
  };
  const Case kCases[] = {
      {+1, 0.1, 6101.967, {3, 2, 0}},
      {-1, 0.1, -5399.971, {3, 4, 3, 2, 0}},
      {+1, 3000.0 * kSecond, kNoEventTime, {3, 2}},  // the reach ends inside the eclipse
      {-1, 1000.0 * kSecond, kNoEventTime, {3, 4, 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", reach " << c.reach * 86400.0 << " s");
    const Scan everySecond = ScanFromTheMiddle(false, c.direction, c.reach);
    const Scan passing = ScanFromTheMiddle(true, c.direction, c.reach);
    if (c.found == kNoEventTime) {
      EXPECT_EQ(everySecond.found, kNoEventTime);
    } else {
      EXPECT_NEAR((everySecond.found - kMiddle) * 86400.0, c.found, 0.01);
    }
    EXPECT_EQ(passing.found, everySecond.found);  // the very same sum of seconds
    EXPECT_EQ(everySecond.seen, c.seen);
    EXPECT_EQ(passing.seen, c.seen);
    EXPECT_EQ(passing.fullEvaluations, everySecond.fullEvaluations);
  }
}

}  // namespace
