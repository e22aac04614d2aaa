// The 3D galaxy layer in a sky view, over a small catalogue written by the test: every
// situation gets the layer; from a point in space a galaxy is drawn where astropy's
// Supergalactic frame puts it, within a pixel; the layer hides near the Sun; near galaxies
// beyond the deferred buffer's 10,000 places are dropped and counted; a click picks the
// galaxy under it; the find panel's search finds galaxies by designation and number; the
// selections give astropy's positions and PyEphem's directions, are stored and read back,
// and going there puts the viewer in front of the galaxy.
//
// References: tests/fixtures/layers/universe3d/make_layer_fixture.py (astropy 5.2.1, PyEphem
// 4.1.4).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/layer/T3dSceneHost.h"
#include "layers/universe3d/layer/T3dSelection.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "document/UOptions.h"
#include <filesystem>
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"
#include "tests/layers/universe3d/GalaxyCatalogueFixture.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/ScopedFolders.h"
#include "scene/TSceneSelectionServices.h"
#include "tests/support/scene/DrawnLabels.h"
#include "tests/support/situation/CountingPlanets.h"

namespace scenetest {
namespace {

using galaxy_test::GalaxyFields;
using galaxy_test::GalaxyLine;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The test galaxies and their references: supergalactic longitude and latitude (degrees),
// velocity (km/s); heliocentric ICRS position (AU) from astropy; J2000 right ascension and
// declination (radians) from PyEphem.
struct Reference {
  double l, b, v;
  double x, y, z;
  double ra, dec;
};
constexpr Reference kReferences[] = {
    {30.0, 10.0, 2000.0, -482180625767.46948, 475626043012.55048, 5787192027770.4727, 2.363037715908, 1.454294061132},
    {200.0, -40.0, 5000.0, -2646907730145.0093, 5541044904390.4268, -13209092982830.002, 2.016438081297,
     -1.135628284874},
    {120.0, 60.0, 500.0, -414461980192.70856, -1364267023412.748, 298146141577.36438, 4.417451237546, 0.206132927266},
};
const char* const kDesignations[] = {"NGC 1001", "NGC 2002", "UGC 3003"};
const char* const kNumbers[] = {"12345", "12346", "12347"};
const char* const kTypes[] = {"3", "-5", "5"};

// The sky view's own answer, as the application gives it: the scene is the view.
class SceneAsView : public T3dSceneHost {
 public:
  TViewScene* GetViewScene(TScene* scene) override { return scene; }
};

TCartesian Unit(const TCartesian& v) {
  const double length = v.GetLength();
  return TCartesian(v.x / length, v.y / length, v.z / length);
}

double AngleBetween(const TCartesian& a, const TCartesian& b) {
  TCartesian cross;
  cross.AssignCrossProduct(Unit(a), Unit(b));
  return std::atan2(cross.GetLength(), Unit(a) * Unit(b));
}

class Universe3dScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    galaxy_test::ResetGalaxyStatics();
    T3dSceneHost::Set(&fHost);
  }
  void TearDown() override {
    T3dSceneHost::Set(nullptr);
    SceneTest::TearDown();
    galaxy_test::ResetGalaxyStatics();
  }

  static std::string ReferenceCatalogue() {
    std::string text;
    for (std::size_t i = 0; i < std::size(kReferences); ++i) {
      GalaxyFields f;
      f.number = kNumbers[i];
      f.longitude = std::to_string(kReferences[i].l);
      f.latitude = std::to_string(kReferences[i].b);
      f.magnitude = "-20.0";
      f.diameter = "5.0";
      f.axisRatio = "0.50";
      f.positionAngle = "45";
      f.type = kTypes[i];
      f.velocity = std::to_string(kReferences[i].v);
      f.designation = kDesignations[i];
      text += GalaxyLine(f) + "\n";
    }
    return text;
  }

  // The catalogue text read through the handler's reader, registered.
  T3dLayerHandler* Load(const std::string& text) {
    const std::string path = fFolders.DataPath("Test_3D.txt");
    fFolders.Write(path, text);
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    TLayerHandler* handler = T3dLayerHandler::NewLayerHandlerFromTextFile(stream.get(), nullptr);
    if (handler == nullptr) return nullptr;
    stream.release();
    fRegistry->AddLayerHandler(handler);
    return dynamic_cast<T3dLayerHandler*>(handler);
  }

