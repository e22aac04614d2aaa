// The daylight sky and the ground of the body under the observer in the program's start-up
// window: the clouds of the cloud panorama the horizon options chose, tinted by the sky's
// halo, drawn by day over the painted sky while the horizon is shown, never at night; a
// see-through panorama ground that the sky does not wash over (the ground is marked in the
// stencil first); Saturn's rings behind its horizon; the Earth's air along the limb seen
// from high up. The test's data folder holds one cloud panorama, "Test Deck", an opaque
// white band from 5 to 45 degrees of altitude round the whole sky, and one horizon
// panorama, "Test Ground", an opaque dark green band from 30 degrees below the horizon up to
// it (32 x 8 pictures the test writes).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "document/TOptions.h"
#include "layers/TLayerOptions.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TTexture.h"
#include "scene/TScene.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

// 14 December 2026 at 12:00 UT: the Sun about 20 degrees up in the south at Geneva.
constexpr double kGenevaNoon = 2461389.0;
constexpr double kGenevaNight = 2461389.2916667;  // 19:00 UT


void WriteBand(const fs::path& folder, const char* name, const UInt8 (&bgra)[4], const char* centre,
               const char* height) {
  fs::create_directories(folder);
  TTexture picture;
  picture.fWidth = 32;
  picture.fHeight = 8;
  picture.fImageBufferSize = 32 * 8 * 4;
  picture.fImageBuffer.reset(new UInt8[picture.fImageBufferSize]);
  for (UInt32 i = 0; i < picture.fImageBufferSize; ++i) picture.fImageBuffer[i] = bgra[i % 4];
  picture.fFlags |= TTexture::kTextureImageRead;
  LFile file((folder / (std::string(name) + ".png")).string());
  ASSERT_TRUE(picture.Save(file));
  TValueList description(static_cast<unsigned char>(0), 1L);
  auto put = [&](SInt16 key, const char* value) {
    description.Set(LStr255(kPanoramaDescriptionStrings, key), std::string(value), true);
  };
  const std::string image = std::string(name) + ".png";
  put(kPanoramaImageKey, image.c_str());
  put(kPanoramaNameKey, name);
  put(kPanoramaCentreLatitudeKey, centre);
  put(kPanoramaHorizontalExtentKey, "360");
  put(kPanoramaVerticalExtentKey, height);
  put(kPanoramaBlendStateKey, "4");
  description.WriteToFile(LFile((folder / (std::string(name) + ".txt")).string()));
}

