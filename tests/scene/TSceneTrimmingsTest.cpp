// What the scene draws over its layers, read back from the frame buffer: the cross-fade
// that blends the frame before an abrupt change over the frames after it (its first frame
// still the old picture, its weight the square root of the time left, its end only the new
// picture, and finishing the animations ending it at once), the photo negative (every pixel
// inverted), the frame around the extent, the zenith and nadir marks of an animation frame,
// a frame captured as a picture (the pixels of the drawn frame), the logo's margins, the
// rectangle of the on-screen information and the observer's feet under the sky overlay.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/system/TApplicationBase.h"
#include "document/TSituationOptions.h"
#include "document/UOptions.h"
#include "foundation/strings/LString.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VPoint.h"
#include "foundation/system/TTimer.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "platform/GLContext.h"
#include "platform/Image.h"
#include "platform/WindowSystem.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TSceneLocationServices.h"
#include "scene/TScenePreferences.h"
#include "tests/platform/SDLEventTestSupport.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"
#include "tests/support/BuildFolders.h"

namespace scenetest {
namespace {

// A layer that paints the upper half of the frame in one colour and the lower half in
// another (so that a picture turned upside down shows), with a small square of a third.
struct Paint {
  TOpenGLColour top{1, 0, 0, 1};
  TOpenGLColour bottom{0, 1, 0, 1};
  TOpenGLColour square{0.2f, 0.4f, 0.6f, 1};
};
Paint gPaint;

class PaintLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene* scene, const VRect&, unsigned char) override {
    TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
    if (drawer == nullptr) return;
    FRect extent;
    scene->GetFExtent(extent);
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    const float middle = (extent.top + extent.bottom) / 2.0f;
    drawer->PaintRect(FRect(extent.top, extent.left, middle, extent.right), gPaint.top);
    drawer->PaintRect(FRect(middle, extent.left, extent.bottom, extent.right), gPaint.bottom);
    drawer->PaintRect(FRect(100, 300, 120, 320), gPaint.square);
  }
};

class PaintHandler : public TLayerHandler {
 public:
  PaintHandler() : TLayerHandler(600, 600) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new PaintLayer(situation, this); }
};

// The fade's clock, driven by the test.
class TestTimer : public TTimer {
 public:
  explicit TestTimer(double* elapsed) : fElapsed(elapsed) {}
  void Reset() override { ++fResets; }
  double ElapsedSeconds() override { return *fElapsed; }
  double ElapsedMicroseconds() override { return *fElapsed * 1e6; }
  double* fElapsed;
  int fResets = 0;
};

struct RGB {
  int r, g, b;
};

