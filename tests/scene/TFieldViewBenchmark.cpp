// Typing into a field view: 1,000 digits into the minutes of a four-field view bound to a
// situation, each key written to the situation's time, reloaded and the view redrawn at once
// off screen, as the typing user sees it. The time per key is the benchmark's time per
// iteration. Built, not run by CTest: build/tests/test_scene_benchmark.

#include <benchmark/benchmark.h>

#include <memory>

#include "ClockFieldView.h"
#include "document/TSituation.h"
#include "layers/TLHList.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "render/TPaneDrawerHooks.h"

namespace {

using fieldviewtest::ClockView;

// Counts the view's redraws, so that the benchmark shows that every key drew.
class CountingClockView : public ClockView {
 public:
  using ClockView::ClockView;
  void DrawExtras() override { ++fDraws; }
  long fDraws = 0;
};

void BM_TypeIntoFieldView(benchmark::State& state) {
  // The drawers see the panes through these, as in the program.
  TPaneDrawerHooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  LWindow::sMakeSystemWindows = false;
  TLHList registry;
  TLHList::SetApplicationRegistry(&registry);
  TSituation::SetupToolboxStatics();
  auto situation = std::make_unique<TSituation>();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDate(2451545.0);
  auto window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
  window->ResizeFrameTo(320, 80, false);
  auto* content = new TOpenGLView;
  content->PutInside(window.get());
  content->ResizeFrameTo(320, 80, false);
  auto* view = new CountingClockView(window.get());
  view->PutInside(content);
  view->PlaceInSuperImageAt(20, 20, false);
  content->Show();
  window->Show();
  window->Select();
  view->SetSituation(situation.get());
  if (!content->GetDrawer().OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    TOpenGLDrawer::SetHooks(nullptr);
    return;
  }
  LCommander::SwitchTarget(view->fFields[1]);
  constexpr int kKeys = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kKeys; ++i) {
      EventRecord key;
      key.what = keyDown;
      key.message = UInt8('0' + i % 10);
      view->fFields[1]->ProcessKeyPress(key);
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
  state.counters["draws_per_key"] = double(view->fDraws) / double(state.iterations() * kKeys);
  state.counters["us_per_key"] = benchmark::Counter(double(state.iterations() * kKeys),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  LCommander::ForceTargetSwitch(nullptr);
  window.reset();
  situation.reset();
  TLHList::SetApplicationRegistry(nullptr);
  TOpenGLDrawer::SetHooks(nullptr);
}

}  // namespace

BENCHMARK(BM_TypeIntoFieldView)->Unit(benchmark::kMillisecond);
