// Frame timers of the star layer over the built data folder's real star file, in a
// 1024 x 768 view drawn into its frame buffer: a still night sky drawn to the default limit,
// and a fast pan along the Milky Way (the gaze turning 3 degrees a frame along the galactic
// equator, the densest star fields). Counters: "fps", "p50_ms" and "p99_ms" of a frame, and
// "stars" drawn a frame. Needs the data folder (target corvantis_data, or CORVANTIS_DATA).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "platform/HeapTuning.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/scene/BlackSkyLayer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;

using testsupport::Direction;

using testsupport::BlackHandler;

struct Sky {
  Sky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    const std::string path = testsupport::BuiltDataFolder() + "/Stars.cvdata";
    if (!std::filesystem::exists(path)) return;
    // The star images come from the data folder too; without them the stars would be plain
    // squares drawn as quads, not the program's picture.
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(testsupport::BuiltDataFolder()));
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    if (TStarLH::ReadStarCatalogueFile(registry, stream.get(), nullptr)) stream.release();
    registry.AddLayerHandler(new BlackHandler());
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    layer = dynamic_cast<TStarLayer*>(situation->FindLayer(TStarLayer::kStarLayerID));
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
  }
  ~Sky() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  void Aim(TCartesian const& gaze, double fieldDegrees) {
    TProjector* projector = scene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kHeight / kWidth, false);
    projector->SetGazeVector(kJ2000Coordinates, gaze, false);
  }

  testsupport::ScratchFolder scratch{"star-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;      // owned by the window
  TStarLayer* layer = nullptr;  // owned by the situation
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

void Report(benchmark::State& state, std::vector<double> milliseconds, double stars) {
  std::sort(milliseconds.begin(), milliseconds.end());
  auto percentile = [&](double p) {
    return milliseconds.empty() ? 0.0 : milliseconds[size_t(std::lround(p * double(milliseconds.size() - 1)))];
  };
  // Frames a second from the mean wall-clock frame: a rate over the benchmark's time would
  // count only this thread's processor time, not the renderer's threads nor the wait for
  // them.
  double sum = 0;
  for (double t : milliseconds) sum += t;
  state.counters["fps"] = sum > 0.0 ? 1000.0 * double(milliseconds.size()) / sum : 0.0;
  state.counters["p50_ms"] = percentile(0.50);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["stars"] = milliseconds.empty() ? 0.0 : stars / double(milliseconds.size());
}

bool Ready(benchmark::State& state, Sky& sky) {
  if (sky.scene == nullptr || sky.layer == nullptr) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return false;
  }
  if (!sky.scene->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return false;
  }
  return true;
}

// Orion and the winter Milky Way, 60 degrees across, to the view's default limit.
void BM_NightSkyToTheDefaultLimit(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!Ready(state, sky)) return;
  sky.Aim(Direction(88, 5), 60);
  std::vector<double> milliseconds;
  double stars = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
    glFinish();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    stars += sky.layer->fStarsDrawn;
  }
  Report(state, milliseconds, stars);
}
BENCHMARK(BM_NightSkyToTheDefaultLimit)->Unit(benchmark::kMillisecond);

// The same view with every star of the catalogue drawn: the view's limit moved 30
// magnitudes fainter, past the catalogue's end.
void BM_EveryCatalogueStar(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!Ready(state, sky) || sky.layer->GetStarOptions() == nullptr) return;
  TStarOptions* options = sky.layer->GetStarOptions();
  const SInt32 offset = options->GetMagnitudeOffset();
  options->SetMagnitudeOffset(3000);
  sky.Aim(Direction(88, 5), 60);
  std::vector<double> milliseconds;
  double stars = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
    glFinish();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    stars += sky.layer->fStarsDrawn;
  }
  options->SetMagnitudeOffset(offset);
  Report(state, milliseconds, stars);
}
BENCHMARK(BM_EveryCatalogueStar)->Unit(benchmark::kMillisecond);

// The gaze runs along the galactic equator, 3 degrees a frame, 60 degrees across.
void BM_FastPanAlongTheMilkyWay(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!Ready(state, sky)) return;
  const TCartesian pole = Direction(192.85948, 27.12825);
  const TCartesian centre = Direction(266.40510, -28.93617);
  TCartesian side;
  side.AssignCrossProduct(pole, centre);
  std::vector<double> milliseconds;
  double stars = 0;
  double longitude = 0;
  for (auto _ : state) {
    longitude += 3.0 * kRadiansPerDegree;
    sky.Aim(TCartesian(std::cos(longitude) * centre.x + std::sin(longitude) * side.x,
                       std::cos(longitude) * centre.y + std::sin(longitude) * side.y,
                       std::cos(longitude) * centre.z + std::sin(longitude) * side.z),
            60);
    const auto start = std::chrono::steady_clock::now();
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
    glFinish();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    stars += sky.layer->fStarsDrawn;
  }
  Report(state, milliseconds, stars);
}
BENCHMARK(BM_FastPanAlongTheMilkyWay)->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace

// The heap is tuned as the program tunes it at start (platform/HeapTuning.h);
// CORVANTIS_BENCH_DEFAULT_HEAP=1 leaves the C library's defaults, to measure the difference.
int main(int argc, char** argv) {
  const char* keepDefaults = std::getenv("CORVANTIS_BENCH_DEFAULT_HEAP");
  if (keepDefaults == nullptr || std::string(keepDefaults) != "1") {
    if (!TuneHeapForFrames()) std::fprintf(stderr, "bench: the heap could not be tuned\n");
  } else {
    std::fprintf(stderr, "bench: the C library's heap defaults\n");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
