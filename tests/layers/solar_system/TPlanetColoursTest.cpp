// The dots of bodies too small for a disc: the diameter curve at its ends and in its two
// shapes, the enlargement of dark dots, the Sun's own curve, the preferences and the dot
// colour's saturation.

#include "layers/solar_system/TPlanetColours.h"

#include <gtest/gtest.h>

#include "foundation/valuelists/TValueList.h"

namespace {

// The curve is pinned from outside by magnitude and limit. With a limit of 6 and the factory range
// of 16, magnitude -10 is exactly at the bright end (6 - 16) and gives the largest diameter, 9.
// Magnitudes beyond either end, such as -26.7 or 9, stay at the end values instead of being
// extrapolated.
TEST(TPlanetColours, TheFactoryCurveRunsFromTheLimitToSixteenMagnitudesBrighter) {
  TPlanetColours colours;
  EXPECT_EQ(colours.fColourSaturation, 1.0);
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, 6.0, 6.0), 0.1);
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, -10.0, 6.0), 9.0);
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, -26.7, 6.0), 9.0);
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, 9.0, 6.0), 0.1) << "fainter than the limit";

  // Straight line and pure S-curve at a quarter of the range.
  colours.fCurveWeight = 0.0;
  // Magnitude 2 is 4 brighter than the limit, so 4 / 16 = 0.25 of the way along the curve. Weight
  // 0 is the straight line: 0.1 + 8.9 * 0.25 = 2.325 pixels.
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, 2.0, 6.0), 0.1 + 8.9 * 0.25);
  colours.fCurveWeight = 1.0;
  // Weight 1 gives the S-curve 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, so the
  // dot is about 1.49 pixels, smaller than on the straight line.
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, 2.0, 6.0),
                   0.1 + 8.9 * (3 * 0.0625 - 2 * 0.015625));
}

TEST(TPlanetColours, DarkColoursEnlargeFaintDotsUpToTwoPixels) {
  TPlanetColours colours;
  const double plain = colours.Magnitude2PixelDiameter(nullptr, nullptr, 5.0, 6.0);
  ASSERT_LT(plain, 1.0);
  struct Case {
    TOpenGLColour colour;
    double factor;
  };
  // The factor is 1 + k / 2, where k is the shortfall of red + green + blue from 3, divided by
  // that sum. Black would divide by zero, so its k is fixed at 3.
  const Case cases[] = {
      {TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f), 1.0},  // white: k = 0
      {TOpenGLColour(0.5f, 0.5f, 0.5f, 1.0f), 1.5},  // sum 1.5: k = 1.5 / 1.5 = 1
      {TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f), 2.5},  // black: k = 3, no division
  };
  for (const Case& c : cases)
    EXPECT_NEAR(colours.Magnitude2PixelDiameter(nullptr, &c.colour, 5.0, 6.0), std::min(2.0, plain * c.factor),
                1e-12)
        << c.factor;
  const TOpenGLColour black(0.0f, 0.0f, 0.0f, 1.0f);
  // A precondition for the next check: black multiplies by 2.5, and 2.5 * 0.8 is 2, so only a
  // plain dot above 0.8 pixels is sure to run into the cap.
  ASSERT_GT(colours.Magnitude2PixelDiameter(nullptr, nullptr, 3.0, 6.0), 0.8);
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, &black, 3.0, 6.0), 2.0) << "stops at 2 pixels";
}

TEST(TPlanetColours, TheSunKeepsTheFactoryCurveTimesItsFactor) {
  TPlanetColours colours;
  colours.fMinPixelDiameter = 1.0;
  colours.fMaxPixelDiameter = 3.0;
  colours.fMagnitudeRange = 4.0;
  colours.fSunSizeFactor = 2.0;
  // The Sun ignores the three settings changed above: the factory maximum 9 times the factor 2 is
  // 18. The planet below does follow them, so at 26 magnitudes above the limit, far past the range
  // of 4, it stops at 3.
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, -20.0, 6.0, kSunType), 18.0);
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, 6.0, 6.0, kSunType), 0.2);
  EXPECT_DOUBLE_EQ(colours.Magnitude2PixelDiameter(nullptr, nullptr, -20.0, 6.0, kPlanetType), 3.0);
  EXPECT_EQ(colours.fMaxPixelDiameter, 3.0) << "the Sun's curve leaves the settings alone";
}

TEST(TPlanetColours, ThePreferencesKeepEverySettingAndClampTheCurve) {
  TPlanetColours colours;
  colours.fColoursOff = true;
  colours.fColourSaturation = 0.25;
  colours.fMinPixelDiameter = 0.5;
  colours.fMaxPixelDiameter = 7.0;
  colours.fMagnitudeRange = 12.0;
  colours.fCurveWeight = 0.3;
  colours.fSunSizeFactor = 1.5;
  TValueList list(static_cast<unsigned char>(1), 2L);
  colours.WriteToValueList(&list);
  TPlanetColours read;
  // The reader starts from factory settings, so a value that was not carried over would show. The
  // comparisons are exact, so a setting such as 0.3 must survive the list without any rounding.
  read.ReadFromValueList(&list);
  EXPECT_TRUE(read.fColoursOff);
  EXPECT_EQ(read.fColourSaturation, 0.25);
  EXPECT_EQ(read.fMinPixelDiameter, 0.5);
  EXPECT_EQ(read.fMaxPixelDiameter, 7.0);
  EXPECT_EQ(read.fMagnitudeRange, 12.0);
  EXPECT_EQ(read.fCurveWeight, 0.3);
  EXPECT_EQ(read.fSunSizeFactor, 1.5);

  // This list holds the curve shape alone. Its 1.7 is cut to 1 on reading, while the Sun's factor
  // keeps the 1.5 read from the first list.
  TValueList bent(static_cast<unsigned char>(1), 2L);
  bent.SetDouble(TPlanetColours::kPreferenceStrings, TPlanetColours::kCurveShapeKey, 1.7, 1, 18, false);
  read.ReadFromValueList(&bent);
  EXPECT_EQ(read.fCurveWeight, 1.0);
  EXPECT_EQ(read.fSunSizeFactor, 1.5) << "a missing key leaves its setting";
  read.UseFactoryDefaults();
  EXPECT_EQ(read.fColourSaturation, 1.0);
  EXPECT_EQ(read.fSunSizeFactor, 1.0);
}

TEST(TPlanetColours, TheDotColourIsMixedTowardsWhiteByTheSaturation) {
  TPlanetColours colours;
  const RGBColor red{0xFFFF, 0, 0};
  EXPECT_EQ(colours.DotColour(red), red);
  colours.fColourSaturation = 0.0;
  EXPECT_EQ(colours.DotColour(red), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
  colours.fColourSaturation = 0.5;
  // Each channel moves towards 0xFFFF by one minus the saturation. At 0.5 a zero channel lands on
  // 32767.5, which is expected as 0x8000, so the result is rounded and not truncated.
  EXPECT_EQ(colours.DotColour(red), (RGBColor{0xFFFF, 0x8000, 0x8000}));
  colours.fColoursOff = true;
  // Full saturation would give plain red again, so the white expected next can come only from the
  // colours being off.
  colours.fColourSaturation = 1.0;
  EXPECT_EQ(colours.DotColour(red), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

}  // namespace
