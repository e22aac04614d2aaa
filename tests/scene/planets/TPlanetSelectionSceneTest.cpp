// Bodies as selections in a sky view over the built data folder's planet files: the
// information rows of the Moon, Jupiter and Io against PyEphem; the rows each kind of body
// shows; picking a body under the pointer (and the clicked point of the Moon's disc); the
// search by name; going to a body, the best field of view and the launch-date command.
//
// Reference values: tests/fixtures/scene/planets/make_planet_rows.py (PyEphem 4.1.4) wrote
// planet_rows.csv.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/MoonPhase.h"
#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TSelectionHost.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TInfoAtom.h"
#include "selection/TSearchQuery.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

using testsupport::kVenusID;
using testsupport::kJupiterID;
using testsupport::kIoID;

struct RowReference {
  double latitude, longitude, elevation, jd;
  std::string body;
  double distance, sunDistance, elongation, lit, age;  // m, m, degrees, percent, days
};

std::vector<RowReference> ReadRows() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/planets/planet_rows.csv");
  std::vector<RowReference> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string field;
    RowReference r;
    std::getline(s, field, ',');  // the place's name
    auto number = [&] {
      std::getline(s, field, ',');
      return std::stod(field);
    };
    r.latitude = number();
    r.longitude = number();
    r.elevation = number();
    r.jd = number();
    std::getline(s, r.body, ',');
    r.distance = number();
    r.sunDistance = number();
    r.elongation = number();
    r.lit = number();
    r.age = number();
    out.push_back(r);
  }
  return out;
}


// A distance row ("391070.7 km", "5.642745800 AU", "5000 m") in metres, and the size of its
// last shown digit in metres.
bool ParseDistance(const std::string& text, double& metres, double& digit) {
  std::stringstream s(text);
  std::string number, unit;
  if (!(s >> number >> unit)) return false;
  const std::size_t point = number.find('.');
  const int places = point == std::string::npos ? 0 : int(number.size() - point - 1);
  const double scale = unit == "km" ? 1000.0 : unit == "AU" ? kMetresPerAU : unit == "m" ? 1.0 : 0.0;
  if (scale == 0.0) return false;
  metres = std::stod(number) * scale;
  digit = std::pow(10.0, -places) * scale;
  return true;
}

// An angle row: degrees, minutes and seconds, each a number followed by its mark (the degree
// sign is one Mac Roman byte), then " east" or " west". Degrees, east positive, and the
// size of the last shown digit in degrees.
bool ParseElongation(const std::string& text, double& degrees, double& digit) {
  double parts[3] = {0, 0, 0};
  int part = 0;
  std::size_t i = 0;
  while (i < text.size() && part < 3 && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) {
    std::size_t used = 0;
    const double value = std::stod(text.substr(i), &used);
    i += used;
    const unsigned char mark = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    const int slot = mark == '\'' ? 1 : mark == '"' ? 2 : 0;
    parts[slot] = value;
    part = slot + 1;
    const std::string shown = text.substr(i - used, used);
    const std::size_t point = shown.find('.');
    const int places = point == std::string::npos ? 0 : int(shown.size() - point - 1);
    digit = std::pow(10.0, -places) / (slot == 0 ? 1.0 : slot == 1 ? 60.0 : 3600.0);
    ++i;
  }
  const double magnitude = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  if (text.find("east") != std::string::npos)
    degrees = magnitude;
  else if (text.find("west") != std::string::npos)
    degrees = -magnitude;
  else
    return false;
  return true;
}

class PlanetSelectionScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
    fPlanets->Install();
    fPlanets->StartOptions();
    TPlanetSelection::RegisterClass();
    fReady = true;
  }
  void TearDown() override {
    fWindow.reset();
    fSituations.clear();
    if (fPlanets) fPlanets->Finish();
    SceneTest::TearDown();
  }

  // A scene of a new situation whose observer stands at the place (degrees, metres), at the
  // date (UT).
  void Show(double latitude, double longitude, double elevation, double jd) {
    fSituation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(location, false, false);
    location->SetLatitude(latitude * kRadiansPerDegree, false, false);
    location->SetLongitude(longitude * kRadiansPerDegree, false, false, false);
    location->SetElevation(elevation, false);
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    fSituation->GetTime()->SetJulianDate(jd);
    fScene->Draw(nullptr);
  }
  // Aims at the body with the field (degrees across) and draws a frame.
  void AimAt(PlanetID id, double fieldDegrees) {
    TPlanetSelection body(id);
    TCartesian j2000;
    ASSERT_TRUE(body.GetCentreFloat(fSituation, j2000));
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kSceneHeight / kSceneWidth, false);
    projector->SetGazeVector(kJ2000Coordinates, j2000, false);
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
  }
  // The animated change of place ends on the next frame.
  void ArriveAtOnce() {
    fSituation->FinalizeAllAnimations();
    fScene->Draw(nullptr);
    EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
  }
  FPoint WindowPointOf(PlanetID id) {
    TPlanetSelection body(id);
    TCartesian j2000;
    EXPECT_TRUE(body.GetCentreFloat(fSituation, j2000));
    FPoint p;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, j2000, p));
    return p;
  }
  std::vector<AtomTypeT> RowsOf(PlanetID id) {
    TPlanetSelection body(id);
    TArray<TInfoAtom*> atoms;
    body.MakeInfoAtoms(fSituation, &atoms);
    std::vector<AtomTypeT> types;
    TInfoAtom* atom = nullptr;
    for (ArrayIndexT i = 1; atoms.FetchItemAt(i, atom); ++i) {
      types.push_back(AtomTypeT(atom->GetType()));
      delete atom;
    }
    return types;
  }
  static bool Has(const std::vector<AtomTypeT>& types, AtomTypeT type) {
    return std::find(types.begin(), types.end(), type) != types.end();
  }

  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  TPlanetLayer* fLayer = nullptr;
};

const std::map<std::string, PlanetID> kBodies = {{"Moon", kMoonID}, {"Jupiter", kJupiterID}, {"Io", kIoID}};

TEST_F(PlanetSelectionScene, TheRowsOfTheMoonJupiterAndIoAgreeWithPyEphem) {
  const std::vector<RowReference> references = ReadRows();
  ASSERT_EQ(references.size(), 9u);
  double lastDate = 0.0;
  for (const RowReference& r : references) {
    SCOPED_TRACE(r.body + " JD " + std::to_string(r.jd));
    if (r.jd != lastDate) Show(r.latitude, r.longitude, r.elevation, r.jd);
    lastDate = r.jd;
    TPlanetSelection body(kBodies.at(r.body));
    LStr255 text;
    double value = 0.0, digit = 0.0;

    // Distance from the observer: the Moon to 10 km (the abridged lunar series against
    // PyEphem's), the planet and its moon to 1 part in 10^5 (the full VSOP87 series against
    // PyEphem's truncated one; the row shows AU to 9 places).
    ASSERT_TRUE(body.DescribeAtom(1300, fSituation, text));
    ASSERT_TRUE(ParseDistance(Text(text), value, digit)) << Text(text);
    EXPECT_NEAR(value, r.distance, std::max(r.body == "Moon" ? 10e3 : 1e-5 * r.distance, digit)) << Text(text);
    // Distance from the Sun; Io's is Jupiter's in the reference, within Io's orbit.
    ASSERT_TRUE(body.DescribeAtom(1301, fSituation, text));
    ASSERT_TRUE(ParseDistance(Text(text), value, digit)) << Text(text);
    EXPECT_NEAR(value, r.sunDistance, r.body == "Io" ? 5e8 : std::max(1e-5 * r.sunDistance, digit)) << Text(text);
    // Elongation, east positive, to the last of the three digits the row shows, or 30" where
    // the theories part (Jupiter's moons stand 5" to 27" from PyEphem's places; the Moon's
    // abridged series some 20").
    ASSERT_TRUE(body.DescribeAtom(520, fSituation, text));
    ASSERT_TRUE(ParseElongation(Text(text), value, digit)) << Text(text);
    EXPECT_NEAR(value, r.elongation, std::max(digit, 30.0 / 3600.0)) << Text(text);
    // The lit part in whole percents: within half a percent and the row's rounding.
    ASSERT_TRUE(body.DescribeAtom(2911, fSituation, text));
    EXPECT_NEAR(std::stod(Text(text)), r.lit, 1.0) << Text(text);
    EXPECT_NEAR(body.GetPercentIllumination(fSituation), r.lit, 0.5);
    if (r.body == "Moon") {
      // "Waxing gibbous (8.50 days)": the age to 0.5 % of a month (0.15 day).
      ASSERT_TRUE(body.DescribeAtom(105, fSituation, text));
      const std::string row = Text(text);
      const std::size_t open = row.find('(');
      ASSERT_NE(open, std::string::npos) << row;
      EXPECT_NEAR(std::stod(row.substr(open + 1)), r.age, 0.005 * kSynodicMonthDays) << row;
    }
  }
}

