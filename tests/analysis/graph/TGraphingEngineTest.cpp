// The graphing engine over the built data folder's planets: the values of a planet, the Moon
// and a star against PyEphem and against the program's own positions, the elongation graph
// putting the Sun first, the ring of records, and the refinement of the Sun-Moon separation
// minima.
//
// Reference values: tests/fixtures/analysis/graph/make_graph_values.py (PyEphem 4.1.4) wrote
// graph_values.csv.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/graph/TConjunctionPrefs.h"
#include "analysis/graph/TGraphingEngine.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/files/TExportText.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "selection/TSpotSelection.h"
#include "tests/scene/planets/SelectionSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Durations.h"
#include "tests/support/PlanetIDs.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

using testsupport::kMinute;
using testsupport::kMarsID;
using testsupport::kJupiterID;

struct Reference {
  double latitude, longitude, jd;
  double marsAltitude, moonAltitude, siriusAltitude;  // degrees
  double marsDistance;                                 // AU
  double moonMarsSeparation, jupiterElongation;        // degrees
};

void ReadReferences(std::vector<Reference>& cases, std::vector<double>& newMoons,
                    std::vector<double>* passes = nullptr) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/analysis/graph/graph_values.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("newmoon,", 0) == 0) {
      newMoons.push_back(std::stod(line.substr(8)));
      continue;
    }
    if (line.rfind("satellite,", 0) == 0) {
      if (passes != nullptr) passes->push_back(std::stod(line.substr(10)));
      continue;
    }
    std::stringstream s(line);
    std::string f;
    double v[9];
    for (double& x : v) {
      std::getline(s, f, ',');
      x = std::stod(f);
    }
    cases.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
  }
}

// Sirius at its J2000 place.
std::unique_ptr<TSpotSelection> Sirius() {
  auto star = std::make_unique<TSpotSelection>(TPolar((6.0 + 45.0 / 60.0 + 8.917 / 3600.0) * 15.0 * M_PI / 180.0,
                               -(16.0 + 42.0 / 60.0 + 58.02 / 3600.0) * M_PI / 180.0, 1.0),
                        kJ2000Coordinates);
  star->SetSelectable(true);
  return star;
}

class GraphingEngine : public SelectionSky {
 protected:
  // An engine whose situation stands where the user's does.
  std::unique_ptr<TGraphingEngine> EngineAt(double latitude, double longitude, double jd) {
    fUser = ObserverAt(latitude, longitude, jd);
    auto engine = std::make_unique<TGraphingEngine>(nullptr);
    engine->GetSituation()->SynchronizeWith(fUser);
    return engine;
  }
  static TValueRecord Record(TGraphingEngine& engine, double jd, SInt32 mode) {
    TValueRecord record;
    record.fJulianDate = jd;
    record.fMode = mode;
    TCartesian reference;
    engine.CalculateValueRecord(record, reference, true, false);
    return record;
  }
  TSituation* fUser = nullptr;
};

TEST_F(GraphingEngine, ValuesAgreeWithPyEphemAndWithTheProgramsOwnPositions) {
  std::vector<Reference> cases;
  std::vector<double> newMoons;
  ReadReferences(cases, newMoons);
  ASSERT_EQ(cases.size(), 6u);
  for (const Reference& c : cases) {
    SCOPED_TRACE(testing::Message() << c.latitude << " " << c.longitude << " JD " << c.jd);
    auto engine = EngineAt(c.latitude, c.longitude, c.jd);
    TPlanetSelection mars(kMarsID), moon(kMoonID);
    const auto sirius = Sirius();
    engine->StartChartingSelection(moon);
    engine->StartChartingSelection(mars);
    engine->StartChartingSelection(sirius.get());
    ASSERT_EQ(engine->GetNumberOfSelections(), 3);

    const TValueRecord altitudes = Record(*engine, c.jd, kGraphAltitude);
    // The program's own altitudes, from the selections' local places in the same situation.
    TSituation* own = engine->GetSituation();
    for (int i = 0; i < 3; ++i) {
      TSelection* object = nullptr;
      engine->GetSelectionForIndex(i + 1, object);
      TCartesian j2000, local;
      object->GetCentreFloat(own, j2000);
      own->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, j2000, local);
      EXPECT_NEAR(altitudes.fValue[i], TPolar(local).theta, kArcsecond) << "object " << i + 1;
    }
    EXPECT_NEAR(altitudes.fValue[0], c.moonAltitude * M_PI / 180.0, 60 * kArcsecond) << "Moon";
    // PyEphem's places carry aberration and nutation; the program's bare J2000 position of
    // the star, and its planets' places, reach these.
    EXPECT_NEAR(altitudes.fValue[1], c.marsAltitude * M_PI / 180.0, 20 * kArcsecond) << "Mars";
    EXPECT_NEAR(altitudes.fValue[2], c.siriusAltitude * M_PI / 180.0, 25 * kArcsecond) << "Sirius";

    const TValueRecord separations = Record(*engine, c.jd, kGraphSeparation);
    // The first object from itself: nothing, to the last bit of its two computed directions
    // (an angle taken through its cosine resolves nothing below 1.5e-8 rad).
    EXPECT_NEAR(separations.fValue[0], 0.0f, 3e-8f);
    EXPECT_NEAR(separations.fValue[1], c.moonMarsSeparation * M_PI / 180.0, 60 * kArcsecond);
    const TValueRecord distances = Record(*engine, c.jd, kGraphDistance);
    // PyEphem gives the distance light travelled (Mars where the light left it, up to 20
    // minutes earlier, at up to 20 km/s along the line of sight); the program the geometric.
    EXPECT_NEAR(distances.fValue[1], c.marsDistance, 1.5e-4);
    // Sizes: half the apparent diameters, none for the bare position.
    EXPECT_NEAR(distances.fHalfSize[0], moon.GetAngularSize(own) * 0.5, 1e-7);
    EXPECT_EQ(distances.fHalfSize[2], kNoHalfSize);
  }
}

