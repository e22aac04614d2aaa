// The sky background in a sky view: every frame works out the sky colour, the halo and the
// sky's limiting magnitude from where the Sun stands for the observer; the daylight sky is
// painted once a frame over what the layers drew, by the "Sky" shader or the plain fill;
// the no-person's-land layer blacks out what lies outside the sky.
//
// The bodies are the test planets (tests/support/situation): the Sun, an Earth a unit away
// that does not turn, and its Moon. Noon and midnight are found by walking the observer
// over that Earth.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "SceneTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TTimer.h"
#include "layers/TSkyLimitSource.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TNoPersonsLandLH.h"
#include "location/TPlanetLocation.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjector.h"
#include "projection/TProjectorDrawing.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLProjectorDrawing.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedFolders.h"

namespace scenetest {
namespace {

constexpr SInt16 kBackgroundWidth = 160;
constexpr SInt16 kBackgroundHeight = 120;

// A layer drawn between the background and the no-person's-land layer, as the stars are:
// an opaque white square of 6 pixels at the centre of the view, while gPatchShown.
bool gPatchShown = true;
class PatchLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {
    TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
    if (drawer == nullptr || !gPatchShown) return;
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    drawer->PaintRect(FRect(kBackgroundHeight / 2 - 3, kBackgroundWidth / 2 - 3, kBackgroundHeight / 2 + 3, kBackgroundWidth / 2 + 3),
                      TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f));
    drawer->StateSet(TOpenGLDrawer::kDefault);
  }
};

class PatchHandler : public TLayerHandler {
 public:
  PatchHandler() : TLayerHandler(9100, 9000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new PatchLayer(situation, this); }
};

// A layer after the no-person's-land layer that asks the background for its sky again, as
// the planet-horizon drawing may.
class SecondSkyLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene* scene, const VRect&, unsigned char) override {
    if (auto* background = dynamic_cast<TBackgroundLayer*>(GetSituation()->GetBackgroundLayer()))
      background->DrawSky(scene, false);
  }
};

class SecondSkyHandler : public TLayerHandler {
 public:
  SecondSkyHandler() : TLayerHandler(56000, 56000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new SecondSkyLayer(situation, this); }
};

// A clock that stands at the seconds the test sets.
class SetClock : public TTimer {
 public:
  explicit SetClock(double* seconds) : fSeconds(seconds) {}
  void Reset() override {}
  double ElapsedSeconds() override { return *fSeconds; }
  double ElapsedMicroseconds() override { return *fSeconds * 1e6; }
  double* fSeconds;
};

