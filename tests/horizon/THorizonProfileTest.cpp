// A skyline profile's points and heights: completion with the cardinal points, merging of
// close points, the stepped and smooth heights between points, node editing with its
// bounds and keys, and the written record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LHandleStream.h"
#include "horizon/TFarHorizonProfile.h"
#include "horizon/THorizonProfile.h"
#include "horizon/TNodeSelection.h"
#include "platform/EventLoop.h"

namespace {

constexpr RGBColor kDay{0, 30000, 0};
constexpr RGBColor kNight{0, 8000, 0};

std::unique_ptr<THorizonProfile> MakeProfile(std::initializer_list<TProfilePoint> points, bool smooth) {
  auto profile = std::make_unique<THorizonProfile>(3000.0, kDay, kNight, smooth);
  for (const TProfilePoint& p : points) profile->AddPoint(p.azimuth, p.height);
  profile->FinishedAddingPoints();
  return profile;
}

std::vector<std::pair<double, double>> Points(const THorizonProfile& profile) {
  std::vector<std::pair<double, double>> out;
  for (const TProfilePoint& p : profile.GetPoints()) out.emplace_back(p.azimuth, p.height);
  return out;
}

TEST(HorizonProfile, ASinglePointGetsTheFourCardinalPoints) {
  auto profileOwned = MakeProfile({{45, 10}}, false);
  THorizonProfile& profile = *profileOwned;
  const std::vector<std::pair<double, double>> expected = {{0, 0}, {45, 10}, {90, 0}, {180, 0}, {270, 0}};
  EXPECT_EQ(Points(profile), expected);
  // An empty profile stays empty and answers height 0.
  auto emptyOwned = MakeProfile({}, true);
  THorizonProfile& empty = *emptyOwned;
  EXPECT_TRUE(empty.GetPoints().empty());
  EXPECT_EQ(empty.AzimuthToElevation(123.0), 0.0);
}

TEST(HorizonProfile, OfTwoPointsCloserThanAThirdOfADegreeTheFirstAfterSortingStays) {
  auto profileOwned = MakeProfile({{100.2, 7}, {10, 1}, {100.0, 5}, {200, 2}, {300, 3}}, false);
  THorizonProfile& profile = *profileOwned;
  const std::vector<std::pair<double, double>> expected = {{10, 1}, {100.0, 5}, {200, 2}, {300, 3}};
  EXPECT_EQ(Points(profile), expected);
  // After a removal the walk moves on: of three points 0.2 degrees apart the third is
  // compared with the first's successor's successor and stays.
  auto threeOwned = MakeProfile({{50.0, 1}, {50.2, 2}, {50.4, 3}, {200, 0}, {300, 0}}, false);
  THorizonProfile& three = *threeOwned;
  EXPECT_EQ(three.GetPoints().size(), 4u);
}

TEST(HorizonProfile, SteppedHeightIsTheNextPointsHeight) {
  auto profileOwned = MakeProfile({{0, 5}, {90, 20}, {180, 10}, {270, 0}}, false);
  THorizonProfile& profile = *profileOwned;
  struct Case {
    double azimuth, height;
  };
  // 90 gives 10: the point at 180 is the first with a larger azimuth; past the last point
  // the first point's height.
  const Case cases[] = {{45, 20}, {90, 10}, {300, 5}, {0, 20}, {269.9, 0}, {359.9, 5}};
  for (const Case& c : cases) EXPECT_EQ(profile.AzimuthToElevation(c.azimuth), c.height) << c.azimuth;
  EXPECT_EQ(profile.BinarySearch(-1.0), 1);
  EXPECT_EQ(profile.BinarySearch(270.0), 5);
  EXPECT_EQ(profile.BinarySearch(100.0), 3);
}

TEST(HorizonProfile, ASmoothProfilePassesThroughItsPointsAndCurvesBetween) {
  auto profileOwned = MakeProfile({{10, 25}, {100, 30}, {200, 40}, {300, 20}, {350, 5}}, true);
  THorizonProfile& profile = *profileOwned;
  for (const TProfilePoint& p : profile.GetPoints())
    EXPECT_NEAR(profile.AzimuthToElevation(p.azimuth), p.height, 1e-9) << p.azimuth;
  // Across north the cubic takes the points on either side (wrapped by a turn).
  const double across = profile.AzimuthToElevation(0.0);
  EXPECT_GT(across, 5.0);
  EXPECT_LT(across, 25.0);
  // Four points on a straight line give the straight line between the middle two (the
  // cubic through points i-2 .. i+1).
  auto lineOwned = MakeProfile({{0, 0}, {90, 90}, {180, 180}, {270, 270}}, true);
  THorizonProfile& line = *lineOwned;
  EXPECT_NEAR(line.AzimuthToElevation(135.0), 135.0, 1e-9);
  EXPECT_NEAR(line.AzimuthToElevation(100.0), 100.0, 1e-9);
}

TEST(HorizonProfile, DistancesAreHeldBetween30mAnd1000km) {
  THorizonProfile profile(3000.0, kDay, kNight, false);
  profile.SetDistance(5.0);
  EXPECT_EQ(profile.GetDistance(nullptr), 30.0);
  profile.SetDistance(5e6);
  EXPECT_EQ(profile.GetDistance(nullptr), 1000000.0);
  // The far horizon lies 225 km away on the Earth.
  TFarHorizonProfile far(kDay, kNight);
  EXPECT_EQ(far.GetDistance(nullptr), 225000.0);
}

TEST(NodeSelection, AzimuthStaysADegreeFromTheNeighbours) {
  auto profileOwned = MakeProfile({{10, 1}, {11, 5}, {12, 2}, {100, 3}, {200, 4}}, false);
  THorizonProfile& profile = *profileOwned;
  TNodeSelection node(nullptr, &profile, 2);
  for (double azimuth : {11.0, 11.5, 10.5, 12.0}) {
    node.SetAngle(azimuth);
    EXPECT_EQ(node.GetAngle(), 11.0) << azimuth;  // bounds 11 and 11 leave nothing between
  }
  TNodeSelection third(nullptr, &profile, 3);
  third.SetAngle(50.0);
  EXPECT_EQ(third.GetAngle(), 50.0);
  TNodeSelection first(nullptr, &profile, 1);
  first.SetAngle(0.0);  // the first point's bound is just above 0
  EXPECT_EQ(first.GetAngle(), 10.0);
  first.SetAngle(5.0);
  EXPECT_EQ(first.GetAngle(), 5.0);
  first.SetElevation(-3.0);
  EXPECT_EQ(first.GetElevation(), 0.0);
}

TEST(NodeSelection, ArrowKeysTurnAndRaiseTheNode) {
  auto profileOwned = MakeProfile({{10, 1}, {50, 20}, {100, 3}, {200, 4}}, false);
  THorizonProfile& profile = *profileOwned;
  TNodeSelection node(nullptr, &profile, 2);
  const auto key = [](UInt8 code, bool option) {
    EventRecord event;
    event.what = keyDown;
    event.message = code;
    event.modifiers = option ? optionKey : 0;
    return event;
  };
  EXPECT_TRUE(node.HandleKeyPress(key(THorizonSelection::kLeftArrow, false)));
  EXPECT_EQ(node.GetAngle(), 54.0);
  EXPECT_TRUE(node.HandleKeyPress(key(THorizonSelection::kRightArrow, true)));
  EXPECT_EQ(node.GetAngle(), 53.0);
  EXPECT_TRUE(node.HandleKeyPress(key(THorizonSelection::kUpArrow, false)));
  EXPECT_EQ(node.GetElevation(), 25.0);
  EXPECT_TRUE(node.HandleKeyPress(key(THorizonSelection::kDownArrow, true)));
  EXPECT_EQ(node.GetElevation(), 24.0);
  EXPECT_FALSE(node.HandleKeyPress(key('a', false)));
  // Stored nowhere: key 0, nothing written.
  EXPECT_EQ(node.GetKey(nullptr), 0u);
  LHandleStream stream;
  node.WriteSelf(&stream);
  EXPECT_EQ(stream.GetLength(), 0);
}

TEST(HorizonProfile, TheRecordRoundsRealsToWholeNumbers) {
  auto profileOwned = MakeProfile({{12.6, 3.4}, {100, 30}, {200, 40}, {300, 20}}, false);
  THorizonProfile& profile = *profileOwned;
  LHandleStream stream;
  profile.WriteToStream(&stream);
  std::string bytes(std::size_t(stream.GetLength()), '\0');
  stream.SetMarker(0, streamFrom_Start);
  SInt32 count = SInt32(bytes.size());
  stream.GetBytes(bytes.data(), count);
  EXPECT_EQ(bytes,
            "\r\rProfile : 0, 30000, 0 : 0, 8000, 0 : 3000 : false\r"
            "Point : 13, 3\rPoint : 100, 30\rPoint : 200, 40\rPoint : 300, 20\r\r\r");
}

}  // namespace
