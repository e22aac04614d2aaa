// Observing lists grow one object at a time and every change is written at once: 1,000 spots
// added one by one to the chosen list of the planner panel (each add writes the whole list
// and shows it again), then the session browser filled from that list with every row's
// circumstances computed (altitude, azimuth, rise, transit, set). Counters: "ms_per_add",
// "ms_last_add", "ms_fill" and "rows". Needs the data folder (target corvantis_data).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "find/TSelectionItem.h"
#include "selection/TSpotSelection.h"
#include "tests/observing/lists/ObservingListsFixture.h"

namespace {

class ListsBenchSky : public liststest::ListsSky {
 public:
  void TestBody() override {}
  bool Start() {
    SetUp();
    if (!fReady) return false;
    OpenPanel();
    return fLists != nullptr;
  }
  void Stop() { TearDown(); }
  TObservingListsBrowser* Lists() { return fLists; }
  TSessionBrowser* Session() { return fSession; }
  std::vector<TSelectionItem*> Rows() { return SessionRows(); }
};

void BM_AddThousandObjectsThenFillTheSession(benchmark::State& state) {
  ListsBenchSky sky;
  if (!sky.Start()) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  constexpr int kObjects = 1000;
  for (auto _ : state) {
    TObservingListItem* list = sky.Lists()->CreateNewObservingList(nullptr);
    double total = 0.0, last = 0.0;
    for (int i = 0; i < kObjects; ++i) {
      TSpotSelection spot(TPolar(i * 0.00628, (i % 157) * 0.01 - 0.78, 1.0), kJ2000Coordinates);
      const auto start = std::chrono::steady_clock::now();
      sky.Lists()->AddSelectionToList(list, &spot);
      last = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      total += last;
    }
    const auto start = std::chrono::steady_clock::now();
    sky.Lists()->FillCurrentListBrowser(list);
    for (TSelectionItem* row : sky.Rows()) {
      row->ComputeAltAz();
      row->ComputeRiseSetTransit();
    }
    state.counters["ms_fill"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["ms_per_add"] = total / kObjects;
    state.counters["ms_last_add"] = last;
    state.counters["rows"] = double(sky.Rows().size());
  }
  sky.Stop();
}
BENCHMARK(BM_AddThousandObjectsThenFillTheSession)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
