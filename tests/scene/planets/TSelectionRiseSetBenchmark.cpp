// The rise, transit and set of 300 objects (the find panel's longest list) for an observer
// at latitude 45 degrees over the built data folder's planet files: 290 fixed points spread
// over the sky and the Sun, the Moon and the planets, each computed by the search (as the
// lists' event columns ask) and, for the fixed points, by the closed form. Counters:
// "ms_per_300" (the main thread's stall for the whole list) and "evaluations_per_object"
// (altitude evaluations). Needs the data folder (target corvantis_data).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr int kObjects = 300;
constexpr PlanetID kBodies[] = {1, 2, 3, 5, 6, 9, 11, 13, 14, 15};  // a mix of the Sun, planets and the Moon

struct Sky {
  Sky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    const std::string folder = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(folder + "/Planets.ssd")) return;
    setenv("CORVANTIS_DATA", folder.c_str(), 1);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
    TFileFinder::Init();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    registry.Initialize(nullptr, nullptr);
    TLHList::SetApplicationRegistry(&registry);
    gOptions = new UOptions(&registry);
    TSituation::SetupToolboxStatics();
    TPlanetSelection::RegisterClass();
    TSceneSelectionSkyServices::Install();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    auto* location = new TPlanetLocation(kEarthID);
    situation->SetLocation(location, false, false);
    location->SetLatitude(45.0 * kRadiansPerDegree, false, false);
    location->SetLongitude(10.0 * kRadiansPerDegree, false, false, false);
    situation->GetTime()->SetJulianDate(2461110.25);
    // Fixed points on a spiral that covers the sphere evenly.
    const int points = kObjects - int(std::size(kBodies));
    for (int i = 0; i < points; ++i) {
      const double z = 1.0 - 2.0 * (i + 0.5) / points;
      const double ra = std::fmod(i * 2.399963229728653, 2.0 * M_PI);
      objects.push_back(std::make_unique<TSpotSelection>(TPolar(ra, std::asin(z), 1.0), kJ2000Coordinates, -1.0, -1.0));
    }
    for (PlanetID id : kBodies) objects.push_back(std::make_unique<TPlanetSelection>(id));
    ready = true;
  }
  ~Sky() {
    objects.clear();
    TSceneSelectionSkyServices::DisposeSituations();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
  }

  testsupport::ScratchFolder scratch{"rise-set-bench"};
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::vector<std::unique_ptr<TSelection>> objects;
  bool ready = false;
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

void Measure(benchmark::State& state, unsigned char closedForm) {
  Sky& sky = TheSky();
  if (!sky.ready) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  double total = 0.0, lists = 0.0, evaluations = 0.0;
  for (auto _ : state) {
    const UInt32 before = TSelection::sAltitudeEvaluations;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& object : sky.objects) {
      double rise, transit, set;
      benchmark::DoNotOptimize(
          object->GetRiseSetTransit(sky.situation.get(), rise, transit, set, TSelection::kOwnHorizon, closedForm));
    }
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    evaluations += TSelection::sAltitudeEvaluations - before;
    lists += 1.0;
  }
  state.counters["ms_per_300"] = lists > 0.0 ? total / lists : 0.0;
  state.counters["evaluations_per_object"] = lists > 0.0 ? evaluations / lists / kObjects : 0.0;
}

void BM_EventsOf300ObjectsBySearch(benchmark::State& state) { Measure(state, 0); }
void BM_EventsOf300ObjectsClosedFormForFixedPoints(benchmark::State& state) { Measure(state, 1); }

BENCHMARK(BM_EventsOf300ObjectsBySearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventsOf300ObjectsClosedFormForFixedPoints)->Unit(benchmark::kMillisecond);

}  // namespace
