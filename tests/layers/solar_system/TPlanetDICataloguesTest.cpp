// The supplemental catalogues: asteroids and comets from fixed-column lines, Earth
// satellites from titled two-line sets. Read at start-up through the planets handler, their
// bodies stand where PyEphem (asteroids, comets) and python3-sgp4 (satellites) put them for
// the same elements; the rules of each format are checked line by line.
//
// Reference places: tests/fixtures/layers/solar_system/make_catalogue_places.py (PyEphem
// 4.1.4, python3-sgp4 2.15) wrote catalogue_places.csv and the three catalogue files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PlanetFileFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetDI.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "time/TTime.h"
#include "time/orbits/TKeplerianElements.h"
#include "time/orbits/cOrbit.h"

namespace {

constexpr double kGeocentricTolerance = 2.5 * kArcsecond;
const std::string kFixtures = testsupport::SourceFolder() + "/tests/fixtures/layers/solar_system/";

struct Place {
  std::string kind, name;
  double jd, jdLeft;  // UT of the view; dynamical date at which the light left the body
  double a, b, c;     // ra, dec (radians), distance (AU); or TEME x, y, z (km)
};

std::vector<Place> ReadPlaces() {
  std::ifstream in(kFixtures + "catalogue_places.csv");
  std::vector<Place> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    Place p;
    std::string field;
    std::getline(s, p.kind, ',');
    std::getline(s, p.name, ',');
    auto number = [&] {
      std::getline(s, field, ',');
      return std::stod(field);
    };
    p.jd = number();
    p.jdLeft = number();
    p.a = number();
    p.b = number();
    p.c = number();
    out.push_back(p);
  }
  return out;
}

// The built data folder's planets, with the three fixture catalogues under the names the
// planets handler takes them by, read at start-up by the registry.
class CataloguesAtStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string built = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(built + "/Planets.ssd")) GTEST_SKIP() << "the data folder is not built";
    fData = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", fScratch.String());
    namespace fs = std::filesystem;
    fs::copy_file(built + "/Planets.ssd", fScratch.PathTo("Planets.ssd"));
    for (const char* name : {"Asteroids.txt", "Comets.txt", "Satellites.txt"})
      fs::copy_file(kFixtures + name, fScratch.PathTo(name));
    if (fs::exists(built + "/Space Missions"))
      fs::copy(built + "/Space Missions", fScratch.PathTo("Space Missions"), fs::copy_options::recursive);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fScratch.String()));
    TFileFinder::Init();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    fRegistry = std::make_unique<TLHList>();
    fRegistry->Initialize(nullptr, nullptr);
    TLHList::SetApplicationRegistry(fRegistry.get());
    TSituation::SetupToolboxStatics();
    fReady = true;
  }
  void TearDown() override {
    if (!fReady) return;
    delete gOptions;
    gOptions = nullptr;
    TLHList::SetApplicationRegistry(nullptr);
    fRegistry.reset();
    TLayerHandlerFactories::Reset();
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
  }
  TPlanetDI& DataInterface() {
    return dynamic_cast<TPlanetLH*>(fRegistry->FindLayerHandler(kPlanetLayerID))->GetDataInterface();
  }

  testsupport::ScratchFolder fScratch{"catalogues"};
  std::unique_ptr<testsupport::ScopedEnv> fData;
  testsupport::ScopedEnv fConfig{"XDG_CONFIG_HOME", fScratch.MakeFolder("config")};
  std::unique_ptr<TLHList> fRegistry;
  bool fReady = false;
};

