// The daylight sky of the program's start-up window with what lies over it: the clouds of
// the cloud panorama the horizon options chose, tinted by the sky's halo, drawn by day over
// the painted sky while the horizon is shown, never at night; and the Sun's halo drawn over
// the daylight sky. The test's data folder holds one cloud panorama, "Test Deck": an opaque
// white band from 5 to 45 degrees of altitude round the whole sky (a 32 x 8 picture the test
// writes), so that a cloud pixel is plainly whiter than the blue sky.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ApplicationTest.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/horizon/THorizonOptions.h"
#include "layers/horizon/TPanorama.h"
#include "layers/horizon/TPanoramaList.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TTexture.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDegree = 0.017453292519943295;
// 14 December 2026 at 12:00 UT: the Sun about 20 degrees up in the south at Geneva.
constexpr double kGenevaNoon = 2461389.0;
constexpr double kGenevaNight = 2461389.2916667;  // 19:00 UT

std::string Text(const LStr255& s) { return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length()); }

void WriteCloudDeck(const fs::path& folder) {
  fs::create_directories(folder);
  TTexture picture;
  picture.fWidth = 32;
  picture.fHeight = 8;
  picture.fImageBufferSize = 32 * 8 * 4;
  picture.fImageBuffer.reset(new UInt8[picture.fImageBufferSize]);
  for (UInt32 i = 0; i < picture.fImageBufferSize; ++i) picture.fImageBuffer[i] = 255;
  picture.fFlags |= TTexture::kTextureImageRead;
  LFile file((folder / "Test Deck.png").string());
  ASSERT_TRUE(picture.Save(file));
  TValueList description(static_cast<unsigned char>(0), 1L);
  auto put = [&](SInt16 key, const char* value) {
    description.Set(LStr255(kPanoramaDescriptionStrings, key), std::string(value), true);
  };
  put(kPanoramaImageKey, "Test Deck.png");
  put(kPanoramaNameKey, "Test Deck");
  put(kPanoramaCentreLatitudeKey, "25");
  put(kPanoramaHorizontalExtentKey, "360");
  put(kPanoramaVerticalExtentKey, "40");
  put(kPanoramaBlendStateKey, "4");
  description.WriteToFile(LFile((folder / "Test Deck.txt").string()));
}

class DaylightSkyDocument : public ApplicationTest {
 protected:
  DaylightSkyDocument() : ApplicationTest("daylight-sky") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    LStr255 clouds;
    TPanoramaList::GetPanoramasFolderName(TPanoramaList::kCloudPanoramas, clouds);
    WriteCloudDeck(fFolders->DataPath(Text(clouds)));
    fApp->Initialize();
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    ASSERT_NE(document, nullptr);
    fScene = document->GetScene();
    fSituation = document->GetSituation();
    ASSERT_NE(fScene, nullptr);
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
    auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    ASSERT_NE(location, nullptr);
    location->SetLatitude(46.2 * kDegree, true, false);
    location->SetLongitude(6.15 * kDegree, false, true, false);
    location->SetElevationQuiet(0.0, false);
    fSituation->GetTime()->SetFlowState(kFlowStopped);
  }

  // A frame at the date, looking south 25 degrees up (in the middle of the cloud band) with
  // a field of 60 degrees; answers the pixel at the centre of the view.
  TOpenGLColour CentreAt(double julianDate) {
    fSituation->GetTime()->SetJulianDirect(julianDate, true);
    fScene->SetFieldOfView(60.0 * kDegree, 45.0 * kDegree);
    // Azimuths of this program run from the north towards the west: the south is 180.
    fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(180.0 * kDegree, 25.0 * kDegree, 1.0), false);
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
    Rect frame;
    fScene->CalcLocalFrameRect(frame);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    TOpenGLColour c(0, 0, 0, 0);
    drawer.GetPixel((frame.right - frame.left) / 2, (frame.bottom - frame.top) / 2, c);
    drawer.StopDrawing();
    return c;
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

TEST_F(DaylightSkyDocument, NoCloudsAtNight) {
  fHorizon->SetLayerOnImmediate(true);
  const TOpenGLColour night = CentreAt(kGenevaNight);
  EXPECT_FALSE(fBackground->NeedColourSkyDrawn());
  EXPECT_LT(night.red + night.green + night.blue, 0.3f) << "a dark sky without the white deck";
}

}  // namespace