  // A situation whose observer stands at the J2000 position (AU), a scene aimed along the
  // J2000 direction with the field (degrees) across.
  void Show(const TCartesian& observerAU, const TCartesian& gaze, double fieldDegrees) {
    fSituation = NewSituation();
    auto* location = new TStationaryLocation();
    fSituation->SetLocation(location, false, false);
    Place(observerAU);
    fLayer = dynamic_cast<T3dLayer*>(fSituation->FindLayer(T3dLayerHandler::k3dLayerID));
    ASSERT_NE(fLayer, nullptr);
    fLayer->Get3dOptions()->SetLayerOnImmediate(true);
    fScene = NewScene(fSituation, kWidth, kHeight);
    Aim(gaze, fieldDegrees);
  }
  void Place(const TCartesian& observerAU) {
    auto* location = dynamic_cast<TStationaryLocation*>(fSituation->GetLocation());
    ASSERT_NE(location, nullptr);
    location->SetHelio(kJ2000Coordinates, observerAU);
  }
  void Aim(const TCartesian& gaze, double fieldDegrees) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kHeight / kWidth, false);
    projector->SetGazeVector(kJ2000Coordinates, Unit(gaze), false);
  }

  // The brightness-weighted centre of the lit pixels within the box around the point
  // (pixel centres at +0.5); false when none is lit.
  bool LitCentre(FPoint around, int half, FPoint& out) {
    double sum = 0, sv = 0, sh = 0;
    for (int y = int(around.v) - half; y <= int(around.v) + half; ++y)
      for (int x = int(around.h) - half; x <= int(around.h) + half; ++x) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const TOpenGLColour c = PixelAt(fScene, x, y);
        const double w = c.red + c.green + c.blue;
        if (w < 0.05) continue;
        sum += w;
        sv += w * (y + 0.5);
        sh += w * (x + 0.5);
      }
    if (sum <= 0) return false;
    out = FPoint(float(sv / sum), float(sh / sum));
    return true;
  }

  testsupport::ScopedFolders fFolders{"universe3d-scene"};
  SceneAsView fHost;
  TSituation* fSituation = nullptr;
  T3dLayer* fLayer = nullptr;
  TScene* fScene = nullptr;
};

const TCartesian kObserver(2.0e7, -1.0e7, 5.0e6);  // AU: about 370 light-years from the Sun

TEST_F(Universe3dScene, GalaxiesAreDrawnWhereAstropyPutsThemSeenFromSpace) {
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  for (const Reference& r : kReferences) {
    const TCartesian fromObserver(r.x - kObserver.x, r.y - kObserver.y, r.z - kObserver.z);
    Show(kObserver, fromObserver, 10.0);
    fScene->Draw(nullptr);
    EXPECT_GE(fLayer->GetDrawnCount(), 1) << r.l;
    FPoint lit;
    const FPoint centre(kHeight / 2.0f, kWidth / 2.0f);
    ASSERT_TRUE(LitCentre(centre, 8, lit)) << "nothing drawn at the centre for l = " << r.l;
    EXPECT_NEAR(lit.v, centre.v, 1.0) << r.l;
    EXPECT_NEAR(lit.h, centre.h, 1.0) << r.l;
  }
}

