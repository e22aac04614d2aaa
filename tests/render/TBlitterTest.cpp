// Saving and restoring a patch of the current port.

#include "render/TBlitter.h"

#include <gtest/gtest.h>

#include "DrawingTestFixture.h"
#include "platform/GLContext.h"
#include "render/CRGBColor.h"

using drawingtest::OffscreenPort;

namespace {

class Blitting : public testing::Test {
 protected:
  // A 32-bit screen, so that the patch matches the port's depth.
  void SetUp() override { SetScreenDevices({GDevice{Rect{0, 0, 768, 1024}}}); }
  // The device list is global, so it is emptied again for the tests that follow.
  void TearDown() override { SetScreenDevices({}); }
};

}  // namespace

TEST_F(Blitting, SavesTheRectangleAtThePointAndPutsItBackAgainAndAgain) {
  OffscreenPort port(40, 40);
  RGBForeColor(gRGBRed);
  const Rect marked{0, 10, 10, 20};
  PaintRect(&marked);
  TBlitter blitter;
  EXPECT_TRUE(blitter.IsEmpty());
  blitter.Setup(SDimension16{20, 30});
  ASSERT_FALSE(blitter.IsEmpty());
  // The point is (v, h) and the size is 20 wide by 30 high: rows -5 to 25 and columns 10 to 30.
  // The part above the port must not upset the rest.
  blitter.Screen2Blit(VPoint(-5, 10));
  EXPECT_EQ(blitter.GetSavedRect(), (Rect{-5, 10, 25, 30}));
  // A second round shows that putting the patch back does not use it up.
  for (int round = 0; round < 2; ++round) {
    RGBForeColor(gRGBBlue);
    const Rect all{0, 0, 40, 40};
    PaintRect(&all);
    blitter.Blit2Screen();
    // IsColour takes x first: (15, 2) lies in the red mark, (25, 20) on the black ground inside
    // the patch, and (35, 20) right of its edge at 30.
    EXPECT_TRUE(port.IsColour(15, 2, 255, 0, 0)) << "round " << round;
    EXPECT_TRUE(port.IsColour(25, 20, 0, 0, 0)) << "round " << round;
    EXPECT_TRUE(port.IsColour(35, 20, 0, 0, 255)) << "outside the patch";
  }
  RGBColor fore;
  GetForeColor(&fore);
  EXPECT_EQ(fore, RGBColor(gRGBBlue)) << "the port's colours come back";
}

TEST_F(Blitting, AfterVoidBlitNothingIsPutBack) {
  OffscreenPort port(20, 20);
  TBlitter blitter;
  blitter.Setup(SDimension16{5, 5});
  blitter.Screen2Blit(VPoint(0, 0));
  blitter.VoidBlit();
  EXPECT_TRUE(blitter.IsEmpty());
  RGBForeColor(gRGBGreen);
  const Rect all{0, 0, 20, 20};
  PaintRect(&all);
  // Had the patch survived, its black pixels would cover the green at (2, 2).
  blitter.Blit2Screen();
  EXPECT_TRUE(port.IsColour(2, 2, 0, 255, 0));
}

TEST_F(Blitting, ASizeThatIsNotPositiveLeavesTheBlitterEmpty) {
  TBlitter blitter;
  blitter.Setup(SDimension16{0, 10});
  EXPECT_TRUE(blitter.IsEmpty());
  blitter.Setup(SDimension16{10, -1});
  EXPECT_TRUE(blitter.IsEmpty());
  // Saving with an empty blitter must leave the saved rectangle at zero.
  blitter.Screen2Blit(VPoint(0, 0));
  EXPECT_EQ(blitter.GetSavedRect(), Rect{});
}