class DaylightSkyDocument : public ApplicationTest {
 protected:
  DaylightSkyDocument() : ApplicationTest("daylight-sky") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    LStr255 clouds, horizons;
    TPanoramaList::GetPanoramasFolderName(TPanoramaList::kCloudPanoramas, clouds);
    TPanoramaList::GetPanoramasFolderName(TPanoramaList::kHorizonPanoramas, horizons);
    WriteBand(fFolders->DataPath(Text(clouds)), "Test Deck", {255, 255, 255, 255}, "25", "40");
    WriteBand(fFolders->DataPath(Text(clouds)), "Grey Deck", {60, 60, 60, 255}, "25", "40");
    // Ground of three-quarter opacity (a picture's soft foliage) from 25 degrees below the
    // horizon to 5 above it.
    WriteBand(fFolders->DataPath(Text(horizons)), "Soft Ground", {0, 80, 0, 192}, "-10", "30");
    WriteBand(fFolders->DataPath(Text(horizons)), "Test Ground", {0, 80, 0, 255}, "-15", "30");
    // A ground whose picture begins 15 degrees above the horizon (from 15 to 25).
    WriteBand(fFolders->DataPath(Text(horizons)), "Zz Raised Ground", {0, 80, 0, 255}, "20", "10");
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    ASSERT_TRUE(fScene->OpenGLAvailable());
    auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
    ASSERT_NE(planets, nullptr);
    fHorizon = dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions());
    fBackground = dynamic_cast<TBackgroundLayer*>(fSituation->GetBackgroundLayer());
    ASSERT_NE(fHorizon, nullptr);
    ASSERT_NE(fBackground, nullptr);
    fHorizon->SetStyle(THorizonOptions::kFlatStyle);
    fHorizon->SetCloudPanoramaName(LStr255("Test Deck"));
    fBackground->GetBackgroundOptions()->fDaylight.SetBooleanImmediate(true);
    StandOn(kEarthID, 46.2, 6.15, 0.0);
    fSituation->GetTime()->SetFlowState(kFlowStopped);
  }

  void StandOn(PlanetID body, double latitudeDegrees, double longitudeDegrees, double metres) {
    auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    if (location == nullptr || location->GetPlanetID() != body) {
      location = new TPlanetLocation(body);
      fSituation->SetLocation(location, false, false);
    }
    location->SetLatitude(latitudeDegrees * kRadiansPerDegree, true, false);
    location->SetLongitude(longitudeDegrees * kRadiansPerDegree, false, true, false);
    location->SetElevationQuiet(metres, false);
  }

  // A frame at the date, looking towards the azimuth and altitude (degrees; azimuths of this
  // program run from the north towards the west: the south is 180) with a field of 60
  // degrees across.
  void DrawAt(double julianDate, double azimuth = 180.0, double altitude = 25.0) {
    fSituation->GetTime()->SetJulianDirect(julianDate, true);
    fScene->SetFieldOfView(60.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree);
    fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(azimuth * kRadiansPerDegree, altitude * kRadiansPerDegree, 1.0), false);
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
  }
  // The pixel that shows the direction of the local horizon frame (degrees); black when it
  // is off the view.
  TOpenGLColour PixelAt(double azimuth, double altitude) {
    FPoint at;
    if (!fScene->GetProjector()->CoordSphere2Window(
            kLocalCoordinates, TCartesian(TPolar(azimuth * kRadiansPerDegree, altitude * kRadiansPerDegree, 1.0)), at))
      return TOpenGLColour(0, 0, 0, 0);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    TOpenGLColour c(0, 0, 0, 0);
    drawer.GetPixel(int(at.h), int(at.v), c);
    drawer.StopDrawing();
    return c;
  }
  // A frame looking south 25 degrees up (in the middle of the cloud band); the pixel at the
  // centre of the view.
  TOpenGLColour CentreAt(double julianDate) {
    DrawAt(julianDate);
    return PixelAt(180.0, 25.0);
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  THorizonOptions* fHorizon = nullptr;
  TBackgroundLayer* fBackground = nullptr;
};

TEST_F(DaylightSkyDocument, TheChosenCloudsLieOverTheDaySkyWhileTheHorizonIsShown) {
  fHorizon->SetLayerOnImmediate(false);
  const TOpenGLColour clear = CentreAt(kGenevaNoon);
  ASSERT_TRUE(fBackground->NeedColourSkyDrawn()) << "a daylight sky at noon";
  EXPECT_GT(clear.blue, clear.red + 0.05f) << "the clear sky is blue";

  fHorizon->SetLayerOnImmediate(true);
  const TOpenGLColour cloudy = CentreAt(kGenevaNoon);
  // The white deck, tinted by the day's halo, fills the blue gap between red and blue.
  EXPECT_GT(cloudy.red, clear.red + 0.15f);
  EXPECT_LT(cloudy.blue - cloudy.red, (clear.blue - clear.red) * 0.5f);
}

TEST_F(DaylightSkyDocument, TheSunsHaloLiesOverTheDaySky) {
  fHorizon->SetLayerOnImmediate(false);
  DrawAt(kGenevaNoon, 180.0, 20.0);
  TCartesian sun;
  fSituation->FindPlanet(kSunID)->GetLastComputedCelestial(sun);
  fSituation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, sun, sun);
  FPoint centre;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kLocalCoordinates, sun, centre));
  auto pixel = [&](float dh) {
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    TOpenGLColour c(0, 0, 0, 0);
    drawer.GetPixel(int(centre.h + dh), int(centre.v), c);
    drawer.StopDrawing();
    return c;
  };
  // Just outside the Sun's disk the halo is added to the sky at full strength; 80 pixels
  // away the sky is plain.
  const TOpenGLColour halo = pixel(8.0f);
  const TOpenGLColour sky = pixel(80.0f);
  EXPECT_GT(halo.red, sky.red + 0.25f);
}