class BackgroundSky : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gPatchShown = true;
    fShadersOn = gXApplication->fShadersOn;
    fSkyColourShaderOn = gXApplication->fSkyColourShaderOn;
    TOpenGLProjectorDrawing::Install();
    fRegistry->AddLayerHandler(new TBackgroundLH);
    fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
    fRegistry->AddLayerHandler(new TNoPersonsLandLH);
  }
  void TearDown() override {
    delete TGLSLProgramFactory::fInstance;
    TGLSLProgramFactory::fInstance = nullptr;
    gXApplication->fShadersOn = fShadersOn;
    gXApplication->fSkyColourShaderOn = fSkyColourShaderOn;
    gProjectorDrawing = nullptr;
    SceneTest::TearDown();
  }

  // A situation whose observer stands at sea level on the equator of the test Earth, and
  // its scene, looking south half-way up the sky.
  TScene* NewSkyScene() {
    fSituation = NewSituation();
    fLocation = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(fLocation, false, false);
    TScene* scene = NewScene(fSituation, kBackgroundWidth, kBackgroundHeight);
    scene->GetProjector()->SetGazeVector(kLocalCoordinates, TCartesian(-std::sqrt(0.5), 0.0, std::sqrt(0.5)), false);
    return scene;
  }

  // The Sun's altitude for the observer after the last frame, degrees.
  double SunAltitude() {
    TCartesian direction;
    fSituation->FindPlanet(kSunID)->GetLastComputedCelestial(direction);
    fSituation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, direction, direction);
    return TPolar(direction).theta * kDegreesPerRadian;
  }

  // Walks the observer over the test Earth to where the Sun stands highest (or lowest) and
  // draws a frame there; answers the Sun's altitude, degrees.
  double PutSun(TScene* scene, bool high) {
    double best = high ? -1000.0 : 1000.0;
    double bestLatitude = 0.0;
    double bestLongitude = 0.0;
    for (int row = -5; row <= 5; ++row) {
      for (int column = 0; column < 8; ++column) {
        const double latitude = row * kPi / 12.0;
        const double longitude = column * kPi / 4.0;
        fLocation->SetLatitude(latitude, false, false);
        fLocation->SetLongitude(longitude, false, false, false);
        scene->Draw(nullptr);
        const double altitude = SunAltitude();
        if (high ? altitude > best : altitude < best) {
          best = altitude;
          bestLatitude = latitude;
          bestLongitude = longitude;
        }
      }
    }
    fLocation->SetLatitude(bestLatitude, false, false);
    fLocation->SetLongitude(bestLongitude, false, false, false);
    scene->Draw(nullptr);
    return SunAltitude();
  }

  // The Sky program's sources and the Earth's clear-sky texture in the scratch data folder,
  // which the folder model then finds; forgotten again by the destructor of the result.
  struct ForgetFolders {
    ~ForgetFolders() { UOptions::ForgetFolders(); }
  };
  static void InstallSkyData(const testsupport::ScopedFolders& folders) {
    namespace fs = std::filesystem;
    const std::string source = testsupport::SourceFolder();
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"data/shaders/vertex/FixedFunc.vert", "shaders/vertex/FixedFunc.vert"},
          {"data/shaders/fragment/Sky.frag", "shaders/fragment/Sky.frag"},
          {"data/sky/Earth_ClearSky.png", "Planet Images/Earth_ClearSky.png"}}) {
      fs::create_directories(fs::path(folders.DataPath(to)).parent_path());
      fs::copy_file(source + "/" + from, folders.DataPath(to));
    }
    ASSERT_TRUE(UOptions::CacheFolders());
  }

  TBackgroundLayer* Background() { return dynamic_cast<TBackgroundLayer*>(fSituation->GetBackgroundLayer()); }

  TOpenGLColour Centre(TScene* scene) { return PixelAt(scene, kBackgroundWidth / 4, kBackgroundHeight / 2); }

  TSituation* fSituation = nullptr;
  TPlanetLocation* fLocation = nullptr;
  UInt8 fShadersOn = 1;
  UInt8 fSkyColourShaderOn = 1;
};

bool IsBlack(const RGBColor& c) { return c.red == 0 && c.green == 0 && c.blue == 0; }

TEST_F(BackgroundSky, EveryFrameWorksOutTheSkyFromWhereTheSunStands) {
  TScene* scene = NewSkyScene();
  ASSERT_NE(Background(), nullptr);

  ASSERT_GT(PutSun(scene, true), 30.0);
  const RGBColor noon = Background()->GetSkyColour();
  EXPECT_GT(noon.blue, noon.red) << "a blue day sky";
  EXPECT_GT(noon.blue, 50000);
  EXPECT_FALSE(IsBlack(Background()->GetHaloColour()));
  // Full daylight lets nothing fainter than magnitude -3 through (before the zoom's say):
  // the faint stars are gone.
  EXPECT_LT(Background()->GetSkyMagnitude(), 0);
  EXPECT_EQ(TSkyLimitSource::Get().GetSkyLimitingMagnitude(fSituation), Background()->GetSkyMagnitude());
  const RGBColor told = TSceneServices::Get().GetSkyColour(scene, FPoint(10.0f, 10.0f));
  EXPECT_EQ(told.blue, noon.blue);
  EXPECT_EQ(told.red, noon.red);
  EXPECT_TRUE(Background()->NeedColourSkyDrawn());

  ASSERT_LT(PutSun(scene, false), -30.0);
  EXPECT_TRUE(IsBlack(Background()->GetSkyColour()));
  EXPECT_TRUE(IsBlack(Background()->GetHaloColour()));
  EXPECT_EQ(Background()->GetSkyMagnitude(), TBackgroundLayer::kNoLimit) << "at night every star is back";
  EXPECT_EQ(TSkyLimitSource::Get().GetSkyLimitingMagnitude(fSituation), TSkyLimitSource::kNoLimit);
  EXPECT_TRUE(IsBlack(TSceneServices::Get().GetSkyColour(scene, FPoint(10.0f, 10.0f))));
  EXPECT_FALSE(Background()->NeedColourSkyDrawn());

  // Daylight switched off: a black sky at noon too, and the location reads the switch.
  PutSun(scene, true);
  Background()->GetBackgroundOptions()->SetDaylightImmediate(false);
  scene->Draw(nullptr);
  EXPECT_TRUE(IsBlack(Background()->GetSkyColour()));
  EXPECT_EQ(Background()->GetSkyMagnitude(), TBackgroundLayer::kNoLimit);
  bool on = true;
  double fade = 1.0;
  ASSERT_TRUE(fSituation->GetDaylight(on, fade));
  EXPECT_FALSE(on);
  EXPECT_EQ(fade, 0.0);
}

