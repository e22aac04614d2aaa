// The compass points along the horizon: eight labels in the order they are drawn, each at
// the horizon's altitude and named from the compass list (one edition names the four
// cardinal points from a list of its own); at a pole every way is the same one.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "horizon/TBodyHorizon.h"

namespace {


std::string StringItem(SInt16 list, SInt16 item) {
  const LStr255 text(list, item);
  return ToStdString(text);
}

TEST(BodyHorizonCompass, EightPointsAlongTheHorizonNamedAsTheyFace) {
  const double s = -0.0098906;  // refraction's 34' below the geometric horizon
  const double c = std::sqrt(1.0 - s * s);
  const auto points = TBodyHorizon::CompassPoints(s, 0.8, '\0');
  // Drawing order and names; the local frame has x north and y west.
  const char* names[8] = {"NE", "N", "NW", "W", "SW", "S", "SE", "E"};
  const double bearings[8] = {45, 0, 315, 270, 225, 180, 135, 90};  // degrees from north through east
  for (size_t k = 0; k < 8; ++k) {
    const auto& p = points[k];
    EXPECT_EQ(StringItem(kCompassStrings, p.item), names[k]) << k;
    EXPECT_FALSE(p.cardinalList);
    EXPECT_NEAR(p.direction.z, s, 1e-12);
    EXPECT_NEAR(std::hypot(p.direction.x, p.direction.y), c, 1e-9);
    const double bearing = std::fmod(-std::atan2(p.direction.y, p.direction.x) * 180.0 / M_PI + 360.0, 360.0);
    EXPECT_NEAR(bearing, bearings[k], 1e-6) << names[k];
  }
  // The edition 'k' names the cardinal points from their own list, with the same texts.
  const auto k = TBodyHorizon::CompassPoints(s, 0.8, 'k');
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(k[i].cardinalList, i % 2 == 1) << names[i];
    if (k[i].cardinalList) {
      EXPECT_EQ(StringItem(kCardinalCompassStrings, k[i].item), names[i]);
    }
  }
}

TEST(BodyHorizonCompass, AtAPoleEveryPointNamesTheOneWayThereIs) {
  struct Case {
    double latitude;
    const char* name;
  };
  const Case cases[] = {{kHalfPi - 0.0005, "S"}, {-(kHalfPi - 0.0005), "N"}};
  for (const Case& pole : cases)
    for (const auto& p : TBodyHorizon::CompassPoints(0.0, pole.latitude, '\0'))
      EXPECT_EQ(StringItem(kCompassStrings, p.item), pole.name) << pole.latitude;
  // Just short of the pole's 0.001 radian the points keep their own names.
  const auto near = TBodyHorizon::CompassPoints(0.0, kHalfPi - 0.0011, '\0');
  EXPECT_EQ(StringItem(kCompassStrings, near[1].item), "N");
  EXPECT_EQ(StringItem(kCompassStrings, near[5].item), "S");
}

}  // namespace