TEST_F(DaylightSkyDocument, TheSunIsSeenThroughTheClouds) {
  // An opaque grey deck from 5 to 45 degrees up round the whole sky, the Sun 20 degrees up in
  // it: the Sun's disc shows as the clear sky shows it, in a gap of the deck, the deck round
  // it. (The clouds are added to the sky: over the Sun they once washed it out.)
  fHorizon->SetCloudPanoramaName(LStr255("Grey Deck"));
  fHorizon->SetLayerOnImmediate(true);
  DrawAt(kGenevaNoon, 180.0, 20.0);
  TCartesian sun;
  fSituation->FindPlanet(kSunID)->GetLastComputedCelestial(sun);
  fSituation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, sun, sun);
  ASSERT_GT(TPolar(sun).theta, 10.0 * kRadiansPerDegree) << "the Sun within the deck";
  FPoint centre;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kLocalCoordinates, sun, centre));
  // The red of a pixel a number of pixels right of the Sun's centre: the blue day sky has the
  // least of it, so it tells the grey deck from the sky.
  auto red = [&](float dh) {
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    TOpenGLColour c(0, 0, 0, 0);
    drawer.GetPixel(int(centre.h + dh), int(centre.v), c);
    drawer.StopDrawing();
    return std::min(c.red, 1.0f);
  };
  const float cloudyDisc = red(0.0f), cloudyGlow = red(12.0f), cloudyAway = red(150.0f);
  fHorizon->SetLayerOnImmediate(false);
  DrawAt(kGenevaNoon, 180.0, 20.0);
  const float clearDisc = red(0.0f), clearGlow = red(12.0f), clearAway = red(150.0f);
  EXPECT_GT(cloudyAway, clearAway + 0.1f) << "the deck lies over the sky away from the Sun";
  EXPECT_NEAR(cloudyDisc, clearDisc, 0.02f) << "the Sun as the clear sky shows it";
  EXPECT_NEAR(cloudyGlow, clearGlow, 0.02f) << "and its glow";
}

TEST_F(DaylightSkyDocument, NoCloudsAtNight) {
  fHorizon->SetLayerOnImmediate(true);
  const TOpenGLColour night = CentreAt(kGenevaNight);
  EXPECT_FALSE(fBackground->NeedColourSkyDrawn());
  EXPECT_LT(night.red + night.green + night.blue, 0.3f) << "a dark sky without the white deck";
}

TEST_F(DaylightSkyDocument, TheDaySkyDoesNotWashOverASeeThroughPanoramaGround) {
  fHorizon->SetLayerOnImmediate(true);
  fHorizon->SetStyle(THorizonOptions::kPanoramaStyle);
  fHorizon->SetPanoramaName(LStr255("Test Ground"));
  ASSERT_TRUE(fHorizon->SetTranslucency(THorizonOptions::kSeeThroughGround));
  const bool stencil = TOpenGLDrawer::sStencilBuffer;
  if (!stencil) GTEST_SKIP() << "the window has no stencil buffer";
  TOpenGLDrawer::sStencilBuffer = false;
  DrawAt(kGenevaNoon, 180.0, 0.0);
  const TOpenGLColour washed = PixelAt(180.0, -10.0);
  const TOpenGLColour skyWithout = PixelAt(180.0, 15.0);
  TOpenGLDrawer::sStencilBuffer = true;
  DrawAt(kGenevaNoon, 180.0, 0.0);
  const TOpenGLColour ground = PixelAt(180.0, -10.0);
  const TOpenGLColour sky = PixelAt(180.0, 15.0);
  EXPECT_GT(washed.blue, 0.3f) << "without the stencil the day sky lies over the ground";
  EXPECT_LT(ground.blue, washed.blue - 0.2f) << "with it the ground keeps its green";
  EXPECT_NEAR(sky.blue, skyWithout.blue, 0.05f) << "and the sky above is the same";
}

