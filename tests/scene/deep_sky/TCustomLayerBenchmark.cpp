// Frame timers of the deep-sky layer over the built data folder's deep-sky catalogue and its
// pictures, in a 1024 x 768 view drawn into its frame buffer: the Virgo cluster in a 10-degree
// field with every object on (markers, pictures and all types, the magnitude window opened
// past the catalogue's faintest), and a fast pan along the Milky Way (the gaze turning 3
// degrees a frame along the galactic equator, 60 degrees across). Counters: "fps", "p50_ms",
// "p99_ms" of a frame, "objects" drawn and "gl_draws" (glBegin and glDrawArrays calls) a
// frame. Besides, a name search and a designation search over the whole catalogue. Needs the
// data folder (target corvantis_data, or CORVANTIS_DATA).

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
#include "layers/TLayerServices.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomLayer.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "platform/HeapTuning.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelection.h"
#include "tests/support/scene/BlackSkyLayer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;

using testsupport::Direction;

using testsupport::BlackHandler;

class CustomDatabases : public TLayerServices {
 public:
  bool AllowCustomDatabases() override { return true; }
};

// GL draw calls counted through epoxy's dispatch: glBegin and glDrawArrays. Hooked after a
// first frame, once epoxy has put the driver's functions in its table (its resolving stubs
// would put them back over a hook).
long gDraws = 0;
PFNGLBEGINPROC gBegin = nullptr;
PFNGLDRAWARRAYSPROC gDrawArrays = nullptr;
void APIENTRY CountedBegin(GLenum mode) {
  ++gDraws;
  gBegin(mode);
}
void APIENTRY CountedDrawArrays(GLenum mode, GLint first, GLsizei count) {
  ++gDraws;
  gDrawArrays(mode, first, count);
}
void CountDraws() {
  if (gBegin != nullptr) return;
  gBegin = epoxy_glBegin;
  gDrawArrays = epoxy_glDrawArrays;
  epoxy_glBegin = &CountedBegin;
  epoxy_glDrawArrays = &CountedDrawArrays;
}

struct Sky {
  Sky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    const std::string path = testsupport::BuiltDataFolder() + "/Deep Sky.cvdata";
    if (!std::filesystem::exists(path)) return;
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(testsupport::BuiltDataFolder()));
    TLayerServices::Set(new CustomDatabases());
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    if (TCustomLH::ReadCustomCatalogueFile(registry, stream.get(), nullptr)) stream.release();
    for (TLayerHandler* handler : registry.GetLayerHandlers())
      if (auto* custom = dynamic_cast<TCustomLH*>(handler)) this->handler = custom;
    if (handler == nullptr) return;
    registry.AddLayerHandler(new BlackHandler());
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    layer = dynamic_cast<TCustomLayer*>(situation->FindLayer(handler->GetHandlerID()));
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
    if (layer != nullptr) {
      TCustomOptions* options = layer->GetCustomOptions();
      options->SetLayerOnImmediate(true);
      options->GetMarkers().SetBooleanImmediate(true);
      options->GetImages().SetBooleanImmediate(true);
      for (int type = 0; type < TCustomOptions::kTypes; ++type) options->GetTypeSwitch(type).SetBooleanImmediate(true);
    }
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

  testsupport::ScratchFolder scratch{"deep-sky-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  TCustomLH* handler = nullptr;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;       // owned by the window
  TCustomLayer* layer = nullptr;  // owned by the situation
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

void Report(benchmark::State& state, std::vector<double> milliseconds, double objects, double draws) {
  std::sort(milliseconds.begin(), milliseconds.end());
  auto percentile = [&](double p) {
    return milliseconds.empty() ? 0.0 : milliseconds[size_t(std::lround(p * double(milliseconds.size() - 1)))];
  };
  double sum = 0;
  for (double t : milliseconds) sum += t;
  const double frames = double(std::max<size_t>(milliseconds.size(), 1));
  state.counters["fps"] = sum > 0.0 ? 1000.0 * double(milliseconds.size()) / sum : 0.0;
  state.counters["mean_ms"] = sum / frames;
  state.counters["p50_ms"] = percentile(0.50);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["objects"] = objects / frames;
  state.counters["gl_draws"] = draws / frames;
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
  if (gBegin == nullptr) {
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
    CountDraws();
  }
  return true;
}

double TimedFrame(Sky& sky, double& objects, double& draws) {
  gDraws = 0;
  const auto start = std::chrono::steady_clock::now();
  sky.scene->RefreshInvalidate();
  sky.scene->Draw(nullptr);
  glFinish();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  objects += double(sky.layer->GetDrawnCount());
  draws += double(gDraws);
  return ms;
}

// The Virgo cluster, 10 degrees across, every object of the catalogue in the window.
void BM_VirgoEveryObject(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!Ready(state, sky)) return;
  TCustomOptions* options = sky.layer->GetCustomOptions();
  const SInt32 offset = options->GetMagnitudeOffset();
  options->SetMagnitudeOffset(3000);
  sky.Aim(Direction(187.7, 12.4), 10);
  std::vector<double> milliseconds;
  double objects = 0, draws = 0;
  for (auto _ : state) milliseconds.push_back(TimedFrame(sky, objects, draws));
  options->SetMagnitudeOffset(offset);
  Report(state, milliseconds, objects, draws);
}
BENCHMARK(BM_VirgoEveryObject)->Unit(benchmark::kMillisecond);

// The gaze runs along the galactic equator, 3 degrees a frame, 60 degrees across.
void BM_FastPanAlongTheMilkyWay(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!Ready(state, sky)) return;
  const TCartesian pole = Direction(192.85948, 27.12825);
  const TCartesian centre = Direction(266.40510, -28.93617);
  TCartesian side;
  side.AssignCrossProduct(pole, centre);
  std::vector<double> milliseconds;
  double objects = 0, draws = 0, longitude = 0;
  for (auto _ : state) {
    longitude += 3.0 * kRadiansPerDegree;
    sky.Aim(TCartesian(std::cos(longitude) * centre.x + std::sin(longitude) * side.x,
                       std::cos(longitude) * centre.y + std::sin(longitude) * side.y,
                       std::cos(longitude) * centre.z + std::sin(longitude) * side.z),
            60);
    milliseconds.push_back(TimedFrame(sky, objects, draws));
  }
  Report(state, milliseconds, objects, draws);
}
BENCHMARK(BM_FastPanAlongTheMilkyWay)->Unit(benchmark::kMillisecond)->Iterations(240);

// A name search ("70" anywhere in a name, the first field of an object's text) and a
// designation search ("NGC 7" at the start) over the whole catalogue, up to the query's 50
// results.
void Search(benchmark::State& state, bool byDesignation, const char* text, SearchModeT mode) {
  Sky& sky = TheSky();
  if (sky.handler == nullptr) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  TCustomDI* data = sky.handler->GetDataInterface();
  double found = 0;
  for (auto _ : state) {
    std::vector<TSelection*> results;
    TSearchQuery query(LStr255(text), mode, kSearchAllDatabases);
    if (byDesignation)
      data->SearchForCatalogue(query, &results, nullptr);
    else
      data->SearchFor(query, &results, nullptr);
    found += double(results.size());
    for (TSelection* s : results) delete s;
  }
  state.counters["results"] = found / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
void BM_NameSearch(benchmark::State& state) { Search(state, false, "70", kSearchContains); }
void BM_DesignationSearch(benchmark::State& state) { Search(state, true, "NGC 7", kSearchBeginsWith); }
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignationSearch)->Unit(benchmark::kMillisecond);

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
