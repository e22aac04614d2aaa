// A space mission whose definition names 3D models, in the running program: the program reads
// the definition from the data folder's space-missions folder, the craft takes the radius of
// the model in force from the model's side file, and, seen from near by, the craft is drawn as
// that model, as large as that radius; when the next model's span begins, the craft changes
// model and size. The models are two of the data folder's small-moon shapes (Deimos, 6.2 km,
// and Phobos, 11.08 km, in their side files), standing in for a spacecraft's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ApplicationTest.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "location/TStationaryLocation.h"
#include "platform/Image.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

// The samples: 20 days in a straight line, 1.0 AU from the Sun (km, ecliptic of J2000).
constexpr double kFirstJD = 2460300.5, kLastJD = 2460320.5, kSwitchJD = 2460310.5;
const char* const kDefinition =
    "modelName=Deimos\n"
    "modelEndTime=2460310.5\n"
    "modelName2=Phobos\n"
    "modelStartTime2=2460310.5\n"
    "modelEndTime2=end\n"
    "2460300.5 149597870.66 0 0\n"
    "2460320.5 149597870.66 1000000 0\n";

class SpaceMissionModel : public ApplicationTest {
 protected:
  SpaceMissionModel() : ApplicationTest("mission-model") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    for (const char* name : {"3D Models/Deimos.3ds", "3D Models/Deimos.meta", "3D Models/Deimos",
                             "3D Models/Phobos.3ds", "3D Models/Phobos.meta", "3D Models/Phobos"})
      if (!fFolders->TakeBuiltDataFile(name)) GTEST_SKIP() << "no " << name << " in the built data folder";
    fFolders->Write(fFolders->DataPath("Space Missions/Probe.xyz"), kDefinition);
    fFolders->Write(fFolders->DataPath("Space Missions/Lander.xyz"),
                    "modelName=Phobos\n2460300.5 0 149597870.66 0\n2460320.5 1000000 149597870.66 0\n");
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    if (!fScene->OpenGLAvailable()) GTEST_SKIP() << "no OpenGL";
    TScene::SwitchActiveScene(fScene);
    fSituation = fScene->GetSituation();
    fSituation->GetTime()->SetFlowState(kFlowStopped);
  }

  // The craft at the date (UT), seen from `km` kilometres away on its sunlit side, in a view
  // 40 degrees across aimed at it; the frame is read back.
  TDynamicPlanet* LookAtProbe(double jd, double km) {
    fSituation->GetTime()->SetJulianDirect(jd, true);
    fScene->Draw(nullptr);
    TDynamicPlanet* probe = fSituation->FindPlanetByNameAndType(LStr255("Probe"), kSpaceMissionType);
    if (probe == nullptr) return nullptr;
    probe->ValidatePlanetLocation(0.0);
    TCartesian towardsSun = probe->fSunPlanetVector;
    towardsSun.Normalize();
    TCartesian side(-towardsSun.y, towardsSun.x, 0.3);
    side.Normalize();
    TCartesian out(-towardsSun.x + side.x, -towardsSun.y + side.y, -towardsSun.z + side.z);
    out.Normalize();
    const TCartesian viewer = probe->fSunPlanetVector + TCartesian(out.x * km / kKilometresPerAU,
                                                                    out.y * km / kKilometresPerAU,
                                                                    out.z * km / kKilometresPerAU);
    auto* space = new TStationaryLocation();
    fSituation->SetLocation(space, false, false);
    space->SetHelio(kJNowCoordinates, viewer);
    fScene->Draw(nullptr);
    probe->ValidatePlanetLocation(0.0);
    TCartesian gaze = probe->fViewerPlanetVector;
    gaze.Normalize();
    TProjector* projector = fScene->GetProjector();
    Rect frame;
    fScene->CalcLocalFrameRect(frame);
    fWidth = frame.right - frame.left;
    fHeight = frame.bottom - frame.top;
    projector->SetFieldOfView(40.0 * kRadiansPerDegree, 40.0 * kRadiansPerDegree * fHeight / fWidth, false);
    projector->SetGazeVector(kJNowCoordinates, gaze, false);
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
    probe->ValidatePlanetLocation(0.0);
    fCentre = FPoint();
    EXPECT_TRUE(projector->CoordSphere2Window(kJNowCoordinates, probe->fViewerDirection, fCentre));
    fPixelsPerRadian = projector->GetPixelsPerRadian();
    return probe;
  }

  // The extent (pixels) of the lit region at the craft's point: the larger of its width and
  // height (stars stand apart from it).
  double LitExtent() {
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    std::vector<char> lit(std::size_t(fWidth) * fHeight, 0);
    for (int y = 0; y < fHeight; ++y)
      for (int x = 0; x < fWidth; ++x) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        lit[std::size_t(y) * fWidth + x] = c.red + c.green + c.blue > 0.08f;
      }
    std::vector<char> seen(lit.size(), 0);
    std::vector<std::pair<int, int>> stack{{int(fCentre.h), int(fCentre.v)}};
    int left = fWidth, right = -1, top = fHeight, bottom = -1;
    while (!stack.empty()) {
      const auto [x, y] = stack.back();
      stack.pop_back();
      if (x < 0 || y < 0 || x >= fWidth || y >= fHeight) continue;
      const std::size_t i = std::size_t(y) * fWidth + x;
      if (seen[i] != 0 || lit[i] == 0) continue;
      seen[i] = 1;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    // With CORVANTIS_SCREENSHOT_DIR naming a folder, the frame is kept there to be looked at.
    if (const char* folder = std::getenv("CORVANTIS_SCREENSHOT_DIR"); folder != nullptr && *folder != 0) {
      std::vector<UInt8> rgba;
      for (int y = 0; y < fHeight; ++y)
        for (int x = 0; x < fWidth; ++x) {
          TOpenGLColour c(0, 0, 0, 0);
          drawer.GetPixel(x, y, c);
          rgba.insert(rgba.end(), {UInt8(c.red * 255), UInt8(c.green * 255), UInt8(c.blue * 255), 255});
        }
      WritePNG(std::string(folder) + "/mission-model-" + std::to_string(++fPictures) + ".png", rgba.data(), fWidth,
               fHeight, RowOrder::TopFirst);
    }
    drawer.StopDrawing();
    return right < 0 ? 0.0 : double(std::max(right - left + 1, bottom - top + 1));
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  FPoint fCentre;
  double fPixelsPerRadian = 0.0;
  int fWidth = 0, fHeight = 0;
  int fPictures = 0;
};