class SceneTrimmings : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gPaint = Paint();
    fRegistry->AddLayerHandler(new PaintHandler);
    fSituation = NewSituation();
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    fScene->SetExtentFrameWidth(2);  // the scene's own default
    TScene::SwitchActiveScene(fScene);
    ASSERT_TRUE(fScene->OpenGLAvailable());
    ASSERT_TRUE(TOpenGLDrawer::sRectangularTexturesAvailable);
  }

  // The whole frame as 8-bit RGBA, top row first.
  std::vector<UInt8> ReadFrame() {
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    std::vector<UInt8> rows(size_t(kSceneWidth) * kSceneHeight * 4);
    glReadBuffer(drawer.GetContext()->GetBackBuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSceneWidth, kSceneHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    drawer.StopDrawing();
    std::vector<UInt8> top(rows.size());
    for (int y = 0; y < kSceneHeight; ++y)
      std::copy_n(&rows[size_t(kSceneHeight - 1 - y) * kSceneWidth * 4], kSceneWidth * 4, &top[size_t(y) * kSceneWidth * 4]);
    return top;
  }
  RGB At(int x, int y) {
    const TOpenGLColour c = PixelAt(fScene, x, y);
    return {int(std::lround(c.red * 255)), int(std::lround(c.green * 255)), int(std::lround(c.blue * 255))};
  }
  static void ExpectNear(RGB got, RGB want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
  }
  // A point well inside the upper and the lower half.
  RGB Upper() { return At(50, 50); }
  RGB Lower() { return At(50, 250); }

  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

// ---------------------------------------------------------------- cross-fades

TEST_F(SceneTrimmings, ACrossFadeShowsTheOldPictureFirstThenBlendsByTheRootOfTheTimeLeftThenOnlyTheNew) {
  double elapsed = 0.0;
  auto timer = std::make_unique<TestTimer>(&elapsed);
  TestTimer* clock = timer.get();
  fScene->SetCrossFadeTimer(std::move(timer));
  fScene->Draw(nullptr);
  ExpectNear(Upper(), {255, 0, 0}, 1, "the old view");

  fScene->CrossFadeSetup(2.0);
  ASSERT_TRUE(fScene->IsCrossFading());
  // The abrupt change: the layer paints a new picture from now on.
  gPaint.top = TOpenGLColour(0, 0, 1, 1);
  gPaint.bottom = TOpenGLColour(0, 0, 0, 1);

  fScene->Draw(nullptr);
  ExpectNear(Upper(), {255, 0, 0}, 2, "first frame after the change: still the old upper half");
  ExpectNear(Lower(), {0, 255, 0}, 2, "first frame after the change: still the old lower half (not upside down)");

  // The captured frame and the first after it do not count: the clock starts again.
  const int resets = clock->fResets;
  EXPECT_GE(resets, 2);
  // Three quarters of the time gone: the old frame weighs sqrt(1/4) = 1/2.
  elapsed = 1.5;
  fScene->Draw(nullptr);
  EXPECT_EQ(clock->fResets, resets) << "later frames count";
  ExpectNear(Upper(), {128, 0, 128}, 3, "half old red, half new blue");
  ExpectNear(Lower(), {0, 128, 0}, 3, "half old green over black");
  EXPECT_TRUE(fScene->IsCrossFading());

  elapsed = 2.0;
  fScene->Draw(nullptr);
  EXPECT_FALSE(fScene->IsCrossFading());
  ExpectNear(Upper(), {0, 0, 255}, 1, "the fade's last frame: only the new view");
  ExpectNear(Lower(), {0, 0, 0}, 1, "the fade's last frame: only the new view");
}

TEST_F(SceneTrimmings, ACrossFadeOnTheRealClockEndsWithOnlyTheNewPicture) {
  fScene->Draw(nullptr);
  fScene->CrossFadeSetup(0.05);
  gPaint.top = TOpenGLColour(0, 0, 1, 1);
  fScene->Draw(nullptr);
  ExpectNear(Upper(), {255, 0, 0}, 2, "the first frame after the change");
  int frames = 0;
  while (fScene->IsCrossFading() && frames < 100000) {
    fScene->Draw(nullptr);
    ++frames;
  }
  ASSERT_FALSE(fScene->IsCrossFading());
  ExpectNear(Upper(), {0, 0, 255}, 1, "the last frame of the fade");
}

TEST_F(SceneTrimmings, TheOldWeightIsTheSquareRootOfTheFractionLeft) {
  struct Case {
    float remaining, weight;
  };
  for (const Case c : {Case{1.0f, 1.0f}, {0.25f, 0.5f}, {0.01f, 0.1f}, {0.0f, 0.0f}, {-0.5f, 0.0f}, {1.5f, 1.0f}})
    EXPECT_NEAR(TScene::CrossFadeOldWeight(c.remaining), c.weight, 1e-6) << c.remaining;
}

TEST_F(SceneTrimmings, ACrossFadeShorterThanOneHundredthOfASecondDoesNotStartAndASecondOneIsIgnored) {
  fScene->Draw(nullptr);
  fScene->CrossFadeSetup(0.005);
  EXPECT_FALSE(fScene->IsCrossFading());
  gPaint.top = TOpenGLColour(0, 0, 1, 1);
  fScene->Draw(nullptr);
  ExpectNear(Upper(), {0, 0, 255}, 1, "no fade: the new view at once");

  double elapsed = 0.0;
  fScene->SetCrossFadeTimer(std::make_unique<TestTimer>(&elapsed));
  fScene->CrossFadeSetup(0.01);
  EXPECT_TRUE(fScene->IsCrossFading());
  gPaint.top = TOpenGLColour(0, 1, 1, 1);
  fScene->Draw(nullptr);
  // A second fade meanwhile neither captures the present frame nor restarts.
  fScene->CrossFadeSetup(5.0);
  fScene->Draw(nullptr);
  ExpectNear(Upper(), {0, 0, 255}, 2, "still the frame captured by the first fade");
  elapsed = 0.01;
  fScene->Draw(nullptr);
  EXPECT_FALSE(fScene->IsCrossFading()) << "the first fade's length holds";
}

TEST_F(SceneTrimmings, FinishingAllAnimationsEndsARunningFadeAtOnce) {
  double elapsed = 0.0;
  fScene->SetCrossFadeTimer(std::make_unique<TestTimer>(&elapsed));
  fScene->Draw(nullptr);
  fScene->CrossFadeSetup(10.0);
  gPaint.top = TOpenGLColour(0, 0, 1, 1);
  fScene->Draw(nullptr);
  ExpectNear(Upper(), {255, 0, 0}, 2, "fading");

  fScene->FinalizeAllAnimations();
  EXPECT_FALSE(fScene->IsCrossFading());
  fScene->Draw(nullptr);
  ExpectNear(Upper(), {0, 0, 255}, 1, "the new view at once");
}

TEST_F(SceneTrimmings, AResizedSceneDrawsNoFadeOfTheOldSizeAndTheNextFadeCapturesTheNewSize) {
  double elapsed = 0.0;
  fScene->SetCrossFadeTimer(std::make_unique<TestTimer>(&elapsed));
  fScene->Draw(nullptr);
  fScene->CrossFadeSetup(10.0);
  gPaint.top = TOpenGLColour(0, 0, 1, 1);
  fScene->ResizeFrameBy(-100, -50, false);
  fScene->Draw(nullptr);
  ExpectNear(At(50, 50), {0, 0, 255}, 1, "the sizes differ: no fade drawn");
  elapsed = 10.0;
  fScene->Draw(nullptr);
  EXPECT_FALSE(fScene->IsCrossFading());

  elapsed = 0.0;
  fScene->CrossFadeSetup(10.0);
  gPaint.top = TOpenGLColour(1, 1, 0, 1);
  fScene->Draw(nullptr);
  ExpectNear(At(50, 50), {0, 0, 255}, 2, "a fade of the new size");
}

// ---------------------------------------------------------------- the photo negative and pictures

TEST_F(SceneTrimmings, ThePhotoNegativeInvertsEveryPixelOfTheFrame) {
  fScene->Draw(nullptr);
  const std::vector<UInt8> positive = ReadFrame();
  fSituation->GetSituationOptions().fPhotoNegative = true;
  fScene->Draw(nullptr);
  const std::vector<UInt8> negative = ReadFrame();
  ASSERT_EQ(positive.size(), negative.size());
  int wrong = 0;
  for (size_t i = 0; i < positive.size(); ++i) {
    if (i % 4 == 3) continue;  // alpha
    if (std::abs(int(negative[i]) - (255 - int(positive[i]))) > 1) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "channels not inverted";
  ExpectNear(At(310, 110), {204, 153, 102}, 1, "the square's colour (0.2, 0.4, 0.6) inverted");
}

TEST_F(SceneTrimmings, APictureOfTheSceneHasThePixelsOfTheDrawnFrameAlsoInPhotoNegative) {
  for (const bool negative : {false, true}) {
    fSituation->GetSituationOptions().fPhotoNegative = negative;
    PicHandle picture = fScene->MakePictureHandle(0);
    ASSERT_NE(picture, nullptr);
    RGBAImage image;
    ASSERT_TRUE(UPicture::PictureToImage(picture, image));
    UPicture::DisposePicture(picture);
    ASSERT_EQ(image.width, kSceneWidth);
    ASSERT_EQ(image.height, kSceneHeight);
    fScene->Draw(nullptr);
    const std::vector<UInt8> frame = ReadFrame();
    // The extent's frame is drawn for the screen only, after the capture.
    const int border = fScene->GetExtentFrameWidth();
    int wrong = 0;
    for (int y = border; y < kSceneHeight - border; ++y)
      for (int x = border; x < kSceneWidth - border; ++x)
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(image.pixels[(size_t(y) * kSceneWidth + x) * 4 + c]) - int(frame[(size_t(y) * kSceneWidth + x) * 4 + c])) > 1)
            ++wrong;
    EXPECT_EQ(wrong, 0) << (negative ? "photo negative" : "positive");
  }
  EXPECT_FALSE(fScene->IsMakingPicture());
}