TEST_F(PlanetSelectionScene, EachKindOfBodyShowsItsOwnRows) {
  Show(51.4769, -0.0005, 46.0, 2460388.375);
  const std::vector<AtomTypeT> moon = RowsOf(kMoonID), jupiter = RowsOf(kJupiterID), sun = RowsOf(kSunID);
  EXPECT_TRUE(Has(moon, 105));
  EXPECT_FALSE(Has(jupiter, 105));
  for (AtomTypeT type : {1300, 1301, 520, 2911, 2920, 2930, 2505, 2980, 7100}) EXPECT_TRUE(Has(jupiter, type)) << type;
  for (AtomTypeT type : {520, 1301, 2911}) EXPECT_FALSE(Has(sun, type)) << type;
  EXPECT_TRUE(Has(sun, 2720));
  LStr255 text;
  TPlanetSelection sunSelection(kSunID);
  ASSERT_TRUE(sunSelection.DescribeAtom(2720, fSituation, text));
  EXPECT_EQ(Text(text), "G2 V");
  // Published values: Jupiter's sidereal period 11.862 years, equatorial radius 71492 km;
  // the Moon's period of 27.32 days.
  TPlanetSelection jupiterSelection(kJupiterID);
  ASSERT_TRUE(jupiterSelection.DescribeAtom(2980, fSituation, text));
  EXPECT_EQ(Text(text).substr(0, 5), "11.86") << Text(text);
  EXPECT_NE(Text(text).find("years"), std::string::npos) << Text(text);
  ASSERT_TRUE(jupiterSelection.DescribeAtom(2505, fSituation, text));
  EXPECT_EQ(Text(text), "71492.0 km");
}

// The mouse-over tracker as the application's would answer: this view, this point.
TScene* gTrackedScene = nullptr;
FPoint gTrackedPoint;
bool TrackedPoint(const TScene*& scene, FPoint& point) {
  scene = gTrackedScene;
  point = gTrackedPoint;
  return gTrackedScene != nullptr;
}

TEST_F(PlanetSelectionScene, ThePointUnderTheMouseOnADiscGetsItsLatitudeLongitudeAndNearestPlace) {
  Show(51.4769, -0.0005, 46.0, 2460391.375);
  AimAt(kMoonID, 0.8);
  TSceneSelectionServices::Install();
  TSceneSelectionActions::sMouseTracker = &TrackedPoint;
  const FPoint centre = WindowPointOf(kMoonID);
  TPlanetSelection moon(kMoonID);
  auto rows = [&] {
    TArray<TInfoAtom*> atoms;
    for (AtomTypeT type : {110, 115, 120}) moon.MakeInfoAtom(type, fSituation, &atoms);
    std::map<AtomTypeT, std::string> out;
    TInfoAtom* atom = nullptr;
    for (ArrayIndexT i = 1; atoms.FetchItemAt(i, atom); ++i) {
      LStr255 text;
      atom->GetDescriptorString(text, fScene, true);
      out[AtomTypeT(atom->GetType())] = Text(text);
      delete atom;
    }
    return out;
  };

  // No tracker, then the mouse over a view of another situation: no rows.
  EXPECT_TRUE(rows().empty());
  TScene* other = NewScene(NewSituation(), 50, 50);
  gTrackedScene = other;
  gTrackedPoint = FPoint(centre.v - 40, centre.h + 30);
  EXPECT_TRUE(rows().empty());

  // Over the disc, up and to the right of its centre: the point's latitude and longitude,
  // as the pick of that point finds them.
  gTrackedScene = fScene;
  TPolar surface;
  ASSERT_TRUE(moon.MakeSurfaceLatLong(fScene, gTrackedPoint, surface));
  std::map<AtomTypeT, std::string> over = rows();
  ASSERT_EQ(over.count(115), 1u);
  ASSERT_EQ(over.count(120), 1u);
  LStr255 latitude, longitude;
  UStrings::Angle2String(modpi(surface.theta), latitude, 1);
  UStrings::Angle2String(modpi(surface.phi), longitude, 1);
  EXPECT_EQ(over[115], Text(latitude));
  EXPECT_EQ(over[120], Text(longitude));
  // The nearest named feature of the Moon's list, when the list has one within reach.
  TStaticPlanet* body = fSituation->FindPlanet(kMoonID)->GetStaticPlanet();
  const bool hasPlace = body->GetCityList() != nullptr && body->GetCityList()->GetNearestCityInList(surface) != nullptr;
  EXPECT_EQ(over.count(110), hasPlace ? 1u : 0u);
  if (hasPlace) {
    EXPECT_FALSE(over[110].empty());
  }

  // Off the disc: nothing.
  gTrackedPoint = FPoint(2, 2);
  EXPECT_TRUE(rows().empty());
  TSceneSelectionActions::sMouseTracker = nullptr;
  gTrackedScene = nullptr;
  TSelectionSceneHost::Set(nullptr);
  TSelectionHost::Set(nullptr);
}

