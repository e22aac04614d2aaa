// The real sky as the program puts it together: the built data folder read through the
// registry as at start (the planet file and the star catalogue), an observer standing at a
// place on the Earth, the situation's clock at an instant of universal time, and a sky
// view aimed along the local horizon frame. The bright stars of PyEphem's own catalogue,
// placed for the same observer (tests/fixtures/stars/make_local_sky_fixture.py: alt/az of
// date, no refraction, annual aberration taken out as the program draws), must each fall
// within a pixel of the centre of the light drawn about them: a winter midnight at
// Greenwich, an evening at Sydney and a summer night at Reykjavik.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "StarFileFixture.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/TLHList.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "projection/TNameList.h"
#include "location/TPlanetLocation.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

constexpr SInt16 kWidth = 400;
constexpr SInt16 kHeight = 300;
constexpr double kFieldDegrees = 4.0;  // 36" a pixel

struct LocalStar {
  std::string place;
  double latitude, longitude, elevation;  // degrees (geodetic, east positive), metres
  std::string name;
  double julianDateUT;
  double altitude, azimuth;  // degrees; azimuth from the north through the east
};

std::vector<LocalStar> LoadLocalSky() {
  std::vector<LocalStar> stars;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/stars/local_sky_reference.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() < 8) continue;
    stars.push_back({f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), f[4], std::stod(f[5]), std::stod(f[6]),
                     std::stod(f[7])});
  }
  return stars;
}

// The local horizon frame: x towards the north point, y west, z to the zenith.
TCartesian LocalDirection(double altitudeDegrees, double azimuthDegrees) {
  const double alt = altitudeDegrees * kRadiansPerDegree, az = azimuthDegrees * kRadiansPerDegree;
  return TCartesian(std::cos(alt) * std::cos(az), -std::cos(alt) * std::sin(az), std::sin(alt));
}

class StarsInTheLocalSky : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (!testsupport::PlanetsDataFolder::IsBuilt({"/Stars.cvdata", "/Planets.ssd"})) return;
    // The registry as the program's start makes it: the planets handler, and the star
    // catalogue read by its data-file reader.
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry, [](TLayerHandlerFactories& factories) {
      factories.fDataFileReaders[TStarLH::kHipparcosTychoFileKind] = &TStarLH::ReadStarCatalogueFile;
    });
    fPlanets->Install();
    fRegistry->AddLayerHandler(new startest::BlackHandler());
    fRegistry->AddLayerHandler(new TEquatorialLH);
    fReady = true;
  }
  void TearDown() override {
    SceneTest::TearDown();
    if (fPlanets) fPlanets->Finish();
  }

  // A situation whose observer stands at the star's place, and its scene.
  TScene* SceneAt(LocalStar const& star) {
    TSituation* situation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    location->SetLongitude(star.longitude * kRadiansPerDegree, false, true, false);
    location->SetLatitude(star.latitude * kRadiansPerDegree, true, false);
    location->SetElevationQuiet(star.elevation, false);
    situation->SetLocation(location, false, false);
    TScene* scene = NewScene(situation, kWidth, kHeight);
    const double field = kFieldDegrees * kRadiansPerDegree;
    scene->GetProjector()->SetFieldOfView(field, field * kHeight / kWidth, false);
    return scene;
  }

  // The centre of the light within `reach` pixels of the point (pane pixels, v down, h right).
  bool LightCentre(TScene* scene, FPoint about, FPoint& centre, int reach = 6) {
    double sum = 0, v = 0, h = 0;
    for (int y = int(about.v) - reach; y <= int(about.v) + reach; ++y)
      for (int x = int(about.h) - reach; x <= int(about.h) + reach; ++x) {
        const TOpenGLColour c = PixelAt(scene, x, y);
        const double light = c.red + c.green + c.blue;
        sum += light;
        v += light * (y + 0.5);
        h += light * (x + 0.5);
      }
    if (sum <= 1.0) return false;
    centre = FPoint(float(v / sum), float(h / sum));
    return true;
  }

  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
};

