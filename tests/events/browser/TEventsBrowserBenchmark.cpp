// The events browser building 5,000 rows from its event list with its layout adjustment
// deferred (applied once at the end), unfiltered, for an observer at Greenwich. Counter:
// "ms_per_5000". Needs the data folder (target corvantis_data).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "document/TSituation.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventsBrowser.h"
#include "foundation/files/LStream.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr int kRows = 5000;
constexpr double kStart = 2461110.25;

// Everything the benchmark draws on, built in one go by the constructor. When the data folder is
// not built the constructor returns at once, so the pointers stay null and ready stays false;
// callers have to test ready before touching browser or user.
struct Sky {
  Sky() {
    if (!testsupport::PlanetsDataFolder::IsBuilt()) return;
    planets = std::make_unique<testsupport::PlanetsDataFolder>(registry);
    planets->Install();
    planets->StartOptions();
    TSituation::SetupToolboxStatics();
    TSceneSelectionSkyServices::Install();
    user = std::make_unique<TSituation>();
    user->SetLocation(new TPlanetLocation(kEarthID), false, false);
    user->GetTime()->SetJulianDate(kStart);
    SPaneInfo pane;
    pane.width = 600;
    pane.height = 400;
    pane.visible = pane.enabled = 1;
    browser = std::make_unique<TEventsBrowser>(pane, SViewInfo{}, LStr255("Events"), nullptr);
    browser->SetSituation(user.get());
    browser->AddEventColumns();
    for (int i = 0; i < kRows; ++i) {
      // Each event is 0.01 day long with its ideal time halfway, and starts where the one before
      // it ends, so the 5,000 rows run end to end over 50 days.
      auto* event = new TInterestingEvent(kStart + i * 0.01, kStart + i * 0.01 + 0.005, kStart + i * 0.01 + 0.01,
                                          kEventAppulse, nullptr);
      event->SetDescriptor(LStr255("Close approach"));
      browser->GetEvents().fEvents.AddItem(event);
    }
    ready = true;
  }
  ~Sky() {
    // The browser was given a raw pointer to the situation, so it has to go before user does.
    browser.reset();
    TSceneSelectionSkyServices::DisposeSituations();
    user.reset();
    if (planets) planets->Finish();
  }
  std::unique_ptr<TLHList> registry;
  std::unique_ptr<testsupport::PlanetsDataFolder> planets;
  std::unique_ptr<TSituation> user;
  std::unique_ptr<TEventsBrowser> browser;
  bool ready = false;
};

Sky& TheSky() {
  // Built at the first call, not at program start, so the slow set-up falls outside the timed part
  // and is done once for the whole run.
  static Sky sky;
  return sky;
}

void BM_FiveThousandRowsWithLayoutDeferred(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!sky.ready) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  double total = 0.0, runs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The event list is filled once, in Sky, so each pass builds rows from the same events;
    // DoNotOptimize keeps the call's result from being dropped.
    benchmark::DoNotOptimize(sky.browser->AddEvents(sky.user.get(), false, false));
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    runs += 1.0;
  }
  state.counters["ms_per_5000"] = runs > 0.0 ? total / runs : 0.0;
  // Read after the last pass: a figure above 5,000 would mean that rows pile up from one pass to
  // the next.
  state.counters["rows"] = double(sky.browser->GetItems().GetCount());
}

BENCHMARK(BM_FiveThousandRowsWithLayoutDeferred)->Unit(benchmark::kMillisecond);

}  // namespace
