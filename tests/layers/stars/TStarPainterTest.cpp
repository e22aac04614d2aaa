// The star painter's decisions, apart from the drawing: the marks a star gets for its
// size, kind and motion, and how a bright sky sizes the stars. (The drawing itself is
// checked in a sky view, tests/scene/stars.)

#include <gtest/gtest.h>

#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"

namespace {

TEST(StarPainter, AStarOver20PixelsOffScreenBecomesAnIconUnlessOverAWhiteSky) {
  struct Case { float diameter; bool overWhite; long icon; };
  constexpr Case kCases[] = {
      {20.0f, false, 0},       // 5120 / 256: plotted anti-aliased
      {20.01f, false, 51},     // 5122 / 100
      {20.01f, true, 0},       // over a white sky it stays anti-aliased
      {1.9f, false, 0},
      {40.0f, false, 102},
  };
  for (Case const& c : kCases)
    EXPECT_EQ(TStarLayer::OffscreenStarIconSize(c.diameter, c.overWhite), c.icon) << c.diameter;
}

TEST(StarPainter, VariableStarRingsHaveTheirDotsBySizeAndKind) {
  struct Case { float diameter; StarVariability kind; int dots; };
  constexpr Case kCases[] = {
      {2.0f, kVariable3WithParallax, 12}, {2.5f, kVariable3WithParallax, 24},
      {1.0f, kVariable3WithParallax, 8},  {1.0f, kVariable2NoParallax, 8},
      {3.0f, kVariable1WithParallax, 8},  {3.0f, kVariable2WithParallax, 12},
      {3.0f, kVariable2NoParallax, 12},   {3.0f, kVariable3NoParallax, 8},
      {3.0f, kNotVariable, 0},            {3.0f, kVariable1NoParallax, 0},
      {0.5f, kNotVariable, 0},            {0.5f, kVariable1NoParallax, 0},
      {3.0f, StarVariability(0), 0},      {3.0f, StarVariability(8), 0},
  };
  for (Case const& c : kCases)
    EXPECT_EQ(TStarLayer::VariableMarkerDots(c.diameter, c.kind), c.dots) << c.diameter << " " << c.kind;
  // Dots are a quarter of the star, at least 0.4 and, on screen, at most 1.3 pixels.
  EXPECT_FLOAT_EQ(TStarLayer::VariableMarkerDotDiameter(1.0f, false), 0.4f);
  EXPECT_FLOAT_EQ(TStarLayer::VariableMarkerDotDiameter(4.0f, false), 1.0f);
  EXPECT_FLOAT_EQ(TStarLayer::VariableMarkerDotDiameter(8.0f, false), 1.3f);
  EXPECT_FLOAT_EQ(TStarLayer::VariableMarkerDotDiameter(8.0f, true), 2.0f);
}

TEST(StarPainter, ProperMotionLinesStartAtTheMinimumLength) {
  TStarLH handler;
  TStarLayer layer(nullptr, &handler);
  TStarOptions& options = *layer.GetStarOptions();
  ASSERT_DOUBLE_EQ(options.fVectorLengthFactor, 0.03);
  struct Case { bool useMinimum; SInt32 pmRA, pmDec; bool drawn; };
  constexpr Case kCases[] = {
      {true, 0, 0, false},     {true, 417, 0, true},   {true, 416, 0, false}, {true, -200, 217, true},
      {false, 167, 0, true},   {false, 166, 0, false}, {false, 0, -167, true},
  };
  for (Case const& c : kCases) {
    options.fUseMinVectorLength = c.useMinimum;
    EXPECT_EQ(layer.ProperMotionLineLength(c.pmRA, c.pmDec) > 0.0, c.drawn) << c.pmRA << " " << c.pmDec;
  }
}

TEST(StarPainter, ABrightSkySizesStarsAsIfFainterByWhatItsLimitFallsShortOf500) {
  struct Case { SInt32 magnitude, sky, sized; };
  constexpr Case kCases[] = {{300, 400, 400}, {300, 500, 300}, {300, 650, 300}, {-100, 0, 400}, {300, 32767, 300}};
  for (Case const& c : kCases) EXPECT_EQ(TStarLayer::SkyAdjustedMagnitude(c.magnitude, c.sky), c.sized) << c.sky;
}

}  // namespace