TEST_F(StarsInTheLocalSky, BrightStarsFallWithinAPixelOfWherePyEphemPutsThemForTheObserver) {
  if (!fReady) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  const std::vector<LocalStar> stars = LoadLocalSky();
  ASSERT_GE(stars.size(), 30u);
  std::map<std::string, TScene*> scenes;  // one sky view for each observer
  std::map<std::string, int> checked;
  for (LocalStar const& star : stars) {
    SCOPED_TRACE(star.name + " from " + star.place);
    TScene*& scene = scenes[star.place];
    if (scene == nullptr) scene = SceneAt(star);
    scene->GetSituation()->GetTime()->SetJulianDate(star.julianDateUT);
    // Aimed a little off the star, so that its place on the screen depends on the frames
    // rather than on the gaze alone.
    const TCartesian place = LocalDirection(star.altitude, star.azimuth);
    TProjector* projector = scene->GetProjector();
    projector->SetGazeVector(kLocalCoordinates, LocalDirection(star.altitude + 0.6, star.azimuth + 0.9), false);
    scene->Draw(nullptr);
    auto* layer = dynamic_cast<TStarLayer*>(scene->GetSituation()->FindLayer(TStarLayer::kStarLayerID));
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->fStarsDrawn, 0);

    FPoint expected, drawn;
    ASSERT_TRUE(projector->CoordSphere2Window(kLocalCoordinates, place, expected));
    ASSERT_TRUE(LightCentre(scene, expected, drawn)) << "no star drawn there";
    const double off = std::hypot(drawn.v - expected.v, drawn.h - expected.h);
    EXPECT_LE(off, 1.0) << "drawn at (" << drawn.h << ", " << drawn.v << "), PyEphem's place at (" << expected.h << ", "
                        << expected.v << ")";
    std::printf("  %-10s %-16s %5.3f px\n", star.place.c_str(), star.name.c_str(), off);
    ++checked[star.place];
  }
  for (const char* place : {"Greenwich", "Sydney", "Reykjavik"}) EXPECT_GE(checked[place], 8) << place;
}

// The same stars with the view turned to each of its orientations (the View menu's
// Orientation commands), mirrored (the Mirroring commands) and drawn in either projection
// (the preference that starts new views in the fisheye): a star must still be drawn where
// the view places PyEphem's direction, so the frames, the flips and the fisheye's law that
// the star painter uses are the ones the projector maps with. The cube face that File ▸
// Export Panorama draws each face with is checked the same way.
TEST_F(StarsInTheLocalSky, StarsStayWherePyEphemPutsThemInEveryOrientationMirroringAndProjection) {
  if (!fReady) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  struct Case {
    bool fisheye;
    SInt32 orientation, flip;
    bool cubeFace = false;
  };
  constexpr Case kCases[] = {
      {false, cmd_OrientEquatorial, cmd_FlipBoth},   {false, cmd_OrientEcliptic, cmd_FlipHorizontal},
      {false, cmd_OrientGalactic, cmd_FlipVertical}, {false, cmd_OrientSuperGalactic, cmd_FlipNone},
      {true, cmd_OrientLocal, cmd_FlipNone},         {true, cmd_OrientEquatorial, cmd_FlipHorizontal},
      {true, cmd_OrientGalactic, cmd_FlipBoth},      {false, cmd_OrientLocal, cmd_FlipNone, true},
      {false, cmd_OrientEquatorial, cmd_FlipNone, true},
  };
  std::vector<LocalStar> greenwich;
  for (LocalStar const& star : LoadLocalSky())
    if (star.place == "Greenwich") greenwich.push_back(star);
  ASSERT_GE(greenwich.size(), 8u);
  const bool fisheyeBefore = gScenePreferences.fFisheyeProjection;
  for (Case const& c : kCases) {
    gScenePreferences.fFisheyeProjection = c.fisheye;
    TScene* scene = SceneAt(greenwich.front());
    gScenePreferences.fFisheyeProjection = fisheyeBefore;
    TProjector* projector = scene->GetProjector();
    ASSERT_EQ(projector->GetProjection(), c.fisheye ? cmd_ProjectionFisheye : cmd_ProjectionFlat);
    // As the panorama's export turns the view into a cube face.
    if (c.cubeFace) scene->SetProjection(cmd_ProjectionCubeFace, 0.0, 0.0, 1.0, 1.0);
    ASSERT_TRUE(scene->ObeyCommand(c.orientation, nullptr));
    ASSERT_TRUE(scene->ObeyCommand(c.flip, nullptr));
    ASSERT_EQ(scene->GetSituation()->GetLocalizer()->GetOrientation(), c.orientation);
    projector = scene->GetProjector();
    for (LocalStar const& star : greenwich) {
      SCOPED_TRACE(star.name + (c.cubeFace ? ", cube face" : c.fisheye ? ", fisheye" : ", flat") + ", orientation " +
                   std::to_string(c.orientation) + ", flip " + std::to_string(c.flip));
      scene->GetSituation()->GetTime()->SetJulianDate(star.julianDateUT);
      projector->SetGazeVector(kLocalCoordinates, LocalDirection(star.altitude + 0.6, star.azimuth + 0.9), false);
      scene->Draw(nullptr);
      FPoint expected, drawn;
      ASSERT_TRUE(projector->CoordSphere2Window(kLocalCoordinates, LocalDirection(star.altitude, star.azimuth),
                                                expected));
      // A cube face spans 90 degrees: neighbours of a bright star lie a few pixels off it.
      ASSERT_TRUE(LightCentre(scene, expected, drawn, c.cubeFace ? 2 : 6)) << "no star drawn at (" << expected.h << ", " << expected.v
                                                        << ")";
      EXPECT_LE(std::hypot(drawn.v - expected.v, drawn.h - expected.h), 1.0)
          << "drawn at (" << drawn.h << ", " << drawn.v << "), PyEphem's place at (" << expected.h << ", "
          << expected.v << ")";
    }
  }
}

