// A flight through the 3D galaxy catalogue at 1024 x 768 on the renderer at hand (the
// software one under scripts/bench): a million synthetic galaxies spread through 300 million
// light-years, and the data folder's catalogue when the build has it. The observer flies a
// scripted straight path from inside the Local Group outwards, one frame a step, looking
// along the path. Counters: frame time (mean, p95, p99, milliseconds), galaxies drawn, near
// galaxies dropped by the full deferred buffer, rendered galaxies per frame, and the
// allocations of the C++ heap made during a frame (0 expected once the first frames are
// past).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/layer/T3dSceneHost.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/layers/universe3d/GalaxyCatalogueFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CountedAllocations.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

// Both sizes keep the 4 : 3 shape of the 60 by 45 degree field of view set in Flight.
constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;
// Must stay at 2 or more, since Step divides by kSteps - 1.
constexpr int kSteps = 120;

// The scene stands alone in its window here, so it is returned as its own view scene.
class SceneAsView : public T3dSceneHost {
 public:
  TViewScene* GetViewScene(TScene* scene) override { return scene; }
};

// Owns everything a flight draws with and installs the process-wide pointers to it. The
// constructor's order matters: environment, hooks and registry come before the situation, and the
// situation before the scene that shows it.
struct Flight {
  explicit Flight(const std::string& catalogue) : data("CORVANTIS_DATA", scratch.MakeFolder("data")) {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    galaxy_test::ResetGalaxyStatics();
    T3dSceneHost::Set(&host);
    // The handler goes on reading from the stream, so the unique_ptr lets go of it only when a
    // handler was made; on null the stream is deleted here and the registry stays without the
    // layer.
    auto stream = std::make_unique<LFileStream>(LFile(catalogue));
    stream->OpenDataFork(fsRdPerm);
    if (TLayerHandler* handler = T3dLayerHandler::NewLayerHandlerFromTextFile(stream.get(), nullptr)) {
      stream.release();
      registry.AddLayerHandler(handler);
    }
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    // With the clock stopped, only the observer's place and gaze change from frame to frame.
    situation->GetTime()->SetFlowState(kFlowStopped);
    // Handed to the situation and not deleted by Flight; the raw pointer is kept so that Step can
    // move the observer.
    location = new TStationaryLocation();
    situation->SetLocation(location, false, false);
    // Stays null when the catalogue gave no handler; Fly checks this before drawing.
    layer = dynamic_cast<T3dLayer*>(situation->FindLayer(T3dLayerHandler::k3dLayerID));
    if (layer != nullptr) layer->Get3dOptions()->SetLayerOnImmediate(true);
    window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(kWidth, kHeight, false);
    window->Show();
    SPaneInfo pane;
    pane.width = kWidth;
    pane.height = kHeight;
    pane.enabled = true;
    scene = new TScene(pane, SViewInfo(), situation.get(), 0.0, 0.0, -1.0, -1.0, true);
    scene->PutInside(window.get());
    scene->Show();
    scene->GetProjector()->SetFieldOfView(60.0 * std::numbers::pi / 180, 45.0 * std::numbers::pi / 180, false);
  }
  // The window goes first, while the situation its scene was made with still exists. The registry,
  // host and hooks are then unset because they point at members about to be destroyed.
  ~Flight() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    T3dSceneHost::Set(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  // Step k of the path: from 1 million light-years out along (1, 0.3, 0.2) (J2000) to 150
  // million, looking outwards.
  void Step(int k) {
    // 1.0630146 is the length of (1, 0.3, 0.2), the square root of 1.13, so the direction has unit
    // length.
    const TCartesian direction(1.0 / 1.0630146, 0.3 / 1.0630146, 0.2 / 1.0630146);
    // k = 0 gives 1 million light-years and k = 119 gives 150 million, in equal steps of about
    // 1.25 million.
    const double lightYears = 1.0e6 + 1.49e8 * k / (kSteps - 1);
    location->SetHelio(kJ2000Coordinates, TCartesian(direction.x * lightYears * kAUPerLightYear,
                                                     direction.y * lightYears * kAUPerLightYear,
                                                     direction.z * lightYears * kAUPerLightYear));
    scene->GetProjector()->SetGazeVector(kJ2000Coordinates, direction, false);
  }

  // Declared before data, whose initialiser makes a folder inside it.
  testsupport::ScratchFolder scratch{"u3d-flight"};
  testsupport::ScopedEnv data;
  TPaneDrawerHooks hooks;
  SceneAsView host;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  TStationaryLocation* location = nullptr;
  T3dLayer* layer = nullptr;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;
};

// Flight is built before the benchmark loop, so loading the catalogue is not in the measured time.
void Fly(benchmark::State& state, const std::string& catalogue) {
  Flight flight(catalogue);
  if (flight.layer == nullptr) {
    state.SkipWithError("no 3D layer");
    return;
  }
  std::vector<double> milliseconds;
  double drawn = 0, drops = 0, renders = 0, allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    for (int k = 0; k < kSteps; ++k) {
      flight.Step(k);
      const long before = testsupport::CountedAllocations();
      // Moving the observer comes before the clock starts; a sample covers the Draw call alone.
      const auto start = std::chrono::steady_clock::now();
      flight.scene->Draw(nullptr);
      milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      const long layerAllocations = testsupport::CountedAllocations() - before;
      drawn += flight.layer->GetDrawnCount();
      drops += flight.layer->GetDeferredDrops();
      renders += flight.layer->GetRendersDrawn();
      if (k >= 2) allocations += double(layerAllocations);
      ++frames;
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  // Needs sorted samples, at least one of them. With 120 frames, 0.99 gives 118.8, cut to index
  // 118, the second slowest frame; the min keeps p = 1 on the last sample.
  const auto percentile = [&](double p) {
    return milliseconds[std::min(milliseconds.size() - 1, std::size_t(p * double(milliseconds.size())))];
  };
  double sum = 0;
  for (double m : milliseconds) sum += m;
  state.counters["mean_ms"] = sum / double(milliseconds.size());
  state.counters["p95_ms"] = percentile(0.95);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["drawn_per_frame"] = drawn / double(frames);
  state.counters["drops_per_frame"] = drops / double(frames);
  state.counters["renders_per_frame"] = renders / double(frames);
  state.counters["frame_allocations"] = allocations / double(frames);
}

void BM_FlightThroughAMillionGalaxies(benchmark::State& state) {
  // Lives until Fly returns, because the layer's handler keeps the catalogue file open during the
  // flight.
  testsupport::ScratchFolder text("u3d-million");
  const std::string path = text.PathTo("Million_3D.txt");
  {
    // The inner block frees the catalogue text, a million lines of it, before the flight begins.
    FILE* out = std::fopen(path.c_str(), "wb");
    const std::string catalogue = galaxy_test::SyntheticCatalogue(1000000, 7);
    std::fwrite(catalogue.data(), 1, catalogue.size(), out);
    std::fclose(out);
  }
  Fly(state, path);
}
// One iteration is a whole flight of 120 frames, so the library's own time is for the flight and
// the counters hold the figures per frame.
BENCHMARK(BM_FlightThroughAMillionGalaxies)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FlightThroughTheCatalogue(benchmark::State& state) {
  const std::string path = testsupport::BuiltDataFolder() + "/Galaxies_3D.txt";
  // Checked first, so that a build without the catalogue reports the reason instead of flying
  // through an empty sky.
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no Galaxies_3D.txt in the data folder");
    return;
  }
  Fly(state, path);
}
BENCHMARK(BM_FlightThroughTheCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
