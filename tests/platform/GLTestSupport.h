#pragma once
// Helpers of the tests that draw with fixed-function GL and check pixels read back
// (platform contexts here, the frame-buffer contexts under the drawers). Header only;
// needs a current GL context.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace gltest {

struct RGB {
  int r, g, b;
};

// Each channel within 2 of the wanted value (software rasterisers round differently).
inline void ExpectRGB(const RGB& got, const RGB& want, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, 2) << where;
  EXPECT_NEAR(got.g, want.g, 2) << where;
  EXPECT_NEAR(got.b, want.b, 2) << where;
}

// Window-pixel projection: one GL unit is one pixel, origin at the bottom left.
inline void PixelProjection(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace gltest
