// Frames per second of the scene's pipeline over a situation of 30 layers that draw
// nothing, in a 1280 x 800 view drawn only into its frame buffer: one whole frame as the
// tick draws it (the time's advance, the pre-draw steps, both passes with their hooks and a
// star flush per layer, the post-draw steps, the buffer swap), and the pipeline alone
// without OpenGL. The "fps" counter is the figure to read.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1280;
constexpr SInt16 kHeight = 800;
constexpr int kLayers = 30;

class EmptyLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
};

class EmptyHandler : public TLayerHandler {
 public:
  using TLayerHandler::TLayerHandler;
  TLayer* CreateNewLayer(TSituation* situation) override { return new EmptyLayer(situation, this); }
};

// Thirty layers spread over the drawing orders, the three hooks among them.
struct Sky {
  Sky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    for (int i = 0; i < kLayers; ++i) registry.AddLayerHandler(new EmptyHandler(100 + i, 1000 + 500 * i));
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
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

  testsupport::ScratchFolder scratch{"scene-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;  // owned by the window
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

void BM_FrameOf30EmptyLayers(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!sky.scene->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  const SInt32 before = sky.scene->GetFrameCounter();
  for (auto _ : state) {
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
  }
  if (sky.scene->GetFrameCounter() - before != 2 * SInt32(state.iterations()))
    state.SkipWithError("frames were not drawn");
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameOf30EmptyLayers)->Unit(benchmark::kMicrosecond);

void BM_PipelineOf30EmptyLayersWithoutOpenGL(benchmark::State& state) {
  Sky& sky = TheSky();
  sky.scene->SetPrintingOrOffscreen(true);
  QDRect extent;
  sky.scene->GetQDExtent(extent);
  for (auto _ : state) sky.scene->DrawUsingEnvironment(extent, TScene::kNormalDrawing);
  sky.scene->SetPrintingOrOffscreen(false);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PipelineOf30EmptyLayersWithoutOpenGL)->Unit(benchmark::kMicrosecond);

}  // namespace