TEST_F(CataloguesAtStartUp, EveryCatalogueIsReadAndItsStreamReleased) {
  TPlanetDI& data = DataInterface();
  for (int slot = 0; slot < TPlanetDI::kCatalogueSlots; ++slot) EXPECT_EQ(data.GetCatalogueFile(slot), nullptr);
  EXPECT_TRUE(data.GetCatalogueProblems().empty());
  TStaticPlanet* root = data.GetRootPlanet();
  ASSERT_NE(root, nullptr);
  struct Expected {
    const char* name;
    PlanetType type;
    PlanetID parent;
  };
  const Expected kBodies[] = {{"Vesta", kAsteroidType, kSunID},
                              {"Eros", kAsteroidType, kSunID},
                              {"Hale-Bopp (C/1995 O1)", kCometType, kSunID},
                              {"Encke (2P)", kCometType, kSunID},
                              {"ISS (ZARYA)", kSatelliteType, kEarthID},
                              {"MOLNIYA 1-53", kSatelliteType, kEarthID}};
  for (const Expected& e : kBodies) {
    LStr255 name(e.name);
    TStaticPlanet* body = root->FindByNameAndType(name, e.type);
    ASSERT_NE(body, nullptr) << e.name;
    EXPECT_EQ(body->GetParentID(), e.parent) << e.name;
    EXPECT_TRUE(body->fFromCatalogue);
    EXPECT_FALSE(body->fNeedsSaving);  // catalogue bodies are not written at quit
    EXPECT_FALSE(body->fHidden);
  }
  EXPECT_FALSE(root->IsDirty());
  // Each body of the tree, from the planet files or a catalogue, has an identifier of its own.
  std::vector<TFamilyObject*> family;
  root->AddFamilyToList(family);
  std::set<PlanetID> identifiers;
  for (const TFamilyObject* body : family)
    EXPECT_TRUE(identifiers.insert(body->GetPlanetID()).second) << "identifier " << body->GetPlanetID();
  EXPECT_GT(family.size(), std::size(kBodies));
}

TEST_F(CataloguesAtStartUp, AsteroidsAndCometsStandWherePyEphemPutsThem) {
  TSituation situation;
  int checked = 0;
  for (const Place& p : ReadPlaces()) {
    if (p.kind == "satellite") continue;
    SCOPED_TRACE(p.name + " at JD " + std::to_string(p.jd));
    TDynamicPlanet* body = situation.GetRootPlanet()->FindByNameAndType(
        LStr255(p.name.c_str()), p.kind == "comet" ? kCometType : kAsteroidType);
    ASSERT_NE(body, nullptr);
    situation.GetTime()->SetJulianDate(p.jd);
    double T = (p.jdLeft - 2451545.0) / 36525.0;
    TCartesian ofDate;
    body->GetHelioEquatorial(ofDate, 0.0, &T);
    TMatrix toJ2000;  // from the true equator of the view's date
    situation.GetTime()->GetPrecessMatrixFloat(toJ2000, true);
    const TCartesian helio = toJ2000 * ofDate;
    const TCartesian expected(std::cos(p.b) * std::cos(p.a), std::cos(p.b) * std::sin(p.a), std::sin(p.b));
    const double r = helio.GetLength();
    const double cosine = (helio.x * expected.x + helio.y * expected.y + helio.z * expected.z) / r;
    EXPECT_LT(std::acos(std::min(1.0, cosine)), 1.0 * kArcsecond);
    EXPECT_NEAR(r, p.c, 2e-6 * p.c);  // PyEphem keeps its distances in single precision
    ++checked;
  }
  EXPECT_EQ(checked, 16);
}