TEST_F(BackgroundSky, AWhiteChartAndAPrintoutLetEveryStarThroughAtNoon) {
  TScene* scene = NewSkyScene();
  PutSun(scene, true);
  ASSERT_LT(Background()->GetSkyMagnitude(), 0);

  // A white chart: a black sky that the scene turns into white paper, no daylight.
  fSituation->GetSituationOptions().fWhiteSky = true;
  scene->Draw(nullptr);
  EXPECT_TRUE(IsBlack(Background()->GetSkyColour()));
  EXPECT_EQ(Background()->GetSkyMagnitude(), TBackgroundLayer::kNoLimit);
  EXPECT_FALSE(Background()->NeedColourSkyDrawn());
  fSituation->GetSituationOptions().fWhiteSky = false;

  // A printout: white paper behind the stars, which others are told; every star is printed.
  scene->SetPrintingOrOffscreen(true);
  scene->Draw(nullptr);
  scene->SetPrintingOrOffscreen(false);
  EXPECT_EQ(Background()->GetSkyColour().red, 65535);
  EXPECT_EQ(Background()->GetSkyColour().blue, 65535);
  EXPECT_EQ(TSceneServices::Get().GetSkyColour(scene, FPoint(1.0f, 1.0f)).green, 65535);
  EXPECT_EQ(Background()->GetSkyMagnitude(), TBackgroundLayer::kNoLimit);

  scene->Draw(nullptr);
  EXPECT_LT(Background()->GetSkyMagnitude(), 0) << "back on screen, back to daylight";
}

TEST_F(BackgroundSky, LocalLightPollutionBrightensTheNightSkyAndLimitsTheStars) {
  TScene* scene = NewSkyScene();
  // The standard field, so that the zoom leaves the limit alone.
  double width = 0.0;
  double height = 0.0;
  ASSERT_TRUE(scene->GetProjector()->GetStandardFOV(width, height));
  scene->GetProjector()->SetFieldOfView(width, height, false);
  PutSun(scene, false);
  TBackgroundOptions* options = Background()->GetBackgroundOptions();
  options->fLocalLightPollution.SetBooleanImmediate(true);
  options->fLocalLightPollutionLevel = 1.0;
  scene->Draw(nullptr);
  EXPECT_EQ(Background()->GetSkyColour().red, 5000);
  EXPECT_EQ(Background()->GetSkyColour().green, 3000);
  EXPECT_EQ(Background()->GetSkyColour().blue, 1000);
  EXPECT_NEAR(Background()->GetSkyMagnitude(), 300, 1) << "magnitude 3 at level 1";
}

TEST_F(BackgroundSky, NoonIsBlueAndMidnightBlackThroughThePlainFill) {
  gXApplication->fShadersOn = 0;
  TScene* scene = NewSkyScene();
  PutSun(scene, true);
  const TOpenGLColour noon = Centre(scene);
  EXPECT_GT(noon.blue, 0.9f);
  EXPECT_GT(noon.blue, noon.red + 0.2f);
  // The plain fill is the sky colour itself, the same everywhere.
  const TOpenGLColour top = PixelAt(scene, kBackgroundWidth / 4, 5);
  const TOpenGLColour bottom = PixelAt(scene, kBackgroundWidth / 4, kBackgroundHeight - 5);
  EXPECT_NEAR(top.red, bottom.red, 1.0f / 255.0f);
  EXPECT_FALSE(TGLSLProgramFactory::fInstance != nullptr &&
               TGLSLProgramFactory::fInstance->HasInstance("FixedFunc", "Sky"))
      << "no program is made while shaders are off";

  PutSun(scene, false);
  const TOpenGLColour night = Centre(scene);
  EXPECT_LT(night.red + night.green + night.blue, 0.02f);
}

