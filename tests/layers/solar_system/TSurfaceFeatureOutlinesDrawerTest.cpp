// The names of outlined features stand out from their lines: darker than a light line,
// lighter than a dark one.

#include "layers/solar_system/TSurfaceFeatureOutlinesDrawer.h"

#include <gtest/gtest.h>

TEST(SurfaceFeatureOutlinesDrawer, NamesAreDarkerThanLightLinesAndLighterThanDarkOnes) {
  struct Case {
    TOpenGLColour line, label;
  };
  const Case cases[] = {
      {{1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f}},   // white: towards black
      {{0.7f, 0.7f, 0.7f, 1.0f}, {0.49f, 0.49f, 0.49f, 1.0f}},  // mean 0.7 counts as light
      {{0.0f, 0.0f, 1.0f, 1.0f}, {0.3f, 0.3f, 1.0f, 1.0f}},   // the default blue: towards white
      {{1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.3f, 1.0f}},   // yellow, mean 0.67: towards white
  };
  for (const Case& c : cases) {
    const TOpenGLColour label = TSurfaceFeatureOutlinesDrawer::LabelColour(c.line);
    EXPECT_NEAR(label.red, c.label.red, 1e-6);
    EXPECT_NEAR(label.green, c.label.green, 1e-6);
    EXPECT_NEAR(label.blue, c.label.blue, 1e-6);
    EXPECT_NEAR(label.alpha, 1.0f, 1e-6);
  }
}
