// The standard information rows of selections in a sky view over the built data folder:
// the position rows of fixed points and their constellation against PyEphem, the rows that
// are not made without a value, the rise, transit and set rows computed once a frame, and
// the XML form checked by xmllint.
//
// Reference values: tests/fixtures/scene/planets/make_info_rows.py (PyEphem 4.1.4) wrote
// info_rows.csv, and make_body_info_rows.py wrote body_info_rows.csv (the Sun, the Moon and
// planets seen from three places).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "bodies/TStaticPlanet.h"
#include "scene/TScene.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelectionAtom.h"
#include "selection/TSpotSelection.h"
#include "tests/scene/planets/SelectionSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "tests/support/Text.h"

namespace scenetest {
namespace {

using testsupport::kJupiterID;

struct Reference {
  std::string name;
  double ra, dec, latitude, longitude, jd;
  double altitude, azimuth, hourAngle, raOfDate, decOfDate;  // degrees
  std::string constellation;
};

std::vector<Reference> ReadReferences() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/planets/info_rows.csv");
  std::vector<Reference> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string field;
    auto number = [&] {
      std::getline(s, field, ',');
      return std::stod(field);
    };
    Reference r;
    std::getline(s, r.name, ',');
    r.ra = number();
    r.dec = number();
    r.latitude = number();
    r.longitude = number();
    r.jd = number();
    r.altitude = number();
    r.azimuth = number();
    r.hourAngle = number();
    r.raOfDate = number();
    r.decOfDate = number();
    std::getline(s, r.constellation, ',');
    out.push_back(r);
  }
  return out;
}


// The rows' texts by type, as the info panel reads them.
std::map<UInt32, std::string> RowsOf(TSelection& selection, TSituation* situation, TScene* scene, bool formatted) {
  TArray<TInfoAtom*>* atoms = new TArray<TInfoAtom*>;
  selection.MakeInfoAtoms(situation, atoms);
  std::map<UInt32, std::string> rows;
  TInfoAtom* atom = nullptr;
  for (ArrayIndexT i = 1; atoms->FetchItemAt(i, atom); ++i) {
    LStr255 text;
    atom->GetDescriptorString(text, scene, formatted);
    rows[atom->GetType()] = Text(text);
  }
  TInfoAtom::DeleteInfoAtomArray(atoms);
  return rows;
}

// Degrees apart on a circle.
double Apart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

class SelectionInfoAtoms : public SelectionSky {
 protected:
  TScene* ShowAt(double latitude, double longitude, double jd) {
    fSituation = ObserverAt(latitude, longitude, jd);
    fScene = NewScene(fSituation, 200, 150);
    fScene->Draw(nullptr);
    return fScene;
  }
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(SelectionInfoAtoms, PositionRowsAndConstellationAgreeWithPyEphem) {
  const std::vector<Reference> references = ReadReferences();
  ASSERT_EQ(references.size(), 5u);
  for (const Reference& r : references) {
    SCOPED_TRACE(r.name);
    TScene* scene = ShowAt(r.latitude, r.longitude, r.jd);
    TSpotSelection spot(TPolar(r.ra * kDegrees, r.dec * kDegrees, 1.0), kJ2000Coordinates, -1.0, -1.0);
    const std::map<UInt32, std::string> rows = RowsOf(spot, fSituation, scene, false);
    auto value = [&](UInt32 type) {
      EXPECT_TRUE(rows.count(type)) << type;
      return rows.count(type) ? std::stod(rows.at(type)) : NAN;
    };
    // Two decimals of a degree; the places of date lack the annual aberration (20.5") that
    // PyEphem's apparent places hold, and the two refraction formulas part by a few
    // arcseconds above 20 degrees.
    constexpr double kShown = 0.005 + 0.006;
    EXPECT_NEAR(value(630), r.ra, 0.005);
    EXPECT_NEAR(value(631), r.dec, 0.005);
    EXPECT_LE(Apart(value(620), r.raOfDate), kShown);
    EXPECT_NEAR(value(621), r.decOfDate, kShown);
    EXPECT_NEAR(value(511), r.altitude, kShown);
    EXPECT_LE(Apart(value(510), r.azimuth), kShown / std::cos(r.altitude * kDegrees));
    EXPECT_LE(Apart(value(512), r.hourAngle), kShown);
    // Boötes is written with its diaeresis here.
    std::string constellation = rows.count(400) ? rows.at(400) : "";
    std::replace(constellation.begin(), constellation.end(), '\x9A', 'o');
    EXPECT_EQ(constellation, r.constellation);
  }
}

struct BodyReference {
  std::string name;
  PlanetID id;
  double latitude, longitude, jd;
  double altitude, azimuth, hourAngle, raOfDate, decOfDate, ra, dec;  // degrees
  std::string constellation;
};

std::vector<BodyReference> ReadBodyReferences() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/planets/body_info_rows.csv");
  std::vector<BodyReference> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string field;
    auto number = [&] {
      std::getline(s, field, ',');
      return std::stod(field);
    };
    BodyReference r;
    std::getline(s, r.name, ',');
    r.id = static_cast<PlanetID>(number());
    r.latitude = number();
    r.longitude = number();
    r.jd = number();
    r.altitude = number();
    r.azimuth = number();
    r.hourAngle = number();
    r.raOfDate = number();
    r.decOfDate = number();
    r.ra = number();
    r.dec = number();
    std::getline(s, r.constellation, ',');
    out.push_back(r);
  }
  return out;
}

