// The flat horizon's filled ground in the program's start-up window takes the colour of the
// Earth's map under the observer: by day, the ocean in the middle of the Pacific paints the
// ground blue, the Sahara a sandy tan. The map's colours at those places (Planet
// Images/Earth.png, scaled to 360 by 180 with ffmpeg): Pacific (13, 55, 79), Sahara (237,
// 199, 147).

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "horizon/THorizonOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

// 21 June 2026, 0h UT.
constexpr double kMidsummer = 2461212.5;

class FlatGroundStartUp : public ApplicationTest {
 protected:
  FlatGroundStartUp() : ApplicationTest("flat_ground") {}

  // Starts the program with the planets' pictures, the flat horizon filled.
  void Start() {
    if (!fFolders->TakeBuiltDataFile("Planet Images")) GTEST_SKIP() << "no Planet Images";
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(fScene->OpenGLAvailable());
    fSituation = fScene->GetSituation();
    auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
    ASSERT_NE(planets, nullptr);
    auto* options = dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions());
    ASSERT_NE(options, nullptr);
    options->SetStyle(THorizonOptions::kFlatStyle);
    ASSERT_TRUE(options->SetTranslucency(THorizonOptions::kOpaqueGround));
    fLocation = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    ASSERT_NE(fLocation, nullptr);
    fSituation->GetTime()->SetFlowState(kFlowStopped);
  }

  // The ground's colour low in the middle of a view towards the north, at local noon.
  TOpenGLColour GroundAt(double latitudeDegrees, double eastLongitudeDegrees) {
    fLocation->SetLatitude(latitudeDegrees * kRadiansPerDegree, true, false);
    fLocation->SetLongitude(eastLongitudeDegrees * kRadiansPerDegree, false, true, false);
    fLocation->SetElevationQuiet(0.0, false);
    double noon = kMidsummer + 0.5 - eastLongitudeDegrees / 360.0;
    if (noon < kMidsummer) noon += 1.0;
    fSituation->GetTime()->SetJulianDirect(noon, true);
    fScene->SetFieldOfView(60.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree);
    fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(0.0, 0.0, 1.0), false);
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
    Rect frame;
    fScene->CalcLocalFrameRect(frame);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    TOpenGLColour c(0, 0, 0, 0);
    drawer.GetPixel((frame.right - frame.left) / 2, (frame.bottom - frame.top) * 7 / 8, c);
    drawer.StopDrawing();
    return c;
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  TPlanetLocation* fLocation = nullptr;
};

TEST_F(FlatGroundStartUp, TheGroundTakesTheColourOfTheMapUnderTheObserver) {
  Start();
  if (IsSkipped()) return;
  const TOpenGLColour ocean = GroundAt(0.0, -150.0);
  EXPECT_GT(ocean.blue, ocean.red + 0.1f) << ocean.red << " " << ocean.green << " " << ocean.blue;
  EXPECT_GT(ocean.blue, ocean.green) << ocean.red << " " << ocean.green << " " << ocean.blue;
  const TOpenGLColour desert = GroundAt(23.0, 10.0);
  EXPECT_GT(desert.red, desert.blue + 0.1f) << desert.red << " " << desert.green << " " << desert.blue;
  EXPECT_GT(desert.red, 0.5f);
}

}  // namespace
