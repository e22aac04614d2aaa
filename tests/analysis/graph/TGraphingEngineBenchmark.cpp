// The graphing engine charting twelve bodies over one year at a plot width of 400 pixels
// (137 records) for an observer at 45 degrees north over the built data folder's planet
// files: the whole window computed, and the window shifted by a tenth (only the records that
// fall in are computed). Counters: "evaluations_per_record" (records computed per record of
// the ring, 1 for the whole window, about 0.1 for a shift) and "ms_per_shift". Needs the
// data folder (target corvantis_data).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "analysis/graph/TConjunctionPrefs.h"
#include "analysis/graph/TGraphingEngine.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/TLHList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace {

// Measures TGraphingEngine::UpdateValues on engines that NewEngine sets up alike from one shared
// Sky. One benchmark fills a new engine in each iteration, the other keeps moving a single engine
// forward. Both work out their counters from the engine's running evaluation count, and both skip
// with an error when the Sky is not ready.
constexpr PlanetID kBodies[12] = {1, 2, 3, 5, 6, 9, 17, 28, 34, 10, 11, 13};
constexpr double kStart = 2461110.25;
constexpr double kYear = 365.25;

// Holds the planet data and the observer's situation. When the data folder is not built, the
// constructor returns early, leaving the pointers null and ready false, so callers must test ready
// before NewEngine, which uses the situation.
struct Sky {
  Sky() {
    if (!testsupport::PlanetsDataFolder::IsBuilt()) return;
    planets = std::make_unique<testsupport::PlanetsDataFolder>(registry);
    planets->Install();
    planets->StartOptions();
    TSituation::SetupToolboxStatics();
    TPlanetSelection::RegisterClass();
    TSceneSelectionSkyServices::Install();
    user = std::make_unique<TSituation>();
    auto* location = new TPlanetLocation(kEarthID);
    user->SetLocation(location, false, false);
    location->SetLatitude(45.0 * kRadiansPerDegree, false, false);
    location->SetLongitude(10.0 * kRadiansPerDegree, false, false, false);
    user->GetTime()->SetJulianDate(kStart);
    ready = true;
  }
  // The situations go before Finish is called on the planet data they were set up over. The test
  // for null covers the early return of the constructor.
  ~Sky() {
    TSceneSelectionSkyServices::DisposeSituations();
    user.reset();
    if (planets) planets->Finish();
  }
  std::unique_ptr<TGraphingEngine> NewEngine() {
    auto engine = std::make_unique<TGraphingEngine>(nullptr);
    engine->GetSituation()->SynchronizeWith(user.get());
    for (PlanetID id : kBodies) engine->StartChartingSelection(TPlanetSelection(id));
    engine->SetTimeRange(kYear);
    engine->SetCentralTime(kStart);
    return engine;
  }

  // Declared before planets, whose constructor receives it, so that it is destroyed after planets.
  std::unique_ptr<TLHList> registry;
  std::unique_ptr<testsupport::PlanetsDataFolder> planets;
  std::unique_ptr<TSituation> user;
  bool ready = false;
};

// Built on the first call and kept until the program exits, so the benchmarks share one setup,
// made outside their timed loops.
Sky& TheSky() {
  static Sky sky;
  return sky;
}

void BM_TwelveBodiesOverAYear(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!sky.ready) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  TConjunctionPrefs prefs;
  double records = 0.0, evaluations = 0.0;
  for (auto _ : state) {
    // A new engine has no records to keep, so each iteration computes the whole window. Its making
    // counts in the measured time.
    auto engine = sky.NewEngine();
    engine->UpdateValues(400.0f, prefs);
    records += engine->GetRecordCount();
    evaluations += double(engine->GetEvaluationCount());
  }
  state.counters["evaluations_per_record"] = records > 0.0 ? evaluations / records : 0.0;
}

void BM_ShiftByATenthOfTheWindow(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!sky.ready) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  TConjunctionPrefs prefs;
  auto engine = sky.NewEngine();
  // Fills the ring before timing starts, so that the first shift already finds records to keep.
  engine->UpdateValues(400.0f, prefs);
  double shifts = 0.0, total = 0.0, records = 0.0, evaluations = 0.0;
  for (auto _ : state) {
    const UInt64 before = engine->GetEvaluationCount();
    const auto start = std::chrono::steady_clock::now();
    // The centre moves on by 36.525 days each time and is never set back. A tenth of the window's
    // 134 steps is 13.4, so about 14 of the 137 records are new, a ratio near 0.1.
    engine->SetCentralTime(engine->GetCentralTime() + kYear * 0.1);
    engine->UpdateValues(400.0f, prefs);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The engine's count runs on over its whole life, so only the difference belongs to this
    // shift.
    evaluations += double(engine->GetEvaluationCount() - before);
    records += engine->GetRecordCount();
    shifts += 1.0;
  }
  state.counters["ms_per_shift"] = shifts > 0.0 ? total / shifts : 0.0;
  state.counters["evaluations_per_record"] = records > 0.0 ? evaluations / records : 0.0;
}

BENCHMARK(BM_TwelveBodiesOverAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftByATenthOfTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace
