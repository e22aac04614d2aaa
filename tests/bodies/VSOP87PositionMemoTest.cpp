// The memo of series positions shared by the situations: a position is found only for the
// very data, time and terms it was summed with, and the times of a month's search at two-hour
// steps stay in it.

#include "bodies/VSOP87PositionMemo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void FillStops(VSOP87PositionMemo::Stops& stops, SInt32 first) {
  for (int v = 0; v < 3; ++v)
    for (int a = 0; a < 6; ++a) stops[v][a] = first + 6 * v + a;
}

}  // namespace

TEST(VSOP87PositionMemo, FindsOnlyWhatWasKeptForTheSameDataTimeAndTerms) {
  VSOP87PositionMemo memo;
  const int data = 0, otherData = 0;
  VSOP87PositionMemo::Stops stops;
  FillStops(stops, 10);
  double found[3] = {};
  EXPECT_FALSE(memo.Find(&data, 0.25, stops, found)) << "empty";

  const double kept[3] = {4.1, -0.02, 1.52};
  memo.Keep(&data, 0.25, stops, kept);
  ASSERT_TRUE(memo.Find(&data, 0.25, stops, found));
  EXPECT_EQ(found[0], kept[0]);
  EXPECT_EQ(found[1], kept[1]);
  EXPECT_EQ(found[2], kept[2]);

  VSOP87PositionMemo::Stops fewerTerms;
  FillStops(fewerTerms, 10);
  fewerTerms[2][5] -= 1;
  struct Miss {
    const char* what;
    const void* data;
    double time;
    const VSOP87PositionMemo::Stops* stops;
  };
  const Miss misses[] = {{"another data block", &otherData, 0.25, &stops},
                         {"another time", &data, 0.25 + 1e-12, &stops},
                         {"one term fewer in the last series", &data, 0.25, &fewerTerms}};
  for (const Miss& m : misses) EXPECT_FALSE(memo.Find(m.data, m.time, *m.stops, found)) << m.what;

  memo.Forget();
  EXPECT_FALSE(memo.Find(&data, 0.25, stops, found)) << "forgotten";
}

TEST(VSOP87PositionMemo, AMonthOfTwoHourStepsStaysNearlyWhole) {
  // The appulse search's records: 36 a day over 30 days and one on each side, in Julian
  // centuries from J2000.
  VSOP87PositionMemo memo;
  const int data = 0;
  VSOP87PositionMemo::Stops stops;
  FillStops(stops, 0);
  std::vector<double> times;
  const double start = (2461390.5 - 2451545.0) / 36525.0, step = 1.0 / 36.0 / 36525.0;
  for (int i = -1; i <= 30 * 36 + 1; ++i) times.push_back(start + i * step);
  for (double t : times) {
    const double position[3] = {t, 0.0, 1.0};
    memo.Keep(&data, t, stops, position);
  }
  int found = 0;
  for (double t : times) {
    double position[3] = {};
    if (memo.Find(&data, t, stops, position)) {
      ++found;
      EXPECT_EQ(position[0], t);
    }
  }
  EXPECT_GE(found, int(times.size() * 9 / 10));
}
