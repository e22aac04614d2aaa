// Picking in a sky view over the built data folder: the real star file and every body of
// the planet files shown, a 1024 x 768 view 60 degrees across aimed at the Milky Way in
// Sagittarius (the densest star field). Each iteration asks the scene for the object under
// a pointer at a new place (the scene's one-place cache never answers), which asks the star
// layer and the planets layer; and the planets layer alone. Counters: "us_per_pick" and
// "hits" (the share of picks that found something). Needs the data folder (target
// corvantis_data).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/stars/TStarLH.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;

struct Sky {
  Sky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    const std::string folder = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(folder + "/Stars.cvdata") || !std::filesystem::exists(folder + "/Planets.ssd")) return;
    setenv("CORVANTIS_DATA", folder.c_str(), 1);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
    TFileFinder::Init();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories& factories = TLayerHandlerFactories::Get();
    factories.fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    factories.fDataFileReaders[TStarLH::kHipparcosTychoFileKind] = &TStarLH::ReadStarCatalogueFile;
    registry.Initialize(nullptr, nullptr);
    TLHList::SetApplicationRegistry(&registry);
    gOptions = new UOptions(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDate(2460600.5);
    window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(kWidth, kHeight, false);
    window->Show();
    SPaneInfo pane;
    pane.width = kWidth;
    pane.height = kHeight;
    pane.enabled = true;
    scene = new TScene(pane, SViewInfo(), situation.get(), 0.3, 1.0, -1.0, -1.0, true);
    scene->PutInside(window.get());
    scene->Show();
    TProjector* projector = scene->GetProjector();
    projector->SetFieldOfView(60.0 * kRadiansPerDegree, 60.0 * kRadiansPerDegree * kHeight / kWidth, false);
    const double ra = 270.0 * kRadiansPerDegree, dec = -25.0 * kRadiansPerDegree;
    projector->SetGazeVector(kJ2000Coordinates,
                             TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)),
                             false);
    scene->Draw(nullptr);
    scene->Draw(nullptr);
    planets = dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer());
  }
  ~Sky() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  // A pointer place that moves over the whole view in a fixed pseudo-random walk.
  FPoint NextPoint() {
    seed = seed * 1103515245u + 12345u;
    const float h = float((seed >> 8) % kWidth);
    seed = seed * 1103515245u + 12345u;
    const float v = float((seed >> 8) % kHeight);
    return FPoint(v, h);
  }

  testsupport::ScratchFolder scratch{"planet-pick-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;          // owned by the window
  TPlanetLayer* planets = nullptr;  // owned by the situation
  UInt32 seed = 12345;
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

template <class Pick>
void Measure(benchmark::State& state, Pick pick) {
  Sky& sky = TheSky();
  if (sky.scene == nullptr || sky.planets == nullptr) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  double total = 0.0, hits = 0.0, count = 0.0;
  for (auto _ : state) {
    const FPoint point = sky.NextPoint();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TSelection> found(pick(sky, point));
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    hits += found != nullptr ? 1.0 : 0.0;
    count += 1.0;
    benchmark::DoNotOptimize(found.get());
  }
  state.counters["us_per_pick"] = count > 0.0 ? total / count : 0.0;
  state.counters["hits"] = count > 0.0 ? hits / count : 0.0;
}

// The scene's pick: selected objects, then every layer (stars, planets...).
void BM_ScenePickInADenseStarField(benchmark::State& state) {
  Measure(state, [](Sky& sky, FPoint point) {
    double distance = 0.0;
    return sky.scene->GetClosest(point, distance);
  });
}
BENCHMARK(BM_ScenePickInADenseStarField)->Iterations(2000);

// The planets layer's pick alone: every body of the planet files asked.
void BM_PlanetLayerPick(benchmark::State& state) {
  Measure(state, [](Sky& sky, FPoint point) { return sky.planets->GetClosest(sky.scene, point, 0.0, 0); });
}
BENCHMARK(BM_PlanetLayerPick)->Iterations(2000);

}  // namespace