TEST_F(Universe3dScene, SelectionsGiveAstropysPositionsAndPyEphemsDirections) {
  T3dLayerHandler* handler = Load(ReferenceCatalogue());
  ASSERT_NE(handler, nullptr);
  Show(kObserver, TCartesian(1, 0, 0), 10.0);
  std::vector<TSelection*> found;
  TSearchQuery query(LStr255(""), kSearchBeginsWith, kSearchAllDatabases);
  query.fSearchHiddenLayers = 1;
  fLayer->SearchFor(query, &found);
  ASSERT_EQ(found.size(), std::size(kReferences));
  for (TSelection* selection : found) {
    auto* galaxy = dynamic_cast<T3dSelection*>(selection);
    ASSERT_NE(galaxy, nullptr);
    const auto i = static_cast<std::size_t>(std::lround(galaxy->GetCatalogueNumber()) - 12345);
    ASSERT_LT(i, std::size(kReferences));
    const Reference& r = kReferences[i];
    TCartesian au;
    ASSERT_TRUE(galaxy->Get3DLocation(au, fSituation));
    // The record keeps single-precision light-years (1e-7 of the distance); the direction
    // agrees to within an arcsecond.
    const TCartesian astropy(r.x, r.y, r.z);
    EXPECT_NEAR(au.GetLength() / astropy.GetLength(), 1.0, 2e-7) << i;
    EXPECT_LT(AngleBetween(au, astropy), 1.0 / 206264.8) << i;
    // From the observer, metres.
    const TCartesian fromObserver(r.x - kObserver.x, r.y - kObserver.y, r.z - kObserver.z);
    EXPECT_NEAR(galaxy->GetDistance(fSituation) / (fromObserver.GetLength() * T3dSelection::kMetresPerAU), 1.0, 2e-7);
  }
  for (TSelection* selection : found) delete selection;

  // An observer on the Earth: the direction is PyEphem's J2000 place, to an arcsecond.
  TSituation* earth = NewSituation();
  for (std::size_t i = 0; i < std::size(kReferences); ++i) {
    const T3dObject* record = nullptr;
    const T3dDataInterface* store = handler->GetDataInterface();
    for (SInt32 c = 0; c < store->GetCubeCount() && record == nullptr; ++c) {
      const auto* records = reinterpret_cast<const T3dObject*>(store->GetChunkRecords(c));
      for (SInt32 k = 0; k < store->GetChunkCount(c); ++k) {
        T3dSelection probe(records[k], T3dLayerHandler::k3dLayerID, 0);
        if (std::lround(probe.GetCatalogueNumber()) == 12345 + long(i)) record = &records[k];
      }
    }
    ASSERT_NE(record, nullptr);
    T3dSelection selection(*record, T3dLayerHandler::k3dLayerID, 0);
    TCartesian direction;
    ASSERT_TRUE(selection.GetCentreFloat(earth, direction));
    const Reference& r = kReferences[i];
    const TCartesian pyephem(std::cos(r.dec) * std::cos(r.ra), std::cos(r.dec) * std::sin(r.ra), std::sin(r.dec));
    EXPECT_LT(AngleBetween(direction, pyephem), 1.0 / 206264.8) << i;
  }
}

TEST_F(Universe3dScene, TheLayerHidesWithin80LightYearsOfTheSun) {
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  const Reference& r = kReferences[0];
  Show(kObserver, TCartesian(r.x, r.y, r.z), 10.0);
  struct Case {
    double lightYears;
    bool shown;
  };
  for (const Case c : {Case{50.0, false}, Case{79.9, false}, Case{80.5, true}, Case{300.0, true}}) {
    Place(TCartesian(c.lightYears * kAUPerLightYear, 0, 0));
    fScene->Draw(nullptr);
    EXPECT_EQ(fLayer->ShouldDisplay(false), c.shown) << c.lightYears;
    EXPECT_EQ(fLayer->GetDrawnCount() > 0, c.shown) << c.lightYears;
  }
}

TEST_F(Universe3dScene, AFullDeferredBufferDropsTheFurtherNearGalaxiesAndCountsThem) {
  // 10,005 galaxies in a small patch, all nearer than the defer distance.
  std::string text;
  for (int i = 0; i < T3dLayer::kDeferredCapacity + 5; ++i) {
    GalaxyFields f;
    f.number = std::to_string(100000 + i);
    f.longitude = std::to_string(30.0 + (i % 100) * 0.01);
    f.latitude = std::to_string(10.0 + (i / 100) * 0.01);
    f.magnitude = "-20.0";
    f.diameter = "1.0";
    f.type = "3";
    f.velocity = "2000";
    text += GalaxyLine(f) + "\n";
  }
  ASSERT_NE(Load(text), nullptr);
  const Reference& r = kReferences[0];
  Show(kObserver, TCartesian(r.x - kObserver.x, r.y - kObserver.y, r.z - kObserver.z), 10.0);
  fScene->Draw(nullptr);
  ASSERT_LT(kReferences[0].v / 70.8 * 3.261633e6, fLayer->GetDeferDistance());
  EXPECT_EQ(fLayer->GetDeferredDrops(), 5);
  EXPECT_EQ(fLayer->GetDrawnCount(), T3dLayer::kDeferredCapacity);
}