TEST_F(GraphingEngine, TheElongationGraphPutsTheSunFirstAndMeasuresAlongTheEcliptic) {
  std::vector<Reference> cases;
  std::vector<double> newMoons;
  ReadReferences(cases, newMoons);
  const Reference& c = cases.front();
  auto engine = EngineAt(c.latitude, c.longitude, c.jd);
  engine->StartChartingSelection(TPlanetSelection(kMarsID));
  engine->StartChartingSelection(TPlanetSelection(kJupiterID));
  TConjunctionPrefs prefs;
  prefs.fGraphMode = kGraphElongation;
  engine->SetCentralTime(c.jd);
  engine->SetTimeRange(2.0);
  engine->UpdateValues(30.0f, prefs);
  ASSERT_EQ(engine->GetNumberOfSelections(), 3);
  const TPlanetSelection sun(kSunID), jupiter(kJupiterID);
  EXPECT_EQ(engine->GetSelectionNumber(&sun), 1);
  EXPECT_EQ(engine->GetSelectionNumber(&jupiter), 3);
  const TValueRecord record = Record(*engine, c.jd, kGraphElongation);
  EXPECT_EQ(record.fValue[0], 0.0f);
  EXPECT_NEAR(record.fValue[2], c.jupiterElongation * M_PI / 180.0, 60 * kArcsecond);
  // West of the Sun is negative (the last case: Jupiter 76 degrees west).
  const Reference& west = cases[2];
  EXPECT_LT(Record(*engine, west.jd, kGraphElongation).fValue[2], 0.0f);
  EXPECT_NEAR(Record(*engine, west.jd, kGraphElongation).fValue[2], west.jupiterElongation * M_PI / 180.0,
              120 * kArcsecond);
}