// A picture of the sky (Edit > Copy, File > Save Picture) carries the logo, the factory folder's
// picture, 40 and 20 pixels in from its bottom-right corner (the margins of a picture 330 to
// 644 pixels wide), added over the sky; the frame on the screen does not.
TEST_F(SceneTrimmings, APictureCarriesTheLogoInItsBottomRightCorner) {
  testsupport::ScopedFolders folders{"logo"};
  const LStr255 name(SInt16(10000), SInt16(8));
  ASSERT_GT(name.Length(), 0) << "the logo's file name";
  std::filesystem::create_directories(folders.DataPath("Factory"));
  std::filesystem::copy_file(testsupport::SourceFolder() + "/data/interface/Logo.png",
                             folders.DataPath("Factory/" + Text(name)));
  ASSERT_TRUE(UOptions::CacheFolders());
  gPaint.square = gPaint.bottom;  // the corner is plain green
  PicHandle picture = fScene->MakePictureHandle(0);
  ASSERT_NE(picture, nullptr);
  RGBAImage image;
  ASSERT_TRUE(UPicture::PictureToImage(picture, image));
  UPicture::DisposePicture(picture);
  fScene->Draw(nullptr);
  const std::vector<UInt8> frame = ReadFrame();
  auto pictureAt = [&](int x, int y) {
    const UInt8* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return RGB{p[0], p[1], p[2]};
  };
  auto frameAt = [&](int x, int y) {
    const UInt8* p = &frame[(size_t(y) * kSceneWidth + x) * 4];
    return RGB{p[0], p[1], p[2]};
  };
  // The 64-pixel logo's centre (its star) and a point of its ring, and a point beside it.
  const int centreX = kSceneWidth - 40 - 32, centreY = kSceneHeight - 20 - 32;
  struct Case {
    int x, y;
    bool logo;
    const char* what;
  } const kCases[] = {{centreX, centreY, true, "the star"},
                      {centreX + 28, centreY, true, "the ring"},
                      {centreX - 50, centreY, false, "left of the logo"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ExpectNear(frameAt(c.x, c.y), {0, 255, 0}, 2, "the screen shows the sky alone");
    if (c.logo)
      ExpectNear(pictureAt(c.x, c.y), {255, 255, 255}, 2, "white over green in the picture");
    else
      ExpectNear(pictureAt(c.x, c.y), {0, 255, 0}, 2, "the sky in the picture");
  }
  UOptions::ForgetFolders();
}

TEST_F(SceneTrimmings, NoPictureIsMadeWhilePrinting) {
  fScene->SetPrintingOrOffscreen(true);
  EXPECT_EQ(fScene->MakePictureHandle(0), nullptr);
  fScene->SetPrintingOrOffscreen(false);
}

// ---------------------------------------------------------------- frames and marks

TEST_F(SceneTrimmings, TheExtentFrameIsTwoWhiteLinesOrThreeLightBlueOnesWhenHighlighted) {
  // The frame is added to what lies under it (the drawer's default state): a black sky.
  gPaint.top = gPaint.bottom = TOpenGLColour(0, 0, 0, 1);
  fScene->Draw(nullptr);
  for (const auto& [x, y] : {std::pair{0, 100}, {1, 100}, {200, 0}, {200, 1}, {399, 100}, {398, 100}, {200, 299},
                             {200, 298}})
    ExpectNear(At(x, y), {255, 255, 255}, 1, "white frame");
  ExpectNear(At(2, 100), {0, 0, 0}, 1, "inside the frame: the layer");
  ExpectNear(At(200, 297), {0, 0, 0}, 1, "inside the frame: the layer");

  fScene->SetExtentFrameHighlight(true);
  fScene->Draw(nullptr);
  for (const auto& [x, y] : {std::pair{0, 100}, {1, 100}, {2, 100}, {397, 100}, {200, 297}})
    ExpectNear(At(x, y), {51, 153, 255}, 1, "light blue frame");
  ExpectNear(At(3, 100), {0, 0, 0}, 1, "inside the highlighted frame");
  fScene->SetExtentFrameHighlight(false);

  // A full screen without the menu bar shows the sky to its edges; with the menu bar the
  // frame stays.
  static SInt32 state = 8100;
  TScene::sScreenStateHook = [](const LWindow*) { return state; };
  for (const auto& [screen, framed] : {std::pair{SInt32(8101), false}, {SInt32(8102), true}}) {
    state = screen;
    fScene->Draw(nullptr);
    ExpectNear(At(0, 100), framed ? RGB{255, 255, 255} : RGB{0, 0, 0}, 1,
               framed ? "framed" : "edge to edge");
  }
  TScene::sScreenStateHook = nullptr;
}

TEST_F(SceneTrimmings, ZenithAndNadirMarksAreDrawnOnAnimationFramesOnly) {
  gScenePreferences.fZenithNadirRefs = true;
  gPaint.top = gPaint.bottom = gPaint.square = TOpenGLColour(0, 0, 0, 1);
  const CoordinateSystemEnum system = fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation();
  for (const double altitude : {70.0, -70.0}) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(100 * kRadiansPerDegree, 75 * kRadiansPerDegree, false);
    projector->SetGazePolar(system, TPolar(0.0, altitude * kRadiansPerDegree, 1.0), false);
    fScene->Draw(nullptr);
    VPoint mark;
    ASSERT_TRUE(projector->Orientation2WindowVPointFloat(TCartesian(0, 0, altitude > 0 ? 1 : -1), mark));
    ASSERT_TRUE(mark.v > 20 && mark.v < kSceneHeight - 20 && mark.h > 20 && mark.h < kSceneWidth - 20) << altitude;
    auto ringLit = [&] {
      int lit = 0;
      for (int dv = -1; dv <= 1; ++dv)
        for (int dh = -1; dh <= 1; ++dh) {
          const RGB c = At(int(mark.h) + 8 + dh, int(mark.v) + dv);
          if (c.r + c.g + c.b > 150) ++lit;
        }
      return lit;
    };
    EXPECT_EQ(ringLit(), 0) << "a normal frame has no marks";
    fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
    EXPECT_GT(ringLit(), 0) << "the mark's ring, " << altitude;
  }
}