TEST_F(SelectionInfoAtoms, BodyPositionRowsAndConstellationAgreeWithPyEphem) {
  const std::vector<BodyReference> references = ReadBodyReferences();
  ASSERT_EQ(references.size(), 8u);
  for (const BodyReference& r : references) {
    SCOPED_TRACE(r.name + " from latitude " + std::to_string(r.latitude));
    TScene* scene = ShowAt(r.latitude, r.longitude, r.jd);
    TPlanetSelection body(r.id);
    const std::map<UInt32, std::string> rows = RowsOf(body, fSituation, scene, false);
    auto value = [&](UInt32 type) {
      EXPECT_TRUE(rows.count(type)) << type;
      return rows.count(type) ? std::stod(rows.at(type)) : NAN;
    };
    // As for fixed points: two decimals shown, no annual aberration here (20.5"), and the
    // refraction formulas part by a few arcseconds. The J2000 places are astrometric on
    // both sides, seen from the observer (the Moon's parallax reaches a degree).
    constexpr double kShown = 0.005 + 0.006;
    EXPECT_LE(Apart(value(630), r.ra), kShown);
    EXPECT_NEAR(value(631), r.dec, kShown);
    EXPECT_LE(Apart(value(620), r.raOfDate), kShown);
    EXPECT_NEAR(value(621), r.decOfDate, kShown);
    EXPECT_NEAR(value(511), r.altitude, kShown);
    EXPECT_LE(Apart(value(510), r.azimuth), kShown / std::cos(r.altitude * kDegrees));
    EXPECT_LE(Apart(value(512), r.hourAngle), kShown);
    std::string constellation = rows.count(400) ? rows.at(400) : "";
    std::replace(constellation.begin(), constellation.end(), '\x9A', 'o');
    EXPECT_EQ(constellation, r.constellation);
  }
}

TEST_F(SelectionInfoAtoms, RowsWithoutAValueAreNotMade) {
  ShowAt(45.0, 10.0, 2461110.333333);
  TSpotSelection spot(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates, -1.0, -1.0);
  const std::map<UInt32, std::string> rows = RowsOf(spot, fSituation, fScene, true);
  EXPECT_EQ(rows.count(2705), 0u);  // no magnitude
  EXPECT_EQ(rows.count(2910), 0u);  // no size
  EXPECT_EQ(rows.count(100), 0u);   // no name
  for (UInt32 type : {300u, 305u, 310u, 511u, 510u, 512u, 620u, 621u, 630u, 631u, 400u}) EXPECT_EQ(rows.count(type), 1u) << type;
  TPlanetSelection jupiter(kJupiterID);
  const std::map<UInt32, std::string> bodyRows = RowsOf(jupiter, fSituation, fScene, true);
  EXPECT_EQ(bodyRows.count(2705), 1u);
  EXPECT_EQ(bodyRows.count(2910), 1u);
  EXPECT_EQ(bodyRows.count(100), 1u);
  // A body's place comes from its direction in J2000, turned into each system.
  for (UInt32 type : {511u, 510u, 512u, 620u, 621u, 630u, 631u}) {
    ASSERT_EQ(bodyRows.count(type), 1u) << type;
    EXPECT_GT(bodyRows.at(type).size(), 0u) << type;
    EXPECT_EQ(bodyRows.at(type).find(Text(LStr255(10013, 4))), std::string::npos) << type;
  }
}