// Seen from the Earth's centre, each body stands where it was when its light left it: its
// J2000 place as the selection gives it (the info panel's) against PyEphem's geocentric
// astrometric place for the same elements, on dates when several pass near the Earth. Asked
// at once, and after a frame's coarse pass has placed the body with its first estimate of the
// light time (the Earth's distance from the Sun, which put Ikeya-Zhang 40" off). The
// heliocentric places agree to 0.04"; seen from the Earth they part by up to 2", as PyEphem's
// Sun stands 1 to 2" from astronomy-engine's on these dates.
TEST_F(CataloguesAtStartUp, AsteroidsAndCometsAreSeenAtTheirOwnLightTime) {
  struct Case {
    const char* name;
    double jd, ra, dec, distance;  // UT; radians; AU from the Earth
  };
  // Written by tests/fixtures/layers/solar_system/make_geocentric_places.py (PyEphem 4.1.4):
  //   cd tests/fixtures/layers/solar_system && /usr/bin/python3 make_geocentric_places.py
  constexpr Case kCases[] = {
      {"Vesta", 2459580.500000, 4.5836757328, -0.3642494065, 3.0722},
      {"Vesta", 2460110.500000, 0.9483169289, 0.2562552424, 3.3864},
      {"Juno", 2460110.500000, 1.4657125887, 0.2561467862, 3.0273},
      {"Eros", 2458498.500000, 0.8587849080, 0.6218757745, 0.2730},
      {"Eros", 2460736.250000, 5.4272550084, -0.3502256564, 2.5152},
      {"Hale-Bopp (C/1995 O1)", 2450529.750000, 0.0849963122, 0.7969961282, 1.3102},
      {"Encke (2P)", 2457822.500000, 6.1874643013, -0.0537199240, 0.6630},
      {"NEOWISE (C/2020 P1)", 2459054.000000, 3.6258175457, -1.4207560306, 1.3151},
      {"NEOWISE (C/2020 P1)", 2459142.500000, 3.3577453305, -0.0449467441, 0.7310},
      {"Ikeya-Zhang (153P)", 2452382.479167, 5.9985427076, 1.0085906435, 0.4383},
      {"Ikeya-Zhang (153P)", 2452394.500000, 5.0913991931, 1.0417542467, 0.4045},
      {"Ikeya-Zhang (153P)", 2452426.500000, 4.1175334434, 0.3366218298, 0.6770},
  };
  TSituation situation;
  auto* centre = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
  ASSERT_NE(centre, nullptr);
  centre->SetElevation(-1e25, 0);  // the Earth's centre, as the event searches stand
  for (const bool framedFirst : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + " at JD " + std::to_string(c.jd) + (framedFirst ? " after a frame" : ""));
      const bool comet = std::strchr(c.name, '(') != nullptr;
      TDynamicPlanet* body =
          situation.GetRootPlanet()->FindByNameAndType(LStr255(c.name), comet ? kCometType : kAsteroidType);
      ASSERT_NE(body, nullptr);
      situation.GetTime()->SetJulianDate(c.jd);
      if (framedFirst) body->ValidatePlanetLocation(kCoarsePrecision);
      TCartesian place;
      ASSERT_TRUE(TPlanetSelection(body->GetPlanetID()).GetCentreFloat(&situation, place));
      const TCartesian expected(std::cos(c.dec) * std::cos(c.ra), std::cos(c.dec) * std::sin(c.ra), std::sin(c.dec));
      const double cosine = place * expected / place.GetLength();
      EXPECT_LT(std::acos(std::min(1.0, cosine)), kGeocentricTolerance);
      EXPECT_NEAR(body->GetViewerDistance(), c.distance, 1e-4);
    }
  }
}

TEST_F(CataloguesAtStartUp, SatellitesStandWhereSGP4PutsThem) {
  TSituation situation;
  int checked = 0;
  for (const Place& p : ReadPlaces()) {
    if (p.kind != "satellite") continue;
    SCOPED_TRACE(p.name + " at JD " + std::to_string(p.jd));
    TDynamicPlanet* body = situation.GetRootPlanet()->FindByNameAndType(LStr255(p.name.c_str()), kSatelliteType);
    ASSERT_NE(body, nullptr);
    situation.GetTime()->SetJulianDate(p.jd);
    double T = situation.GetTime()->GetDynamicDecimalCenturies();
    TCartesian geocentric;
    body->GetMotherPlanetVector(geocentric, &T);
    const double km = kKilometresPerAU;
    const TCartesian teme(p.a, p.b, p.c);
    const double distance = std::hypot(geocentric.x * km - teme.x, geocentric.y * km - teme.y,
                                       geocentric.z * km - teme.z);
    // The frames of date count from the true equinox, SGP4's from the mean sidereal origin:
    // they differ by the equation of the equinoxes, at most 1.2". Deep-space orbits (GOES 16,
    // the Molniya) follow the program's SDP4, which keeps the 1980 report's deep-space terms
    // where python3-sgp4 has Vallado's 2006 revision: they part by up to 2 km.
    const bool deepSpace = p.name != "ISS (ZARYA)";
    EXPECT_LT(distance, (deepSpace ? 2.5 : 0.3) + teme.GetLength() * 1.2 * kArcsecond);
    ++checked;
  }
  EXPECT_EQ(checked, 12);
}