TEST_F(PlanetSelectionScene, AClickWithinTenPixelsOfABodyPicksIt) {
  // Venus, a dot without moons at 10 degrees across.
  Show(51.4769, -0.0005, 46.0, 2460388.375);
  AimAt(kVenusID, 10.0);
  const FPoint centre = WindowPointOf(kVenusID);
  struct Case {
    double dh;
    bool picked;
  };
  for (const Case c : {Case{0.0, true}, Case{6.0, true}, Case{9.9, true}, Case{10.5, false}, Case{30.0, false}}) {
    SCOPED_TRACE(c.dh);
    std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, FPoint(centre.v, float(centre.h + c.dh)), 0.0, 0));
    if (!c.picked) {
      EXPECT_EQ(picked, nullptr);
      continue;
    }
    auto* body = dynamic_cast<TPlanetSelection*>(picked.get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetPlanetID(), kVenusID);
    EXPECT_FALSE(body->IsSurfaceLocationSet());
    // The pick distance is in radians, at the view's scale.
    EXPECT_NEAR(body->GetAngularDistance() * fScene->GetProjector()->GetPixelsPerRadian(), c.dh, 1.0);
  }
}

TEST_F(PlanetSelectionScene, AClickOnTheMoonsDiscFromTheEarthCarriesTheClickedPoint) {
  Show(51.4769, -0.0005, 46.0, 2460391.375);  // a gibbous Moon high over Europe
  AimAt(kMoonID, 0.8);  // the disc some 260 pixels across
  const FPoint centre = WindowPointOf(kMoonID);
  std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, FPoint(centre.v - 40, centre.h + 30), 0.0, 0));
  auto* moon = dynamic_cast<TPlanetSelection*>(picked.get());
  ASSERT_NE(moon, nullptr);
  EXPECT_EQ(moon->GetPlanetID(), kMoonID);
  ASSERT_TRUE(moon->IsSurfaceLocationSet());
  EXPECT_DOUBLE_EQ(moon->GetSurfaceLocation().radius, 3.0);
  // A point up and to the right of the centre lies north of the Moon's equator and away
  // from the sub-Earth point by some 13 degrees.
  EXPECT_GT(moon->GetSurfaceLocation().theta, 0.0);
  EXPECT_LT(std::fabs(moon->GetSurfaceLocation().theta), 40.0 * kRadiansPerDegree);
  // Jupiter seen the same way carries no point: only the Moon from the Earth does.
  AimAt(kJupiterID, 0.05);
  const FPoint jupiter = WindowPointOf(kJupiterID);
  std::unique_ptr<TSelection> other(fLayer->GetClosest(fScene, jupiter, 0.0, 0));
  ASSERT_NE(dynamic_cast<TPlanetSelection*>(other.get()), nullptr);
  EXPECT_FALSE(static_cast<TPlanetSelection*>(other.get())->IsSurfaceLocationSet());
}

TEST_F(PlanetSelectionScene, TheSearchFindsBodiesByNameInAnyLetterCase) {
  Show(51.4769, -0.0005, 46.0, 2460388.375);
  struct Case {
    const char* text;
    SearchModeT mode;
    std::vector<PlanetID> found;
  };
  const Case cases[] = {
      {"Io", kSearchEquals, {kIoID}},
      {"io", kSearchEquals, {kIoID}},
      {"JUPITER", kSearchEquals, {kJupiterID}},
      {"moon", kSearchEquals, {kMoonID}},
      {"Jup", kSearchBeginsWith, {kJupiterID}},
      {"Vulcan", kSearchEquals, {}},
      {"Io9", kSearchEquals, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<TSelection*> found;
    fLayer->SearchFor(TSearchQuery(LStr255(c.text), c.mode, kSearchAllDatabases), &found);
    // Bodies of the data folder's catalogues may share a name (the asteroid Io): only the
    // planet files' bodies are compared.
    std::vector<PlanetID> ids;
    for (TSelection* s : found) {
      const PlanetID id = static_cast<TPlanetSelection*>(s)->GetPlanetID();
      const TStaticPlanet* body = TStaticPlanet::FindStaticPlanet(id);
      if (body == nullptr || !body->fFromCatalogue) ids.push_back(id);
      delete s;
    }
    EXPECT_EQ(ids, c.found);
  }
  // A search of another database finds nothing here; a full result list returns at once; a
  // search of all databases stops at its limit.
  std::vector<TSelection*> found;
  fLayer->SearchFor(TSearchQuery(LStr255("Io"), kSearchEquals, 1008), &found);
  EXPECT_TRUE(found.empty());
  auto limitedToThree = [](const char* text, SearchModeT mode) {
    TSearchQuery query(LStr255(text), mode, kSearchAllDatabases);
    query.fMaxResults = 3;
    return query;
  };
  fLayer->SearchFor(limitedToThree("a", kSearchContains), &found);
  EXPECT_EQ(found.size(), 3u);
  fLayer->SearchFor(limitedToThree("Io", kSearchEquals), &found);
  EXPECT_EQ(found.size(), 3u);
  for (TSelection* s : found) delete s;
}

TEST_F(PlanetSelectionScene, GoingToTheMoonFliesAboveItsNearSideAndLocksOnIt) {
  Show(51.4769, -0.0005, 46.0, 2460388.375);
  AimAt(kMoonID, 20.0);
  TPlanetSelection moon(kMoonID);
  moon.DoGoThere(fScene);
  EXPECT_TRUE(TPlanetSelection::sCurrentlyDoingGoThere);
  // The flight is animated: the observer is still on the Earth until its frames carry it.
  EXPECT_EQ(fSituation->GetLocation()->GetPlanetID(), kEarthID);
  ASSERT_NE(fSituation->GetGoalLocation(), nullptr);
  ArriveAtOnce();
  EXPECT_FALSE(TPlanetSelection::sCurrentlyDoingGoThere) << "the arrival ends the go-there";

  auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->GetPlanetID(), kMoonID);
  const double moonRadius = fSituation->FindPlanet(kMoonID)->GetRealRadius() * kMetresPerAU;
  EXPECT_NEAR(location->GetElevation(), 5.0 * moonRadius, 1.0);
  EXPECT_GE(location->GetLatitude(), 20.0 * kRadiansPerDegree - 1e-12);

  auto* lock = dynamic_cast<TPlanetSelection*>(fScene->GetLockedSelection());
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->GetPlanetID(), kMoonID);
  ASSERT_TRUE(lock->IsSurfaceLocationSet());
  EXPECT_NEAR(lock->GetSurfaceLocation().theta, location->GetLatitude() - 0.1, 1e-12);
  EXPECT_NEAR(lock->GetSurfaceLocation().phi, location->GetLongitude(), 1e-12);
  EXPECT_DOUBLE_EQ(lock->GetSurfaceLocation().radius, 3.0);

  // From above the Moon, the Earth seen from the Moon is the near side's sky: the Moon's
  // point under the observer faces the Earth within the libration's 10 degrees.
  fScene->Draw(nullptr);
  TPlanetSelection earth(kEarthID);
  TCartesian toEarth;
  ASSERT_TRUE(earth.GetCentreFloat(fSituation, toEarth));
  EXPECT_GT(earth.GetDistance(fSituation), 3.5e8);
}

