// The star painter without OpenGL: into an off-screen screen environment it plots the star
// in fixed point, an anti-aliased spot (white under two pixels, in its colour above) or,
// over 20 pixels and not over a white sky, the star icon; with no environment, nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/QDRect.h"
#include "layers/stars/TStarLayer.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TScreenEnvironment.h"

namespace {

class OffscreenStarPainter : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr) << "the off-screen path is the one without an OpenGL drawer";
    ASSERT_TRUE(fEnvironment.Setup(TScreenEnvironment::kOffScreen, QDRect(0, 0, kSide, kSide), QDPoint(0, 0), nullptr));
    fEnvironment.StartDrawing();
    for (short y = 0; y < kSide; ++y)
      for (short x = 0; x < kSide; ++x) fEnvironment.PBSetPixel(x, y, 0xFF000000ul);
  }
  void TearDown() override { fEnvironment.StopDrawing(); }

  unsigned long Pixel(short x, short y) {
    unsigned char* address = nullptr;
    return fEnvironment.PBGetPixel(x, y, address) & 0xFFFFFF;
  }
  // The columns from the first to the last lit pixel of a row.
  int LitWidth(short y) {
    int first = -1, last = -1;
    for (short x = 0; x < kSide; ++x)
      if (Pixel(x, y) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    return first < 0 ? 0 : last - first + 1;
  }

  static constexpr short kSide = 64;
  TScreenEnvironment fEnvironment;
};

TEST_F(OffscreenStarPainter, SmallStarsAreWhiteSpotsAndLargerOnesTakeTheirColour) {
  const TOpenGLColour red(1.0f, 0.0f, 0.0f, 1.0f);
  // 1.5 pixels: under two, the colour is dropped.
  TStarLayer::RawDrawStar(FPoint(10.5f, 10.5f), 1.5f, &red, &fEnvironment, false, false, 1.0, false, 0);
  const unsigned long small = Pixel(10, 10);
  EXPECT_NE(small, 0u);
  EXPECT_EQ(small >> 16, small & 0xFF) << "grey";
  // 3 pixels: red.
  TStarLayer::RawDrawStar(FPoint(30.5f, 30.5f), 3.0f, &red, &fEnvironment, false, false, 1.0, false, 0);
  EXPECT_EQ(Pixel(30, 30), 0xFF0000ul);
  EXPECT_EQ(LitWidth(30), 3) << "a box of 3 pixels about the pixel's centre";
}

TEST_F(OffscreenStarPainter, StarsOver20PixelsBecomeTheStarIconExceptOverAWhiteSky) {
  const TOpenGLColour red(1.0f, 0.0f, 0.0f, 1.0f);
  // 25 pixels: the icon of size class 64, which is icon 411, 29 pixels wide and white.
  TStarLayer::RawDrawStar(FPoint(32.5f, 32.5f), 25.0f, &red, &fEnvironment, false, false, 1.0, false, 0);
  EXPECT_EQ(Pixel(32, 32), 0xFFFFFFul);
  EXPECT_EQ(LitWidth(32), 29);

  for (short y = 0; y < kSide; ++y)
    for (short x = 0; x < kSide; ++x) fEnvironment.PBSetPixel(x, y, 0xFF000000ul);
  // Over a white sky: the anti-aliased spot, in the star's colour.
  TStarLayer::RawDrawStar(FPoint(32.5f, 32.5f), 25.0f, &red, &fEnvironment, true, false, 1.0, false, 0);
  EXPECT_EQ(Pixel(32, 32), 0xFF0000ul);
}

TEST_F(OffscreenStarPainter, WithoutAnEnvironmentNothingIsDrawn) {
  TStarLayer::RawDrawStar(FPoint(10.5f, 10.5f), 5.0f, nullptr, nullptr, false, false, 1.0, false, 0);
  EXPECT_EQ(Pixel(10, 10), 0u);
}

}  // namespace