TEST_F(GraphingEngine, TheRingOfRecordsKeepsWhatAShiftLeavesInPlace) {
  auto engine = EngineAt(51.4779, 0.0, 2461109.75);
  engine->StartChartingSelection(TPlanetSelection(kMarsID));
  TConjunctionPrefs prefs;
  prefs.fShowDaylight = false;

  struct Range {
    double asked, kept;
  };
  for (const Range& r : {Range{0.0, TGraphingEngine::kMinimumTimeRange}, Range{1e9, 365250.0}, Range{10.0, 10.0}}) {
    engine->SetTimeRange(r.asked);
    EXPECT_DOUBLE_EQ(engine->GetTimeRange(), r.kept) << r.asked;
  }
  engine->SetCentralTime(2461109.75);
  engine->UpdateValues(400.0f, prefs);
  ASSERT_EQ(engine->GetRecordCount(), 137);
  EXPECT_DOUBLE_EQ(engine->GetTimeStep(), 10.0 / 134.0);
  // The same span again keeps the records.
  engine->SetTimeRange(10.0);
  EXPECT_FALSE(engine->NeedsUpdate());

  struct Shift {
    double fraction;
    bool keepsSome;
  };
  for (const Shift& s : {Shift{0.4, true}, Shift{-0.4, true}, Shift{0.6, false}}) {
    SCOPED_TRACE(s.fraction);
    std::vector<double> before;
    for (long k = 0; k < engine->GetRecordCount(); ++k) before.push_back(engine->GetValueRecord(k)->fJulianDate);
    const UInt64 evaluations = engine->GetEvaluationCount();
    engine->SetCentralTime(engine->GetCentralTime() + s.fraction * 10.0);
    engine->UpdateValues(400.0f, prefs);
    const UInt64 computed = engine->GetEvaluationCount() - evaluations;
    long unchanged = 0;
    for (long k = 0; k < engine->GetRecordCount(); ++k)
      if (std::find(before.begin(), before.end(), engine->GetValueRecord(k)->fJulianDate) != before.end()) ++unchanged;
    EXPECT_EQ(long(computed) + unchanged, engine->GetRecordCount());
    if (s.keepsSome) {
      // 0.4 of 134 steps: only the records that fall in are computed (forwards 55, the
      // first record staying a step before the window's start).
      EXPECT_LT(computed, 60u);
      if (s.fraction > 0.0 && s.fraction < 0.5) {
        EXPECT_GE(computed, 54u);
      }
    } else {
      EXPECT_EQ(computed, 137u);
    }
    // The records lie on their nominal times.
    for (long k = 0; k < engine->GetRecordCount(); ++k)
      EXPECT_NEAR(engine->GetValueRecord(k)->fJulianDate, engine->GetFirstRecordTime() + k * engine->GetTimeStep(),
                  1e-7);
  }
}

TEST_F(GraphingEngine, SunMoonSeparationMinimaLandOnRecordsAtTheNewMoons) {
  std::vector<Reference> cases;
  std::vector<double> minima;
  ReadReferences(cases, minima);
  ASSERT_EQ(minima.size(), 2u);
  const double start = 2461041.5;  // 2026-01-01 0h UT
  auto engine = EngineAt(51.4779, 0.0, start);
  engine->StartChartingSelection(TPlanetSelection(kSunID));
  engine->StartChartingSelection(TPlanetSelection(kMoonID));
  TConjunctionPrefs prefs;
  prefs.fGraphMode = kGraphSeparation;
  prefs.fShowDaylight = false;
  engine->SetTimeRange(60.0);
  engine->SetCentralTime(start + 30.0);
  engine->UpdateValues(400.0f, prefs);
  ASSERT_EQ(engine->GetRecordCount(), 137);
  std::vector<double> refined;  // records off their nominal times
  for (long k = 0; k < engine->GetRecordCount(); ++k) {
    const double t = engine->GetValueRecord(k)->fJulianDate;
    if (std::fabs(t - (engine->GetFirstRecordTime() + k * engine->GetTimeStep())) > 1e-6) refined.push_back(t);
  }
  ASSERT_EQ(refined.size(), 2u);
  // The search stops once its bracket is 4 minutes wide: its point lies within 2 of the least.
  for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(refined[i], minima[i], 2 * kMinute) << i;
}

TEST_F(GraphingEngine, AnEarthSatellitesAltitudeMaximaLandOnRecordsAtItsCulminations) {
  std::vector<Reference> cases;
  std::vector<double> minima, passes;
  ReadReferences(cases, minima, &passes);
  ASSERT_FALSE(passes.empty());
  const double start = 2458139.5;  // 2018-01-21 0h UT, a day after the elements' epoch
  auto engine = EngineAt(51.4779, 0.0, start);
  TDynamicPlanet* body = engine->GetSituation()->FindPlanetByNameAndType(LStr255("JPSS-1"), kSatelliteType);
  if (body == nullptr) GTEST_SKIP() << "the data folder has no JPSS-1";
  const TPlanetSelection satellite(body->GetStaticPlanet());
  engine->StartChartingSelection(satellite);
  TConjunctionPrefs prefs;
  prefs.fGraphMode = kGraphAltitude;
  prefs.fShowDaylight = false;
  engine->SetTimeRange(0.5);
  engine->SetCentralTime(start + 0.25);
  engine->UpdateValues(400.0f, prefs);
  std::vector<double> refined;
  for (long k = 0; k < engine->GetRecordCount(); ++k) {
    const double t = engine->GetValueRecord(k)->fJulianDate;
    if (std::fabs(t - (engine->GetFirstRecordTime() + k * engine->GetTimeStep())) > 1e-6) refined.push_back(t);
  }
  // Every pass above the horizon has its culmination on a record (maxima below the horizon
  // are refined too).
  for (double pass : passes) {
    double nearest = 1e9;
    for (double t : refined) nearest = std::min(nearest, std::fabs(t - pass));
    EXPECT_LT(nearest, kMinute) << "pass at JD " << std::setprecision(12) << pass;
  }
}

