#pragma once
// The Geneva scenery in the program's start-up window, for the tests of the 3D sceneries:
// the built Geneva scenery copied into the test's data folder, the program started, the
// horizon's 3D style chosen with its trees, the observer at Geneva on a night of December
// 2026, and the drawer of the scenery. Tests skip without the built sceneries.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonOptions.h"
#include "horizon/THorizonProfile.h"
#include "horizon/UScenery.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "location/TPlanetLocation.h"
#include "platform/ImagePNG.h"
#include "platform/QuickDraw.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"

namespace scenerytest {

namespace fs = std::filesystem;

// 14 December 2026, 19:00 UT: night at Geneva.
constexpr double kGenevaNight = 2461389.2916667;

class SceneryStartUp : public ApplicationTest {
 protected:
  SceneryStartUp() : ApplicationTest("scenery_startup") {}

  void SetUp() override {
    // Asked before the test's folders stand in for the program's.
    const fs::path built = fs::path(testsupport::BuiltDataFolder()) / "Sceneries";
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    if (!fs::exists(built / "Geneva.txt")) GTEST_SKIP() << "no Sceneries: build corvantis_data first";
    fs::copy(built, fFolders->DataPath("Sceneries"), fs::copy_options::recursive);
    // The program reads its scenery list once: a list an earlier test of this process read
    // from a data folder without sceneries would stand in for this one's.
    delete gScenery;
    gScenery = nullptr;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    ASSERT_TRUE(fScene->OpenGLAvailable());
    auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
    ASSERT_NE(planets, nullptr);
    auto* options = dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions());
    ASSERT_NE(options, nullptr);
    options->SetStyle(std::getenv("H32FLAT") ? THorizonOptions::kFlatStyle : THorizonOptions::kSceneryStyle);
    options->SetTrees(true);
    fLocation = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    ASSERT_NE(fLocation, nullptr);
    fLocation->SetLatitude(46.2 * kRadiansPerDegree, true, false);
    fLocation->SetLongitude(6.15 * kRadiansPerDegree, false, true, false);
    fLocation->SetElevationQuiet(0.0, false);
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDirect(kGenevaNight, true);
    // The first frame gives the location its body, and with it the body's default scenery.
    fScene->Draw(nullptr);
    fLocation->SetSceneryName(LStr255("Geneva"));
    bool isDefault = true;
    fDrawer = fLocation->GetHorizonDrawer(isDefault);
    ASSERT_NE(fDrawer, nullptr) << "the Geneva scenery is in the scenery list";
    EXPECT_FALSE(isDefault);
    Draw();
  }

  // Draws a frame with the Geneva scenery: a location given its body anew (as the first
  // frames give it) takes the body's default scenery, so the name is set before each frame.
  void Draw() {
    fLocation->SetSceneryName(LStr255("Geneva"));
    bool isDefault = true;
    ASSERT_EQ(fLocation->GetHorizonDrawer(isDefault), fDrawer);
    fScene->Draw(nullptr);
  }

  void TearDown() override {
    T3DHorizonDrawer::sIsEditing = false;
    ApplicationTest::TearDown();
  }

  // Looks towards the azimuth (degrees, this program's: from the north towards the west).
  void Look(double azimuthDegrees, double altitudeDegrees, double fieldDegrees) {
    fScene->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * 0.75);
    fScene->GetProjector()->SetGazePolar(kLocalCoordinates,
                                         TPolar(azimuthDegrees * kRadiansPerDegree, altitudeDegrees * kRadiansPerDegree, 1.0), false);
  }

  TOpenGLColour Pixel(int x, int y) {
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    TOpenGLColour c(0, 0, 0, 0);
    drawer.GetPixel(x, y, c);
    drawer.StopDrawing();
    return c;
  }

  std::string SaveScreenshot(const std::string& name) {
    return testsupport::SaveSceneScreenshot(fScene, fFolders->Root().PathTo(""), name);
  }

  THorizonProfile* Skyline() const {
    for (THorizonElement* element : fDrawer->GetElements())
      if (auto* profile = dynamic_cast<THorizonProfile*>(element)) return profile;
    return nullptr;
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  TPlanetLocation* fLocation = nullptr;
  T3DHorizonDrawer* fDrawer = nullptr;
};

}  // namespace scenerytest
