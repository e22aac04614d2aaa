// The grass blades and their clock: the same field from the seed at every start, blades
// built from the generator's first numbers, and the grass's pace against the flow of time.

#include "horizon/TAnimatedGrassTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(TAnimatedGrassTexture, TheSameBladesAtEveryStart) {
  std::vector<float> first, second, other;
  TAnimatedGrassTexture::GenerateGrassPolygons(TAnimatedGrassTexture::kSeed, first);
  TAnimatedGrassTexture::GenerateGrassPolygons(TAnimatedGrassTexture::kSeed, second);
  TAnimatedGrassTexture::GenerateGrassPolygons(31, other);
  ASSERT_EQ(first.size(), 9000u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST(TAnimatedGrassTexture, TheFirstBladeComesFromTheSeedsFirstFourNumbers) {
  // The generator by hand: seed x 1664525 + 1013904223 modulo 2^32.
  std::uint32_t seed = 30;
  double r[4];
  for (double& value : r) {
    seed = seed * 1664525u + 1013904223u;
    value = seed / 4294967295.0;
  }
  const double height = (r[3] - 0.5) * 0.5 + 1.0;
  const double angle = (r[0] - 0.5) * 150.0 * M_PI / 180.0;
  const double dx = (r[1] - 0.5) * 114.0;
  const double dy = (r[2] - 0.5) * 57.0;
  std::vector<float> v;
  TAnimatedGrassTexture::GenerateGrassPolygons(30, v);
  // Vertex 0: the foot corner (-10, 0, 0), texture (1, 1): turned, then moved.
  EXPECT_FLOAT_EQ(v[0], 1.0f);
  EXPECT_FLOAT_EQ(v[1], 1.0f);
  EXPECT_NEAR(v[2], -10.0 * std::cos(angle) + dx, 1e-4);
  EXPECT_NEAR(v[3], 10.0 * std::sin(angle) + dy, 1e-4);
  EXPECT_NEAR(v[4], 0.0, 1e-6);
  // Vertex 2: the top corner (10, 0, -10), texture (0.01, 0.01): its depth scaled.
  EXPECT_FLOAT_EQ(v[10], 0.01f);
  EXPECT_FLOAT_EQ(v[11], 0.01f);
  EXPECT_NEAR(v[12], 10.0 * std::cos(angle) + dx, 1e-4);
  EXPECT_NEAR(v[14], -10.0 * height, 1e-4);
  // The two triangles share the quad's diagonal.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(v[0 + k], v[15 + k]);
    EXPECT_EQ(v[10 + k], v[20 + k]);
  }
}

TEST(TAnimatedGrassTexture, EveryBladeStandsOnTheFieldWithinItsBounds) {
  std::vector<float> v;
  TAnimatedGrassTexture::GenerateGrassPolygons(30, v);
  for (int vertex = 0; vertex < TAnimatedGrassTexture::kVertexCount; ++vertex) {
    const float* p = &v[vertex * 5];
    // Offsets reach 57 across and 28.5 deep, the blade 10 from its centre; heights 0.75 to 1.25.
    EXPECT_LE(std::fabs(p[2]), 57.0f + 10.0f);
    EXPECT_LE(std::fabs(p[3]), 28.5f + 10.0f);
    EXPECT_GE(p[4], -12.5f - 1e-4f);
    EXPECT_LE(p[4], 1e-4f);
  }
}

TEST(TAnimatedGrassTexture, TheGrassKeepsPaceWithTimeButAtMostTenfold) {
  struct Case {
    bool realtime;
    double rate;
    bool realtimeStep;
    bool backward;
    double step;  // seconds, for a frame of 0.02 s
  };
  const Case cases[] = {
      {true, 100.0, false, false, 0.02},   // real time: the frame time, whatever the step
      {false, 3.0, true, false, 0.06},     // three times real time
      {false, 1000.0, true, false, 0.2},   // fast time: at most ten times
      {false, 0.0, false, false, 0.02},    // a still step: at least the frame time
      {false, 0.05, false, false, 0.05},   // a step of its own length within the bounds
      {true, 1.0, true, true, -0.02},      // backward: the grass sways back
      {false, 1000.0, true, true, -0.2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TAnimatedGrassTexture::AnimationStep(0.02, c.realtime, c.rate, c.realtimeStep, c.backward), c.step,
                1e-12)
        << c.realtime << " " << c.rate << " " << c.realtimeStep << " " << c.backward;
}

TEST(TAnimatedGrassTexture, MatricesMultiplyRowByColumn) {
  TMatrix4Template<float> a{}, b{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a.m[i][j] = float(i * 4 + j);
      b.m[i][j] = float(i == j ? 2 : 0) + (i == 0 && j == 3 ? 1.0f : 0.0f);
    }
  const TMatrix4Template<float> p = a * b;
  // Column 3 of b is (1, 0, 0, 2): row i of a gives a(i,0) + 2 a(i,3).
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(p.m[i][0], 2.0f * a.m[i][0]);
    EXPECT_FLOAT_EQ(p.m[i][3], a.m[i][0] + 2.0f * a.m[i][3]);
  }
}

}  // namespace