// ---------------------------------------------------------------- texts and logo

TEST_F(SceneTrimmings, TheLogoKeepsAMarginThatGrowsWithTheImage) {
  struct Case {
    SInt32 width;
    SInt16 horizontal, vertical;
  };
  for (const Case c : {Case{100, 20, 10}, {329, 20, 10}, {330, 40, 20}, {644, 40, 20}, {645, 70, 45}, {2000, 70, 45}}) {
    SInt16 h = 0;
    SInt16 v = 0;
    TScene::GetLogoMargins(c.width, h, v);
    EXPECT_EQ(h, c.horizontal) << c.width;
    EXPECT_EQ(v, c.vertical) << c.width;
  }
}

SInt32 gScreenState = 8100;

TEST_F(SceneTrimmings, OnScreenInformationStaysTenPixelsInsideAndBelowAFullScreensMenuBar) {
  ASSERT_NE(fScene->GetRecordedWindow(), nullptr);
  TScene::sScreenStateHook = [](const LWindow*) { return gScreenState; };
  struct Case {
    SInt32 state;
    SInt16 top;
  };
  // Windowed, full screen without and with the menu bar, on another display.
  const Case kCases[] = {{8100, 10}, {8101, 10}, {8102, 40}, {8103, 10}};
  for (const Case& c : kCases) {
    gScreenState = c.state;
    Rect info;
    fScene->GetOnscreenInfoRect(info);
    EXPECT_EQ(info.top, c.top) << c.state;
    EXPECT_EQ(info.left, 10);
    EXPECT_EQ(info.bottom, kSceneHeight - 10);
    EXPECT_EQ(info.right, kSceneWidth - 10);
  }
  TScene::sScreenStateHook = nullptr;
  Rect info;
  fScene->GetOnscreenInfoRect(info);
  EXPECT_EQ(info.top, 10) << "without the application's windows a window is windowed";
}