TEST_F(CataloguesAtStartUp, MissionsBetweenTheirSamplesFollowTheirSources) {
  // The data folder's missions, written by data/missions/make_missions.py: the Roadster two
  // days a sample (linear between them: within 2e-4 AU), the ISS's track five seconds a
  // sample (the chords cut 27 m inside the orbit: within 0.1 km); the references come from
  // the same elements and set.
  if (!std::filesystem::exists(fScratch.PathTo("Space Missions"))) GTEST_SKIP() << "no missions built";
  TSituation situation;
  std::ifstream in(kFixtures + "mission_places.csv");
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string name, field;
    std::getline(s, name, ',');
    double v[5];
    for (double& x : v) {
      std::getline(s, field, ',');
      x = std::stod(field);
    }
    SCOPED_TRACE(name + " at JD " + std::to_string(v[0]));
    auto* body = dynamic_cast<TDynamicXYZPlanet*>(
        situation.GetRootPlanet()->FindByNameAndType(LStr255(name.c_str()), kSpaceMissionType));
    ASSERT_NE(body, nullptr);
    situation.GetTime()->SetJulianDate(v[0]);
    const bool iss = name.rfind("ISS", 0) == 0;
    const double T = iss ? TStaticXYZPlanet::TimeOfJulianDate(v[0]) : (v[1] - 2451545.0) / 36525.0;
    const TCartesian p = body->CalculatePositionAtTime(T);
    const double scale = iss ? kKilometresPerAU : 1.0;
    const double miss = std::hypot(p.x * scale - v[2], p.y * scale - v[3], p.z * scale - v[4]);
    EXPECT_LT(miss, iss ? 0.1 : 2e-4);
    ++checked;
  }
  EXPECT_EQ(checked, 6);
  // One mission is the ISS's track, named by its day: Find tells it from the satellite.
  EXPECT_EQ(situation.GetRootPlanet()->FindByNameAndType(LStr255("ISS"), kSpaceMissionType), nullptr);
}

// ---- the rules of each format, read by the data interface into a small tree

// Fixed-column text: each field put at its 1-based column of a line of the given width.
struct Column {
  int column;
  std::string text;
};
std::string Line(int width, const std::vector<Column>& fields) {
  std::string line(width, ' ');
  for (const Column& f : fields)
    for (size_t k = 0; k < f.text.size() && f.column - 1 + k < line.size(); ++k) line[f.column - 1 + k] = f.text[k];
  return line;
}

// An asteroid line for s = 0 (181 columns); shift moves every column right.
std::string AsteroidLine(int number, const std::string& name, const std::string& H = "  5.00",
                         const std::string& diameter = "100.0", double a = 2.5, char marker = 0) {
  char n[8], axis[16];
  std::snprintf(n, sizeof n, "%6d", number);
  std::snprintf(axis, sizeof axis, "%12.8f", a);
  std::string line = Line(181, {{1, n},
                                {8, name},
                                {42, H},
                                {60, diameter},
                                {107, "20220814"},
                                {116, " 61.192299"},
                                {127, "151.257780"},
                                {138, "103.800810"},
                                {149, " 7.140783"},
                                {159, "0.08840189"},
                                {170, axis}});
  if (marker != 0) line[5] = marker;
  return line;
}

struct CometFields {
  std::string name = "Test";
  std::string H = "  9.0";
  std::string e = "0.5000000";
  std::string q = " 1.00000000";
  std::string i = " 10.00000";
  std::string epoch = "  2451545.0";
  std::string designation;
  int width = 150;
};
std::string CometLine(const CometFields& f) {
  return Line(f.width, {{6, f.name},
                        {35, f.H},
                        {41, "   0.0"},
                        {49, f.e},
                        {59, f.q},
                        {71, "  10.000000"},
                        {83, " 20.00000"},
                        {93, f.i},
                        {103, "2451600.500000"},
                        {118, f.epoch},
                        {130, "  8.00"},
                        {137, f.designation}});
}

CometFields CometNamed(const std::string& name) {
  CometFields f;
  f.name = name;
  return f;
}