// The equatorial grid drawn over the same sky (G, as the user turns it on): its hour circle
// and its equator pass within a pixel of where PyEphem's sidereal time and SOFA put points of
// the true equator and equinox of date (tests/fixtures/stars/make_grid_fixture.py), and cross
// there.
TEST_F(StarsInTheLocalSky, TheEquatorialGridRunsWherePyEphemPutsTheEquatorOfDate) {
  if (!fReady) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  struct GridPoint {
    LocalStar place;  // the observer, the instant and the point's altitude and azimuth
    std::string line;
  };
  std::vector<GridPoint> points;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/stars/grid_reference.csv");
  for (std::string text; std::getline(in, text);) {
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(text);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    ASSERT_EQ(f.size(), 10u) << text;
    points.push_back({{f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), "grid", std::stod(f[4]),
                       std::stod(f[8]), std::stod(f[9])},
                      f[5]});
  }
  ASSERT_EQ(points.size(), 10u);

  // Grid red: the line's pixels, not the stars' white.
  const auto RedNear = [&](TScene* scene, FPoint p) {
    for (int y = int(std::floor(p.v - 1.0f)); y <= int(std::floor(p.v + 1.0f)); ++y)
      for (int x = int(std::floor(p.h - 1.0f)); x <= int(std::floor(p.h + 1.0f)); ++x) {
        if (std::hypot(y + 0.5 - p.v, x + 0.5 - p.h) > 1.5) continue;
        const TOpenGLColour c = PixelAt(scene, x, y);
        if (c.red > 0.15f && c.red > 2.0f * c.green + 0.05f) return true;
      }
    return false;
  };
  std::map<std::string, TScene*> scenes;
  for (GridPoint const& point : points) {
    SCOPED_TRACE(point.line + " from " + point.place.place);
    TScene*& scene = scenes[point.place.place];
    if (scene == nullptr) {
      scene = SceneAt(point.place);
      scene->GetSituation()->GetTime()->SetJulianDate(point.place.julianDateUT);
      ASSERT_TRUE(scene->HandleKeyPress(EventRecord{keyDown, UInt32('G')}));
      scene->GetSituation()->FinalizeNonStarballAgents();  // the grid faded in
      // The view a little off the crossing, as for the stars.
      ASSERT_EQ(point.line, "crossing");
      scene->GetProjector()->SetGazeVector(
          kLocalCoordinates, LocalDirection(point.place.altitude + 0.3, point.place.azimuth + 0.4), false);
      scene->Draw(nullptr);
    }
    FPoint expected;
    ASSERT_TRUE(scene->GetProjector()->CoordSphere2Window(
        kLocalCoordinates, LocalDirection(point.place.altitude, point.place.azimuth), expected));
    EXPECT_TRUE(RedNear(scene, expected)) << "no grid line within a pixel of (" << expected.h << ", " << expected.v
                                          << ")";
  }
}