// The sky-colour shader's own switch off, with shaders on and the shader's data there: the
// sky is the plain fill, and its program is never made.
TEST_F(BackgroundSky, TheSkyColourShaderSwitchedOffLeavesThePlainFill) {
  testsupport::ScopedFolders folders("sky-shader-off");
  InstallSkyData(folders);
  ForgetFolders forget;
  gXApplication->fShadersOn = 1;
  gXApplication->fSkyColourShaderOn = 0;
  TScene* scene = NewSkyScene();
  PutSun(scene, true);
  const TOpenGLColour noon = Centre(scene);
  EXPECT_GT(noon.blue, noon.red + 0.2f);
  const TOpenGLColour top = PixelAt(scene, kBackgroundWidth / 4, 5);
  const TOpenGLColour bottom = PixelAt(scene, kBackgroundWidth / 4, kBackgroundHeight - 5);
  EXPECT_NEAR(top.red, bottom.red, 1.0f / 255.0f);
  EXPECT_FALSE(TGLSLProgramFactory::fInstance != nullptr &&
               TGLSLProgramFactory::fInstance->HasInstance("FixedFunc", "Sky"));
}

TEST_F(BackgroundSky, NoonIsBlueAndMidnightBlackThroughTheSkyShader) {
  testsupport::ScopedFolders folders("sky-shader");
  InstallSkyData(folders);
  ForgetFolders forget;
  TScene* scene = NewSkyScene();
  scene->Draw(nullptr);
  scene->GetDrawer().StartDrawing();
  const bool glsl = TGLSLObject::DoesHardwareSupportGLSL();
  scene->GetDrawer().StopDrawing();
  if (!glsl) GTEST_SKIP() << "this GL runs no GLSL";

  PutSun(scene, true);
  TGLSLProgram* program = TBackgroundLH::sSingleInstance->GetSkyProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(program->IsUsable()) << program->GetStatusText();
  const TOpenGLColour noon = Centre(scene);
  EXPECT_GT(noon.blue, 0.6f);
  EXPECT_GT(noon.blue, noon.red + 0.3f);
  // The shaded sky deepens upward: the top of the view, higher in the sky, is less pale
  // than its bottom.
  const TOpenGLColour top = PixelAt(scene, kBackgroundWidth / 4, 5);
  const TOpenGLColour bottom = PixelAt(scene, kBackgroundWidth / 4, kBackgroundHeight - 5);
  EXPECT_LT(top.red, bottom.red - 0.02f);

  PutSun(scene, false);
  const TOpenGLColour night = Centre(scene);
  EXPECT_LT(night.red + night.green + night.blue, 0.02f);
}

TEST_F(BackgroundSky, AClearSkyTextureIsLookedUpOnlyInsideItsFolder) {
  testsupport::ScopedFolders folders("sky-texture");
  InstallSkyData(folders);
  ForgetFolders forget;
  TScene* scene = NewSkyScene();
  scene->Draw(nullptr);
  TStaticPlanet earth(kEarthID, kSunID);
  earth.SetEnglishName(LStr255("Earth"));
  TStaticPlanet stray(99, kSunID);
  stray.SetEnglishName(LStr255("../Planet Images/Earth"));
  TStaticPlanet none(98, kSunID);
  none.SetEnglishName(LStr255("Venus"));
  scene->GetDrawer().StartDrawing();
  TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
  EXPECT_NE(handler->GetClearSkyTexture(&earth), nullptr);
  EXPECT_EQ(handler->GetClearSkyTexture(&stray), nullptr) << "the same file reached by a way out and back";
  EXPECT_EQ(handler->GetClearSkyTexture(&none), nullptr) << "no texture of that body";
  scene->GetDrawer().StopDrawing();
}

