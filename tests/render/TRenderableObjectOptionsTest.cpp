// Dot diameters of point-like objects from their magnitudes.

#include "render/TRenderableObjectOptions.h"

#include <gtest/gtest.h>

#include "render/TScenePrintInfo.h"

namespace {

// The smallest concrete options: the value-list side belongs to the star and planet colours.
class PlainOptions : public TRenderableObjectOptions {
 public:
  void ReadFromValueList(TValueList*) override {}
  void WriteToValueList(TValueList*) override {}
};

class Scene : public TScenePrintInfo {
 public:
  Scene(bool printing, double scale) : fPrinting(printing), fScale(scale) {}
  bool IsPrinting() const override { return fPrinting; }
  double GetPrintScale() const override { return fScale; }

 private:
  bool fPrinting;
  double fScale;
};

TEST(RenderableObjectOptions, NewOptionsHoldTheFactoryValues) {
  PlainOptions options;
  EXPECT_EQ(options.fMinPixelDiameter, 0.1);
  EXPECT_EQ(options.fMaxPixelDiameter, 9.0);
  EXPECT_EQ(options.fMagnitudeRange, 16.0);
  EXPECT_EQ(options.fCurveWeight, 0.8);
  EXPECT_EQ(options.fColourSaturation, 0.5);
  EXPECT_FALSE(options.fColoursOff);

  options.fMinPixelDiameter = 1.0;
  options.fMaxPixelDiameter = 3.0;
  options.fMagnitudeRange = 5.0;
  options.fCurveWeight = 0.0;
  options.fColourSaturation = 1.0;
  options.fColoursOff = true;
  options.fColour = TOpenGLColour(0.25f, 0.5f, 0.75f, 1.0f);
  options.UseFactoryDefaults();
  EXPECT_EQ(options.fMinPixelDiameter, 0.1);
  EXPECT_EQ(options.fMaxPixelDiameter, 9.0);
  EXPECT_EQ(options.fMagnitudeRange, 16.0);
  EXPECT_EQ(options.fCurveWeight, 0.8);
  EXPECT_EQ(options.fColourSaturation, 0.5);
  EXPECT_FALSE(options.fColoursOff);
  EXPECT_EQ(options.fColour.red, 0.25f) << "the colour is not a factory value";
}

TEST(RenderableObjectOptions, TheCurveRunsFromTheFaintToTheBrightEnd) {
  // Hand-worked values of d = 0.1 + 8.9 ((1 - w) t + w (3t^2 - 2t^3)), t = (L - m) / 16.
  struct Case {
    double magnitude, limit, weight, diameter;
  };
  const Case cases[] = {
      {6.5, 6.5, 0.8, 0.1},        // at the limit
      {8.0, 6.5, 0.8, 0.1},        // fainter than the limit
      {-9.5, 6.5, 0.8, 9.0},       // 16 magnitudes above it
      {-26.7, 6.5, 0.8, 9.0},      // far beyond the bright end
      {-1.5, 6.5, 0.8, 4.55},      // halfway, whatever the weight
      {-1.5, 6.5, 0.0, 4.55},
      {-1.5, 6.5, 1.0, 4.55},
      {2.5, 6.5, 0.8, 1.6575},     // a quarter: s = 0.15625, blend 0.175
      {2.5, 6.5, 0.0, 2.325},      // a quarter on the straight line
      {2.5, 6.5, 1.0, 1.490625},   // a quarter on the pure S-curve
      {14.0, 18.0, 0.8, 1.6575},   // only L - m matters
  };
  for (const Case& c : cases) {
    PlainOptions options;
    options.fCurveWeight = c.weight;
    EXPECT_NEAR(options.Magnitude2PixelDiameter(nullptr, nullptr, c.magnitude, c.limit), c.diameter, 1e-12)
        << "m " << c.magnitude << " L " << c.limit << " w " << c.weight;
  }
}

TEST(RenderableObjectOptions, DarkColoursGetLargerDotsUpToTwoPixels) {
  // A flat curve, so that every magnitude gives the same diameter before the colour rule.
  PlainOptions options;
  options.fMinPixelDiameter = 1.0;
  options.fMaxPixelDiameter = 1.0;
  struct Case {
    const char* what;
    TOpenGLColour colour;
    double diameter;
  };
  const Case cases[] = {
      {"white: k = 0", TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f), 1.0},
      {"black: 1 x 2.5, capped", TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f), 2.0},
      {"grey, sum 1.5: k = 1.5 / 1.5", TOpenGLColour(0.5f, 0.5f, 0.5f, 0.3f), 1.5},
      {"orange, sum 1.5", TOpenGLColour(1.0f, 0.5f, 0.0f, 1.0f), 1.5},
      {"red, sum exactly 1: k stays 2", TOpenGLColour(1.0f, 0.0f, 0.0f, 1.0f), 2.0},
      {"sum 2.5: k = 0.5 / 2.5", TOpenGLColour(1.0f, 1.0f, 0.5f, 1.0f), 1.1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(options.Magnitude2PixelDiameter(nullptr, &c.colour, 0.0, 6.5), c.diameter, 1e-12) << c.what;
  }
  // A dot of 2 pixels or more keeps its size whatever the colour.
  const TOpenGLColour black(0.0f, 0.0f, 0.0f, 1.0f);
  for (double size : {2.0, 3.0}) {
    options.fMinPixelDiameter = options.fMaxPixelDiameter = size;
    EXPECT_EQ(options.Magnitude2PixelDiameter(nullptr, &black, 0.0, 6.5), size);
  }
}

TEST(RenderableObjectOptions, PrintingScalesDotsToThePrintersResolution) {
  PlainOptions options;
  const Scene screen(false, 4.0);
  const Scene printer288(true, 4.0);  // 288 dots per inch
  const Scene printer72(true, 1.0);
  EXPECT_EQ(options.Magnitude2PixelDiameter(&screen, nullptr, -12.0, 6.5), 9.0);
  EXPECT_EQ(options.Magnitude2PixelDiameter(&printer288, nullptr, -12.0, 6.5), 72.0);
  EXPECT_EQ(options.Magnitude2PixelDiameter(&printer72, nullptr, -12.0, 6.5), 18.0);
  // The colour rule applies first, the print scale after it.
  const TOpenGLColour black(0.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(options.Magnitude2PixelDiameter(&printer288, &black, 6.5, 6.5), 0.25 * 8.0, 1e-12);
}

}  // namespace
