// The events panel's search: all six searches switched on with their default settings, over
// one year (2026) for an observer at Greenwich, into the panel's events list, once with the
// list as the progress display (its text and turning mark at their pace, as the panel runs
// them) and once without any. Counters: "seconds" for the whole run, "longest_stall_ms"
// between two calls of the progress display (with it), "events" listed and "layout_passes"
// of the list. The list has no window here, so the progress display changes its text and
// mark without painting them. Needs the data folder (target corvantis_data).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include "document/TSituation.h"
#include "events/TEventOptions.h"
#include "events/UInterestingEvents.h"
#include "events/browser/TEventsBrowser.h"
#include "foundation/files/LStream.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double k2026 = 2461041.5;  // 2026 January 1, 0h UT
constexpr double kYear = 365.0;

// The panel's events list, timing the gaps between its progress calls and counting its
// layout passes.
class MeteredEventsBrowser : public TEventsBrowser {
 public:
  using TEventsBrowser::TEventsBrowser;
  void SpinChasingArrows(const LStr255& text) override {
    Tick();
    TEventsBrowser::SpinChasingArrows(text);
  }
  void SearchesEnded() override {
    Tick();
    TEventsBrowser::SearchesEnded();
  }
  void AdjustImageSize(bool refreshHeader) override {
    if (!GetDeferAdjustment()) ++fLayoutPasses;
    TEventsBrowser::AdjustImageSize(refreshHeader);
  }
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    fLongest = std::max(fLongest, std::chrono::duration<double, std::milli>(now - fLast).count());
    fLast = now;
  }
  std::chrono::steady_clock::time_point fLast = std::chrono::steady_clock::now();
  double fLongest = 0.0;
  int fLayoutPasses = 0;
};

struct Sky {
  Sky() {
    if (!testsupport::PlanetsDataFolder::IsBuilt()) return;
    planets = std::make_unique<testsupport::PlanetsDataFolder>(registry);
    planets->Install();
    planets->StartOptions();
    TSituation::SetupToolboxStatics();
    TSceneSelectionSkyServices::Install();
    switches.fill(true);
    TEventOptions::SetOnOffPreferences({&switches[0], &switches[1], &switches[2], &switches[3], &switches[4],
                                        &switches[5]});
    search = std::make_unique<TSituation>();
    auto* location = new TPlanetLocation(kEarthID);
    search->SetLocation(location, false, false);
    location->SetLatitude(51.4779 * 3.141592653589793 / 180.0, false, false);
    TEventOptions::AddEventOptionsToSituation(search.get());
    ready = true;
  }
  ~Sky() {
    TSceneSelectionSkyServices::DisposeSituations();
    search.reset();
    TEventOptions::SetOnOffPreferences({});
    if (planets) planets->Finish();
  }
  std::unique_ptr<MeteredEventsBrowser> NewList() {
    SPaneInfo pane;
    pane.width = 600;
    pane.height = 400;
    pane.visible = pane.enabled = 1;
    auto list = std::make_unique<MeteredEventsBrowser>(pane, SViewInfo{}, LStr255("Events"), nullptr);
    list->SetSituation(search.get());
    list->AddEventColumns();
    return list;
  }
  std::unique_ptr<TLHList> registry;
  std::unique_ptr<testsupport::PlanetsDataFolder> planets;
  std::unique_ptr<TSituation> search;  // the panel's private situation of the start date
  std::array<bool, TEventOptions::kSearchCount> switches{};
  bool ready = false;
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

void RunYear(benchmark::State& state, bool withProgress) {
  Sky& sky = TheSky();
  if (!sky.ready) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<MeteredEventsBrowser> list = sky.NewList();
    sky.search->GetTime()->SetJulianDate(k2026);
    list->fLast = std::chrono::steady_clock::now();
    const auto start = std::chrono::steady_clock::now();
    if (withProgress) {
      list->CreateAndAddEventsForSituation(sky.search.get(), k2026 + kYear);
    } else {
      list->GetEvents().CreateEventsForSituation(sky.search.get(), k2026 + kYear, nullptr);
      list->AddEvents(sky.search.get(), false, false);
      list->Refresh();
    }
    state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (withProgress) state.counters["longest_stall_ms"] = list->fLongest;
    state.counters["events"] = double(list->GetEvents().fEvents.GetCount());
    state.counters["layout_passes"] = double(list->fLayoutPasses);
  }
}

void BM_PanelSearchesAYearWithProgress(benchmark::State& state) { RunYear(state, true); }
void BM_PanelSearchesAYearWithoutProgress(benchmark::State& state) { RunYear(state, false); }

BENCHMARK(BM_PanelSearchesAYearWithProgress)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PanelSearchesAYearWithoutProgress)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
