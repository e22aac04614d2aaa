// A spaceship's gauges as a sky view draws them: the band picture added over the black sky
// under the dashboard frame, and the speed fill's picture added over it up to the speed
// fraction, read back from the view's pixels. The gauge pictures are plain colours that the
// test writes into its own data folder, so each pixel tells which pictures cover it; the speed
// fill's right half has a colour of its own, which a half-full gauge never shows.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "location/TSpaceShipLocation.h"
#include "platform/Image.h"
#include "tests/support/ScopedFolders.h"

namespace {

using scenetest::ClearToBlackHandler;
using scenetest::SceneTest;

struct Colour {
  int red, green, blue;
};

// The pictures' colours (0..255, opaque), apart in every channel that matters: where both the
// band and a fill cover a pixel, the additive drawing shows their sum.
constexpr Colour kBand{0, 0, 96};
constexpr Colour kSpeedFill{160, 0, 0};
constexpr Colour kSpeedFillRightHalf{0, 160, 0};
constexpr Colour kSlowerFill{0, 128, 0};
constexpr int kPictureHeight = 4;  // pixels, the height of both bands

// The speed at which the speed gauge is half full (AU/h): log10(v + 1) is half of log10 of
// the largest speed.
const double kHalfSpeed = std::sqrt(1.1383152281451538e16) - 1.0;

class DashboardGauges : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fRegistry->AddLayerHandler(new ClearToBlackHandler());
    std::filesystem::create_directories(fFolders.DataPath("Interface"));
  }

  // A picture 64 pixels wide in the colour, its right half in the second colour when given.
  void WritePicture(const std::string& name, Colour colour, const Colour* rightHalf = nullptr) {
    RGBAImage image;
    image.width = 64;
    image.height = kPictureHeight;
    for (int k = 0; k < image.width * image.height; ++k) {
      const Colour& c = rightHalf != nullptr && k % image.width >= image.width / 2 ? *rightHalf : colour;
      image.pixels.insert(image.pixels.end(), {UInt8(c.red), UInt8(c.green), UInt8(c.blue), 255});
    }
    ASSERT_TRUE(WritePNG(fFolders.DataPath("Interface/" + name), image));
  }

  // A view flying a spaceship at the speed, its frame drawn once; the frame's corners are
  // left at fL, fB and fR.
  TScene* ShowShip(double auPerHour) {
    TSituation* situation = NewSituation();
    auto* ship = new TSpaceShipLocation;  // the situation takes this reference
    situation->SetLocation(ship, false, false);
    ship->SetSpeed(auPerHour);
    TScene* scene = NewScene(situation, 400, 300);
    QDRect view;
    scene->GetQDExtent(view);
    const int cv = view.top + (view.bottom - view.top) / 2, ch = view.left + (view.right - view.left) / 2;
    fL = ch - 120;
    fB = cv + 100;
    fR = ch + 120;
    scene->Draw(nullptr);
    return scene;
  }

  // The colour at a pixel, 0..255 a channel.
  Colour At(TScene* scene, int x, int y) {
    const TOpenGLColour c = PixelAt(scene, x, y);
    return {int(std::lround(c.red * 255)), int(std::lround(c.green * 255)), int(std::lround(c.blue * 255))};
  }

  static void ExpectColour(Colour seen, Colour expected, const char* what) {
    EXPECT_NEAR(seen.red, expected.red, 3) << what;
    EXPECT_NEAR(seen.green, expected.green, 3) << what;
    EXPECT_NEAR(seen.blue, expected.blue, 3) << what;
  }

  testsupport::ScopedFolders fFolders{"dashboard-gauges"};
  int fL = 0, fB = 0, fR = 0;
};

TEST_F(DashboardGauges, TheSpeedFillCoversTheBandUpToTheSpeedFraction) {
  WritePicture("Gauge.png", kBand);
  WritePicture("SpeedFill.png", kSpeedFill, &kSpeedFillRightHalf);
  WritePicture("Slower.png", kSlowerFill);
  TScene* scene = ShowShip(kHalfSpeed);

  // The speed band: rows B + 2 to B + 6, columns L + 2 to R - 2; half full, the fill ends
  // at L + 2 + 118 and shows the left half of its picture stretched over it.
  const int speedRow = fB + 2 + kPictureHeight / 2;
  const int fillEnd = fL + 2 + 118;
  ExpectColour(At(scene, fL + 4, speedRow), {kBand.red + kSpeedFill.red, 0, kBand.blue}, "fill over band, start");
  ExpectColour(At(scene, fillEnd - 3, speedRow), {kBand.red + kSpeedFill.red, 0, kBand.blue}, "fill over band, end");
  ExpectColour(At(scene, fillEnd + 3, speedRow), kBand, "band alone past the speed");
  ExpectColour(At(scene, fR - 4, speedRow), kBand, "band alone at its right end");
  ExpectColour(At(scene, fR + 2, speedRow), {0, 0, 0}, "nothing right of the band");

  // The throttle band, B + 4 + h to B + 4 + 2h: at rest the throttle is idle and empty.
  const int throttleRow = fB + 4 + kPictureHeight + kPictureHeight / 2;
  ExpectColour(At(scene, fL + 4, throttleRow), kBand, "empty throttle band");
  ExpectColour(At(scene, fL + 4, fB + 3 + kPictureHeight), {0, 0, 0}, "the gap between the bands");
}

TEST_F(DashboardGauges, AMissingFillLeavesItsBandEmptyAndTheRestIsDrawn) {
  WritePicture("Gauge.png", kBand);
  WritePicture("Slower.png", kSlowerFill);
  TScene* scene = ShowShip(kHalfSpeed);
  const int speedRow = fB + 2 + kPictureHeight / 2;
  ExpectColour(At(scene, fL + 4, speedRow), kBand, "the speed band without its fill");
  ExpectColour(At(scene, fL + 4, fB + 4 + kPictureHeight + kPictureHeight / 2), kBand, "the throttle band");
  // The frame's rule above the text column, in the frame colour (25600 of 65535).
  ExpectColour(At(scene, fR + 70, fB - 200), {100, 100, 100}, "the frame");
}

TEST_F(DashboardGauges, WithoutTheBandPictureTheFillsAreDrawnOverTheSky) {
  WritePicture("SpeedFill.png", kSpeedFill);
  WritePicture("Slower.png", kSlowerFill);
  TScene* scene = ShowShip(kHalfSpeed);
  const int speedRow = fB + 2 + kPictureHeight / 2;
  ExpectColour(At(scene, fL + 4, speedRow), kSpeedFill, "the speed fill alone");
  ExpectColour(At(scene, fL + 2 + 118 + 3, speedRow), {0, 0, 0}, "no band past it");
}

}  // namespace