class CatalogueRules : public ::testing::Test {
 protected:
  void SetUp() override {
    fSun.reset(MakeBody(kSunID, 0, kSunType, "Sun", 0.0));
    fSun->fMass = 1.0;
    fSun->fRadius = kSunRadiusAU;
    TStaticPlanet* earth = MakeBody(kEarthID, kSunID, kPlanetType, "Earth", 1.0);
    earth->fMass = 3.0034896e-06;
    earth->fRadius = 6378.14 * kAUPerKilometre;
    fSun->AddChild(earth);
    fCeres = MakeBody(44, kSunID, kDwarfPlanetType, "Ceres", 2.77);
    fSun->AddChild(fCeres);
  }
  LFileStream* Open(const std::string& name, const std::string& text) {
    std::ofstream(fScratch.PathTo(name), std::ios::binary) << text;
    return OpenPlanetFile(fScratch.PathTo(name), 1).release();
  }
  TStaticPlanet* Find(const char* name, PlanetType type) {
    LStr255 text(name);
    return fSun->FindByNameAndType(text, type);
  }
  size_t Children(PlanetType type) const {
    size_t n = 0;
    for (TFamilyObject* child : fSun->GetChildren())
      if (static_cast<TStaticPlanet*>(child)->GetPlanetType() == type) ++n;
    return n;
  }

  testsupport::ScratchFolder fScratch{"catalogue-rules"};
  std::unique_ptr<TStaticPlanet> fSun;
  TStaticPlanet* fCeres = nullptr;
  TPlanetDI fData;
};

TEST_F(CatalogueRules, AsteroidGeometryComesFromTheFirstLine) {
  const std::string two = AsteroidLine(1, "One") + "\n" + AsteroidLine(2, "Two") + "\n";
  struct Case {
    std::string text;
    long length, shift;
  };
  const Case kCases[] = {
      {two, 182, 0},
      {" " + AsteroidLine(1, "One") + "\n" + " " + AsteroidLine(2, "Two") + "\n", 183, 1},  // six blanks
      {AsteroidLine(1, "One").substr(3) + "\n" + AsteroidLine(2, "Two").substr(3) + "\n", 179, -3},
      {AsteroidLine(1, "One"), 0, 0},                             // 181 bytes: too short
      {std::string(400, 'a'), 0, 0},                              // no line feed in 300 bytes
      {std::string(299, ' ') + "\n" + two, 300, 0},               // a blank first line
  };
  for (const Case& c : kCases) {
    std::unique_ptr<LFileStream> stream(Open("geometry.txt", c.text));
    long shift = 99;
    EXPECT_EQ(fData.GetAsteroidFileLineLength(stream.get(), shift), c.length);
    EXPECT_EQ(shift, c.shift);
  }
}

TEST_F(CatalogueRules, AnAsteroidCatalogueShiftedByOneBlankIsReadColumnForColumn) {
  LFileStream* stream = Open("a.txt", " " + AsteroidLine(1, "Shifted", " 12.34", " 20.0") + "\n" + " " +
                                          AsteroidLine(2, "Second") + "\n");
  fData.ReadInSupplementalAsteroidsFile(fSun.get(), stream);
  EXPECT_EQ(stream, nullptr);
  TStaticPlanet* body = Find("Shifted", kAsteroidType);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->fMagnitude, 1234);
  EXPECT_EQ(body->fMeanMagnitude, 1234);
  EXPECT_DOUBLE_EQ(body->fRadius, 10.0 * kAUPerKilometre);
  EXPECT_NEAR(body->fElements->GetMeanDistance(), 2.5, 1e-9);
  EXPECT_NE(Find("Second", kAsteroidType), nullptr);
}

