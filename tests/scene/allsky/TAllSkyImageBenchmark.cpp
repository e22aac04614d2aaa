// Frame timers of the all-sky image in a 1024 x 768 sky view, drawn off screen with the
// built data folder's Milky Way: a night sky looking at Sagittarius through each path (and
// with the image off, for comparison), a continuous zoom through the five levels, and a fast
// pan along the Milky Way. Counters: mean, p95 and p99 frame times (ms), tile decodes per
// frame (mean and most), tiles loaded during the run, GL draw calls and texture binds per
// frame, and grid points mapped back per frame. Needs the data folder (target corvantis_data).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "layers/allsky/TAllSkyImageTexture.h"
#include "tests/scene/allsky/AllSkySceneFixture.h"

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;
// Sagittarius, near the galactic centre (J2000).
const TCartesian kSagittarius = scenetest::RaDec(270.0, -27.0);

int sDrawCalls = 0;
int sBinds = 0;
PFNGLBEGINPROC sRealBegin = nullptr;
PFNGLBINDTEXTUREPROC sRealBind = nullptr;
void GLAPIENTRY CountingBegin(GLenum mode) {
  ++sDrawCalls;
  sRealBegin(mode);
}
void GLAPIENTRY CountingBind(GLenum target, GLuint texture) {
  ++sBinds;
  sRealBind(target, texture);
}

class Sky : public scenetest::AllSkyImageInTheSky {
 public:
  void TestBody() override {}
  // The benchmark runner runs no test environment: the scene's is set up here.
  bool Start() {
    scenetest::SetUpSceneEnvironment();
    fUseBuiltTiles = true;
    SetUp();
    return fReady;
  }
  void Stop() {
    TearDown();
    scenetest::TearDownSceneEnvironment();
  }
  void Shaders(bool on) { UseShaders(on); }
  TScene* View(const TCartesian& gaze, double pixelsPerRadian) {
    return SceneLookingAt(gaze, pixelsPerRadian, kWidth, kHeight);
  }
  TAllSkyImageLayer* Layer(TScene* scene) { return AllSky(scene->GetSituation()); }
  TAllSkyImageTextureManager* Manager() { return fHandler->GetDataInterface()->GetTextureManager(); }
  void Frame(TScene* scene) { Draw(scene); }
  void Settle(TScene* scene) { DrawSettled(scene); }
};

// Per-frame figures of a run.
struct Figures {
  std::vector<double> ms;
  int decodes = 0;
  int mostDecodes = 0;
  long drawCalls = 0;
  long binds = 0;
  long gridPoints = 0;

  void Report(benchmark::State& state) const {
    if (ms.empty()) return;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double v : ms) sum += v;
    const double n = double(ms.size());
    auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, std::size_t(q * (n - 1) + 0.5))]; };
    state.counters["mean_ms"] = sum / n;
    state.counters["p95_ms"] = at(0.95);
    state.counters["p99_ms"] = at(0.99);
    state.counters["decodes_per_frame"] = decodes / n;
    state.counters["most_decodes_in_a_frame"] = mostDecodes;
    state.counters["tiles_loaded"] = decodes;
    state.counters["draw_calls_per_frame"] = double(drawCalls) / n;
    state.counters["texture_binds_per_frame"] = double(binds) / n;
    state.counters["grid_points_per_frame"] = double(gridPoints) / n;
  }
};

// One timed frame: the scene drawn and finished, with its counts.
void TimedFrame(Sky& sky, TScene* scene, Figures& figures) {
  TAllSkyImageTextureManager* manager = sky.Manager();
  // Tiles whose image is in: a request makes a texture at once, a decode gives it its image.
  auto decoded = [](TAllSkyImageTextureManager* m) {
    int count = 0;
    if (m != nullptr)
      for (const auto& [name, texture] : m->GetLoadedTiles()) count += texture != nullptr && texture->HasOwnImage() ? 1 : 0;
    return count;
  };
  const int decodedBefore = decoded(manager);
  sDrawCalls = 0;
  sBinds = 0;
  const auto start = std::chrono::steady_clock::now();
  sky.Frame(scene);
  figures.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  manager = sky.Manager();
  const int loaded = decoded(manager) - decodedBefore;
  figures.decodes += std::max(0, loaded);
  figures.mostDecodes = std::max(figures.mostDecodes, loaded);
  figures.drawCalls += sDrawCalls;
  figures.binds += sBinds;
  figures.gridPoints += sky.Layer(scene)->GetFrameCounts().gridPoints;
}