TEST_F(Universe3dScene, AClickPicksTheGalaxyUnderItAndTheFindPanelFindsGalaxiesByName) {
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  const Reference& r = kReferences[1];
  Show(kObserver, TCartesian(r.x - kObserver.x, r.y - kObserver.y, r.z - kObserver.z), 10.0);
  fScene->Draw(nullptr);
  const FPoint centre(kHeight / 2.0f, kWidth / 2.0f);
  const double radiansPerPixel = fScene->GetProjector()->GetRadiansPerPixel();
  std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, FPoint(centre.v + 3, centre.h - 2), 7 * radiansPerPixel, 0));
  ASSERT_NE(picked, nullptr);
  auto* galaxy = dynamic_cast<T3dSelection*>(picked.get());
  ASSERT_NE(galaxy, nullptr);
  EXPECT_EQ(std::lround(galaxy->GetCatalogueNumber()), 12346);
  EXPECT_LE(galaxy->GetAngularDistance(), 5 * radiansPerPixel);
  EXPECT_EQ(fLayer->GetClosest(fScene, FPoint(centre.v + 60, centre.h + 60), 7 * radiansPerPixel, 0), nullptr);

  TSelectionList list;
  fLayer->GetListOfClosestObjects(&list, fScene, centre, 15 * radiansPerPixel);
  EXPECT_EQ(list.GetCount(), 1u);
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(list.GetCount()); ++i) delete list[i];

  struct Case {
    const char* text;
    SearchModeT mode;
    ObjectType type;
    std::vector<long> numbers;
  };
  const Case cases[] = {
      {"NGC 2002", kSearchEquals, kAnyObjectType, {12346}},
      {"ngc 1001", kSearchEquals, kAnyObjectType, {12345}},
      {"NGC", kSearchBeginsWith, kAnyObjectType, {12345, 12346}},
      {"PGC 12347", kSearchEquals, kAnyObjectType, {12347}},
      {"NGC 20", kSearchEquals, kAnyObjectType, {}},
      {"NGC", kSearchBeginsWith, 'sxxx', {}},
  };
  for (const Case& c : cases) {
    TSearchQuery query(LStr255(c.text), c.mode, kSearchAllDatabases);
    query.SetObjectType(c.type);
    std::vector<TSelection*> found;
    fLayer->SearchFor(query, &found);
    std::vector<long> numbers;
    for (TSelection* s : found) {
      numbers.push_back(std::lround(dynamic_cast<T3dSelection*>(s)->GetCatalogueNumber()));
      delete s;
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, c.numbers) << c.text;
  }
}

// A selected galaxy is named once, by its selection: the 3D layer's own label of it is left
// undrawn.
TEST_F(Universe3dScene, ASelectedGalaxyIsNamedOnceByItsSelection) {
  TSceneSelectionServices::Install();
  struct Uninstall {
    ~Uninstall() { TSceneSelections::Set(nullptr); }
  } uninstall;
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  // The selections' labels join the sky's labels where the planets are drawn.
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  const Reference& r = kReferences[1];
  Show(kObserver, TCartesian(r.x - kObserver.x, r.y - kObserver.y, r.z - kObserver.z), 10.0);
  fLayer->Get3dOptions()->SetLabelsOnImmediate(true);
  fScene->Draw(nullptr);
  const int unselected = testsupport::CountDrawnLabels(fScene);
  ASSERT_GT(unselected, 0) << "the layer names its galaxies";
  const FPoint centre(kHeight / 2.0f, kWidth / 2.0f);
  std::unique_ptr<TSelection> picked(
      fLayer->GetClosest(fScene, centre, 7 * fScene->GetProjector()->GetRadiansPerPixel(), 0));
  ASSERT_NE(picked, nullptr);
  fSituation->AddSelection(picked.get(), true, true);
  fSituation->FinalizeAllAgents();
  fScene->RefreshInvalidate();
  fScene->Draw(nullptr);
  EXPECT_EQ(testsupport::CountDrawnLabels(fScene), unselected) << "the selection's label in place of the layer's";
  fSituation->RemoveSelection(picked.get(), true);
}