TEST_F(SelectionInfoAtoms, AMissionStandingAtTheSunAfterItsSamplesShowsNoMagnitude) {
  if (!testsupport::PlanetsDataFolder::IsBuilt({"/Space Missions/Tesla Roadster.xyz"}))
    GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
  // 2026: the trajectory's samples end in 2020, so the car stands at its parent's centre.
  ShowAt(45.0, 10.0, 2461110.333333);
  LStr255 name("Tesla Roadster");
  TStaticPlanet* roadster = TStaticPlanet::GetRootPlanet()->FindByNameAndType(name, kSpaceMissionType);
  ASSERT_NE(roadster, nullptr);
  TPlanetSelection mission(roadster->GetPlanetID());
  const std::map<UInt32, std::string> rows = RowsOf(mission, fSituation, fScene, true);
  EXPECT_EQ(rows.count(100), 1u);   // still named
  EXPECT_EQ(rows.count(2705), 0u);  // but no magnitude row, rather than -327.68
  double magnitude = 0.0;
  EXPECT_FALSE(mission.GetMagnitude(fSituation, magnitude));
  // A body with a place of its own keeps its magnitude.
  TPlanetSelection jupiter(kJupiterID);
  const std::map<UInt32, std::string> jupiterRows = RowsOf(jupiter, fSituation, fScene, true);
  ASSERT_EQ(jupiterRows.count(2705), 1u);
  EXPECT_EQ(jupiterRows.at(2705).substr(0, 1), "-");
}

TEST_F(SelectionInfoAtoms, TheThreeEventRowsOfOneObjectComputeOnceAFrame) {
  ShowAt(45.0, 10.0, 2461110.333333);
  TSpotSelection sirius(TPolar(101.287 * kDegrees, -16.716 * kDegrees, 1.0), kJ2000Coordinates, -1.0, -1.0);
  TSpotSelection vega(TPolar(279.23 * kDegrees, 38.78 * kDegrees, 1.0), kJ2000Coordinates, -1.0, -1.0);
  TSelectionAtom rise(300, 0, LStr255("Rise"), &sirius), transit(305, 0, LStr255("Transit"), &sirius),
      set(310, 0, LStr255("Set"), &sirius), vegaRise(300, 0, LStr255("Rise"), &vega);
  LStr255 text;
  auto computations = [&](auto&& read) {
    const UInt32 before = TSelection::sRiseSetComputations;
    read();
    return TSelection::sRiseSetComputations - before;
  };
  EXPECT_EQ(computations([&] {
              rise.GetDescriptorString(text, fScene, true);
              transit.GetDescriptorString(text, fScene, true);
              set.GetDescriptorString(text, fScene, true);
              rise.GetDescriptorString(text, fScene, true);
            }),
            1u);
  EXPECT_EQ(rise.GetCondition(), static_cast<UInt32>(TSelection::kRisesAndSets));
  EXPECT_GT(text.Length(), 0);
  // Another object, then the first again, in the same frame; then the next frame.
  EXPECT_EQ(computations([&] { vegaRise.GetDescriptorString(text, fScene, true); }), 1u);
  EXPECT_EQ(computations([&] { set.GetDescriptorString(text, fScene, true); }), 1u);
  fScene->Draw(nullptr);
  EXPECT_EQ(computations([&] {
              rise.GetDescriptorString(text, fScene, true);
              set.GetDescriptorString(text, fScene, true);
            }),
            1u);
}

TEST_F(SelectionInfoAtoms, TheXMLFormIsWellFormedAndHoldsTheMagnitudeRow) {
  ShowAt(45.0, 10.0, 2461110.333333);
  TPlanetSelection jupiter(kJupiterID);
  TArray<AtomTypeT> magnitudeOnly;
  magnitudeOnly.AddItem(2705);
  std::string xml = "untouched";
  jupiter.WriteInfoAtomsAsXML(fSituation, xml, magnitudeOnly, true);
  LStr255 magnitude;
  jupiter.GetAtomDescriptor(2705, fSituation, magnitude, nullptr, true);
  LStr255 title(10007, 12);
  title.ToCamelcaseFasterANSIonly();
  const std::string element = Text(title);
  EXPECT_NE(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<objectInfo><" + element + ">" + Text(magnitude) + "</" + element + "></objectInfo>"),
            std::string::npos)
      << xml;

  // Every standard row of a body, then xmllint on the document.
  std::string all;
  jupiter.WriteInfoAtomsAsXML(fSituation, all, TArray<AtomTypeT>(), true);
  testsupport::ScratchFolder folder("selection-xml");
  const std::string path = folder.String() + "/jupiter.xml";
  std::ofstream(path) << all;
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << all;

  // A point without a magnitude: an empty objectInfo.
  TSpotSelection spot(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates, -1.0, -1.0);
  std::string empty;
  spot.WriteInfoAtomsAsXML(fSituation, empty, magnitudeOnly, true);
  EXPECT_NE(empty.find("<objectInfo/>"), std::string::npos) << empty;

  // Without a scene showing the situation the string is left alone.
  TSituation* unseen = ObserverAt(45.0, 10.0, 2461110.333333);
  std::string kept = "kept";
  jupiter.WriteInfoAtomsAsXML(unseen, kept, magnitudeOnly, true);
  EXPECT_EQ(kept, "kept");
}

}  // namespace
}  // namespace scenetest