TEST_F(SpaceMissionModel, TheCraftIsDrawnAsTheModelInForceAtItsSize) {
  const struct {
    double jd;
    const char* model;
    double metres;  // the model's radius, from its side file
  } kCases[] = {
      {kFirstJD + 2.0, "Deimos", 6200.0},
      {kSwitchJD + 2.0, "Phobos", 11080.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    TDynamicPlanet* probe = LookAtProbe(c.jd, 60.0);
    ASSERT_NE(probe, nullptr) << "the program read the mission";
    auto* mission = dynamic_cast<TStaticXYZPlanet*>(probe->fStaticPlanet);
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(mission->GetCurrentModelDefinition(), nullptr);
    EXPECT_EQ(mission->GetCurrentModelDefinition()->fModelName, c.model);
    EXPECT_NEAR(probe->GetRealRadius() * kMetresPerAU, c.metres, 1.0) << "the craft takes its model's radius";
    ASSERT_TRUE(mission->Has3DSModel());
    // The model's bounding sphere at its distance; the lumpy shape covers most of it.
    const double expected = 2.0 * std::atan(c.metres / (probe->fViewerDistance * kMetresPerAU)) * fPixelsPerRadian;
    const double extent = LitExtent();
    EXPECT_LE(extent, expected * 1.05 + 2.0);
    EXPECT_GE(extent, expected * 0.6) << "drawn as the model, not as a dot";
  }
}

TEST_F(SpaceMissionModel, BeforeAndAfterItsModelsSpansTheCraftHasNoModel) {
  TDynamicPlanet* probe = LookAtProbe(kFirstJD + 1.0, 60.0);
  ASSERT_NE(probe, nullptr);
  auto* mission = dynamic_cast<TStaticXYZPlanet*>(probe->fStaticPlanet);
  ASSERT_NE(mission, nullptr);
  ASSERT_EQ(mission->fModelDefinitions.size(), 2u);
  // The first definition starts where the trajectory does; the second ends where it ends.
  EXPECT_EQ(mission->fModelDefinitions[1].fStartTime, mission->fStartTime);
  EXPECT_EQ(mission->fModelDefinitions[2].fEndTime, mission->fEndTime);
  fSituation->GetTime()->SetJulianDirect(kLastJD + 5.0, true);
  EXPECT_EQ(mission->GetCurrentModelDefinition(), nullptr);
  EXPECT_FALSE(mission->Has3DSModel());
  EXPECT_FALSE(mission->Load3DSModel());
}

// A craft with a single model is as large as that model from the start, before any frame.
TEST_F(SpaceMissionModel, ACraftWithOneModelTakesItsRadiusWhenItIsRead) {
  TDynamicPlanet* lander = fSituation->FindPlanetByNameAndType(LStr255("Lander"), kSpaceMissionType);
  ASSERT_NE(lander, nullptr);
  EXPECT_NEAR(lander->fStaticPlanet->fRadius * kMetresPerAU, 11080.0, 1.0);
}

}  // namespace