TEST_F(Universe3dScene, SelectionsAreStoredAndReadBackAndNameNoGalaxyOutsideTheCatalogue) {
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  Show(kObserver, TCartesian(1, 0, 0), 10.0);
  T3dSelection::RegisterClass();
  TSearchQuery query(LStr255("NGC 1001"), kSearchEquals, kSearchAllDatabases);
  std::vector<TSelection*> found;
  fLayer->SearchFor(query, &found);
  ASSERT_EQ(found.size(), 1u);
  std::unique_ptr<T3dSelection> galaxy(dynamic_cast<T3dSelection*>(found.front()));

  // Stream: the selection's common fields and the 52-byte record; the record read back is
  // the catalogue's; one changed names no galaxy.
  LHandleStream stream;
  galaxy->WriteSelf(&stream);
  EXPECT_EQ(stream.GetLength(), 8 + 52);
  galaxy->WriteSelf(&stream);
  stream.SetMarker(0, streamFrom_Start);
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<TSelection> back(TSelection::CreateSelectionFromStream(&stream));
    ASSERT_NE(back, nullptr) << i;
    EXPECT_TRUE(galaxy->AreEqual(back.get())) << i;
  }
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  // Undo snapshots of earlier versions held the layer id again before the record.
  {
    LHandleStream earlier;
    earlier.WriteInt32(static_cast<SInt32>(T3dSelection::kClassID));
    earlier.WriteInt32(T3dLayerHandler::k3dLayerID);
    earlier.WriteInt32(T3dLayerHandler::k3dLayerID);
    stream.SetMarker(8, streamFrom_Start);
    std::vector<char> record(52);
    stream.ReadBlock(record.data(), 52);
    earlier.WriteBlock(record.data(), 52);
    galaxy->WriteSelf(&earlier);
    earlier.SetMarker(0, streamFrom_Start);
    for (int i = 0; i < 2; ++i) {
      std::unique_ptr<TSelection> back(TSelection::CreateSelectionFromStream(&earlier));
      ASSERT_NE(back, nullptr) << i;
      EXPECT_TRUE(galaxy->AreEqual(back.get())) << i;
    }
    EXPECT_EQ(earlier.GetMarker(), earlier.GetLength());
  }
  T3dObject changed = galaxy->GetGalaxy();
  changed.fNamesOffset = 1 << 30;
  EXPECT_EQ(T3dSelection::FindInCatalogue(changed), nullptr);

  // Value list: by the catalogue name; a name of no galaxy makes no selection.
  TValueList list(true, 2);
  galaxy->WriteToValueList(&list, 1);
  TSituation::SetSituationBeingRead(fSituation);
  std::unique_ptr<TSelection> read(T3dSelection::Read(list, 1));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(galaxy->AreEqual(read.get()));
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, 31, key, 1);
  list.Set(key, LStr255("PGC 99999"), 0);
  EXPECT_EQ(T3dSelection::Read(list, 1), nullptr);
  TSituation::SetSituationBeingRead(nullptr);

  // The best distance to see it from: 120,000 light-years in metres times the size scale.
  for (const double scale : {1.0, 2.5}) {
    fLayer->Get3dOptions()->fSizeScale = scale;
    double elevation = 0;
    EXPECT_TRUE(galaxy->GetBestViewingElevation(fSituation, elevation));
    EXPECT_DOUBLE_EQ(elevation, scale * 1.1352635618024475e21);
  }
  fLayer->Get3dOptions()->fSizeScale = 1.0;

  // Key and catalogue name of number 12345; the magnitude without a situation.
  EXPECT_EQ(static_cast<SInt32>(galaxy->GetKey(nullptr)), -2147260198);
  LStr255 name;
  galaxy->GetCatalogName(name);
  EXPECT_EQ(name, LStr255("12345"));
  double magnitude = 0;
  EXPECT_FALSE(galaxy->GetMagnitude(nullptr, magnitude));
  EXPECT_EQ(magnitude, -9999.0);
}

TEST_F(Universe3dScene, GoingToAGalaxyPutsTheViewerInFrontOfIt) {
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  Show(kObserver, TCartesian(1, 0, 0), 10.0);
  TSearchQuery query(LStr255("NGC 1001"), kSearchEquals, kSearchAllDatabases);
  std::vector<TSelection*> found;
  fLayer->SearchFor(query, &found);
  ASSERT_EQ(found.size(), 1u);
  std::unique_ptr<T3dSelection> galaxy(dynamic_cast<T3dSelection*>(found.front()));
  TCartesian at;
  ASSERT_TRUE(galaxy->Get3DLocation(at, fSituation));
  // The trip the sky view is asked for: where the new place stands and what it locks on.
  struct Trip : TSceneSelectionActions {
    void SetLocationViaValueList(TScene*, TLocation* location, TSelection* lockOn, SInt16, SInt16) override {
      location->GetLocationXYZ(kJ2000Coordinates, fTo);
      fLockedOn = lockOn != nullptr;
      delete location;
    }
    TCartesian fTo;
    bool fLockedOn = false;
  } trip;
  TSelectionSceneHost::Set(&trip);
  galaxy->DoGoThere(fScene);
  TSelectionSceneHost::Set(nullptr);
  EXPECT_TRUE(trip.fLockedOn);
  const TCartesian viewer = trip.fTo;
  // 1.2 x half the diameter in front of the centre, on the line from the Sun.
  const double expected = galaxy->GetGalaxy().fDiameter * 0.6 * kAUPerLightYear;
  const TCartesian gap(at.x - viewer.x, at.y - viewer.y, at.z - viewer.z);
  EXPECT_NEAR(gap.GetLength() / expected, 1.0, 1e-6);
  EXPECT_LT(AngleBetween(viewer, at), 1e-9);
}


