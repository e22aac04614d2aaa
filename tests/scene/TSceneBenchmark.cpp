// Frames per second of the scene's pipeline over a situation of 30 layers that draw
// nothing, in a 1280 x 800 view drawn only into its frame buffer: one whole frame as the
// tick draws it (the time's advance, the pre-draw steps, both passes with their hooks and a
// star flush per layer, the post-draw steps, the buffer swap), and the pipeline alone
// without OpenGL. The "fps" counter is the figure to read. A scripted grabber drag across
// the sky times each step of the drag (the gaze solve and the synchronous redraw); its
// "p95_ms" and "p99_ms" counters are the frame times to read.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TGrabberCmd.h"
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

// A drag from the left edge to the right and back, and down and up, in 4-pixel steps:
// every step solves the gaze and redraws the scene at once, as the mouse drives it.
void BM_GrabberDragAcrossTheSky(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!sky.scene->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  std::vector<QDPoint> path;
  for (SInt16 h = 40; h <= kWidth - 40; h += 4) path.emplace_back(kHeight / 2, h);
  for (SInt16 h = kWidth - 40; h >= 40; h -= 4) path.emplace_back(kHeight / 2, h);
  for (SInt16 v = 100; v <= kHeight - 100; v += 4) path.emplace_back(v, kWidth / 2);
  for (SInt16 v = kHeight - 100; v >= 100; v -= 4) path.emplace_back(v, kWidth / 2);
  std::vector<double> milliseconds;
  const SInt32 framesBefore = sky.scene->GetFrameCounter();
  for (auto _ : state) {
    TGrabberCmd grabber(sky.scene, path.front());
    grabber.StartManualTracking();
    for (const QDPoint& point : path) {
      const auto start = std::chrono::steady_clock::now();
      grabber.UpdateManualTracking(point);
      milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    grabber.StopManualTracking();
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  auto percentile = [&](double p) {
    return milliseconds.empty() ? 0.0 : milliseconds[size_t(std::lround(p * double(milliseconds.size() - 1)))];
  };
  state.counters["p50_ms"] = percentile(0.50);
  state.counters["p95_ms"] = percentile(0.95);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["steps"] = double(milliseconds.size());
  // Frames drawn a step: each step that moved the view draws one.
  state.counters["frames_per_step"] =
      milliseconds.empty() ? 0.0 : double(sky.scene->GetFrameCounter() - framesBefore) / double(milliseconds.size());
}
BENCHMARK(BM_GrabberDragAcrossTheSky)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
