// What the ground of the start-up window hides, over the whole built data folder with the
// factory horizon (the first panorama, opaque): a planet below the horizon leaves no pixel on
// the ground, whether or not planet labels are on; the dot the ground hid shows where it is
// once the horizon is switched off. The planets' dots wait in the star drawer's batch, and
// once were drawn at the end of the planets layer, over the ground drawn before them.
// A screenshot of the window is kept in CORVANTIS_SCREENSHOT_DIR when it is set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "horizon/THorizonOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/support/PlanetIDs.h"
#include "time/TFlowingTime.h"

namespace {

// 2026 December 15, 21:00 UT (22:00 in Paris): Jupiter 1.19 degrees below the horizon of
// Paris (48.8566 N, 2.3522 E), low in the east (PyEphem, apparent topocentric altitude).
constexpr double kParisEvening = 2461390.375;
constexpr double kJupiterAltitudeDegrees = -1.19;

class GroundHidesStartUp : public ApplicationTest {
 protected:
  GroundHidesStartUp() : ApplicationTest("ground-hides") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TakeTheWholeDataFolder();
    if (HasFatalFailure()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(fScene->OpenGLAvailable());
    fSituation = fScene->GetSituation();
    fPlanets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
    ASSERT_NE(fPlanets, nullptr);
    fHorizon = dynamic_cast<THorizonOptions*>(fPlanets->GetHorizonOptions());
    ASSERT_NE(fHorizon, nullptr);
    auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    ASSERT_NE(location, nullptr);
    location->SetLatitude(48.8566 * kRadiansPerDegree, true, false);
    location->SetLongitude(2.3522 * kRadiansPerDegree, false, true, false);
    location->SetElevationQuiet(0.0, false);
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDirect(kParisEvening, true);
    fScene->Draw(nullptr);
  }

  // The body's direction in the local horizon frame (altitude and azimuth in radians).
  TPolar LocalDirection(PlanetID id) {
    TDynamicPlanet* body = fSituation->FindPlanet(id);
    EXPECT_NE(body, nullptr);
    if (body == nullptr) return TPolar();
    TCartesian direction;
    body->GetLastComputedCelestial(direction);
    fSituation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, direction, direction);
    return TPolar(direction);
  }

  // A frame looking towards the azimuth, 5 degrees up, 30 degrees across; the brightest
  // pixel (the mean of red, green and blue) within 4 pixels of where the body is drawn.
  float BrightestAround(PlanetID id) {
    const TPolar at = LocalDirection(id);
    fScene->SetFieldOfView(30.0 * kRadiansPerDegree, 20.0 * kRadiansPerDegree);
    fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(at.phi, 5.0 * kRadiansPerDegree, 1.0), false);
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
    FPoint centre;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kLocalCoordinates, TCartesian(LocalDirection(id)), centre));
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    float brightest = 0.0f;
    for (int y = int(centre.v) - 4; y <= int(centre.v) + 4; ++y)
      for (int x = int(centre.h) - 4; x <= int(centre.h) + 4; ++x) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        brightest = std::max(brightest, (c.red + c.green + c.blue) / 3.0f);
      }
    drawer.StopDrawing();
    return brightest;
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  TPlanetLayer* fPlanets = nullptr;
  THorizonOptions* fHorizon = nullptr;
};

TEST_F(GroundHidesStartUp, APlanetBelowTheHorizonLeavesNoPixelOnTheGround) {
  const TPolar jupiter = LocalDirection(testsupport::kJupiterID);
  ASSERT_NEAR(jupiter.theta / kRadiansPerDegree, kJupiterAltitudeDegrees, 0.3) << "PyEphem's altitude";
  ASSERT_TRUE(fHorizon->GetShouldDrawLayer()) << "the factory horizon is shown";

  // Without the horizon the dot is drawn there: the place read is Jupiter's.
  fHorizon->SetLayerOnImmediate(false);
  EXPECT_GT(BrightestAround(testsupport::kJupiterID), 0.5f) << "Jupiter's dot, no ground";

  fHorizon->SetLayerOnImmediate(true);
  for (const bool labels : {false, true}) {
    SCOPED_TRACE(labels ? "planet labels on" : "planet labels off (the factory setting)");
    fPlanets->GetPlanetOptions()->SetLabelsOnImmediate(labels);
    EXPECT_LT(BrightestAround(testsupport::kJupiterID), 0.3f) << "no dot on the ground";
  }
  std::printf("screenshot: %s\n",
              testsupport::SaveSceneScreenshot(fScene, fFolders->Root().PathTo(""), "ground_hides_jupiter").c_str());
}

}  // namespace
