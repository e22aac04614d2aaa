// The sky view's own info rows: which rows each edition gets, and texts that follow the view
// as it moves (the observers and instants of tests/fixtures/scene/atoms; the texts against
// SOFA and PyEphem are checked with the real sky in tests/scene/info).

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "layers/TChunkedLayer.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TInfoAtom.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

struct Reference {
  std::string place;
  double latitude, longitude, elevation;  // degrees (geodetic, east positive), metres
  double julianDateUT;
  double altitude, azimuth;  // the gaze, degrees; azimuth from the north through the east
  double deltaTPyEphem, ttMinusUTC;  // seconds
  double raHours, decDegrees;        // of date
};

std::vector<Reference> LoadReferences() {
  std::vector<Reference> out;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/atoms/scene_atoms_reference.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() < 11) continue;
    out.push_back({f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]),
                   std::stod(f[6]), std::stod(f[7]), std::stod(f[8]), std::stod(f[9]), std::stod(f[10])});
  }
  return out;
}

std::string Str(const LStr255& s) { return ToStdString(s); }

// The unsigned numbers of a text, in order ("12h 05m 3.5s" gives 12, 5, 3.5).
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    out.push_back(std::stod(text.substr(i, end - i)));
    i = end;
  }
  return out;
}

TCartesian LocalDirection(double altitudeDegrees, double azimuthDegrees) {
  const double alt = altitudeDegrees * kRadiansPerDegree, az = azimuthDegrees * kRadiansPerDegree;
  return TCartesian(std::cos(alt) * std::cos(az), -std::cos(alt) * std::sin(az), std::sin(alt));
}

// A star layer whose limiting magnitude is set by the test (hundredths of a magnitude).
class FaintStarsLayer : public TChunkedLayer {
 public:
  FaintStarsLayer(TSituation* situation, TLayerHandler* handler)
      : TChunkedLayer(situation, handler, kJ2000Coordinates, 1) {}
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  void DrawChunks(TChunkerBase*, TScene*) override {}
  SInt16 GetLimitingMagnitude() override { return fLimit; }
  SInt16 fLimit = 650;

 protected:
  void DisposeCandidate(TSelection* candidate) override { delete candidate; }

 public:
};

class FaintStarsHandler : public TLayerHandler {
 public:
  FaintStarsHandler() : TLayerHandler(kStarLayerID, 9000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new FaintStarsLayer(situation, this); }
};

class RowsEdition : public TestEdition {
 public:
  bool HasCobaltFeatures() const override { return fCobalt; }
  bool fCobalt = true;
};

class SceneRows : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fEdition = new RowsEdition;
    TProduct::SetProduct(fEdition);
    fRegistry->AddLayerHandler(new FaintStarsHandler);
  }
  void TearDown() override {
    TInfoAtom::DeleteInfoAtomArray(fRows);
    SceneTest::TearDown();
  }
  // A situation whose observer stands at the place, and its scene aimed as the reference.
  TScene* SceneAt(const Reference& r) {
    TSituation* situation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    location->SetLongitude(r.longitude * kRadiansPerDegree, false, true, false);
    location->SetLatitude(r.latitude * kRadiansPerDegree, true, false);
    location->SetElevationQuiet(r.elevation, false);
    situation->SetLocation(location, false, false);
    TScene* scene = NewScene(situation);
    situation->GetTime()->SetJulianDate(r.julianDateUT);
    scene->GetProjector()->SetGazeVector(kLocalCoordinates, LocalDirection(r.altitude, r.azimuth), false);
    scene->Draw(nullptr);  // the frames of the moment
    return scene;
  }
  void MakeRows(TScene* scene) {
    TInfoAtom::DeleteInfoAtomArray(fRows);
    fRows = new TArray<TInfoAtom*>;
    scene->MakeInfoAtoms(fRows);
  }
  TInfoAtom* Row(UInt32 type) const {
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fRows->GetCount()); ++i) {
      TInfoAtom* atom = nullptr;
      if (fRows->FetchItemAt(i, atom) && atom->GetType() == type) return atom;
    }
    return nullptr;
  }
  std::string Text(TScene* scene, UInt32 type) const {
    TInfoAtom* atom = Row(type);
    LStr255 text;
    if (atom != nullptr) atom->GetDescriptorString(text, scene, true);
    return Str(text);
  }
  RowsEdition* fEdition = nullptr;
  TArray<TInfoAtom*>* fRows = nullptr;
};

}  // namespace

