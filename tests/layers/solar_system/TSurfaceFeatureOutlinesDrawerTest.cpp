// The drawing of outlines apart from OpenGL: which runs of a part become line strips, and the
// names standing out from their lines: darker than a light line, lighter than a dark one.

#include "layers/solar_system/TSurfaceFeatureOutlinesDrawer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

// A part's vertices in and out of sight: each run in sight is one strip; a polygon closes
// its ring only when both its ends are in sight, a polyline never.
TEST(SurfaceFeatureOutlinesDrawer, RunsInSightAreStripsAndOnlyARingSeenAtBothEndsIsClosed) {
  const std::optional<FPoint> no;
  const FPoint a(0, 0), b(1, 1), c(2, 2), d(3, 3);
  using Strips = std::vector<std::vector<FPoint>>;
  struct Case {
    const char* what;
    std::vector<std::optional<FPoint>> part;
    bool polygon;
    Strips strips;
  };
  const Case cases[] = {
      {"all in sight", {a, b, c, d}, true, {{a, b, c, d, a}}},
      {"all in sight, a polyline", {a, b, c, d}, false, {{a, b, c, d}}},
      {"the last out of sight", {a, b, c, no}, true, {{a, b, c}}},
      {"the first out of sight", {no, b, c, d}, true, {{b, c, d}}},
      {"a gap in the middle", {a, b, no, d}, true, {{a, b}, {d, a}}},
      {"a gap in the middle, a polyline", {a, b, no, d}, false, {{a, b}, {d}}},
      {"nothing in sight", {no, no}, true, {}},
  };
  for (const Case& c : cases) {
    const Strips strips = TSurfaceFeatureOutlinesDrawer::Strips(c.part, c.polygon);
    ASSERT_EQ(strips.size(), c.strips.size()) << c.what;
    for (std::size_t i = 0; i < strips.size(); ++i) {
      ASSERT_EQ(strips[i].size(), c.strips[i].size()) << c.what;
      for (std::size_t k = 0; k < strips[i].size(); ++k) {
        EXPECT_EQ(strips[i][k].h, c.strips[i][k].h) << c.what;
        EXPECT_EQ(strips[i][k].v, c.strips[i][k].v) << c.what;
      }
    }
  }
}
