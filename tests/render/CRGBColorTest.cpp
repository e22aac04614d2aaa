// The 16-bit colour value: layout, inversion, scaling, comparison and the named colours.

#include "render/CRGBColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The three checks are non-fatal, so one failing call reports each component that differs, not
// just the first.
void ExpectColour(CRGBColor const& c, UInt16 r, UInt16 g, UInt16 b) {
  EXPECT_EQ(c.red, r);
  EXPECT_EQ(c.green, g);
  EXPECT_EQ(c.blue, b);
}

// A platform call that writes through an RGBColor pointer.
void WriteThroughPointer(RGBColor* colour) { *colour = RGBColor{1, 2, 3}; }

}  // namespace

TEST(CRGBColor, IsTheRGBColorItselfForPlatformCalls) {
  CRGBColor colour(100, 200, 300);
  // The conversion needs no cast and yields the address of the colour itself, so a write through
  // the pointer changes the object and not a copy.
  RGBColor* view = colour;
  EXPECT_EQ(static_cast<void*>(view), static_cast<void*>(&colour));
  WriteThroughPointer(colour);
  ExpectColour(colour, 1, 2, 3);
  // Reading through a const reference makes the compiler pick the conversion that is allowed on
  // constant colours.
  const CRGBColor& constant = colour;
  const RGBColor* readOnly = constant;
  EXPECT_EQ(readOnly->blue, 3);
}

TEST(CRGBColor, ValueConversionLeavesACopyInTheScratchColour) {
  const CRGBColor colour(4369, 8738, 13107);
  const RGBColor value = colour;
  EXPECT_EQ(value, (RGBColor{4369, 8738, 13107}));
  EXPECT_EQ(CRGBColor::gTemporaryRGB, (RGBColor{4369, 8738, 13107}));
  // The scratch colour is shared by all conversions, so this one, from a temporary, replaces the
  // 4369, 8738, 13107 checked above; those checks must come first.
  const RGBColor other = CRGBColor(1, 2, 3);
  EXPECT_EQ(other.green, 2);
  EXPECT_EQ(CRGBColor::gTemporaryRGB, (RGBColor{1, 2, 3}));
}

TEST(CRGBColor, InversionIsTheBitwiseComplementAndUndoesItself) {
  // InvertColour works in place, so the named colour is copied first.
  CRGBColor black = gRGBBlack;
  CRGBColor::InvertColour(black);
  EXPECT_EQ(black, gRGBWhite);

  CRGBColor gray = gRGBNightBackGray;
  CRGBColor::InvertColour(gray);
  ExpectColour(gray, 61166, 61166, 61166);
  EXPECT_EQ(gray, kBackgroundGray);

  CRGBColor odd(12345, 0, 65534);
  CRGBColor::InvertColour(odd);
  // Each component becomes 65535 minus itself: 65535 - 12345 = 53190, 0 gives 65535 and 65534
  // gives 1.
  ExpectColour(odd, 53190, 65535, 1);
  CRGBColor::InvertColour(odd);
  ExpectColour(odd, 12345, 0, 65534);
}

TEST(CRGBColor, MultByFactorClampsAndTruncates) {
  struct Case {
    CRGBColor start;
    double factor;
    CRGBColor expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Doubling 40000 gives 80000, which is held at 65535, while halving 65535 gives 32767.5, whose
  // fraction is dropped, not rounded.
  const Case cases[] = {
      {{40000, 20000, 0}, 2.0, {65535, 40000, 0}},
      {{65535, 1, 3}, 0.5, {32767, 0, 1}},
      {{65535, 65535, 65535}, -0.1, {0, 0, 0}},         // any negative factor gives black
      {{10, 20000, 65535}, nan, {32767, 32767, 32767}},  // NaN lands in the middle of the range
      {{30000, 30000, 30000}, 1e300, {65535, 65535, 65535}},
      {{100, 200, 300}, 1.0, {100, 200, 300}},
  };
  for (const Case& c : cases) {
    CRGBColor colour = c.start;
    colour.MultByFactor(c.factor);
    EXPECT_EQ(colour, c.expected) << "factor " << c.factor;
  }
}

TEST(CRGBColor, ComparisonLooksAtEveryComponent) {
  EXPECT_FALSE(CRGBColor(1, 2, 3) != CRGBColor(1, 2, 3));
  // The unequal pairs below differ in blue, green and red in turn, so a comparison that skipped
  // one component would fail on its pair.
  EXPECT_TRUE(CRGBColor(1, 2, 3) != CRGBColor(1, 2, 4));
  EXPECT_TRUE(CRGBColor(1, 2, 3) != CRGBColor(1, 9, 3));
  EXPECT_TRUE(CRGBColor(0, 2, 3) != CRGBColor(1, 2, 3));
}

TEST(CRGBColor, NamedColoursHoldTheirValues) {
  ExpectColour(gRGBLtGray, 49152, 49152, 49152);
  ExpectColour(gRGBGray, 37000, 37000, 37000);
  ExpectColour(gRGBDarkRed, 40959, 0, 0);
  ExpectColour(gRGBBackLight, 39321, 39321, 26214);
  ExpectColour(gRGBCoolBlueLED, 10023, 42148, 65535);
  ExpectColour(kEarthTwilight, 13107, 26214, 39321);
  ExpectColour(kPlanetNames, 61166, 0, 0);
  EXPECT_EQ(kDarkCompColour, kLightCompColour);
  EXPECT_EQ(gRGBBackLight2, gRGBBlack);
}