TEST_F(SceneRows, EachEditionGetsItsRowsInOrder) {
  struct Case {
    char productChar;
    bool cobalt;
    std::vector<UInt32> types;
  };
  const Case cases[] = {
      {0, true, {210, 6400, 6401, 6410, 6411, 6450, 6760, 6770, 6700}},
      {0, false, {210, 6400, 6401, 6410, 6411, 6450, 6700}},
      {'k', true, {6400, 6401, 6410, 6411, 6450, 6760, 6770, 6700}},
  };
  TScene* scene = NewScene(NewSituation());
  for (const Case& c : cases) {
    fEdition->fProductChar = c.productChar;
    fEdition->fCobalt = c.cobalt;
    MakeRows(scene);
    std::vector<UInt32> types, groups;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fRows->GetCount()); ++i) {
      TInfoAtom* atom = nullptr;
      fRows->FetchItemAt(i, atom);
      types.push_back(atom->GetType());
      groups.push_back(atom->GetGroup());
    }
    EXPECT_EQ(types, c.types) << "edition " << c.productChar << (c.cobalt ? " with" : " without") << " the features";
    for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(groups[i], types[i] >= 6700 ? 8u : 7u) << types[i];
  }
  // Titles: the gaze's and the field's first rows carry one, their second rows none.
  LStr255 title;
  Row(6400)->GetTitleString(title);
  EXPECT_GT(title.Length(), 0);
  Row(6401)->GetTitleString(title);
  EXPECT_EQ(title.Length(), 0);
  Row(6411)->GetTitleString(title);
  EXPECT_EQ(title.Length(), 0);
  EXPECT_TRUE(Row(6700)->GetHasDynamicDescriptor());
}

TEST_F(SceneRows, TheTextsFollowTheViewAsItMoves) {
  const Reference r = LoadReferences().at(0);
  TScene* scene = SceneAt(r);
  MakeRows(scene);
  const std::string azimuthBefore = Text(scene, 6400);
  const std::string altitudeBefore = Text(scene, 6401);
  const std::string widthBefore = Text(scene, 6410);
  const std::string dateBefore = Text(scene, 6700);
  const std::string jdBefore = Text(scene, 6760);

  scene->GetProjector()->SetGazeVector(kLocalCoordinates, LocalDirection(20.0, 250.0), false);
  scene->GetProjector()->SetFieldOfView(10.0 * kRadiansPerDegree, 7.5 * kRadiansPerDegree, false);
  scene->GetSituation()->GetTime()->SetJulianDate(r.julianDateUT + 1.5);

  EXPECT_NE(Text(scene, 6400), azimuthBefore);
  EXPECT_NE(Numbers(Text(scene, 6400)).at(0), Numbers(azimuthBefore).at(0));
  EXPECT_NEAR(Numbers(Text(scene, 6400)).at(0), 250.0, 0.5) << Text(scene, 6400);
  EXPECT_NEAR(Numbers(Text(scene, 6401)).at(0), 20.0, 0.5) << Text(scene, 6401);
  EXPECT_NE(Text(scene, 6401), altitudeBefore);
  EXPECT_NE(Text(scene, 6410), widthBefore);
  EXPECT_NEAR(Numbers(Text(scene, 6410)).at(0), 10.0, 0.01) << Text(scene, 6410);
  EXPECT_NEAR(Numbers(Text(scene, 6411)).at(0), 7.5, 0.01) << Text(scene, 6411);
  EXPECT_NE(Text(scene, 6700), dateBefore);
  EXPECT_NEAR(Numbers(Text(scene, 6760)).at(0), Numbers(jdBefore).at(0) + 1.5, 0.000006);
}

TEST_F(SceneRows, ALimitingMagnitudeStoredAs650ShowsAs6Point5) {
  TScene* scene = NewScene(NewSituation());
  MakeRows(scene);
  EXPECT_EQ(Text(scene, 6450), "6.5");
  auto* stars = dynamic_cast<FaintStarsLayer*>(scene->GetSituation()->FindLayer(kStarLayerID));
  ASSERT_NE(stars, nullptr);
  stars->fLimit = 1200;
  EXPECT_EQ(Text(scene, 6450), "12");
}

TEST_F(SceneRows, ADueNorthGazeIsNorthAtZeroDegrees) {
  // The local longitude 0 hands the full circle to the compass and the formatter, which
  // both read it as north, 0.
  Reference north = LoadReferences().at(4);
  ASSERT_EQ(north.azimuth, 0.0);
  TScene* scene = SceneAt(north);
  MakeRows(scene);
  const std::string azimuth = Text(scene, 6400);
  LStr255 compass;
  UStrings::AzimuthToCompassDirection(0.0, compass, 1);
  EXPECT_NE(azimuth.find("(" + Str(compass) + ")"), std::string::npos) << azimuth;
  EXPECT_EQ(Numbers(azimuth).at(0), 0.0) << azimuth;
}

TEST_F(SceneRows, OtherTypesLeaveTheTextAlone) {
  TScene* scene = NewScene(NewSituation());
  LStr255 text("unchanged");
  scene->GetAtomDescriptor(6500, text, true);
  EXPECT_EQ(Str(text), "unchanged");
}

}  // namespace scenetest