// The cursor hides once it has rested for 100 ticks over the active scene of a window that
// fills the screen with the menu bar hidden, in every edition but Harborview, and shows
// again when the mouse moves.
TEST_F(SceneTrimmings, TheCursorHidesOverAStillFullScreenSceneUntilTheMouseMoves) {
  ASSERT_NE(fScene->GetRecordedWindow(), nullptr);
  TScene::sScreenStateHook = [](const LWindow*) { return gScreenState; };
  auto* edition = new TestEdition;
  TProduct::SetProduct(edition);
  RevealObscuredCursor();
  sdltest::PushMouse(SDL_MOUSEMOTION, kSceneWidth / 2, kSceneHeight / 2);
  RunEventLoopFor(0);
  gScreenState = 8101;
  fScene->Draw(nullptr);  // the mouse is noted where it rests
  RunEventLoopFor(1.8);   // over 100 ticks
  struct Case {
    SInt32 state;
    char edition;
    bool hides;
  };
  // The cases that keep the cursor first: each leaves the rest as it was.
  const Case kCases[] = {{8100, 0, false}, {8102, 0, false}, {8103, 0, false}, {8101, 'i', false}, {8101, 0, true}};
  for (const Case& c : kCases) {
    gScreenState = c.state;
    edition->fProductChar = c.edition;
    fScene->Draw(nullptr);
    EXPECT_EQ(IsCursorObscured(), c.hides) << c.state << " " << c.edition;
  }
  sdltest::PushMouse(SDL_MOUSEMOTION, kSceneWidth / 2 + 3, kSceneHeight / 2);
  RunEventLoopFor(0.1);
  EXPECT_FALSE(IsCursorObscured()) << "the mouse moved";
  TScene::sScreenStateHook = nullptr;
  gScreenState = 8100;
}

