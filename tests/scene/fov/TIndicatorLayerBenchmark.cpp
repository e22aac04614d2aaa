// Frame times of a 1280 x 800 sky view with the indicator layer: no indicator shown, then
// 200 shown circles and Telrads fixed on the sky, half of them in view and half on the far
// side of the sky (each of those costs only its rectangle test). The difference of the two
// "us_per_frame" figures divided by 200 is the cost of one indicator; the third benchmark
// times the layer's own drawing alone and reports it per indicator ("us_per_indicator").

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TTelradIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1280;
constexpr SInt16 kHeight = 800;
constexpr int kIndicators = 200;

TCartesian Direction(double raDegrees, double decDegrees) {
  return TCartesian(std::cos(decDegrees * kRadiansPerDegree) * std::cos(raDegrees * kRadiansPerDegree),
                    std::cos(decDegrees * kRadiansPerDegree) * std::sin(raDegrees * kRadiansPerDegree), std::sin(decDegrees * kRadiansPerDegree));
}

struct IndicatorSky {
  IndicatorSky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    UOptions::ForgetFolders();
    UOptions::CachePrefsFolder();
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    registry.AddLayerHandler(new TTelradLH);
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    layer = dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID));
    // Half around the gaze (RA 90, Dec 30, within the 30-degree field), half around the
    // opposite direction.
    for (int i = 0; i < kIndicators; ++i) {
      const bool inView = i % 2 == 0;
      const double ra = (inView ? 90.0 : 270.0) + (i % 20 - 10) * 1.0;
      const double dec = (inView ? 30.0 : -30.0) + (i / 20 - 5) * 1.0;
      TUserIndicator* indicator = i % 4 < 2 ? static_cast<TUserIndicator*>(new TCircleIndicator(2.0 * kRadiansPerDegree))
                                            : static_cast<TUserIndicator*>(new TTelradIndicator);
      indicator->SetSkyPosition(Direction(ra, dec), kJ2000Coordinates);
      indicator->SetIndicatorColour(RGBColor{65535, 0, 0});
      layer->GetUserIndicators().push_back(indicator);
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
    TProjector* projector = scene->GetProjector();
    projector->SetGazeVector(kJ2000Coordinates, Direction(90, 30), false);
    projector->SetPixelsPerRadian(kWidth / (30.0 * kRadiansPerDegree));
  }
  ~IndicatorSky() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  void Show(bool shown) {
    for (TIndicatorBase* indicator : layer->GetUserIndicators()) indicator->SetShown(shown);
  }

  testsupport::ScratchFolder scratch{"fov-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TTelradLayer* layer = nullptr;
  TScene* scene = nullptr;  // owned by the window
};

IndicatorSky& TheSky() {
  static IndicatorSky sky;
  return sky;
}

void Frames(benchmark::State& state, bool shown) {
  IndicatorSky& sky = TheSky();
  if (!sky.scene->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  sky.Show(shown);
  sky.scene->RefreshInvalidate();
  sky.scene->Draw(nullptr);
  for (auto _ : state) {
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameWithoutIndicators(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FrameWithoutIndicators)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameWith200IndicatorsHalfOutOfView(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameWith200IndicatorsHalfOutOfView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The layer's own drawing alone, inside a frame's drawing state: the 200 shown (half in
// view), and the same with the view turned away from all of them (each only its rectangle
// test). "us_per_indicator" is the time of one pass over the layer divided by 200 (its
// unit is printed as s; the figure is microseconds).
void LayerAlone(benchmark::State& state, const TCartesian& gaze) {
  IndicatorSky& sky = TheSky();
  sky.Show(true);
  sky.scene->GetProjector()->SetGazeVector(kJ2000Coordinates, gaze, false);
  sky.scene->Draw(nullptr);
  const VRect frame(0, 0, kHeight, kWidth);
  for (auto _ : state) sky.layer->DrawLayer(sky.scene, frame, 0);
  state.counters["us_per_indicator"] = benchmark::Counter(double(state.iterations()) * kIndicators * 1e-6,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  sky.scene->GetProjector()->SetGazeVector(kJ2000Coordinates, Direction(90, 30), false);
}

void BM_IndicatorLayerHalfInView(benchmark::State& state) { LayerAlone(state, Direction(90, 30)); }
BENCHMARK(BM_IndicatorLayerHalfInView)->Unit(benchmark::kMicrosecond);

void BM_IndicatorLayerNoneInView(benchmark::State& state) { LayerAlone(state, Direction(0, -80)); }
BENCHMARK(BM_IndicatorLayerNoneInView)->Unit(benchmark::kMicrosecond);

}  // namespace
