// Time flowing at 60 updates a second for 10 s (600 updates of 1/60 s) under the date and
// time display, in the LCD form and in the edit-text form, off screen beside a sky view of the
// same situation: the display reloads on each update and redraws what changed. Reported: the
// display's immediate draws, the sub-fields it redrew and the whole-view redraws per second
// of flowing time, and the display's share of the CPU time beside the sky's frames (one
// frame per update). Built, not run by CTest: build-bench/tests/test_panels_time_benchmark.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
#include "panels/time/TEditTimeView.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

constexpr int kUpdates = 600;         // 10 s at 60 updates a second
constexpr double kUpdateSeconds = 1.0 / 60.0;
constexpr double kFlowSeconds = kUpdates * kUpdateSeconds;

void FlowUnderTheDisplay(benchmark::State& state, bool editText) {
  TPaneDrawerHooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  LWindow::sMakeSystemWindows = false;
  TLHList registry;
  TLHList::SetApplicationRegistry(&registry);
  TSituation::SetupToolboxStatics();
  auto situation = std::make_unique<TSituation>();
  situation->SetLocation(new TPlanetLocation(kEarthID), false, false);
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDate(2460447.0);
  auto window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
  window->ResizeFrameTo(640, 400, false);
  SPaneInfo sceneInfo;
  sceneInfo.width = 640;
  sceneInfo.height = 340;
  sceneInfo.visible = sceneInfo.enabled = true;
  auto* scene = new TScene(sceneInfo, SViewInfo(), situation.get(), 0.0, 0.0, -1.0, -1.0, true);
  scene->PutInside(window.get());
  scene->Show();
  scene->FinishCreate();
  auto* content = new TOpenGLView;
  content->PutInside(window.get());
  content->ResizeFrameTo(360, 40, false);
  content->PlaceInSuperImageAt(0, 350, false);
  content->Show();
  SPaneInfo info;
  info.width = 330;
  info.height = 32;
  info.visible = info.enabled = true;
  auto* view = new TEditTimeView(info, SViewInfo(), window.get(), editText, false, false, true, true, false);
  view->PutInside(content);
  view->PlaceInSuperImageAt(0, 4, false);
  view->FinishCreate();
  window->Show();
  view->SetScene(scene);
  TOpenGLDrawer& drawer = content->GetDrawer();
  if (!drawer.OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    TOpenGLDrawer::SetHooks(nullptr);
    return;
  }
  using Clock = std::chrono::steady_clock;
  double panels = 0.0, sky = 0.0;  // seconds of CPU-bound work
  TEditTimeView::DrawCounts before{};
  for (auto _ : state) {
    before = view->GetDrawCounts();
    for (int i = 0; i < kUpdates; ++i) {
      // The display's part: the time's 9701, the reload and the immediate redraw.
      drawer.StartDrawing();
      const auto start = Clock::now();
      situation->GetTime()->SetJulianDate(situation->GetTime()->GetJulianDate() + kUpdateSeconds / 86400.0);
      const auto mid = Clock::now();
      drawer.StopDrawing();
      LView::OutOfFocus(nullptr);
      // The sky's frame at that date.
      scene->DrawForZoomEtc(TScene::kNormalDrawing);
      const auto end = Clock::now();
      panels += std::chrono::duration<double>(mid - start).count();
      sky += std::chrono::duration<double>(end - mid).count();
    }
  }
  const TEditTimeView::DrawCounts& after = view->GetDrawCounts();
  const double runs = double(state.iterations());
  state.counters["draw_calls_per_s"] = double(after.draws - before.draws) / kFlowSeconds;
  state.counters["fields_redrawn_per_s"] = double(after.fieldsDrawn - before.fieldsDrawn) / kFlowSeconds;
  state.counters["whole_views_per_s"] = double(after.wholeViews - before.wholeViews) / kFlowSeconds;
  state.counters["panels_ms_per_update"] = panels * 1000.0 / (runs * kUpdates);
  state.counters["sky_ms_per_frame"] = sky * 1000.0 / (runs * kUpdates);
  state.counters["panels_cpu_share_pct"] = 100.0 * panels / (panels + sky);
  window.reset();
  situation.reset();
  TLHList::SetApplicationRegistry(nullptr);
  TOpenGLDrawer::SetHooks(nullptr);
}

void BM_TimeFlowsUnderTheLCDForm(benchmark::State& state) { FlowUnderTheDisplay(state, false); }
void BM_TimeFlowsUnderTheEditTextForm(benchmark::State& state) { FlowUnderTheDisplay(state, true); }

}  // namespace

BENCHMARK(BM_TimeFlowsUnderTheLCDForm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeFlowsUnderTheEditTextForm)->Iterations(1)->Unit(benchmark::kMillisecond);