TEST_F(BackgroundSky, TheDaylightSkyIsPaintedOnceAFrameOverWhatIsDrawn) {
  gXApplication->fShadersOn = 0;
  fRegistry->AddLayerHandler(new PatchHandler);
  TScene* scene = NewSkyScene();
  PutSun(scene, true);
  const TOpenGLColour sky = Centre(scene);
  const TOpenGLColour patch = PixelAt(scene, kBackgroundWidth / 2, kBackgroundHeight / 2);
  // The white patch is dimmed and the sky added over it: it stands out less than on black.
  EXPECT_GT(patch.red, sky.red);
  EXPECT_LT(patch.red - sky.red, 0.5f);
  EXPECT_FALSE(Background()->IsSkyPending());

  // A second request in the same frame paints nothing more.
  fRegistry->AddLayerHandler(new SecondSkyHandler);
  TSituation* first = fSituation;
  TScene* twice = NewSkyScene();
  twice->PlaceInSuperImageAt(kBackgroundWidth + 20, 0);
  auto* noonPlace = dynamic_cast<TPlanetLocation*>(first->GetLocation());
  fLocation->SetLatitude(noonPlace->GetLatitude(), false, false);
  fLocation->SetLongitude(noonPlace->GetLongitude(), false, false, false);
  twice->Draw(nullptr);
  const TOpenGLColour again = PixelAt(twice, kBackgroundWidth / 2, kBackgroundHeight / 2);
  EXPECT_NEAR(again.red, patch.red, 1.0f / 255.0f);
  EXPECT_NEAR(PixelAt(twice, kBackgroundWidth / 4, kBackgroundHeight / 2).red, sky.red, 1.0f / 255.0f);
}

TEST_F(BackgroundSky, AnUnclearedBlackSkyIsClearedWhileACrossFadeRuns) {
  gXApplication->fShadersOn = 0;
  fRegistry->AddLayerHandler(new PatchHandler);
  TScene* scene = NewSkyScene();
  double seconds = 0.0;
  scene->SetCrossFadeTimer(std::make_unique<SetClock>(&seconds));
  PutSun(scene, false);
  Background()->GetBackgroundOptions()->fBlackSkyUncleared = true;
  scene->Draw(nullptr);
  // The patch goes; the black sky left uncleared still shows it.
  gPatchShown = false;
  scene->Draw(nullptr);
  ASSERT_GT(PixelAt(scene, kBackgroundWidth / 2, kBackgroundHeight / 2).red, 0.9f);

  // A fade from this picture: at its end only the new frame shows, which has been cleared.
  scene->CrossFadeSetup(2.0);
  scene->Draw(nullptr);
  seconds = 2.0;
  scene->Draw(nullptr);
  EXPECT_LT(PixelAt(scene, kBackgroundWidth / 2, kBackgroundHeight / 2).red, 0.05f);
}

TEST_F(BackgroundSky, NoPersonsLandIsBlackOutsideTheSkyEvenByDay) {
  gXApplication->fShadersOn = 0;
  TScene* scene = NewSkyScene();
  TProjector* flat = scene->GetProjector();
  scene->SetProjection(cmd_ProjectionFisheye, flat->GetGazeThetaRaw(), flat->GetGazePhiRaw(), 300.0 * kRadiansPerDegree,
                       300.0 * kRadiansPerDegree);
  TProjector* fisheye = scene->GetProjector();
  fisheye->SetFieldOfView(2.0 * kPi, 2.0 * kPi, false);
  PutSun(scene, true);
  FPoint centre;
  fisheye->GetGeometryCentre(centre);
  ASSERT_LT(fisheye->GetSkyRadiusPixels() + 2.0, std::hypot(double(centre.v), double(centre.h)))
      << "the corners lie outside the sky";
  const TOpenGLColour corner = PixelAt(scene, 0, 0);
  EXPECT_LT(corner.red + corner.green + corner.blue, 0.02f);
  EXPECT_GT(PixelAt(scene, int(centre.h), int(centre.v)).blue, 0.5f) << "the sky itself is blue";
}

}  // namespace
}  // namespace scenetest