// Particle galaxies: with a particle folder in the data set, a galaxy seen from close by is
// drawn as its type's particle galaxy; point sprites and textured squares give nearly the
// same picture; a saved galaxy loads the same particles from its data file.
class ParticleGalaxyScene : public Universe3dScene {
 protected:
  void SetUp() override {
    Universe3dScene::SetUp();
    // Each frame starts from black, so that frames can be compared.
    fRegistry->AddLayerHandler(new ClearToBlackHandler());
    T3dLayer::sParticleSystem.clear();
    fKeptData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fFolders.DataPath(""));
    std::filesystem::create_directories(fFolders.DataPath("Test_3D"));
    fFolders.TakeBuiltDataFile("shaders");  // the point-size program of the sprites
    std::filesystem::copy(fFolders.BuiltData() + "/Galaxies_3D/Particles", fFolders.DataPath("Test_3D/Particles"),
                          std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    T3dLayer::sParticleSystem.clear();
    TParticleSystem::sForceQuads = false;
    UOptions::sDataFolder = fKeptData;
    Universe3dScene::TearDown();
  }
  // The viewer where going to the galaxy puts it, looking at it.
  void ShowNear(const char* designation, double fieldDegrees) {
    Show(kObserver, TCartesian(1, 0, 0), 10.0);
    TSearchQuery query(LStr255(designation), kSearchEquals, kSearchAllDatabases);
    std::vector<TSelection*> found;
    fLayer->SearchFor(query, &found);
    ASSERT_EQ(found.size(), 1u);
    std::unique_ptr<T3dSelection> galaxy(dynamic_cast<T3dSelection*>(found.front()));
    TCartesian at;
    ASSERT_TRUE(galaxy->Get3DLocation(at, fSituation));
    const double d = galaxy->GetGalaxy().fDiameter * 1.5 * kAUPerLightYear;
    const TCartesian u = Unit(at);
    const TCartesian viewer(at.x - u.x * d, at.y - u.y * d, at.z - u.z * d);
    Place(viewer);
    Aim(u, fieldDegrees);
  }
  std::vector<TOpenGLColour> Pixels() {
    std::vector<TOpenGLColour> out;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) out.push_back(PixelAt(fScene, x, y));
    return out;
  }
  static int Lit(const std::vector<TOpenGLColour>& pixels) {
    int lit = 0;
    for (const TOpenGLColour& c : pixels) lit += c.red + c.green + c.blue > 0.1 ? 1 : 0;
    return lit;
  }
  LFile fKeptData;
};

TEST_F(ParticleGalaxyScene, ANearGalaxyIsDrawnAsItsTypesParticleGalaxy) {
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  ShowNear("NGC 1001", 60.0);
  ASSERT_TRUE(fLayer->GetParticleGalaxiesAvailable());
  fScene->Draw(nullptr);
  auto found = T3dLayer::sParticleSystem.find(3);
  ASSERT_NE(found, T3dLayer::sParticleSystem.end());
  const TParticleSystem& system = found->second;
  EXPECT_FALSE(system.fNeedsBuild);
  EXPECT_GT(system.fTotalParticleCount, 10000u);
  EXPECT_GT(system.fLastDrawnParticles, 1000u);
  // The desktop edition draws textured squares; point sprites are the render machines'.
  EXPECT_FALSE(system.fLastUsedPointSprites);
  EXPECT_EQ(system.fLastBatches, 4u);
  EXPECT_GT(Lit(Pixels()), 2000);
}

