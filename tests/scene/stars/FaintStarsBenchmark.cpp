// Timers of the faint catalogues over the built data folder (target corvantis_data, or
// CORVANTIS_DATA): a 1-degree field in Cygnus near the galactic plane drawn with every faint
// catalogue on (the guide stars and the USNO chunk files beside the main star file), the
// building of every USNO chunk file from the rebuilt raw zones, and the memory the loaded
// chunks hold before and after a purge. Counters: "ms" a frame, "stars" drawn a frame,
// "chunks_loaded", "files" built, "bytes_before" and "bytes_after" the purge.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TTimer.h"
#include "layers/TLHList.h"
#include "layers/stars/HubbleHeader.h"
#include "layers/stars/THubbleStarsDI.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "layers/stars/TUSNOChunkedDI.h"
#include "platform/HeapTuning.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/scene/BlackSkyLayer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

namespace fs = std::filesystem;
constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;

using testsupport::Direction;

// A clock the purge benchmark moves by hand.
class StepClock : public TTimer {
 public:
  explicit StepClock(double* now) : fNow(now) {}
  double ElapsedSeconds() override { return *fNow; }
  double* fNow;
};

struct FaintSky {
  FaintSky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    const std::string data = testsupport::BuiltDataFolder();
    if (!fs::exists(data + "/Guide Stars.cvdata") || !fs::exists(data + "/USNO")) return;
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(data));
    TLHList::SetApplicationRegistry(&registry);
    for (const char* name : {"/Stars.cvdata", "/Guide Stars.cvdata"}) {
      auto stream = std::make_unique<LFileStream>(LFile(data + name));
      stream->OpenDataFork(fsRdPerm);
      const bool kept = std::string(name) == "/Stars.cvdata"
                            ? TStarLH::ReadStarCatalogueFile(registry, stream.get(), nullptr)
                            : THubbleStarsDI::ReadHubbleCatalogueFile(registry, stream.get(), nullptr);
      if (kept) stream.release();
    }
    TFileChunkedDI::LoadFolder(registry, data + "/USNO");
    auto* handler = dynamic_cast<TStarLH*>(registry.FindLayerHandler(TStarLH::kStarHandlerID));
    for (TChunkedDI* di : handler->GetDataInterfaces())
      if (auto* found = dynamic_cast<TUSNOChunkedDI*>(di)) usno = found;
    if (usno != nullptr) usno->SetTimer(std::make_unique<StepClock>(&now));
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    layer = dynamic_cast<TStarLayer*>(situation->FindLayer(TStarLayer::kStarLayerID));
    layer->GetStarOptions()->SetMagnitudeOffset(2000);  // down to the faintest the files hold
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
    scene->GetProjector()->SetFieldOfView(1.0 * kRadiansPerDegree, 1.0 * kRadiansPerDegree * kHeight / kWidth, false);
    scene->GetProjector()->SetGazeVector(kJ2000Coordinates, Direction(305.5, 40.3), false);
  }
  ~FaintSky() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }

  testsupport::ScratchFolder scratch{"faint-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;        // owned by the window
  TStarLayer* layer = nullptr;    // owned by the situation
  TUSNOChunkedDI* usno = nullptr;  // owned by the star handler
  double now = 0.0;
};

FaintSky& TheSky() {
  static FaintSky sky;
  return sky;
}

bool Ready(benchmark::State& state, FaintSky& sky) {
  if (sky.scene == nullptr || sky.usno == nullptr) {
    state.SkipWithError("the faint catalogues are not built (target corvantis_data)");
    return false;
  }
  return true;
}

// One degree of Cygnus near the galactic plane, every catalogue on.
void BM_OneDegreeOfCygnusWithEveryFaintCatalogue(benchmark::State& state) {
  FaintSky& sky = TheSky();
  if (!Ready(state, sky)) return;
  double milliseconds = 0, stars = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
    glFinish();
    milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    stars += sky.layer->fStarsDrawn;
  }
  const double frames = double(state.iterations());
  state.counters["ms"] = milliseconds / frames;
  state.counters["stars"] = stars / frames;
  state.counters["chunks_loaded"] = double(sky.usno->GetLoadedChunks());
}
BENCHMARK(BM_OneDegreeOfCygnusWithEveryFaintCatalogue)->Unit(benchmark::kMillisecond);

// Every chunk file of the 48 x 96 grid built from the rebuilt zones of the data folder.
void BM_BuildEveryUSNOChunkFile(benchmark::State& state) {
  const std::string data = testsupport::BuiltDataFolder();
  if (!fs::exists(data + "/unsoa/zone1275.acc")) {
    state.SkipWithError("the rebuilt zones are not built (target corvantis_data)");
    return;
  }
  long files = 0;
  for (auto _ : state) {
    testsupport::ScratchFolder folder("usno-build");
    ChunkedHeader header;
    header.fIndexFormat = ChunkedHeader::kIndexFormat2000;
    header.fDecStrips = 48;
    header.fRAChunks = 96;
    header.fBrightestMagnitude = 0;
    header.fDimmestMagnitude = 2300;
    TUSNOChunkedDI usno(folder.Path(), "U", &header, false);
    usno.MakeDataFiles(data + "/unsoa");
    state.PauseTiming();
    files = 0;
    for (auto const& entry : fs::directory_iterator(folder.Path() / "U")) files += entry.path().extension() == ".dat";
    state.ResumeTiming();
  }
  state.counters["files"] = double(files);
}
BENCHMARK(BM_BuildEveryUSNOChunkFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The memory of the chunks a few fields load, before and after the purge 301 s later.
void BM_MemoryBeforeAndAfterAPurge(benchmark::State& state) {
  FaintSky& sky = TheSky();
  if (!Ready(state, sky)) return;
  double before = 0, after = 0;
  for (auto _ : state) {
    for (double ra : {300.0, 305.0, 310.0, 315.0}) {
      sky.scene->GetProjector()->SetGazeVector(kJ2000Coordinates, Direction(ra, 40), false);
      sky.scene->RefreshInvalidate();
      sky.scene->Draw(nullptr);
    }
    before = double(sky.usno->GetLoadedBytes());
    sky.now += 301.0;
    sky.usno->Purge(sky.now);
    after = double(sky.usno->GetLoadedBytes());
  }
  state.counters["bytes_before"] = before;
  state.counters["bytes_after"] = after;
}
BENCHMARK(BM_MemoryBeforeAndAfterAPurge)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
