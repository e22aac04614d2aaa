// The colour labels are drawn with: lifted to a contrast with the night sky of at least
// 3:1 (WCAG 2's contrast ratio; relative luminances from the sRGB formula of WCAG 2.1,
// checked here against its published values for pure colours), keeping hue and alpha.

#include "render/LabelLegibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "render/TOpenGLColour.h"

namespace {

using namespace LabelLegibility;

double Luminance(const TOpenGLColour& premultiplied) {
  const double a = premultiplied.alpha;
  return RelativeLuminance(premultiplied.red / a, premultiplied.green / a, premultiplied.blue / a);
}

}  // namespace

TEST(LabelLegibility, LuminanceAndContrastAsWCAGPublishesThem) {
  // WCAG 2.1, "relative luminance": white 1, black 0, pure red 0.2126, green 0.7152, blue 0.0722;
  // white on black 21:1.
  EXPECT_NEAR(RelativeLuminance(1, 1, 1), 1.0, 1e-12);
  EXPECT_NEAR(RelativeLuminance(0, 0, 0), 0.0, 1e-12);
  EXPECT_NEAR(RelativeLuminance(1, 0, 0), 0.2126, 1e-12);
  EXPECT_NEAR(RelativeLuminance(0, 1, 0), 0.7152, 1e-12);
  EXPECT_NEAR(RelativeLuminance(0, 0, 1), 0.0722, 1e-12);
  EXPECT_NEAR(ContrastRatio(1.0, 0.0), 21.0, 1e-12);
  EXPECT_NEAR(ContrastRatio(0.0, 1.0), 21.0, 1e-12);
}

TEST(LabelLegibility, DarkColoursAreLiftedToThreeToOneOnBlackAndKeepTheirHueAndAlpha) {
  struct Case {
    const char* what;
    TOpenGLColour colour;  // straight, before the alpha is applied
    float alpha;
  };
  const Case cases[] = {
      // The constellation names' factory colour (0x0F8F, 0x3694, 0x6276): 1.7:1 on black.
      {"constellation names", TOpenGLColour(0x0F8F / 65535.0f, 0x3694 / 65535.0f, 0x6276 / 65535.0f, 1), 1.0f},
      // A name near the end of a faded name list: its colour scaled down to a tenth.
      {"faded deep-sky name", TOpenGLColour(0.08f, 0.0056f, 0.0f, 1), 1.0f},
      {"black", TOpenGLColour(0, 0, 0, 1), 1.0f},
      {"half faded dark blue", TOpenGLColour(0.05f, 0.1f, 0.3f, 1), 0.5f},
      {"dark full blue", TOpenGLColour(0.0f, 0.0f, 1.0f, 1), 1.0f},
  };
  for (const Case& c : cases) {
    const TOpenGLColour drawn(c.colour.red * c.alpha, c.colour.green * c.alpha, c.colour.blue * c.alpha, c.alpha);
    ASSERT_LT(Luminance(drawn), kMinimumLuminance) << c.what;
    const TOpenGLColour lifted = Lifted(drawn);
    EXPECT_FLOAT_EQ(lifted.alpha, c.alpha) << c.what << ": fades still fade";
    const double l = Luminance(lifted);
    EXPECT_NEAR(l, kMinimumLuminance, 1e-4) << c.what << ": lifted just enough";
    EXPECT_GE(ContrastRatio(l, 0.0), 3.0) << c.what;
    // The hue stays: the order of the components is kept.
    const float r = c.colour.red, g = c.colour.green, b = c.colour.blue;
    EXPECT_EQ(r <= g, lifted.red <= lifted.green + 1e-6f) << c.what;
    EXPECT_EQ(g <= b, lifted.green <= lifted.blue + 1e-6f) << c.what;
  }
  // A colour that is not at full brightness yet is brightened, not whitened: the proportions
  // of its components stay.
  const TOpenGLColour names = Lifted(TOpenGLColour(0x0F8F / 65535.0f, 0x3694 / 65535.0f, 0x6276 / 65535.0f, 1));
  EXPECT_NEAR(names.green / names.blue, double(0x3694) / 0x6276, 1e-4);
}

TEST(LabelLegibility, ColoursThatReadAlreadyAreLeftAsChosen) {
  for (const TOpenGLColour& c : {TOpenGLColour(1, 1, 1, 1), TOpenGLColour(0.8f, 0.6f, 0.2f, 1), TOpenGLColour(0.5f, 0.5f, 0.5f, 0.5f),
                                 TOpenGLColour(0, 0, 0, 0)}) {
    const TOpenGLColour lifted = Lifted(c);
    EXPECT_EQ(lifted.red, c.red);
    EXPECT_EQ(lifted.green, c.green);
    EXPECT_EQ(lifted.blue, c.blue);
    EXPECT_EQ(lifted.alpha, c.alpha);
  }
}

TEST(LabelLegibility, GridColoursReachThreeToOneByBrighteningAloneAndStaySaturated) {
  // The guides' factory grid colours: equatorial dark red, ecliptic dark green, local grey,
  // galactic violet; each stood under 3:1 on black.
  struct Case {
    const char* what;
    RGBColor colour;
  };
  const Case cases[] = {{"equatorial grid", {0x5555, 0x0000, 0x0000}},
                        {"ecliptic grid", {0x0000, 0x4000, 0x0000}},
                        {"local grid", {0x4444, 0x4444, 0x4444}},
                        {"galactic grid", {0x4444, 0x2222, 0x9999}}};
  for (const Case& c : cases) {
    const TOpenGLColour own(&c.colour);
    ASSERT_LT(ContrastRatio(Luminance(own), 0.0), 3.0) << c.what;
    const TOpenGLColour lifted = Lifted(own, kMinimumLineLuminance);
    EXPECT_GE(ContrastRatio(Luminance(lifted), 0.0), 3.0) << c.what;
    // Brightened in proportion: a component that was nothing stays nothing, and the ratios
    // of the others stay.
    for (const auto& [was, is] : {std::pair{own.red, lifted.red}, std::pair{own.green, lifted.green},
                                  std::pair{own.blue, lifted.blue}})
      if (was == 0.0f) EXPECT_EQ(is, 0.0f) << c.what;
    const float top = std::max({own.red, own.green, own.blue});
    const float liftedTop = std::max({lifted.red, lifted.green, lifted.blue});
    EXPECT_NEAR(own.red / top, lifted.red / liftedTop, 1e-4) << c.what;
    EXPECT_NEAR(own.blue / top, lifted.blue / liftedTop, 1e-4) << c.what;
  }
}