TEST_F(CatalogueRules, TheAsteroidLimitReadsOnlyThatManyLinesAndMarkedLinesCountOnlyAsBytes) {
  std::string text;
  for (int n = 1; n <= 15; ++n) text += AsteroidLine(n, "A" + std::to_string(n), "  5.00", "100.0", 2.5, n == 4 ? 'x' : 0) + "\n";
  fData.SetCatalogueLimits({600, 10, 600});
  LFileStream* stream = Open("a.txt", text);
  fData.ReadInSupplementalAsteroidsFile(fSun.get(), stream);
  EXPECT_EQ(Children(kAsteroidType), 9u);  // ten lines read, the fourth marked
  EXPECT_EQ(Find("A4", kAsteroidType), nullptr);
  EXPECT_NE(Find("A10", kAsteroidType), nullptr);
  EXPECT_EQ(Find("A11", kAsteroidType), nullptr);
}

TEST_F(CatalogueRules, AsteroidLinesFollowTheFirstLinesRules) {
  // A shorter line ends the reading; a dwarf planet's name updates its orbit; blank H and
  // diameter take 15.0 and 1 km.
  const std::string text = AsteroidLine(1, "Blank", "      ", "     ") + "\n" +
                           AsteroidLine(2, "Ceres", "  3.33", "939.4", 2.7666) + "\n" +
                           AsteroidLine(3, "Short").substr(0, 170) + "\n" + AsteroidLine(4, "After") + "\n";
  LFileStream* stream = Open("a.txt", text);
  fData.ReadInSupplementalAsteroidsFile(fSun.get(), stream);
  TStaticPlanet* blank = Find("Blank", kAsteroidType);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->fMagnitude, 1500);
  EXPECT_DOUBLE_EQ(blank->fRadius, 0.5 * kAUPerKilometre);
  EXPECT_EQ(Find("Ceres", kAsteroidType), nullptr);
  EXPECT_EQ(Find("Ceres", kDwarfPlanetType), fCeres);
  EXPECT_NEAR(fCeres->fElements->GetMeanDistance(), 2.7666, 1e-9);
  EXPECT_EQ(Find("Short", kAsteroidType), nullptr);
  EXPECT_EQ(Find("After", kAsteroidType), nullptr);
  EXPECT_EQ(Children(kAsteroidType), 1u);
}

TEST_F(CatalogueRules, AnAsteroidFileTooShortToMeasureStaysUnread) {
  LFileStream* stream = Open("a.txt", AsteroidLine(1, "Only") + "\n");
  fData.ReadInSupplementalAsteroidsFile(fSun.get(), stream);
  EXPECT_NE(stream, nullptr);  // left in its field
  EXPECT_EQ(Children(kAsteroidType), 0u);
  delete stream;
}

TEST_F(CatalogueRules, CometLinesAreEachTakenOrDroppedByThemselves) {
  struct Case {
    const char* what;
    CometFields fields;
    const char* englishName;  // null: the line is dropped
  };
  auto with = [](auto change) {
    CometFields f;
    change(f);
    return f;
  };
  const Case kCases[] = {
      {"plain", with([](CometFields& f) { f.name = "Plain"; }), "Plain"},
      {"designation", with([](CometFields& f) { f.name = "Named"; f.designation = "C/1995 O1"; }),
       "Named (C/1995 O1)"},
      {"119 characters", with([](CometFields& f) { f.name = "Narrow"; f.width = 119; }), nullptr},
      {"e of 5.1", with([](CometFields& f) { f.name = "Wild"; f.e = "5.1000000"; }), nullptr},
      {"blank q", with([](CometFields& f) { f.name = "NoQ"; f.q = "           "; }), nullptr},
      {"word as inclination", with([](CometFields& f) { f.name = "Wordy"; f.i = "   twelve"; }), nullptr},
      {"H of 51", with([](CometFields& f) { f.name = "Faint"; f.H = " 51.0"; }), nullptr},
      {"epoch of 999", with([](CometFields& f) { f.name = "Early"; f.epoch = "      999.0"; }), nullptr},
      {"marked", with([](CometFields& f) { f.name = "Marked"; }), nullptr},
      {"tiny q", with([](CometFields& f) { f.name = "Grazer"; f.q = " 0.00005000"; }), "Grazer"},
  };
  std::string text;
  for (const Case& c : kCases) {
    std::string line = CometLine(c.fields);
    if (std::string(c.what) == "marked") line[4] = 'x';
    text += line + "\r\n";
  }
  LFileStream* stream = Open("c.txt", text);
  fData.ReadInSupplementalCometsFile(fSun.get(), stream);
  EXPECT_EQ(stream, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    LStr255 plain(c.fields.name.c_str());
    if (c.englishName == nullptr) {
      EXPECT_EQ(fSun->FindByNameAndType(plain, kCometType), nullptr);
      continue;
    }
    TStaticPlanet* comet = Find(c.englishName, kCometType);
    ASSERT_NE(comet, nullptr);
    EXPECT_EQ(comet->fMagnitude, 900);
    EXPECT_EQ(comet->fCometK, 8.0);
  }
  EXPECT_NEAR(Find("Grazer", kCometType)->fElements->GetPerihelionDistance(0.0), 1.1, 1e-9);
  EXPECT_NEAR(Find("Plain", kCometType)->fElements->GetPerihelionDistance(0.0), 1.0, 1e-9);
  EXPECT_EQ(Children(kCometType), 3u);
}

