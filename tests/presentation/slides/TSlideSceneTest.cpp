// Slides in a sky view, through the scene's own path: a slide command handed to the scene,
// the frame drawn off screen and its pixels read back.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/ImagePNG.h"
#include "presentation/slides/TSlide.h"
#include "presentation/slides/TSlideFiles.h"
#include "presentation/slides/TSlideMessage.h"
#include "presentation/slides/TSlidePlayer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/ScratchFolder.h"

namespace scenetest {
namespace {

using namespace slide_keys;
constexpr int kWidth = 400, kHeight = 300;

double sNow = 1000.0;
double FakeClock() { return sNow; }

// A dome edition: the view is a spherical screen.
class DomeEdition : public TProduct {
 public:
  bool HasSphericalScreen() const override { return true; }
};

// width x height pixels: the top half `top`, the bottom half `bottom` (B, G, R, A bytes).
void WritePicture(std::string const& path, int width, int height, std::array<UInt8, 4> top,
                  std::array<UInt8, 4> bottom) {
  std::vector<UInt8> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (UInt8 byte : (y < height / 2 ? top : bottom)) pixels.push_back(byte);
  ASSERT_EQ(PNGEncoder::WriteBGRA(path, pixels.data(), width, height, false), PNGEncoder::kOK);
}

constexpr std::array<UInt8, 4> kRed{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};

class SlideScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fOldData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fData.String());
    std::filesystem::create_directories(fData / "Slides");
    WritePicture(fData.PathTo("wide.png"), 64, 32, kRed, kGreen);
    WritePicture(fData.PathTo("white.png"), 32, 32, kWhite, kWhite);
    WritePicture(fData.PathTo("Slides/green.png"), 32, 32, kGreen, kGreen);
    WritePicture(fOutside.PathTo("secret.png"), 32, 32, kWhite, kWhite);
    TSlidePlayer::Install();
    fOldClock = TSlide::sClock;
    TSlide::sClock = &FakeClock;
    fRegistry->AddLayerHandler(new ClearToBlackHandler());
    fSituation = NewSituation();
    fScene = NewScene(fSituation, kWidth, kHeight);
  }
  void TearDown() override {
    SceneTest::TearDown();
    TSceneSlideShow::SetMaker(nullptr);
    TSlide::sClock = fOldClock;
    UOptions::sDataFolder = fOldData;
  }

  void Command(std::vector<std::pair<SInt16, std::string>> const& keys) {
    TValueList list("");
    for (auto const& [item, value] : keys) list.Set(kList, item, value, 0);
    fScene->HandleSlideCommand(&list);
  }
  void Draw(double seconds = 0.0) {
    sNow += seconds;
    fScene->RefreshInvalidate();
    fScene->Draw(nullptr);
  }
  TOpenGLColour At(int x, int y) { return PixelAt(fScene, x, y); }
  TOpenGLColour At(FPoint p) { return At(int(std::floor(p.h)), int(std::floor(p.v))); }
  static bool IsRed(TOpenGLColour c) { return c.red > 0.8f && c.green < 0.2f && c.blue < 0.2f; }
  static bool IsGreen(TOpenGLColour c) { return c.green > 0.8f && c.red < 0.2f && c.blue < 0.2f; }
  static bool IsBlack(TOpenGLColour c) { return c.red < 0.1f && c.green < 0.1f && c.blue < 0.1f; }
  static bool IsLit(TOpenGLColour c) { return !IsBlack(c); }
  TSlidePlayer* Player() { return dynamic_cast<TSlidePlayer*>(fScene->GetSlidePlayer(false)); }

  // The centre of the view: latitude 90 degrees of the viewing sphere.
  FPoint ViewCentre() {
    FPoint centre;
    fScene->GetProjector()->GetGeometryCentre(centre);
    return centre;
  }
  TOpenGLColour AtCentre() { return At(ViewCentre()); }
  // The centre of the lit pixels within a box around a point.
  FPoint LitCentre(FPoint near, int radius) {
    double sum = 0, sx = 0, sy = 0;
    for (int y = int(near.v) - radius; y <= int(near.v) + radius; ++y)
      for (int x = int(near.h) - radius; x <= int(near.h) + radius; ++x) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || !IsLit(At(x, y))) continue;
        sum += 1;
        sx += x + 0.5;
        sy += y + 0.5;
      }
    return sum > 0 ? FPoint(float(sy / sum), float(sx / sum)) : FPoint(-1, -1);
  }
  // Lit pixels along the row and the column through a point.
  std::pair<int, int> LitSpans(FPoint through) {
    int across = 0, down = 0;
    for (int x = 0; x < kWidth; ++x) across += IsLit(At(x, int(through.v)));
    for (int y = 0; y < kHeight; ++y) down += IsLit(At(int(through.h), y));
    return {across, down};
  }

  testsupport::ScratchFolder fData{"slides-data"};
  testsupport::ScratchFolder fOutside{"slides-outside"};
  LFile fOldData;
  double (*fOldClock)() = nullptr;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(SlideScene, AnAltAzSlideAtTheZenithOfTheViewFillsItsCentreAndKeepsItsPicturesProportions) {
  // A picture twice as wide as high is half as tall as its size.
  Command({{kName, "wide.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}, {kAlignWithSky, "No"}});
  Draw();
  ASSERT_NE(Player(), nullptr) << "the scene made its player with the first command";
  const FPoint centre = ViewCentre();
  const auto [across, down] = LitSpans(centre);
  ASSERT_GT(across, 20);
  EXPECT_NEAR(double(across) / down, 2.0, 0.1);
  // Top half red above the centre, green below (longitude 0 is the bottom: no turn).
  EXPECT_TRUE(IsRed(At(centre.h, centre.v - down / 4.0f)));
  EXPECT_TRUE(IsGreen(At(centre.h, centre.v + down / 4.0f)));
  EXPECT_EQ(Player()->GetSlides().front()->GetLoadStatus(), 0);
}

TEST_F(SlideScene, ASpinTurnsOnlyAPictureFillingTheViewNotOneOnTheSky) {
  // 3600 degrees a minute: 6 degrees a frame of a tenth of a second, 90 after 15 frames.
  Command({{kName, "wide.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}, {kSpinRate, "3600"}});
  Draw();
  for (int frame = 0; frame < 15; ++frame) Draw(0.1);
  ASSERT_NE(Player(), nullptr);
  EXPECT_NEAR(Player()->GetSlides().front()->GetSpinAngle(), kHalfPi, 1e-6) << "the spin ran";
  const FPoint centre = ViewCentre();
  const auto [across, down] = LitSpans(centre);
  ASSERT_GT(across, 20);
  EXPECT_NEAR(double(across) / down, 2.0, 0.1) << "on the sky the picture keeps its turn";
  EXPECT_TRUE(IsRed(At(centre.h, centre.v - down / 4.0f)));
  EXPECT_TRUE(IsGreen(At(centre.h, centre.v + down / 4.0f)));
}

TEST_F(SlideScene, AnRaDecSlideStaysOnItsPlaceOfTheSkyAsTheViewTurns) {
  TProjector* projector = fScene->GetProjector();
  projector->SetFieldOfView(60 * kRadiansPerDegree, 45 * kRadiansPerDegree, false);
  const TPolar target(88.79 * kRadiansPerDegree, 7.41 * kRadiansPerDegree, 1.0);  // Betelgeuse, J2000
  projector->SetGazeVector(kJ2000Coordinates, TCartesian(TPolar(84.0 * kRadiansPerDegree, 3.0 * kRadiansPerDegree, 1.0)), false);
  Command({{kName, "white.png"}, {kRightAscension, "88.79"}, {kDeclination, "7.41"}, {kSize, "2"}});
  for (double turn : {0.0, 6.0, -4.0}) {
    SCOPED_TRACE(turn);
    projector->SetGazeVector(kJ2000Coordinates,
                             TCartesian(TPolar((84.0 + turn) * kRadiansPerDegree, 3.0 * kRadiansPerDegree, 1.0)), false);
    Draw(1.0);
    FPoint expected;
    ASSERT_TRUE(projector->CoordSphere2Window(kJ2000Coordinates, TCartesian(target), expected));
    const FPoint drawn = LitCentre(expected, 12);
    EXPECT_NEAR(drawn.h, expected.h, 1.0);
    EXPECT_NEAR(drawn.v, expected.v, 1.0);
  }
}

// Against the IAU SOFA routines: the separation and position angle of the slide's centre
// from the view's centre (tests/fixtures/slides/make_slide_offsets.py), laid out as the
// flat view lays out the sky (stereographic, 2 tan(separation / 2) radians from the centre,
// north up and east to the left).
TEST_F(SlideScene, AnRaDecSlideLandsWhereSofaPutsItsCentre) {
  struct Case {
    double gazeRA, gazeDec, separation, positionAngle;  // degrees; radians
  };
  constexpr Case kCases[] = {
      {84.00, 3.00, 0.11336816223553844, 0.8212360560593851},
      {90.00, 3.00, 0.079789259486986217, -0.26584744141844463},
      {80.00, 3.00, 0.17103895633943206, 1.0980364147552344},
  };
  TProjector* projector = fScene->GetProjector();
  // The sky's centre in the middle of the view (no horizon below it).
  projector->SetGeocentreModeDirect(true);
  fScene->SetGeometryCentre();
  projector->SetFieldOfView(60 * kRadiansPerDegree, 45 * kRadiansPerDegree, false);
  Command({{kName, "white.png"}, {kRightAscension, "88.79"}, {kDeclination, "7.41"}, {kSize, "2"}});
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.gazeRA);
    projector->SetGazeVector(kJ2000Coordinates,
                             TCartesian(TPolar(c.gazeRA * kRadiansPerDegree, c.gazeDec * kRadiansPerDegree, 1.0)), false);
    Draw(1.0);
    FPoint centre;
    projector->GetGeometryCentre(centre);
    const double r = 2.0 * projector->GetPixelsPerRadian() * std::tan(c.separation / 2.0);
    const FPoint expected(float(centre.v - r * std::cos(c.positionAngle)), float(centre.h - r * std::sin(c.positionAngle)));
    const FPoint drawn = LitCentre(expected, 12);
    EXPECT_NEAR(drawn.h, expected.h, 1.0);
    EXPECT_NEAR(drawn.v, expected.v, 1.0);
  }
}

TEST_F(SlideScene, AnRaDecSlideKeepsItsTopTowardsCelestialNorth) {
  TProjector* projector = fScene->GetProjector();
  projector->SetFieldOfView(40 * kRadiansPerDegree, 30 * kRadiansPerDegree, false);
  projector->SetGazeVector(kJ2000Coordinates, TCartesian(TPolar(250.0 * kRadiansPerDegree, 50.0 * kRadiansPerDegree, 1.0)),
                           false);
  Command({{kName, "wide.png"}, {kRightAscension, "255"}, {kDeclination, "52"}, {kSize, "8"}});
  Draw();
  auto pixel = [&](double ra, double dec) {
    FPoint p;
    projector->CoordSphere2Window(kJ2000Coordinates, TCartesian(TPolar(ra * kRadiansPerDegree, dec * kRadiansPerDegree, 1.0)), p);
    return At(p);
  };
  EXPECT_TRUE(IsRed(pixel(255.0, 53.0))) << "the picture's top half lies north";
  EXPECT_TRUE(IsGreen(pixel(255.0, 51.0)));
}

TEST_F(SlideScene, TenSlidesOfOneFileMakeOneUpload) {
  const SInt32 before = TSlide::sTextureUploads;
  for (int k = 0; k < 10; ++k)
    Command({{kName, "white.png," + std::to_string(k)},
             {kAltitude, "75"},
             {kAzimuth, std::to_string(k * 36)},
             {kSize, "5"}});
  Draw();
  EXPECT_EQ(TSlide::sTextureUploads - before, 1);
  ASSERT_EQ(Player()->GetSlides().size(), 10u);
  for (TSlide* slide : Player()->GetSlides()) {
    EXPECT_EQ(slide->GetSharedTexture(), Player()->GetSlides().front()->GetSharedTexture());
    FPoint where;
    fScene->GetProjector()->GazeSphere2Window(TCartesian(slide->GetCurrentState().fAltAz), where);
    EXPECT_TRUE(IsLit(At(where))) << where.h << ", " << where.v;
  }
}

TEST_F(SlideScene, TheShallowerSlideIsDrawnOnTop) {
  Command({{kName, "white.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}, {kDepth, "5"},
           {kColour, "1,0,0,1"}});
  Command({{kName, "Slides/green.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}, {kDepth, "10"}});
  Draw();
  EXPECT_TRUE(IsRed(AtCentre()));
  Command({{kName, "Slides/green.png"}, {kDepth, "1"}});
  Draw();
  EXPECT_TRUE(IsGreen(AtCentre()));
}

TEST_F(SlideScene, ASlideFileIsFoundInTheSlidesFolder) {
  Command({{kName, "green.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}});
  Draw();
  EXPECT_TRUE(IsGreen(AtCentre()));
}

TEST_F(SlideScene, ASlideFadesInOverItsTransitionAndEndsWithItsLifetime) {
  Command({{kName, "white.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}, {kColour, "1,1,1,0"}, {kDrawState, "4"}});
  Draw();
  EXPECT_TRUE(IsBlack(AtCentre())) << "transparent";
  Command({{kName, "white.png"}, {kColourTime, "0.4"}, {kColour, "1,1,1,1"}, {kLifetime, "0.5"}, {kDrawState, "4"}});
  Draw(0.1);
  const float early = AtCentre().red;
  Draw(0.1);
  const float later = AtCentre().red;
  EXPECT_GT(early, 0.02f);
  EXPECT_GT(later, early);
  // A long pause counts as a tenth of a second.
  Draw(30.0);
  ASSERT_EQ(Player()->GetSlides().size(), 1u);
  EXPECT_NEAR(Player()->GetSlides().front()->GetTimeLeft(), 0.2, 1e-9);
  MessageRecorder heard;
  Player()->AddListener(&heard);
  Draw(0.1);
  EXPECT_EQ(Player()->GetSlides().size(), 1u);
  // Its lifetime runs out in the next frame or so (sums of tenths are not exact).
  for (int frame = 0; frame < 3; ++frame) Draw(0.1);
  EXPECT_TRUE(Player()->GetSlides().empty());
  EXPECT_EQ(heard.Count(msg_SlideAboutToBeRemoved), 1);
  EXPECT_TRUE(IsBlack(AtCentre()));
}

// A fade-in as the movies send it: a transparent slide at once, then a fade to full opacity
// with the opaque drawing state. Half-way through the fade the picture lies between the sky
// and its full brightness, also when the fade was sent before the slide's first frame.
TEST_F(SlideScene, AFadeToFullOpacityBlendsWhileItRuns) {
  for (const bool drawnBetween : {true, false}) {
    SCOPED_TRACE(drawnBetween ? "a frame between the commands" : "both commands before the first frame");
    Command({{kName, "white.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}, {kAllTransitionsTime, "0"},
             {kColour, "1,1,1,0"}, {kDrawState, "4"}});
    if (drawnBetween) Draw();
    Command({{kName, "white.png"}, {kAllTransitionsTime, "2"}, {kColour, "1,1,1,1"}, {kDrawState, "5"}});
    Draw();
    EXPECT_LT(AtCentre().red, 0.1f) << "the fade's first frame";
    for (int frame = 0; frame < 10; ++frame) Draw(0.1);
    const float half = AtCentre().red;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    for (int frame = 0; frame < 12; ++frame) Draw(0.1);
    EXPECT_GT(AtCentre().red, 0.95f) << "the fade's end";
    EXPECT_TRUE(Player()->GetSlides().front()->GetColourTransition().Finished());
    fScene->KillAllSlides();
  }
}

TEST_F(SlideScene, KillAllSlidesEmptiesTheView) {
  Command({{kName, "white.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}});
  Draw();
  ASSERT_TRUE(IsLit(AtCentre()));
  fScene->ObeyCommand(8060, nullptr);
  Draw();
  EXPECT_TRUE(Player()->GetSlides().empty());
  EXPECT_TRUE(IsBlack(AtCentre()));
}

// What a command may not open: nothing is drawn and the failure is reported in the slide.
TEST_F(SlideScene, NamesOutsideTheDataAndMoviesFoldersAreRefused) {
  std::filesystem::create_symlink(fOutside.PathTo("secret.png"), fData.PathTo("link.png"));
  const struct {
    std::string name;
    OSErr status;
  } cases[] = {
      {"missing.png", fnfErr},
      {".", fnfErr},  // the data folder itself
      {"Slides", fnfErr},
      {"Slides/.", fnfErr},
      {"../" + fOutside.Path().filename().string() + "/secret.png", TSlideFiles::kRefused},
      {fOutside.PathTo("secret.png"), TSlideFiles::kRefused},
      {"link.png", TSlideFiles::kRefused},
      {"Slides/../white.png", TSlideFiles::kRefused},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Command({{kName, c.name}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}});
    Draw();
    TSlide* slide = Player()->FindSlide(LStr255(c.name.c_str()));
    ASSERT_NE(slide, nullptr) << "the slide exists until removed";
    EXPECT_EQ(slide->GetLoadStatus(), c.status);
    EXPECT_TRUE(slide->TextureLoadAttempted());
    EXPECT_EQ(slide->GetSharedTextureName(), 0u);
    EXPECT_TRUE(IsBlack(AtCentre()));
    Command({{kKill, "All"}});
  }
  // A movies folder that is itself a link outside is one of the allowed folders.
  std::filesystem::create_directory_symlink(fOutside.Path(), fData / "Movies");
  Command({{kName, "Movies/secret.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}});
  Draw();
  EXPECT_EQ(Player()->GetSlides().front()->GetLoadStatus(), 0);
  EXPECT_TRUE(IsLit(AtCentre()));
}

TEST_F(SlideScene, APictureLargerThanTheTextureLimitIsRefusedBeforeItIsDecoded) {
  const SInt32 limit = TOpenGLTexture::sMaxOpenGLTextureDimension;
  TOpenGLTexture::sMaxOpenGLTextureDimension = 16;
  Command({{kName, "white.png"}, {kAltitude, "90"}, {kAzimuth, "0"}, {kSize, "20"}});
  Draw();
  TOpenGLTexture::sMaxOpenGLTextureDimension = limit;
  EXPECT_NE(Player()->GetSlides().front()->GetLoadStatus(), 0);
  EXPECT_TRUE(IsBlack(AtCentre()));
}

TEST_F(SlideScene, OnASphericalScreenSlidesAreMaskedToTheDomesDisc) {
  TProduct::SetProduct(new DomeEdition);
  Command({{kName, "white.png"}, {kPlacement, "FullViewFlat"}});
  Draw();
  TProduct::SetProduct(nullptr);
  EXPECT_TRUE(IsLit(At(kWidth / 2, kHeight / 2)));
  // The square of the view's height is lit inside the disc only: its corners stay dark.
  FPoint centre;
  fScene->GetProjector()->GetGeometryCentre(centre);
  const float r = std::min(centre.h, centre.v);
  EXPECT_TRUE(IsBlack(At(int(centre.h - r * 0.9f), int(centre.v - r * 0.9f))));
  EXPECT_TRUE(IsLit(At(int(centre.h - r * 0.6f), int(centre.v))));
}

TEST_F(SlideScene, FullViewPlacementsFillTheView) {
  for (const char* placement : {"FullViewFlat", "FullViewFisheye", "Centred"}) {
    SCOPED_TRACE(placement);
    Command({{kKill, "All"}});
    Command({{kName, "white.png"}, {kPlacement, placement}});
    Draw();
    EXPECT_TRUE(IsLit(At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(IsBlack(At(5, 5))) << "a square picture leaves the sides of a wide view";
  }
}

}  // namespace
}  // namespace scenetest