// With the star labels on, a bright star's name is placed beside the star where PyEphem puts
// it: the label's object point is the star's place (within a pixel), the label starts the
// star's offset to its right (or ends it to its left, near the right edge) and runs over the
// star's height, and its text is drawn there in the star labels' colour.
TEST_F(StarsInTheLocalSky, AStarsNameIsDrawnBesideTheStarWherePyEphemPutsIt) {
  if (!fReady) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  LocalStar rigel;
  for (LocalStar const& star : LoadLocalSky())
    if (star.place == "Greenwich" && star.name == "Rigel") rigel = star;
  ASSERT_EQ(rigel.name, "Rigel");
  TScene* scene = SceneAt(rigel);
  const double field = 20.0 * kRadiansPerDegree;  // room for names
  TProjector* projector = scene->GetProjector();
  projector->SetFieldOfView(field, field * kHeight / kWidth, false);
  scene->GetSituation()->GetTime()->SetJulianDate(rigel.julianDateUT);
  projector->SetGazeVector(kLocalCoordinates, LocalDirection(rigel.altitude + 1.5, rigel.azimuth + 2.0), false);
  auto* layer = dynamic_cast<TStarLayer*>(scene->GetSituation()->FindLayer(TStarLayer::kStarLayerID));
  ASSERT_NE(layer, nullptr);
  layer->GetStarOptions()->SetLabelsOnImmediate(true);
  scene->Draw(nullptr);

  TNameDrawer* name = nullptr;
  for (TNameList* list : scene->GetNameLists())
    for (TNameDrawer* request = list->GetFirst(); request != nullptr; request = request->fNext)
      if (std::string(reinterpret_cast<const char*>(request->GetText() + 1), request->GetText()[0]) == "Rigel")
        name = request;
  ASSERT_NE(name, nullptr) << "Rigel is named";
  EXPECT_TRUE(name->fDraw) << "and its name found a place";

  FPoint star;
  ASSERT_TRUE(projector->CoordSphere2Window(kLocalCoordinates, LocalDirection(rigel.altitude, rigel.azimuth), star));
  EXPECT_LE(std::hypot(name->fPoint.v - star.v, name->fPoint.h - star.h), 1.0)
      << "named at (" << name->fPoint.h << ", " << name->fPoint.v << "), PyEphem's place at (" << star.h << ", "
      << star.v << ")";

  FRect box = name->fRect.GetBoundingBox();
  if (name->fPlacement == TNameDrawer::kPointerLeft)
    EXPECT_NEAR(box.right, name->fPoint.h - name->fOffset, 0.5) << "ends the star's offset to its left";
  else
    EXPECT_NEAR(box.left, name->fPoint.h + name->fOffset, 0.5) << "starts the star's offset to its right";
  EXPECT_LT(box.top, name->fPoint.v);
  EXPECT_GT(box.bottom, name->fPoint.v);

  // The text: pixels of the star labels' yellow-green (43433, 54227, 5654) in the box, past
  // the light of the star itself.
  int lit = 0;
  for (int y = int(box.top); y < int(box.bottom) + 1; ++y)
    for (int x = int(box.left); x < int(box.right) + 1; ++x) {
      if (std::hypot(y - name->fPoint.v, x - name->fPoint.h) < 6.0) continue;
      const TOpenGLColour c = PixelAt(scene, x, y);
      if (c.green > 0.35f && c.red > 0.25f && c.blue < 0.2f && c.green > c.blue + 0.2f) ++lit;
    }
  EXPECT_GT(lit, 20) << "the name's text is drawn in its box";
}

}  // namespace
}  // namespace scenetest