TEST_F(CatalogueRules, NewCometsStopAfterTheLimitAndUpdatesDoNotCount) {
  fData.SetCatalogueLimits({600, 600, 2});
  std::string first = CometLine(CometNamed("Old")) + "\n";
  LFileStream* stream = Open("c1.txt", first);
  fData.ReadInSupplementalCometsFile(fSun.get(), stream);
  std::string text = CometLine(CometNamed("Old")) + "\n";
  for (int n = 1; n <= 5; ++n) text += CometLine(CometNamed("New" + std::to_string(n))) + "\n";
  stream = Open("c2.txt", text);
  fData.ReadInSupplementalCometsFile(fSun.get(), stream);
  // The first new comet past the limit is still made: reading stops once the count exceeds it.
  EXPECT_EQ(Children(kCometType), 4u);
  EXPECT_EQ(Find("New4", kCometType), nullptr);
}

// Two-line sets of gpredict's list (epoch 2018 January).
const char* const kISS1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const char* const kISS2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
const char* const kGOES1 = "1 41866U 16071A   18019.87773469 -.00000245  00000-0  00000-0 0  9992";
const char* const kGOES2 = "2 41866   0.0069 115.0916 0001074 269.6956 335.2025  1.00271237  4322";

TEST_F(CatalogueRules, SatelliteSetsAreTitledAndMeasuredByTheirTitles) {
  std::string switchedOff = kGOES1;
  switchedOff[1] = 'x';
  const std::string text = std::string("ISS\n") + kISS1 + "\n" + kISS2 + "\n" +
                           "ISS (ZARYA)\n# a comment between title and set\n" + kISS1 + "\n" + kISS2 + "\n" +
                           "Off\n" + switchedOff + "\n" + kGOES2 + "\n" +
                           // A one-letter title is no title: its line 1 is still taken, and the next
                           // pass reads the title.
                           "G\n" + kGOES1 + "\r\n" + "  GOES 16  \r\n" + kGOES2;
  TStaticPlanet* earth = Find("Earth", kPlanetType);
  LFileStream* stream = Open("s.txt", text);
  fData.ReadInSupplementalSatellitesFile(earth, stream);
  EXPECT_EQ(stream, nullptr);
  struct Case {
    const char* name;
    double radiusKm;
  };
  for (const Case& c : {Case{"ISS", 0.2}, Case{"ISS (ZARYA)", 0.02}, Case{"GOES 16", 0.02}}) {
    SCOPED_TRACE(c.name);
    TStaticPlanet* s = Find(c.name, kSatelliteType);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetParent(), earth);
    EXPECT_NEAR(s->fRadius / kAUPerKilometre, c.radiusKm, 1e-9);
    EXPECT_EQ(s->fMagnitude, 2650);
    EXPECT_EQ(s->fMeanMagnitude, 26);
    ASSERT_NE(s->fSatelliteOrbit, nullptr);
    EXPECT_EQ(s->fElements->GetReferenceFrame(), TKeplerianElements::kEquatorOfDate);
  }
  EXPECT_EQ(Find("Off", kSatelliteType), nullptr);
  EXPECT_EQ(Find("G", kSatelliteType), nullptr);
  EXPECT_EQ(earth->GetChildren().size(), 3u);
  TStaticPlanet* iss = Find("ISS", kSatelliteType);
  EXPECT_EQ(iss->fElements->GetCatalogNumber(), 25544);
  EXPECT_LE(iss->fUpdateInterval, 5.475701574264202e-07);  // decaying: elements renewed every 0.02 day
  EXPECT_GT(iss->fElements->GetDecayRate(), 0.0);
  EXPECT_EQ(Find("GOES 16", kSatelliteType)->fElements->GetDecayRate(), 0.0);  // negative first derivative
}