// The gaze is held up from the ground by the foot of the ground's panorama: standing on the
// ground with an opaque panorama horizon, the view may sink only until the picture's lowest
// edge, less half the view, reaches the view's centre (at most half a radian up); a picture
// reaching below the horizon lets the view sink to the horizon. Flat ground is drawn down to
// the nadir: the panorama chosen for the place, which is not drawn, holds nothing up.
TEST_F(DaylightSkyDocument, TheGroundPanoramasFootLimitsHowLowTheGazeSinks) {
  fHorizon->SetLayerOnImmediate(true);
  ASSERT_TRUE(fHorizon->SetTranslucency(THorizonOptions::kOpaqueGround));
  TScene::SwitchActiveScene(fScene);
  auto* here = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(here, nullptr);
  constexpr double kNoFoot = -90.0;
  struct Case {
    UInt8 style;
    const char* panorama;
    double lowestDegrees;  // the foot of the ground as drawn
  } const kCases[] = {{THorizonOptions::kPanoramaStyle, "Zz Raised Ground", 15.0},
                      {THorizonOptions::kPanoramaStyle, "Test Ground", -30.0},
                      {THorizonOptions::kFlatStyle, "Zz Raised Ground", kNoFoot}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.panorama << " in style " << int(c.style));
    fHorizon->SetStyle(c.style);
    fHorizon->SetPanoramaName(LStr255(c.panorama));
    // The view is turned 20 degrees below the horizon; the frames hold it up.
    DrawAt(kGenevaNoon, 180.0, -20.0);
    double width = 0.0, height = 0.0;
    fScene->GetProjector()->GetFieldOfView(width, height, false);
    const double expected = std::clamp(c.lowestDegrees * kRadiansPerDegree + height / 2.0, 0.0, 0.5);
    EXPECT_NEAR(here->GetHorizonAngle(fScene->AsLocationScene()), expected, 0.02);
    TPolar gaze;
    fScene->GetProjector()->GetGazePolarAltAz(gaze);
    EXPECT_NEAR(gaze.theta, expected, 0.02) << "the view's centre, in degrees: " << gaze.theta * kDegreesPerRadian;
  }
}

TEST_F(DaylightSkyDocument, SaturnsRingsStandBehindItsHorizon) {
  // 30 degrees north on Saturn's night side, the daylight off: the rings arch over the
  // southern sky; the northern sky stays dark.
  fBackground->GetBackgroundOptions()->fDaylight.SetBooleanImmediate(false);
  fHorizon->SetLayerOnImmediate(true);
  // The rings' two pictures, from the built data folder's planet images.
  namespace fs = std::filesystem;
  const fs::path images = fs::path(fFolders->DataPath("Planet Images Rings"));
  fs::create_directories(images);
  for (const char* face : {"Saturn Rings Lit.png", "Saturn Rings Dark.png"})
    fs::copy_file(fs::path(fFolders->BuiltData()) / "Planet Images" / face, images / face);
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(images.string()), false, false);
  StandOn(17, 30.0, 0.0, 0.0);
  // The brightest point on the meridian between 5 and 45 degrees up: the rings' bands and
  // gaps lie across it.
  auto brightestUp = [&](double azimuth) {
    DrawAt(2461389.25, azimuth, 25.0);
    float best = 0.0f;
    for (double altitude = 5.0; altitude <= 45.0; altitude += 0.5) {
      const TOpenGLColour c = PixelAt(azimuth, altitude);
      best = std::max(best, c.red + c.green + c.blue);
    }
    return best;
  };
  EXPECT_GT(brightestUp(180.0), 0.3f) << "the rings in the south";
  EXPECT_LT(brightestUp(0.0), 0.15f) << "no rings in the north";
}

TEST_F(DaylightSkyDocument, TheEarthsAirGlowsAlongTheLimbSeenFromHighUp) {
  // At noon on the equator with the daylight off, looking at the horizon: 5 km up the air
  // glows above the horizon, which dips 2.3 degrees; on the ground the same direction
  // shows the unlit ground.
  fBackground->GetBackgroundOptions()->fDaylight.SetBooleanImmediate(false);
  fHorizon->SetLayerOnImmediate(true);
  auto glowAt = [&](double metres) {
    StandOn(kEarthID, 0.0, 6.15, metres);
    DrawAt(kGenevaNoon, 180.0, 0.0);
    float sum = 0.0f;
    for (double azimuth = 170.0; azimuth <= 190.0; azimuth += 1.0) {
      const TOpenGLColour c = PixelAt(azimuth, -1.0);
      sum += c.red + c.green + c.blue;
    }
    return sum / 21.0f;
  };
  const float high = glowAt(5000.0);
  const float ground = glowAt(1.0);
  EXPECT_GT(high, ground + 0.1f);
}

