// The bodies among the real stars under the sky background, as the program draws them: from
// Los Angeles on 2026 December 14 at 06:00 UT, zoomed on Jupiter the four Galilean moons are
// dots a person sees beside the planet, not the faint specks the stars' size curve gives a
// 5th-magnitude star at the naked eye's limit; and with the planets' names on, a wide view
// names the planets that are drawn, but no body too faint to be drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/stars/TStarLH.h"
#include "location/TPlanetLocation.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TSelectionList.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

using testsupport::kVenusID;
using testsupport::kJupiterID;
using testsupport::kNeptuneID;
constexpr PlanetID kGalileans[] = {10, 11, 12, 13};  // Io, Europa, Ganymede, Callisto
// 2026 December 14, 06:00 UT.
constexpr double kJulianDate = 2461388.75;

class FaintBodiesScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (!testsupport::PlanetsDataFolder::IsBuilt({"/Planets.ssd", "/Stars.cvdata"}))
      GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
    // The registry as the program's start makes it: the sky background, the stars of the
    // catalogue file and the planets.
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry, [](TLayerHandlerFactories& factories) {
      factories.fAutomatic[TLayerHandlerFactories::kBackgroundLH] = &TBackgroundLH::Create;
      factories.fDataFileReaders[TStarLH::kHipparcosTychoFileKind] = &TStarLH::ReadStarCatalogueFile;
    });
    fPlanets->Install();
    fPlanets->StartOptions();
    fReady = true;
  }
  void TearDown() override {
    fWindow.reset();
    fSituations.clear();
    if (fPlanets) fPlanets->Finish();
    SceneTest::TearDown();
  }

  // Los Angeles at the date, the scene of the size given.
  void ShowLosAngeles(SInt16 width, SInt16 height, double julianDate = kJulianDate) {
    fWidth = width;
    fHeight = height;
    fSituation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(location, false, false);
    location->SetLatitude(34.05 * kRadiansPerDegree, false, false);
    location->SetLongitude(-118.25 * kRadiansPerDegree, false, false, false);
    location->SetElevation(90.0, false);
    fScene = NewScene(fSituation, width, height);
    fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    fSituation->GetTime()->SetJulianDate(julianDate);
    fScene->Draw(nullptr);
  }
  // The body's apparent direction (equator of date) as the last frame computed it.
  TCartesian DirectionOf(PlanetID id) {
    TDynamicPlanet* body = fSituation->FindPlanet(id);
    TCartesian direction;
    if (body != nullptr) body->GetLastComputedCelestial(direction);
    return direction;
  }
  // Aims at the direction, the field (degrees) across, and draws two frames.
  void DrawAimedAt(TCartesian const& gaze, double fieldDegrees) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * fHeight / fWidth, false);
    projector->SetGazeVector(kJNowCoordinates, gaze, false);
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
  }
  // The brightest channel (0..255) within `radius` pixels of a window point.
  int Peak(FPoint p, int radius) {
    int best = 0;
    for (int y = int(p.v) - radius; y <= int(p.v) + radius; ++y)
      for (int x = int(p.h) - radius; x <= int(p.h) + radius; ++x) {
        if (x < 0 || y < 0 || x >= fWidth || y >= fHeight) continue;
        const TOpenGLColour c = PixelAt(fScene, x, y);
        best = std::max(best, int(std::lround(255 * std::max({c.red, c.green, c.blue}))));
      }
    return best;
  }
  // The names the planets layer queued in this frame's lists.
  std::set<std::string> PlanetNames() const {
    std::set<std::string> names;
    for (TNameList* list : fScene->GetNameLists()) {
      if (list == nullptr || list->GetLayerID() != kPlanetLayerID) continue;
      for (TNameDrawer* d = list->GetFirst(); d != nullptr; d = d->fNext)
        if (d->GetText() != nullptr) names.insert(std::string(reinterpret_cast<const char*>(d->GetText()) + 1, d->GetText()[0]));
    }
    return names;
  }

  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
  SInt16 fWidth = 0, fHeight = 0;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  TPlanetLayer* fLayer = nullptr;
};

TEST_F(FaintBodiesScene, JupitersMoonsAreSeenAsDotsAmongTheStarsAtAQuarterDegree) {
  // A quarter of a degree across 400 pixels. The moons, of magnitude 5 to 6, are measured
  // against the dimmest magnitude this zoom shows (some 14), not the naked eye's 6.5, which
  // left them specks of about 40/255.
  ShowLosAngeles(400, 300);
  DrawAimedAt(DirectionOf(kJupiterID), 0.25);
  int seen = 0;
  for (PlanetID id : kGalileans) {
    SCOPED_TRACE("moon " + std::to_string(id));
    FPoint at;
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, DirectionOf(id), at));
    if (at.h < 2 || at.v < 2 || at.h > fWidth - 3 || at.v > fHeight - 3) continue;  // Callisto is out of view
    EXPECT_GE(Peak(at, 1), 150);
    ++seen;
  }
  EXPECT_GE(seen, 3);
}