bool StartSky(Sky& sky, benchmark::State& state) {
  if (!sky.Start()) {
    sky.Stop();
    state.SkipWithError("needs the built data folder (target corvantis_data) and GLSL");
    return false;
  }
  // Each function called once first, so that epoxy's pointers hold the driver's functions:
  // saved while they still held epoxy's resolving stubs, a stub would find the counter in
  // the pointer and call it again, without end.
  glBindTexture(GL_TEXTURE_2D, 0);
  glBegin(GL_POINTS);
  glEnd();
  sRealBegin = epoxy_glBegin;
  sRealBind = epoxy_glBindTexture;
  epoxy_glBegin = CountingBegin;
  epoxy_glBindTexture = CountingBind;
  return true;
}
void StopSky(Sky& sky) {
  epoxy_glBegin = sRealBegin;
  epoxy_glBindTexture = sRealBind;
  sky.Stop();
}

// 0: the image off; 1: the shader program (level 0); 2: the grid at level 0; 3: the grid at
// level 1; 4: the cube in perspective at level 2.
void BM_NightSky(benchmark::State& state) {
  const int path = int(state.range(0));
  Sky sky;
  if (!StartSky(sky, state)) return;
  const double pixelsPerRadian[] = {700.0, 700.0, 700.0, 1800.0, 3000.0};
  sky.Shaders(path == 1);
  TScene* scene = sky.View(kSagittarius, pixelsPerRadian[path]);
  if (path == 0) sky.Layer(scene)->GetAllSkyOptions()->SetLayerOnImmediate(false);
  sky.Settle(scene);
  Figures figures;
  for (auto _ : state) TimedFrame(sky, scene, figures);
  figures.Report(state);
  state.counters["level"] = sky.Layer(scene)->GetLevelIndex();
  StopSky(sky);
}
BENCHMARK(BM_NightSky)->DenseRange(0, 4)->ArgName("path")->Iterations(60)->Unit(benchmark::kMillisecond);

// From 400 to 20000 pixels a radian (levels 0 to 4) in 150 frames, looking at Sagittarius.
void BM_ContinuousZoom(benchmark::State& state) {
  Sky sky;
  if (!StartSky(sky, state)) return;
  sky.Shaders(state.range(0) != 0);
  TScene* scene = sky.View(kSagittarius, 400.0);
  sky.Settle(scene);
  Figures figures;
  constexpr int kFrames = 150;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      scene->GetProjector()->SetPixelsPerRadian(400.0 * std::pow(50.0, double(i) / (kFrames - 1)));
      TimedFrame(sky, scene, figures);
    }
  }
  figures.Report(state);
  StopSky(sky);
}
BENCHMARK(BM_ContinuousZoom)->Arg(0)->Arg(1)->ArgName("shaders")->Iterations(1)->Unit(benchmark::kMillisecond);

// Two degrees a frame along the galactic equator at level 1 (1800 pixels a radian).
void BM_FastPan(benchmark::State& state) {
  Sky sky;
  if (!StartSky(sky, state)) return;
  sky.Shaders(false);
  TScene* scene = sky.View(kSagittarius, 1800.0);
  sky.Settle(scene);
  Figures figures;
  // The galactic pole (J2000) and the centre, for turning along the equator.
  const TCartesian pole = scenetest::RaDec(192.85948, 27.12825);
  const TCartesian centre = scenetest::RaDec(266.40499, -28.93617);
  const TCartesian side(pole.y * centre.z - pole.z * centre.y, pole.z * centre.x - pole.x * centre.z,
                        pole.x * centre.y - pole.y * centre.x);
  double l = 0.0;
  for (auto _ : state) {
    l += 2.0 * M_PI / 180.0;
    const TCartesian gaze(centre.x * std::cos(l) + side.x * std::sin(l), centre.y * std::cos(l) + side.y * std::sin(l),
                          centre.z * std::cos(l) + side.z * std::sin(l));
    scene->GetProjector()->SetGazeVector(kJ2000Coordinates, gaze, false);
    TimedFrame(sky, scene, figures);
  }
  figures.Report(state);
  StopSky(sky);
}
BENCHMARK(BM_FastPan)->Iterations(180)->Unit(benchmark::kMillisecond);

}  // namespace
