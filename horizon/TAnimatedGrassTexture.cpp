/*
 * Lays out the field of grass blades as one vertex array and works out how far the sway moves on
 * in a frame. Random draws give each blade a height, a turn and an offset, and one matrix built
 * from them carries the shared corner table into the field. The frame step is separate arithmetic
 * that shares no state with the layout.
 */
#include "horizon/TAnimatedGrassTexture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/geometry/MathUtilities.h"

// With row vectors the left factor acts first: a * b means a, then b.
TMatrix4Template<float> operator*(const TMatrix4Template<float>& a, const TMatrix4Template<float>& b) {
  TMatrix4Template<float> r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

namespace {

struct BladeCorner {
  float x, z;  // on the blade's plane y = 0
  float s, t;
};

// Two triangles of the quad from (-10, 0) to (10, -10); the texture runs from 0.01 to 1 so
// that the blade picture's edge texels stay off the blade.
constexpr BladeCorner kCorners[TAnimatedGrassTexture::kVerticesPerBlade] = {
    {-10.0f, 0.0f, 1.0f, 1.0f},     {10.0f, 0.0f, 0.01f, 1.0f},   {10.0f, -10.0f, 0.01f, 0.01f},
    {-10.0f, 0.0f, 1.0f, 1.0f},     {10.0f, -10.0f, 0.01f, 0.01f}, {-10.0f, -10.0f, 1.0f, 0.01f},
};

}  // namespace

void TAnimatedGrassTexture::GenerateGrassPolygons(unsigned long seed, std::vector<float>& out) {
  out.assign(kFloatCount, 0.0f);
  float* v = out.data();
  for (int blade = 0; blade < kBladeCount; ++blade) {
    // Separate statements fix the order of the draws, on which the whole field depends. A draw of
    // 0.75 gives height 1.125, a turn of 37.5 degrees or an offset of 28.5 or 14.25.
    const double r1 = GetRandomNormalFloat(seed);
    const double r2 = GetRandomNormalFloat(seed);
    const double r3 = GetRandomNormalFloat(seed);
    const double r4 = GetRandomNormalFloat(seed);
    const float height = static_cast<float>((r4 - 0.5) * 0.5 + 1.0);
    const double angle = (r1 - 0.5) * 150.0 * std::numbers::pi / 180.0;
    const float dx = static_cast<float>((r2 - 0.5) * 57.0 * 2.0);
    const float dy = static_cast<float>((r3 - 0.5) * 57.0);

    TMatrix4Template<float> scale = TMatrix4Template<float>::Identity();
    scale.m[2][2] = height;
    TMatrix4Template<float> rotate = TMatrix4Template<float>::Identity();
    const float c = static_cast<float>(std::cos(angle));
    const float s = static_cast<float>(std::sin(angle));
    rotate.m[0][0] = c;
    rotate.m[0][1] = -s;
    rotate.m[1][0] = s;
    rotate.m[1][1] = c;
    TMatrix4Template<float> translate = TMatrix4Template<float>::Identity();
    translate.m[3][0] = dx;
    translate.m[3][1] = dy;
    // Turned before it is moved, a blade spins about its own middle; the other way round it would
    // swing about the field's origin.
    const TMatrix4Template<float> m = scale * rotate * translate;

    for (const BladeCorner& corner : kCorners) {
      const float p[4] = {corner.x, 0.0f, corner.z, 1.0f};
      float q[3];
      for (int j = 0; j < 3; ++j) q[j] = p[0] * m.m[0][j] + p[1] * m.m[1][j] + p[2] * m.m[2][j] + p[3] * m.m[3][j];
      *v++ = corner.s;
      *v++ = corner.t;
      *v++ = q[0];
      *v++ = q[1];
      *v++ = q[2];
    }
  }
}

double TAnimatedGrassTexture::AnimationStep(double frameSeconds, bool flowsInRealtime, double rate, bool realtimeStep,
                                            bool backward) {
  double dt = frameSeconds;
  if (!flowsInRealtime) {
    const double stepped = realtimeStep ? rate * frameSeconds : rate;
    // Sorted bounds keep low at or below high even for a negative frame time, as std::clamp
    // requires. At 0.02 s a frame, a real-time rate of 3 gives 0.06, and 100 is held at 0.2.
    const double low = std::min(frameSeconds, 10.0 * frameSeconds);
    const double high = std::max(frameSeconds, 10.0 * frameSeconds);
    dt = std::clamp(stepped, low, high);
  }
  return backward ? -dt : dt;
}