TEST_F(ParticleGalaxyScene, ARenderMachineDrawsTheSamePictureWithPointSprites) {
  // Mesa has point sprites but draws none above 255 pixels; close up, beside the centre,
  // thousands of particles are larger than that, and the picture must not change with the
  // way they are drawn (sprites clipped to 255 pixels differ by about 35 levels there).
  auto* edition = new TestEdition;
  edition->fRenderMachine = true;
  TProduct::SetProduct(edition);
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  // The point shader is the particle-shader preference's (off in the factory preferences).
  ASSERT_NE(gXApplication, nullptr);
  const UInt8 particleShader = gXApplication->fParticleShaderOn;
  gXApplication->fParticleShaderOn = 1;
  struct View {
    double field;    // degrees
    double aside;    // the gaze turned this far (radians, about) from the galaxy's centre
    double levels;   // the mean difference allowed, in levels of 8-bit colour
  };
  for (const View view : {View{60.0, 0.0, 6.0}, View{1.5, 0.05, 10.0}}) {
    ShowNear("NGC 1001", view.field);
    TCartesian gaze;
    fScene->GetProjector()->GetGazeVector(kJ2000Coordinates, gaze);
    TCartesian side;
    side.AssignCrossProduct(gaze, TCartesian(0, 0, 1));
    side = Unit(side);
    Aim(TCartesian(gaze.x + side.x * view.aside, gaze.y + side.y * view.aside, gaze.z + side.z * view.aside),
        view.field);
    TParticleSystem::sForceQuads = false;
    fScene->Draw(nullptr);
    const TParticleSystem& system = T3dLayer::sParticleSystem.at(3);
    EXPECT_TRUE(system.fLastUsedPointSprites) << view.field;
    const std::vector<TOpenGLColour> sprites = Pixels();
    EXPECT_GT(Lit(sprites), 2000) << view.field;

    TParticleSystem::sForceQuads = true;
    fScene->Draw(nullptr);
    EXPECT_FALSE(system.fLastUsedPointSprites);
    const std::vector<TOpenGLColour> quads = Pixels();
    double sum = 0;
    for (std::size_t i = 0; i < quads.size(); ++i)
      sum += std::fabs(quads[i].red - sprites[i].red) + std::fabs(quads[i].green - sprites[i].green) +
             std::fabs(quads[i].blue - sprites[i].blue);
    EXPECT_LT(sum / (3.0 * quads.size()) * 255.0, view.levels) << view.field;
  }
  // With the preference off the render machine draws its particles without the shader.
  gXApplication->fParticleShaderOn = 0;
  TParticleSystem::sForceQuads = false;
  fScene->Draw(nullptr);
  EXPECT_FALSE(T3dLayer::sParticleSystem.at(3).fLastUsedPointSprites);
  gXApplication->fParticleShaderOn = particleShader;
}

TEST_F(ParticleGalaxyScene, TheRenderBrightnessDimsTheSpiralArms) {
  // The settings' brightness of rendered galaxies scales the arms' and dust lanes' opacity
  // by its square root; the bar and the nucleus keep theirs, so a brightness of 0 leaves the
  // centre alone. What the arms add to that picture halves at a quarter of the brightness.
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  ShowNear("NGC 1001", 60.0);
  T3dOptions& options = *fLayer->Get3dOptions();
  auto picture = [&](double brightness) {
    options.fRenderBrightness = brightness;
    fScene->Draw(nullptr);
    return Pixels();
  };
  picture(1.0);
  const std::vector<TOpenGLColour> centre = picture(0.0);
  EXPECT_GT(Lit(centre), 200);
  auto armsLight = [&](const std::vector<TOpenGLColour>& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
      sum += std::fabs(p[i].red - centre[i].red) + std::fabs(p[i].green - centre[i].green) +
             std::fabs(p[i].blue - centre[i].blue);
    return sum;
  };
  const double full = armsLight(picture(1.0));
  const double quarter = armsLight(picture(0.25));
  EXPECT_GT(full, 1000.0);
  EXPECT_NEAR(quarter / full, 0.5, 0.15);
}

