// The moon-phase, eclipse and planetary-moon searches, each over a century (2000-2100) for an
// observer at Greenwich, once each, and the moon phases over the year 2000. Counters: "seconds" for the whole search, which runs on
// the main thread while no sky is drawn, "longest_stall_ms" for the longest time between two
// calls of the progress display (the only moments the search gives the window), and
// "evaluations" (the search's own count: body position updates for the phases, eclipse
// states for the eclipses, records plus state tests for the planetary moons). Needs the data
// folder (target corvantis_data).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "document/TSituation.h"
#include "events/TEventSearchProgress.h"
#include "events/TInterestingEvent.h"
#include "events/TMoonPhaseEventOptions.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "events/TPlanetaryMoonEventOptions.h"
#include "events/UInterestingEvents.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double k2000 = 2451544.5;
constexpr double kCentury = 36525.0;

struct Sky {
  Sky() {
    if (!testsupport::PlanetsDataFolder::IsBuilt()) return;
    planets = std::make_unique<testsupport::PlanetsDataFolder>(registry);
    planets->Install();
    planets->StartOptions();
    TSituation::SetupToolboxStatics();
    TSceneSelectionSkyServices::Install();
    user = std::make_unique<TSituation>();
    auto* location = new TPlanetLocation(kEarthID);
    user->SetLocation(location, false, false);
    location->SetLatitude(51.4779 * 3.141592653589793 / 180.0, false, false);
    ready = true;
  }
  ~Sky() {
    TSceneSelectionSkyServices::DisposeSituations();
    user.reset();
    if (planets) planets->Finish();
  }
  std::unique_ptr<TLHList> registry;
  std::unique_ptr<testsupport::PlanetsDataFolder> planets;
  std::unique_ptr<TSituation> user;
  bool ready = false;
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

// Times the gaps between the search's progress calls.
class StallMeter : public TEventSearchProgress {
 public:
  void SpinChasingArrows(const LStr255&) override { Tick(); }
  void SearchesEnded() override { Tick(); }
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    fLongest = std::max(fLongest, std::chrono::duration<double, std::milli>(now - fLast).count());
    fLast = now;
  }
  std::chrono::steady_clock::time_point fLast = std::chrono::steady_clock::now();
  double fLongest = 0.0;
};

template <typename Search>
void RunCentury(benchmark::State& state, UInt64 (*evaluations)(const Search&), double days = kCentury) {
  Sky& sky = TheSky();
  if (!sky.ready) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  for (auto _ : state) {
    Search search(TEventOptions::kEventOptionsID);
    sky.user->GetTime()->SetJulianDate(k2000);
    UInterestingEvents events;
    StallMeter meter;
    const auto start = std::chrono::steady_clock::now();
    search.CreateAndAddInterestingEvents(sky.user.get(), k2000 + days, &events.fEvents, &meter);
    meter.Tick();
    state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["longest_stall_ms"] = meter.fLongest;
    state.counters["events"] = double(events.fEvents.GetCount());
    state.counters["evaluations"] = double(evaluations(search));
  }
}

void BM_MoonPhasesOverACentury(benchmark::State& state) {
  RunCentury<TMoonPhaseEventOptions>(state, [](const TMoonPhaseEventOptions& s) { return s.GetLastEvaluationCount(); });
}
void BM_MoonPhasesOverAYear(benchmark::State& state) {
  RunCentury<TMoonPhaseEventOptions>(
      state, [](const TMoonPhaseEventOptions& s) { return s.GetLastEvaluationCount(); }, 366.0);
}
void BM_EclipsesOverACentury(benchmark::State& state) {
  RunCentury<TMoonSunEclipseEventOptions>(state,
                                          [](const TMoonSunEclipseEventOptions& s) { return s.GetLastEvaluationCount(); });
}
void BM_JupitersMoonsOverACentury(benchmark::State& state) {
  RunCentury<TPlanetaryMoonEventOptions>(state, [](const TPlanetaryMoonEventOptions& s) {
    return s.GetLastSampleCount() + s.GetLastEvaluationCount();
  });
}

BENCHMARK(BM_MoonPhasesOverACentury)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MoonPhasesOverAYear)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EclipsesOverACentury)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_JupitersMoonsOverACentury)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