TEST_F(CatalogueRules, ASatelliteInBothCataloguesIsUpdatedByTheSecond) {
  TStaticPlanet* earth = Find("Earth", kPlanetType);
  LFileStream* first = Open("s1.txt", std::string("Sat\n") + kGOES1 + "\n" + kGOES2 + "\n");
  fData.ReadInSupplementalSatellitesFile(earth, first);
  TStaticPlanet* made = Find("Sat", kSatelliteType);
  ASSERT_NE(made, nullptr);
  LFileStream* second = Open("s2.txt", std::string("Sat\n") + kISS1 + "\n" + kISS2 + "\n");
  fData.ReadInSupplementalSatellitesFile(earth, second);
  EXPECT_EQ(Find("Sat", kSatelliteType), made);
  EXPECT_EQ(earth->GetChildren().size(), 1u);
  EXPECT_EQ(made->fElements->GetCatalogNumber(), 25544);
  EXPECT_EQ(made->fSatelliteOrbit->Tle().getLine1(), kISS1);
}

TEST_F(CatalogueRules, TheSatelliteLimitCountsSetsHandled) {
  TStaticPlanet* earth = Find("Earth", kPlanetType);
  std::string text;
  for (int n = 1; n <= 5; ++n) text += "Sat " + std::to_string(n) + "\n" + kGOES1 + "\n" + kGOES2 + "\n";
  fData.SetCatalogueLimits({2, 600, 600});
  LFileStream* stream = Open("s.txt", text);
  fData.ReadInSupplementalSatellitesFile(earth, stream);
  EXPECT_EQ(earth->GetChildren().size(), 2u);
}

TEST(ReadCStringDatum, CutsTrimsAndNeverReadsPastTheBuffer) {
  struct Case {
    const char* buffer;
    long offset, count;
    const char* text;
    double value;  // 7.0 when left as it was
  };
  const Case kCases[] = {
      {"  12.5  ", 0, 8, "12.5", 12.5},  {"ab   ", 0, 5, "ab", NAN},  {"      ", 0, 6, "", 7.0},
      {"1234", 2, 10, "34", 34.0},       {"1234", 4, 3, "", 7.0},    {"1234", -1, 3, "", 7.0},
  };
  for (const Case& c : kCases) {
    LStr255 out;
    double value = 7.0;
    ReadCStringDatum(out, c.buffer, long(std::strlen(c.buffer)), c.offset, c.count, &value);
    EXPECT_EQ(out.CompareTo(c.text), 0) << c.buffer;
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(value));
    else
      EXPECT_EQ(value, c.value);
  }
}

}  // namespace
namespace {

// Early in a run the tick count is small: the identifiers of the catalogue bodies must
// still differ from the built-in bodies' and from one another, in the tree and in every
// situation's tree.
TEST_F(CataloguesAtStartUp, EveryBodyHasItsOwnIdentifier) {
  TSituation situation;
  for (TFamilyObject* root : {static_cast<TFamilyObject*>(DataInterface().GetRootPlanet()),
                              static_cast<TFamilyObject*>(situation.GetRootPlanet())}) {
    std::map<PlanetID, int> count;
    std::function<void(TFamilyObject*)> walk = [&](TFamilyObject* node) {
      ++count[node->GetPlanetID()];
      for (TFamilyObject* child : node->GetChildren()) walk(child);
    };
    walk(root);
    for (const auto& [id, n] : count) EXPECT_EQ(n, 1) << "identifier " << id;
    EXPECT_GT(count.size(), 48u);
  }
}

}  // namespace