// ---------------------------------------------------------------- the observer's feet

// View > Sky Overlay on a view looking straight down: the picture of the observer's feet
// stands on the bottom edge of the view, centred under the nadir. On the Earth up to 30 km
// it is the body-suit picture, higher up (and off the Earth) the space-suit picture; both
// are plain colours written into the test's own data folder, so a pixel tells which shows.
TEST_F(SceneTrimmings, TheSkyOverlayDrawsTheBodySuitOnTheEarthAndTheSpaceSuitHighAbove) {
  testsupport::ScopedFolders folders{"sky-overlay"};
  std::filesystem::create_directories(folders.DataPath("Interface"));
  auto writePicture = [&](const std::string& name, UInt8 r, UInt8 g, UInt8 b) {
    RGBAImage image;
    image.width = 64;
    image.height = 32;
    for (int k = 0; k < image.width * image.height; ++k) image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    ASSERT_TRUE(WritePNG(folders.DataPath("Interface/" + name), image));
  };
  writePicture("BodySuit.png", 0, 0, 255);
  writePicture("SpaceSuit.png", 255, 255, 0);
  TLocationServices::Set(new TSceneLocationServices);

  gPaint.top = gPaint.bottom = gPaint.square = TOpenGLColour(0, 0, 0, 1);
  TSituation* situation = NewSituation();
  auto* here = new TPlanetLocation(kEarthID);
  situation->SetLocation(here, false, false);
  constexpr SInt16 kSide = 400;  // the overlay needs a view more than 320 pixels high
  TScene* scene = NewScene(situation, kSide, kSide);
  TScene::SwitchActiveScene(scene);
  const CoordinateSystemEnum system = situation->GetLocalizer()->GetCoordinateSystemOfOrientation();
  scene->GetProjector()->SetGazePolar(system, TPolar(0.0, -kHalfPi, 1.0), false);

  auto colourAt = [&](int x, int y) {
    const TOpenGLColour c = PixelAt(scene, x, y);
    return RGB{int(std::lround(c.red * 255)), int(std::lround(c.green * 255)), int(std::lround(c.blue * 255))};
  };
  // Inside the 64 x 32 picture above the bottom edge, and just above it.
  const int inside = kSide - 16, above = kSide - 40, centre = kSide / 2;

  scene->Draw(nullptr);
  ExpectNear(colourAt(centre, inside), {0, 0, 0}, 2, "the overlay is off");

  ASSERT_TRUE(situation->ObeyCommand(kOverlayCommand, nullptr));
  // The overlay fades in on the program's clock, a step at each frame.
  const TFadingBoolean& overlay = situation->GetSituationOptions().fOverlay;
  for (int k = 0; k < 1000 && overlay.GetFadeLevel() < 1.0; ++k) {
    scene->Draw(nullptr);
    RunEventLoopFor(0.02);
  }
  ASSERT_EQ(overlay.GetFadeLevel(), 1.0);
  struct Case {
    double metres;
    RGB feet;
    const char* what;
  };
  const Case kCases[] = {{3.0, {0, 0, 255}, "standing on the Earth: the body suit"},
                         {30000.0, {0, 0, 255}, "at 30 km still the body suit"},
                         {30001.0, {255, 255, 0}, "above 30 km the space suit"}};
  for (const Case& c : kCases) {
    here->SetElevationQuiet(c.metres, false);
    scene->Draw(nullptr);
    ExpectNear(colourAt(centre, inside), c.feet, 2, c.what);
    ExpectNear(colourAt(centre - 28, inside), c.feet, 2, c.what);
    ExpectNear(colourAt(centre, above), {0, 0, 0}, 2, "above the picture");
    ExpectNear(colourAt(centre - 40, inside), {0, 0, 0}, 2, "beside the picture");
  }

  // Kept to low altitudes by the preference: the overlay and its command stop above 120 km.
  const UInt8 lowDown = gXApplication->fOverlayOnlyLowDown;
  gXApplication->fOverlayOnlyLowDown = 1;
  auto commandEnabled = [&] {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    situation->FindCommandStatus(kOverlayCommand, enabled, usesMark, mark, name);
    return enabled != 0;
  };
  here->SetElevationQuiet(120000.0, false);
  scene->Draw(nullptr);
  ExpectNear(colourAt(centre, inside), {255, 255, 0}, 2, "at 120 km, kept low: still shown");
  EXPECT_TRUE(commandEnabled());
  here->SetElevationQuiet(120001.0, false);
  scene->Draw(nullptr);
  ExpectNear(colourAt(centre, inside), {0, 0, 0}, 2, "above 120 km, kept low: not shown");
  EXPECT_FALSE(commandEnabled());
  gXApplication->fOverlayOnlyLowDown = 0;
  scene->Draw(nullptr);
  ExpectNear(colourAt(centre, inside), {255, 255, 0}, 2, "not kept low: shown at any height");
  EXPECT_TRUE(commandEnabled());
  gXApplication->fOverlayOnlyLowDown = lowDown;
  TLocationServices::Set(nullptr);
}

}  // namespace
}  // namespace scenetest