// At night the opaque ground hides the stars below the horizon, the flat horizon's as the
// panorama's does: looking south 10 degrees down, no pixel of the ground from 3 to 20 degrees
// below the horizon is as bright as a star.
TEST_F(DaylightSkyDocument, AtNightTheOpaqueGroundHidesTheStarsBelowIt) {
  fHorizon->SetLayerOnImmediate(true);
  fHorizon->SetTranslucency(THorizonOptions::kOpaqueGround);
  fHorizon->SetPanoramaName(LStr255("Test Ground"));
  for (UInt8 style : {THorizonOptions::kPanoramaStyle, THorizonOptions::kFlatStyle}) {
    SCOPED_TRACE(int(style));
    fHorizon->SetStyle(style);
    DrawAt(kGenevaNight, 180.0, -10.0);
    FPoint low, high;
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(
        kLocalCoordinates, TCartesian(TPolar(190.0 * kRadiansPerDegree, -20.0 * kRadiansPerDegree, 1.0)), low));
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(
        kLocalCoordinates, TCartesian(TPolar(170.0 * kRadiansPerDegree, -3.0 * kRadiansPerDegree, 1.0)), high));
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    float brightest = 0.0f;
    for (int v = int(std::min(low.v, high.v)); v <= int(std::max(low.v, high.v)); ++v)
      for (int h = int(std::min(low.h, high.h)); h <= int(std::max(low.h, high.h)); ++h) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(h, v, c);
        brightest = std::max(brightest, (c.red + c.green + c.blue) / 3.0f);
      }
    drawer.StopDrawing();
    EXPECT_LT(brightest, 0.1f) << "a star shows through the ground";
  }
}

TEST_F(DaylightSkyDocument, AtNightGroundOfHalfOpacityOrMoreHidesTheStarsBehindIt) {
  // The band reaches 5 degrees above the horizon: the stars behind it, from 0.5 to 4 degrees
  // up, are hidden as by any opaque ground, not seen through the picture's softness.
  fHorizon->SetLayerOnImmediate(true);
  fHorizon->SetTranslucency(THorizonOptions::kOpaqueGround);
  fHorizon->SetStyle(THorizonOptions::kPanoramaStyle);
  fHorizon->SetPanoramaName(LStr255("Soft Ground"));
  TLayer* stars = fSituation->FindLayer(9000);
  ASSERT_NE(stars, nullptr);
  auto band = [&] {
    DrawAt(kGenevaNight, 180.0, 10.0);
    std::vector<TOpenGLColour> pixels;
    FPoint low, high;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(
        kLocalCoordinates, TCartesian(TPolar(205.0 * kRadiansPerDegree, 0.5 * kRadiansPerDegree, 1.0)), low));
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(
        kLocalCoordinates, TCartesian(TPolar(155.0 * kRadiansPerDegree, 4.0 * kRadiansPerDegree, 1.0)), high));
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    for (int v = int(std::min(low.v, high.v)); v <= int(std::max(low.v, high.v)); ++v)
      for (int h = int(std::min(low.h, high.h)); h <= int(std::max(low.h, high.h)); ++h) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(h, v, c);
        pixels.push_back(c);
      }
    drawer.StopDrawing();
    return pixels;
  };
  const std::vector<TOpenGLColour> withStars = band();
  dynamic_cast<TOptions*>(stars->GetOptions())->SetLayerOnImmediate(false);
  const std::vector<TOpenGLColour> withoutStars = band();
  dynamic_cast<TOptions*>(stars->GetOptions())->SetLayerOnImmediate(true);
  ASSERT_EQ(withStars.size(), withoutStars.size());
  ASSERT_GT(withStars.size(), 1000u);
  int differing = 0;
  for (std::size_t i = 0; i < withStars.size(); ++i)
    if (std::fabs(withStars[i].red - withoutStars[i].red) + std::fabs(withStars[i].green - withoutStars[i].green) +
            std::fabs(withStars[i].blue - withoutStars[i].blue) > 0.02f)
      ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the ground that show the stars behind it";
}

}  // namespace