// Io's shadow on Jupiter: once an orbit (1.77 days), for about 2.2 hours, and, Jupiter
// being 9 days past opposition, a little after Io's own transit (whose contacts agree with
// PyEphem's positions of Io to a few minutes).
TEST_F(GraphingEngine, IosShadowCrossesJupiterOnceAnOrbitForAboutTwoHours) {
  constexpr PlanetID kIoID = 10;
  const double start = 2461068.5;  // 2026-01-19 0h UT (Jupiter at opposition on 2026-01-10)
  auto engine = EngineAt(51.4779, 0.0, start);
  engine->StartChartingSelection(TPlanetSelection(kIoID));
  TConjunctionPrefs prefs;
  prefs.fShowDaylight = false;
  engine->SetTimeRange(4.0);
  engine->SetCentralTime(start + 2.0);
  engine->UpdateValues(3456.0f, prefs);  // 1156 records, 5 minutes apart
  struct Interval {
    double from, to;
  };
  std::vector<Interval> shadows, transits;
  for (int which = 0; which < 2; ++which) {
    std::vector<Interval>& out = which == 0 ? shadows : transits;
    bool inside = false;
    for (long k = 0; k < engine->GetRecordCount(); ++k) {
      const TValueRecord* record = engine->GetValueRecord(k);
      const bool flag = which == 0 ? record->fCastingShadow[0] : record->fTransiting[0];
      if (flag && !inside) out.push_back({record->fJulianDate, record->fJulianDate});
      if (flag) out.back().to = record->fJulianDate;
      inside = flag;
    }
  }
  ASSERT_GE(shadows.size(), 2u);
  EXPECT_EQ(shadows.size(), transits.size());
  for (size_t i = 0; i < shadows.size(); ++i) {
    SCOPED_TRACE(i);
    const Interval& s = shadows[i];
    if (s.from == engine->GetValueRecord(0)->fJulianDate || s.to == engine->GetValueRecord(engine->GetRecordCount() - 1)->fJulianDate)
      continue;  // cut by the window
    EXPECT_GT(s.to - s.from, 1.8 / 24.0);
    EXPECT_LT(s.to - s.from, 2.6 / 24.0);
    if (i + 1 < shadows.size()) {
      EXPECT_NEAR(shadows[i + 1].from - s.from, 1.769, 0.05);
    }
    // After the transit's start, within an hour of it.
    EXPECT_GT(s.from, transits[i].from);
    EXPECT_LT(s.from - transits[i].from, 1.0 / 24.0);
  }
}

TEST_F(GraphingEngine, SelectionNumbersAndTheThirteenthObject) {
  auto engine = EngineAt(51.4779, 0.0, 2461109.75);
  const TPlanetSelection mars(kMarsID);
  EXPECT_EQ(engine->GetSelectionNumber(&mars), -1);
  TSelection* none = reinterpret_cast<TSelection*>(1);
  engine->GetSelectionForIndex(0, none);
  EXPECT_EQ(none, nullptr);
  for (PlanetID id : {1, 2, 3, 5, 6, 9, 17, 28, 34, 10, 11, 12, 13}) engine->StartChartingSelection(TPlanetSelection(id));
  ASSERT_EQ(engine->GetNumberOfSelections(), 13);
  const TValueRecord record = Record(*engine, 2461109.75, kGraphAltitude);
  // Twelve values; the thirteenth object is charted but has none.
  for (int i = 0; i < kMaxChartedObjects; ++i) EXPECT_NE(record.fValue[i], 0.0f) << i;
  // The export names all thirteen and gives values for the first twelve.
  TExportText text;
  engine->AddHeaderLineToTextStream(text);
  engine->AddLineToTextStream(2461109.75, text);
  const std::string out = text.GetUTF8();
  const std::string header = out.substr(0, out.find('\n'));
  const std::string line = out.substr(out.find('\n') + 1);
  EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 3 + 13);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3 + 12);
  EXPECT_EQ(header.substr(0, header.find('\t')), ToStdString(LStr255(10155, 64)));
  // Clearing every situation's selections leaves the charted objects.
  TSituation::RemoveAllSelectionsFromAllSituations();
  EXPECT_EQ(engine->GetNumberOfSelections(), 13);
}

}  // namespace
}  // namespace scenetest
