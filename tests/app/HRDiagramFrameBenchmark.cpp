// The night sky's frame with and without a Hertzsprung-Russell diagram bound to the sky view
// (the info panel's layout, its options included): with it, the scene-data exporter's
// draw-time functions run in every frame that rebuilds the name lists and hand each drawn
// Hipparcos/Tycho star to the diagram, which then draws itself. Argument: 0 without the
// diagram, 1 with it. Counters: "p50_ms", "mean_ms" and "stars" the diagram holds. Needs the
// data folder (target corvantis_data); run under SDL_VIDEODRIVER=offscreen
// LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "NightSkyProgram.h"
#include "analysis/hr_diagram/THRDiagramPane.h"
#include "framework/UReanimator.h"
#include "render/LView.h"
#include "scene/TScene.h"

namespace {

void BM_FrameWithDiagram(benchmark::State& state) {
  nightsky::NightSkyProgram& program = nightsky::TheNightSkyProgram();
  if (program.scene == nullptr) {
    state.SkipWithError("no sky window with stars (build corvantis_data, run with a GL display)");
    return;
  }
  program.SizeSkyView(1024, 768);
  std::unique_ptr<LView> view;
  THRDiagramPane* diagram = nullptr;
  if (state.range(0) != 0) {
    view.reset(UReanimator::CreateView(932, nullptr, nullptr));
    diagram = view != nullptr ? dynamic_cast<THRDiagramPane*>(view->FindPaneByID('HRpa')) : nullptr;
    if (diagram == nullptr) {
      state.SkipWithError("no diagram layout");
      return;
    }
    view->Show();
    diagram->SetScene(program.scene);
    diagram->Show();
  }
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    program.scene->RefreshInvalidate();
    program.scene->Draw(nullptr);
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  double sum = 0;
  for (double t : milliseconds) sum += t;
  state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["mean_ms"] = sum / double(milliseconds.size());
  state.counters["stars"] = diagram != nullptr ? double(diagram->GetStars().size()) : 0.0;
  if (diagram != nullptr) diagram->SetScene(nullptr);
}

BENCHMARK(BM_FrameWithDiagram)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
