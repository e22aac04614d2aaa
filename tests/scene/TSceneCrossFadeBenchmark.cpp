// The cost of a cross-fade in a 1024 x 768 view drawn into its frame buffer: whole frames of
// a layer that paints the view, without a fade and while a fade blends the captured frame
// over them (one full-view textured quad a frame), and the capture itself (one frame drawn at once
// and copied into the fade's texture). The "fps" counters are the figures to read: a fade
// should not halve the frame rate.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;

// Paints the view in bands, as a sky background would fill it.
class BandsLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene* scene, const VRect&, unsigned char) override {
    TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
    if (drawer == nullptr) return;
    FRect extent;
    scene->GetFExtent(extent);
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    for (int band = 0; band < 8; ++band) {
      const float top = extent.top + (extent.bottom - extent.top) * float(band) / 8.0f;
      const float bottom = extent.top + (extent.bottom - extent.top) * float(band + 1) / 8.0f;
      drawer->PaintRect(FRect(top, extent.left, bottom, extent.right),
                        TOpenGLColour(0.1f * float(band), 0.2f, 0.5f, 1.0f));
    }
  }
};

class BandsHandler : public TLayerHandler {
 public:
  BandsHandler() : TLayerHandler(700, 700) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new BandsLayer(situation, this); }
};

struct FadeView {
  FadeView() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    registry.AddLayerHandler(new BandsHandler);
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
    scene->FinishCreate();
  }
  ~FadeView() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }

  testsupport::ScratchFolder scratch{"crossfade-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;  // owned by the window
};

FadeView& TheView() {
  static FadeView view;
  return view;
}

bool Ready(benchmark::State& state) {
  if (!TheView().scene->OpenGLAvailable() || !TOpenGLDrawer::sRectangularTexturesAvailable) {
    state.SkipWithError("no OpenGL with rectangle textures");
    return false;
  }
  return true;
}

void BM_FrameAt1024x768(benchmark::State& state) {
  if (!Ready(state)) return;
  TScene* scene = TheView().scene;
  scene->FinalizeAllAnimations();
  for (auto _ : state) {
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameAt1024x768)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameAt1024x768WhileCrossFading(benchmark::State& state) {
  if (!Ready(state)) return;
  TScene* scene = TheView().scene;
  scene->FinalizeAllAnimations();
  scene->CrossFadeSetup(1e6);  // a fade that outlasts the run
  for (auto _ : state) {
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
  }
  if (!scene->IsCrossFading()) state.SkipWithError("the fade ended");
  scene->FinalizeAllAnimations();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameAt1024x768WhileCrossFading)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start of a fade: a frame drawn at once and copied into the fade's texture.
void BM_CrossFadeCaptureAt1024x768(benchmark::State& state) {
  if (!Ready(state)) return;
  TScene* scene = TheView().scene;
  for (auto _ : state) {
    scene->CrossFadeSetup(10.0);
    state.PauseTiming();
    scene->FinalizeAllAnimations();
    state.ResumeTiming();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CrossFadeCaptureAt1024x768)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
