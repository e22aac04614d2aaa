// The sky window's extras at frame rate: one frame of the night sky at 1024 x 768 in mono
// (the reference), in stereo (the view drawn for each half, the right copied in), and from a
// spaceship with its dashboard over the sky. Counters: "fps", "p50_ms", "p99_ms". Needs the
// data folder; run under SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "NightSkyProgram.h"
#include "scene/TStereoScene.h"

namespace {

enum Mode : int { kMono = 0, kStereo = 1, kDashboard = 2 };

void BM_SkyWindowExtrasFrame(benchmark::State& state) {
  nightsky::NightSkyProgram& program = nightsky::TheNightSkyProgram();
  auto* scene = dynamic_cast<TStereoScene*>(program.scene);
  if (scene == nullptr) {
    state.SkipWithError("no sky window (build corvantis_data, run with a GL display)");
    return;
  }
  program.SizeSkyView(1024, 768);
  const auto mode = Mode(state.range(0));
  TSituation* situation = scene->GetSituation();
  scene->ObeyCommand(mode == kStereo ? TStereoScene::kStereoCommand : TStereoScene::kMonoCommand, nullptr);
  if (mode == kDashboard) situation->SetSpaceShipMode(true, false);

  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (mode == kDashboard) situation->SetSpaceShipMode(false, false);
  scene->ObeyCommand(TStereoScene::kMonoCommand, nullptr);

  std::sort(milliseconds.begin(), milliseconds.end());
  double sum = 0;
  for (double t : milliseconds) sum += t;
  auto at = [&](double p) { return milliseconds[std::size_t(std::lround(p * double(milliseconds.size() - 1)))]; };
  state.counters["fps"] = 1000.0 * double(milliseconds.size()) / sum;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(BM_SkyWindowExtrasFrame)
    ->ArgNames({"mode"})
    ->Arg(kMono)
    ->Arg(kStereo)
    ->Arg(kDashboard)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
