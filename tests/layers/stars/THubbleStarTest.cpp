// The 16-byte guide-star record: magnitude codes, directions, guide-star regions and names.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/stars/THubbleStar.h"
#include "layers/stars/TStarOptions.h"

namespace {

struct HubbleRecord {
  unsigned char bytes[THubbleStar::kLength] = {};
  THubbleStar& star() { return THubbleStar::At(bytes); }
};

HubbleRecord At(double raDegrees, double decDegrees, UInt32 packed = 0) {
  HubbleRecord r;
  const double c = std::cos(decDegrees * kRadiansPerDegree);
  r.star().SetXYZ(TCartesian(c * std::cos(raDegrees * kRadiansPerDegree), c * std::sin(raDegrees * kRadiansPerDegree),
                             std::sin(decDegrees * kRadiansPerDegree)));
  r.star().SetPackedWord(packed);
  return r;
}

TEST(THubbleStar, MagnitudeCodesStepByAboutThreeHundredths) {
  struct Case {
    UInt16 code;
    SInt16 hundredths;
  };
  constexpr Case kCases[] = {{128, 0}, {0, -400}, {1023, 2796}, {129, 3}, {448, 1000}, {127, -4}};
  for (Case const& c : kCases) {
    EXPECT_EQ(THubbleStar::MagnitudeFromCode(c.code), c.hundredths) << c.code;
    EXPECT_EQ(THubbleStar::CodeFromMagnitude(c.hundredths), c.code) << c.hundredths;
  }
  // Every magnitude in range comes back within half a step.
  for (long m = -400; m <= 2796; ++m) {
    EXPECT_LE(std::labs(THubbleStar::MagnitudeFromCode(THubbleStar::CodeFromMagnitude(m)) - m), 2) << m;
  }
  HubbleRecord r = At(10, 10, 448 | (3u << 10) | (1234u << 14));
  EXPECT_EQ(r.star().GetMagnitude(), 1000);
  EXPECT_EQ(r.star().GetObjectClass(), 3);
  EXPECT_EQ(r.star().GetNumber(), 1234);
  EXPECT_FALSE(r.star().IsSuppressed());
}

TEST(THubbleStar, DirectionsAreThirtyTwoBitFractionsOfOne) {
  HubbleRecord r = At(90.0, 0.0);
  EXPECT_EQ(r.star().GetRawX(), 0);
  EXPECT_EQ(r.star().GetRawY(), 2147483647);  // 1.0 kept within 32 bits
  TCartesian v;
  r.star().GetXYZFloat(v);
  EXPECT_NEAR(v.y, 1.0, 1e-9);
  EXPECT_FALSE(r.star().TestAndCorrectEndiannessHubble());
  // The same words stored little-endian give a vector far from unit length.
  HubbleRecord swapped = At(30.0, 20.0);
  for (int word = 0; word < 3; ++word) std::reverse(swapped.bytes + 4 * word, swapped.bytes + 4 * word + 4);
  EXPECT_TRUE(swapped.star().TestAndCorrectEndiannessHubble());
}

TEST(THubbleStar, GuideStarRegions) {
  struct Case {
    double ra, dec;
    long region;
  };
  const Case kCases[] = {
      {0.0, 0.0, 1},            // the first star of band 12
      {0.0, -1e-7, 4663},       // just south of the equator: the first region of band 11
      {0.0, -90.0, 9490 + 3 * 4},  // the south pole: band 0's polar-most row of large region 730
      {359.99, -89.0, 9490 + 2 * 16 + 3 * 4 + 3},  // RA just below 2 pi: the last large region, last column
      // Bright stars at their Hipparcos places (J2000, degrees) and the first number of their
      // Tycho-2 names, which is the guide-star region: Polaris, Sirius, Vega, Betelgeuse,
      // Canopus, Rigel, Arcturus.
      {37.9529, 89.2641, 4628},
      {101.2872, -16.7161, 5949},
      {279.2347, 38.7837, 3105},
      {88.7929, 7.4071, 129},
      {95.9880, -52.6957, 8534},
      {78.6345, -8.2016, 5331},
      {213.9153, 19.1824, 1472},
  };
  for (Case const& c : kCases) EXPECT_EQ(At(c.ra, c.dec).star().GetHubbleRegion(), c.region) << c.ra << " " << c.dec;
  // A right ascension a rounding below 2 pi still lies in the band's last large region.
  const double dec = -89.0 * kRadiansPerDegree;
  EXPECT_EQ(THubbleStar::HubbleRegionOf(TCartesian(std::cos(dec), -1e-18, std::sin(dec))), 9522 + 3 * 4 + 3);
  // The north pole lies in band 23 (large regions 364-366, small regions 4615-4662).
  const long pole = At(10.0, 90.0).star().GetHubbleRegion();
  EXPECT_GE(pole, 4615);
  EXPECT_LE(pole, 4662);
  // Every region number is used and none lies outside 1 .. 9537.
  std::vector<bool> seen(9538, false);
  for (double dec = -89.95; dec < 90.0; dec += 0.1) {
    for (double ra = 0.05; ra < 360.0; ra += 0.1 / std::max(0.02, std::cos(dec * kRadiansPerDegree))) {
      const long region = At(ra, dec).star().GetHubbleRegion();
      ASSERT_GE(region, 1);
      ASSERT_LE(region, 9537);
      seen[static_cast<std::size_t>(region)] = true;
    }
  }
  for (long region = 1; region <= 9537; ++region) EXPECT_TRUE(seen[static_cast<std::size_t>(region)]) << region;
}

TEST(THubbleStar, NamesByLabelMode) {
  HubbleRecord r = At(0.0, 0.0, 448 | (77u << 14));
  TStarOptions options;
  LStr255 name;
  r.star().GetName(name, nullptr);
  EXPECT_EQ(name, LStr255("GSC 1-77"));
  for (SInt16 mode : {1, 4}) {
    options.fLabelMode = mode;
    r.star().GetName(name, &options);
    EXPECT_EQ(name, LStr255("GSC 1-77")) << mode;
  }
  options.fLabelMode = 7;
  r.star().GetName(name, &options);
  EXPECT_EQ(name, LStr255("10.00"));
  for (SInt16 mode : {0, 2, 3, 5, 6}) {
    options.fLabelMode = mode;
    r.star().GetName(name, &options);
    EXPECT_EQ(name.Length(), 0) << mode;
  }
}

}  // namespace