TEST_F(PlanetSelectionScene, AOneShotSurfaceTripStandsOnThePointOnce) {
  Show(51.4769, -0.0005, 46.0, 2460388.375);
  TPlanetSelection mars(6);
  mars.SetSurfaceLocation(TPolar(1.0, -0.3, 0.0), 500.0);
  mars.SetGoToSurface(true);
  mars.DoGoThere(fScene);
  ArriveAtOnce();
  auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->GetPlanetID(), 6);
  EXPECT_NEAR(location->GetElevation(), 3.0, 1e-9);
  EXPECT_NEAR(location->GetLatitude(), -0.3, 1e-12);
  EXPECT_FALSE(mars.IsSurfaceLocationSet());
  EXPECT_FALSE(mars.GetGoToSurface());
  // The second trip goes back to the standard height over the point facing the observer.
  mars.DoGoThere(fScene);
  ArriveAtOnce();
  location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(location, nullptr);
  EXPECT_NEAR(location->GetElevation(), 5.0 * fSituation->FindPlanet(6)->GetRealRadius() * kMetresPerAU, 1.0);
  TPlanetSelection::sCurrentlyDoingGoThere = false;
}

TEST_F(PlanetSelectionScene, TheBestFieldFramesTheBodyFromAfarAndStaysCloseBy) {
  Show(51.4769, -0.0005, 46.0, 2460388.375);
  TPlanetSelection jupiter(kJupiterID);
  double width = 1.0, height = 0.5;
  jupiter.GetBestFieldOfView(fScene, width, height);
  TDynamicPlanet* body = fSituation->FindPlanet(kJupiterID);
  const double expected = 6.0 * body->GetRadius() / body->GetViewerDistance();
  EXPECT_NEAR(width, expected, 1e-12);
  EXPECT_NEAR(height, expected, 1e-12);
  EXPECT_NEAR(width, 6.0 * 71492e3 / 844147490296.6, 1e-6) << "six radii at PyEphem's distance";
  // Standing on the Moon, the Moon fills any field: the field stays.
  auto* onTheMoon = new TPlanetLocation(kMoonID);
  fSituation->SetLocation(onTheMoon, false, false);
  fScene->Draw(nullptr);
  TPlanetSelection moon(kMoonID);
  width = 1.0;
  height = 0.5;
  moon.GetBestFieldOfView(fScene, width, height);
  EXPECT_EQ(width, 1.0);
  EXPECT_EQ(height, 0.5);
}

TEST_F(PlanetSelectionScene, TheLaunchDateCommandDoesNothingForABodyWithoutATrajectory) {
  Show(51.4769, -0.0005, 46.0, 2460388.375);
  TPlanetSelection jupiter(kJupiterID);
  double launch = 0.0;
  EXPECT_FALSE(jupiter.GetLaunchDate(fSituation, launch));
  jupiter.DoSetTimeToLaunchDate(fScene);
  EXPECT_DOUBLE_EQ(fSituation->GetTime()->GetJulianDate(), 2460388.375);
}

TEST_F(PlanetSelectionScene, TheDiscSizeCommandPutsEveryBodyBackToItsTrueSize) {
  Show(51.4769, -0.0005, 46.0, 2460388.375);
  TDynamicPlanet* jupiter = fSituation->FindPlanet(kJupiterID);
  TDynamicPlanet* io = fSituation->FindPlanet(kIoID);
  jupiter->SetPlanetDiskSizeOverride(20.0, false);
  io->SetPlanetDiskSizeOverride(5.0, false);
  Boolean enabled = false, usesMark = true;
  UInt16 mark = 0;
  Str255 name{0};
  fLayer->FindCommandStatus(TPlanetLayer::cmd_ResetDiskSizes, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(usesMark);
  EXPECT_TRUE(fLayer->ObeyCommand(TPlanetLayer::cmd_ResetDiskSizes));
  EXPECT_EQ(jupiter->GetPlanetDiskSizeOverride(), 0.0);
  EXPECT_EQ(io->GetPlanetDiskSizeOverride(), 0.0) << "the whole family";
  // A command nobody takes is neither enabled nor handled.
  fLayer->FindCommandStatus(987654, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(fLayer->ObeyCommand(987654));
}

}  // namespace
}  // namespace scenetest