TEST_F(ParticleGalaxyScene, FromAboveTheGalacticPlaneTheMilkyWayIsADisc) {
  // The first lines of the built catalogue, the Milky Way's among them, seen from 80,000
  // light-years above its centre towards the north galactic pole (J2000 12h51m26.3s
  // +27d07m42s, as erfa's g2icrs gives it): its own particle galaxy fills the middle of the
  // view, and its disc lies face-on, as round as it is wide.
  std::ifstream in(fFolders.BuiltData() + "/Galaxies_3D.txt");
  if (!in.good()) GTEST_SKIP() << "no built Galaxies_3D.txt";
  std::string text, line;
  for (int i = 0; i < 40 && std::getline(in, line); ++i) text += line + "\n";
  ASSERT_NE(Load(text), nullptr);
  Show(kObserver, TCartesian(1, 0, 0), 90.0);
  TSearchQuery query(LStr255("Milky Way"), kSearchEquals, kSearchAllDatabases);
  std::vector<TSelection*> found;
  fLayer->SearchFor(query, &found);
  ASSERT_EQ(found.size(), 1u);
  std::unique_ptr<T3dSelection> milkyWay(dynamic_cast<T3dSelection*>(found.front()));
  TCartesian centre;
  ASSERT_TRUE(milkyWay->Get3DLocation(centre, fSituation));
  EXPECT_NEAR(centre.GetLength() / kAUPerLightYear, 8200 * 3.261633, 30.0) << "8.2 kpc away";
  const double ra = 192.85948 * kRadiansPerDegree, dec = 27.12825 * kRadiansPerDegree;
  const TCartesian pole(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
  const double above = 80000 * kAUPerLightYear;
  Place(TCartesian(centre.x + pole.x * above, centre.y + pole.y * above, centre.z + pole.z * above));
  Aim(TCartesian(-pole.x, -pole.y, -pole.z), 90.0);
  fScene->Draw(nullptr);
  fScene->Draw(nullptr);
  const auto system = T3dLayer::sParticleSystem.find(TParticleSystem::kMilkyWayKey);
  ASSERT_NE(system, T3dLayer::sParticleSystem.end()) << "drawn as the Milky Way";
  EXPECT_TRUE(system->second.fIsMilkyWay);
  EXPECT_GT(system->second.fLastDrawnParticles, 1000u);
  // The lit extent across and down, through the middle of the view.
  auto extent = [&](bool across) {
    int first = -1, last = -1;
    const int n = across ? kWidth : kHeight;
    for (int i = 0; i < n; ++i) {
      const TOpenGLColour c = across ? PixelAt(fScene, i, kHeight / 2) : PixelAt(fScene, kWidth / 2, i);
      if (c.red + c.green + c.blue < 0.05) continue;
      if (first < 0) first = i;
      last = i;
    }
    return first < 0 ? 0 : last - first + 1;
  };
  const int wide = extent(true), high = extent(false);
  EXPECT_GT(high, kHeight / 4);
  EXPECT_NEAR(double(wide), double(high), 0.25 * high) << "a disc seen face-on";
}

TEST_F(ParticleGalaxyScene, ASavedGalaxyLoadsTheSameParticlesFromItsDataFile) {
  ASSERT_NE(Load(ReferenceCatalogue()), nullptr);
  ShowNear("NGC 1001", 60.0);
  fScene->Draw(nullptr);
  fScene->Draw(nullptr);
  const std::vector<TOpenGLColour> first = Pixels();
  TGalacticParameterSet* set = TParticleSystem::GetParameterSet(fLayer->Get3dHandler()->GetDrawingData(), 3);
  ASSERT_TRUE(T3dLayer::sParticleSystem.at(3).Save(set));
  ASSERT_TRUE(std::filesystem::exists(fFolders.DataPath("Test_3D/Particles/Galaxy_3_Particles.dat")));
  // As after a restart: the system is made anew and reads the data file.
  const TParticleSystem built(T3dLayer::sParticleSystem.at(3));
  T3dLayer::sParticleSystem.clear();
  fScene->Draw(nullptr);
  EXPECT_FALSE(T3dLayer::sParticleSystem.at(3).fNeedsBuild);
  {
    TParticleSystem& loaded = T3dLayer::sParticleSystem.at(3);
    for (int i = 0; i < TParticleSystem::kSetCount; ++i) {
      TParticleSet* a = const_cast<TParticleSystem&>(built).SetAt(i);
      TParticleSet* b = loaded.SetAt(i);
      ASSERT_EQ(a->fNumParticles, b->fNumParticles) << i;
      for (UInt32 p = 0; p < a->fNumParticles; ++p) {
        ASSERT_EQ(a->fParticles[p].point.local.x, b->fParticles[p].point.local.x) << i << " " << p;
        ASSERT_EQ(a->fParticles[p].size, b->fParticles[p].size) << i << " " << p;
        ASSERT_EQ(a->fParticles[p].colour.red, b->fParticles[p].colour.red) << i << " " << p;
      }
      ASSERT_EQ(a->fParticleDensity, b->fParticleDensity) << i;
    }
  }
  fScene->Draw(nullptr);
  const std::vector<TOpenGLColour> second = Pixels();
  EXPECT_GT(Lit(second), 2000);
}

}  // namespace
}  // namespace scenetest
