// The planetary event, appulse and meteor-shower searches over the hundred years from 2000,
// each in one run as the events panel starts it, for an observer at Greenwich, and the
// planetary events over the year 2000 (the events panel's usual span). Counters:
// "seconds" (the run) and "longest_stall_ms" (the longest time between two progress reports,
// during which the main thread draws nothing), and the events found. Needs the data folder
// (target corvantis_data).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "events/TAppulseEventOptions.h"
#include "events/TEventSearchProgress.h"
#include "events/TMeteorShowerEventOptions.h"
#include "events/TPlanetaryEventOptions.h"
#include "events/UInterestingEvents.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/TLHList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "selection/TSelectionHost.h"
#include "document/UOptions.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace {

// Times the event searches with one routine: each benchmark hands Measure a lambda that runs its
// search, and Measure sets the observer's clock, times the call and turns the readings of a
// StallWatch into counters. The observer and the data behind it are built once, at the first
// benchmark that asks, and shared by the later ones. A run therefore has to set the date again and
// put back whatever global state it changes. Without the data folder a benchmark ends with an
// error and measures nothing.
constexpr double kStart = 2451544.5;  // 2000 January 1
constexpr double kEnd = kStart + 36525.0;

using Clock = std::chrono::steady_clock;

// The longest time between two reports of a run.
class StallWatch : public TEventSearchProgress {
 public:
  // Needed before a run: a default time_point is the clock's epoch, so the first gap would
  // otherwise be counted from there.
  void Start() {
    fLast = Clock::now();
    fLongest = 0.0;
  }
  void SpinChasingArrows(const LStr255&) override { Mark(); }
  void SearchesEnded() override { Mark(); }
  // Keeps the largest gap between successive marks: marks at 0, 40 and 45 ms leave 40.
  void Mark() {
    const auto now = Clock::now();
    fLongest = std::max(fLongest, std::chrono::duration<double, std::milli>(now - fLast).count());
    fLast = now;
  }
  Clock::time_point fLast;
  double fLongest = 0.0;
};

// The bodies by their names, as the program's layers find them.
class BodiesByName : public TSelectionHost {
 public:
  // Makes a new selection at each call and goes by the name alone, so the type in a definition
  // plays no part here. An unknown name gives null.
  TSelection* FindSelectionFromName(const LStr255& name, TSituation*, ObjectType) override {
    const std::string text = ToStdString(name);
    if (text == "Moon") return new TPlanetSelection(kMoonID);
    if (text == "Venus") return new TPlanetSelection(3);
    return nullptr;
  }
};

struct Sky {
  // The early return leaves planets and user null and ready false, a state the destructor also
  // accepts.
  Sky() {
    if (!testsupport::PlanetsDataFolder::IsBuilt()) return;
    planets = std::make_unique<testsupport::PlanetsDataFolder>(registry);
    planets->Install();
    planets->StartOptions();
    TSituation::SetupToolboxStatics();
    TSceneSelectionSkyServices::Install();
    TSelectionHost::Set(&host);
    user = std::make_unique<TSituation>();
    auto* location = new TPlanetLocation(kEarthID);
    user->SetLocation(location, false, false);
    // The latitude goes in as radians: 51.4779 degrees become about 0.8985.
    location->SetLatitude(51.4779 * 0.017453292519943295, false, false);
    ready = true;
  }
  ~Sky() {
    // The host is a member of this object, so the global pointer to it is withdrawn before the
    // member goes.
    TSelectionHost::Set(nullptr);
    TSceneSelectionSkyServices::DisposeSituations();
    user.reset();
    if (planets) planets->Finish();
  }
  // Declared before planets, which is built on a reference to it; members are destroyed in reverse
  // order, so planets goes first.
  std::unique_ptr<TLHList> registry;
  std::unique_ptr<testsupport::PlanetsDataFolder> planets;
  std::unique_ptr<TSituation> user;
  BodiesByName host;
  bool ready = false;
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

template <class Run>
void Measure(benchmark::State& state, Run run, double end = kEnd) {
  Sky& sky = TheSky();
  if (!sky.ready) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  StallWatch watch;
  double seconds = 0.0, stall = 0.0, found = 0.0;
  for (auto _ : state) {
    UInterestingEvents events;
    // A search is told only its end; its start is the observer's date, which an earlier run may
    // have moved.
    sky.user->GetTime()->SetJulianDate(kStart);
    watch.Start();
    const auto start = Clock::now();
    run(sky.user.get(), end, events, watch);
    // Closes the last gap, from the final report to the return, which would otherwise go
    // unmeasured.
    watch.Mark();
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    stall = watch.fLongest;
    found = double(events.fEvents.GetCount());
  }
  state.counters["seconds"] = seconds;
  state.counters["longest_stall_ms"] = stall;
  state.counters["events"] = found;
}

void BM_PlanetaryEventsHundredYears(benchmark::State& state) {
  Measure(state, [](TSituation* user, double end, UInterestingEvents& events, StallWatch& watch) {
    TPlanetaryEventOptions search(TEventOptions::kEventOptionsID);
    search.CreateAndAddInterestingEvents(user, end, &events.fEvents, &watch);
  });
}

void BM_PlanetaryEventsOneYear(benchmark::State& state) {
  Measure(
      state,
      [](TSituation* user, double end, UInterestingEvents& events, StallWatch& watch) {
        TPlanetaryEventOptions search(TEventOptions::kEventOptionsID);
        search.CreateAndAddInterestingEvents(user, end, &events.fEvents, &watch);
      },
      kStart + 366.0);
}

void BM_AppulsesHundredYears(benchmark::State& state) {
  Measure(state, [](TSituation* user, double end, UInterestingEvents& events, StallWatch& watch) {
    TAppulseEventOptions search(TEventOptions::kEventOptionsID);
    for (const char* first : {"Moon", "Venus"}) {
      TAppulseEventDef definition;
      definition.fFirstObjectName = LStr255(first);
      definition.fFirstObjectType = 'xxxx';
      definition.fSecondObjectName = LStr255("Every");
      definition.fSecondObjectType = 'sPxx';
      definition.fMaxSeparation = first[0] == 'M' ? 3.0 : 1.0;
      // FindAppulseEvents is given no progress display, so the marks are set by hand and the stall
      // is the longer of the two whole searches.
      watch.Mark();
      search.FindAppulseEvents(user, end, &definition, &events.fEvents);
    }
  });
}

void BM_MeteorShowersHundredYears(benchmark::State& state) {
  Measure(state, [](TSituation* user, double end, UInterestingEvents& events, StallWatch& watch) {
    // The shower files are in the built data folder, not in the planets' folder of the sky.
    const LFile planets = UOptions::sDataFolder;
    // The folder is a global the other benchmarks share, so the old value is put back after the
    // search.
    UOptions::sDataFolder = LFile(testsupport::BuiltDataFolder());
    TMeteorShowerEventOptions search(TEventOptions::kEventOptionsID);
    search.CreateAndAddInterestingEvents(user, end, &events.fEvents, &watch);
    UOptions::sDataFolder = planets;
  });
}

}  // namespace

// One fixed iteration keeps the library from repeating a long search to fill its minimum time.
BENCHMARK(BM_PlanetaryEventsHundredYears)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanetaryEventsOneYear)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AppulsesHundredYears)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MeteorShowersHundredYears)->Unit(benchmark::kMillisecond)->Iterations(1);
