// Frame times of a 1280 x 800 sky view with every coordinate guide on (grid, equator, prime
// meridian, poles and labels of the local, equatorial, galactic, supergalactic and ecliptic
// guides), for a wide field (100 degrees across) and a narrow one (1 degree). The "fps"
// counter is the figure to read. Two more time what the grid's chunker costs: one made,
// selected and deleted every frame, against one kept and only selected again.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "layers/guides/TLocalLH.h"
#include "projection/TProjector.h"
#include "projection/TSparseChunker.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1280;
constexpr SInt16 kHeight = 800;
constexpr SInt32 kGuideIDs[] = {3000, 5000, 5500, 5600, 7000};

struct GuideSky {
  GuideSky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    registry.AddLayerHandler(new TLocalLH);
    registry.AddLayerHandler(new TEquatorialLH);
    registry.AddLayerHandler(new TGalacticLH);
    registry.AddLayerHandler(new TExtragalacticLH);
    registry.AddLayerHandler(new TEclipticLH);
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    for (SInt32 id : kGuideIDs) {
      auto* layer = dynamic_cast<TGuidesLayerBase*>(situation->FindLayer(id));
      if (layer == nullptr) continue;
      TGuideOptionsBase* o = layer->GetGuideOptions();
      for (TFadingBoolean* s : {&o->fGrid, &o->fEquator, &o->fMeridian, &o->fPoles}) s->SetBooleanImmediate(true);
      o->SetLabelsOnImmediate(true);
    }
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
  ~GuideSky() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }

  testsupport::ScratchFolder scratch{"guides-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;  // owned by the window
};

GuideSky& TheSky() {
  static GuideSky sky;
  return sky;
}

// Frames at a field of the given width across the view, degrees.
void FramesAtField(benchmark::State& state, double fieldDegrees) {
  GuideSky& sky = TheSky();
  if (!sky.scene->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  TProjector* projector = sky.scene->GetProjector();
  projector->SetGazeVector(kJNowCoordinates, TCartesian(0.8, 0.0, 0.6), false);
  projector->SetPixelsPerRadian(kWidth / (fieldDegrees * kRadiansPerDegree));
  sky.scene->RefreshInvalidate();
  sky.scene->Draw(nullptr);  // the grids' chunkers for this field are made outside the timing
  for (auto _ : state) {
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameEveryGuideWideField(benchmark::State& state) { FramesAtField(state, 100.0); }
BENCHMARK(BM_FrameEveryGuideWideField)->Unit(benchmark::kMillisecond);

void BM_FrameEveryGuideNarrowField(benchmark::State& state) { FramesAtField(state, 1.0); }
BENCHMARK(BM_FrameEveryGuideNarrowField)->Unit(benchmark::kMillisecond);

// The equatorial grid's chunker at the narrow field, made and deleted every frame.
void BM_GridChunkerMadeEachFrame(benchmark::State& state) {
  GuideSky& sky = TheSky();
  TProjector* projector = sky.scene->GetProjector();
  projector->SetPixelsPerRadian(kWidth / (1.0 * kRadiansPerDegree));
  auto* layer = dynamic_cast<TGuidesLayerBase*>(sky.situation->FindLayer(5000));
  long longitudes = 0, latitudes = 0;
  layer->GetGridLineCounts(sky.scene, longitudes, latitudes);
  const VRect frame(0, 0, kHeight, kWidth);
  for (auto _ : state) {
    TSparseChunker chunker(kJNowCoordinates, longitudes, latitudes, nullptr);
    chunker.SelectChunks(projector, frame, false);
    benchmark::DoNotOptimize(chunker.GetChunks().size());
  }
}
BENCHMARK(BM_GridChunkerMadeEachFrame)->Unit(benchmark::kMicrosecond);

// The same chunker kept by the layer, selected again each frame.
void BM_GridChunkerKept(benchmark::State& state) {
  GuideSky& sky = TheSky();
  TProjector* projector = sky.scene->GetProjector();
  projector->SetPixelsPerRadian(kWidth / (1.0 * kRadiansPerDegree));
  auto* layer = dynamic_cast<TGuidesLayerBase*>(sky.situation->FindLayer(5000));
  const VRect frame(0, 0, kHeight, kWidth);
  for (auto _ : state) benchmark::DoNotOptimize(layer->MakeChunker(sky.scene, frame));
}
BENCHMARK(BM_GridChunkerKept)->Unit(benchmark::kMicrosecond);

}  // namespace