TEST_F(FaintBodiesScene, VenusIsSeenInTheDaySkyTintedByIt) {
  // 18:00 UT, late morning in Los Angeles: the Sun 27 degrees up, Venus (-4.4) 41 degrees up.
  // Under a sky this bright a body's dot takes on the sky's colour; mixed with black instead,
  // Venus vanished from the day sky.
  ShowLosAngeles(400, 300, 2461388.5 + 18.0 / 24.0);
  auto* background = dynamic_cast<TBackgroundLayer*>(fSituation->GetBackgroundLayer());
  ASSERT_NE(background, nullptr);
  DrawAimedAt(DirectionOf(kVenusID), 10.0);
  const RGBColor sky = background->GetSkyColour();
  ASSERT_GT(sky.blue, sky.red) << "a blue day sky";
  FPoint at;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, DirectionOf(kVenusID), at));
  EXPECT_GE(Peak(at, 1), 100);
  const TOpenGLColour centre = PixelAt(fScene, int(at.h), int(at.v));
  EXPECT_GT(centre.blue, centre.red) << "the dot takes the sky's blue";
}

TEST_F(FaintBodiesScene, AWideViewNamesThePlanetsButNoBodyTooFaintToBeSeen) {
  // 57 degrees across 1280 pixels, the planets' names on; the view shows stars to about
  // 6.5. Neptune (7.9) is named; Eris (18.6) and Jupiter's outer moons (16 to 18), which
  // the stars' cut leaves as specks, are not. Jupiter and Mars, beside them, are.
  ShowLosAngeles(1280, 800);
  fLayer->GetPlanetOptions()->SetLabelsOnImmediate(true);
  DrawAimedAt(DirectionOf(kNeptuneID), 57.0);
  std::set<std::string> names = PlanetNames();
  EXPECT_TRUE(names.count("Neptune"));
  EXPECT_TRUE(names.count("Saturn"));
  EXPECT_FALSE(names.count("Eris"));

  DrawAimedAt(DirectionOf(kJupiterID), 57.0);
  names = PlanetNames();
  EXPECT_TRUE(names.count("Jupiter"));
  EXPECT_TRUE(names.count("Mars"));
  for (const char* faint : {"Pasiphae", "Sinope", "Ananke", "Carme", "Elara", "Lysithea"})
    EXPECT_FALSE(names.count(faint)) << faint;

  // Zoomed to a quarter degree the view shows stars to about 18: the Galilean moons, now
  // seen, are named.
  DrawAimedAt(DirectionOf(kJupiterID), 0.25);
  names = PlanetNames();
  EXPECT_TRUE(names.count("Io"));
  EXPECT_TRUE(names.count("Ganymede"));
}

// The body under the pointer is one the view shows: in a wide view Eris (18.6), a speck the
// stars' cut leaves unseen, is not what the pointer is on; zoomed until the stars reach its
// magnitude, it is.
TEST_F(FaintBodiesScene, ThePointerFindsNoBodyTooFaintToBeSeen) {
  ShowLosAngeles(1280, 800);
  PlanetID eris = 0;
  std::vector<TFamilyObject*> walk{TStaticPlanet::GetRootPlanet()};
  while (!walk.empty() && eris == 0) {
    TFamilyObject* object = walk.back();
    walk.pop_back();
    if (auto* body = dynamic_cast<TStaticPlanet*>(object); body != nullptr && body->GetEnglishName().CompareTo("Eris") == 0)
      eris = body->GetPlanetID();
    for (TFamilyObject* child : object->GetChildren()) walk.push_back(child);
  }
  ASSERT_NE(eris, 0) << "Eris is among the built bodies";
  auto pickedAt = [&](double fieldDegrees) {
    DrawAimedAt(DirectionOf(eris), fieldDegrees);
    FPoint at;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, DirectionOf(eris), at));
    std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, at, 0.0, 0));
    auto* body = dynamic_cast<TPlanetSelection*>(picked.get());
    return body != nullptr ? body->GetPlanetID() : PlanetID(0);
  };
  EXPECT_NE(pickedAt(57.0), eris) << "too faint for a wide view";
  EXPECT_EQ(pickedAt(0.25), eris) << "seen at a quarter degree";
}

// A selected body is named by its selection: the planets layer's own label of it is left
// undrawn, so the body does not carry two names.
TEST_F(FaintBodiesScene, ASelectedBodyIsNamedOnceByItsSelection) {
  TSceneSelectionServices::Install();
  struct Uninstall {
    ~Uninstall() { TSceneSelections::Set(nullptr); }
  } uninstall;
  ShowLosAngeles(1280, 800);
  fLayer->GetPlanetOptions()->SetLabelsOnImmediate(true);
  TPlanetSelection mars(testsupport::kMarsID);
  fSituation->AddSelection(&mars, true, true);
  DrawAimedAt(DirectionOf(kJupiterID), 57.0);

  // The labels of the frame's lists that will be drawn, by name.
  std::map<std::string, int> drawn;
  for (TNameList* list : fScene->GetNameLists()) {
    if (list == nullptr || list->GetLayerID() != kPlanetLayerID) continue;
    for (TNameDrawer* d = list->GetFirst(); d != nullptr; d = d->fNext)
      if (d->GetText() != nullptr && d->fDraw)
        ++drawn[std::string(reinterpret_cast<const char*>(d->GetText()) + 1, d->GetText()[0])];
  }
  EXPECT_EQ(drawn["Mars"], 1) << "the selection's label alone";
  EXPECT_EQ(drawn["Jupiter"], 1) << "the layer's label of a body not selected";
}

}  // namespace
}  // namespace scenetest
