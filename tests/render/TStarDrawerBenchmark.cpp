// Star drawing off-screen on the committed star images.
//
// BM_StarFrame: the star frame of a night sky, about 3,000 stars shaped like a real field
// (magnitudes counted as the sky counts them, sizes from the program's magnitude curve,
// colours from blue-white to orange, a few hundred discs crossing the frame's edges) at
// 1280 x 800 and 1024 x 768, by path: 0 drawn at once, one to five quads a star; 1 batched
// quads; 2 batched, one sprite a star (where the renderer can). "edges" 1 draws the batches
// through a viewport larger than the frame, scissored to it; 0 through the frame's own
// (sprites whose centre lies outside the frame may then be lost). "one" 1 lets stars under
// a pixel take no sample, drawn from the star image's one colour at that size (where the
// image allows); 0 samples the image for every copy of every star, to measure what that
// saves. Each frame clears, draws every star, flushes the batches and waits for the renderer (glFinish). The counters to
// read: "p50_ms", "p95_ms", "p99_ms", "fps" (from the mean frame time), "stars", and
// "bright" (the fraction drawn as offset copies).
//
// BM_StarsImmediate / BM_StarsBatched: 100,000 and 1,000,000 random stars a frame at
// 1280 x 800, frames a second ("fps").
//
// The heap is tuned at start as the program tunes it; CORVANTIS_BENCH_DEFAULT_HEAP=1 leaves
// the C library's defaults, to measure the difference. The figures are for the machine
// they ran on; nothing here checks a time.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/FRect.h"
#include "platform/HeapTuning.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLDrawerHooks.h"
#include "render/TStarDrawer.h"
#include "render/TStarSpriteProgram.h"
#include "render/TStarVertexArray.h"
#include "tests/support/NightStarField.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// One pane, drawn only into its frame buffer; its size can change between benchmarks.
struct BenchPane {
  Rect frame{0, 0, kHeight, kWidth};
  TOpenGLDrawer* drawer = nullptr;
};

class BenchHooks : public TOpenGLDrawerHooks {
 public:
  void CalcPortFrameRect(LPane* pane, Rect& frame) override { frame = Pane(pane)->frame; }
  bool IsVisible(LPane*) override { return true; }
  bool IsWindowVisible(LPane*) override { return true; }
  SInt32 GetPortHeight(LPane* pane) override { return Pane(pane)->frame.bottom; }
  SInt32 GetTitleBarHeight(LPane*) override { return 0; }
  TOpenGLDrawer* GetViewOpenGLDrawer(LPane* pane) override { return Pane(pane)->drawer; }
  void PullThePlug(long status) override { std::exit(int(status)); }

 private:
  static BenchPane* Pane(LPane* pane) { return reinterpret_cast<BenchPane*>(pane); }
};

struct Star {
  FPoint point;
  float diameter;
  TOpenGLColour colour;
};

struct Scene {
  BenchHooks hooks;
  BenchPane pane;
  std::unique_ptr<TOpenGLDrawer> drawer;
  std::vector<Star> stars;
  testsupport::ScratchFolder folder{"star-bench"};
  testsupport::ScopedEnv config{"XDG_CONFIG_HOME", folder.PathTo("config")};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folder.PathTo("state")};

  Scene() {
    folder.MakeFolder("data/Stars");
    TOpenGLDrawer::sOpenGLInitLogPath = (folder / "OpenGLInit.log").string();
    // The committed star images. (__FILE__ is relative to the build folder when ccache
    // rewrites paths, so the checkout is named by the build.)
    const fs::path source = fs::path(CORVANTIS_SOURCE_DIR) / "data" / "stars";
    fs::copy(source, folder / "data" / "Stars", fs::copy_options::recursive);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile((folder / "data").string()));

    TOpenGLDrawer::SetHooks(&hooks);
    drawer = std::make_unique<TOpenGLDrawer>();
    pane.drawer = drawer.get();
    drawer->InitGL(reinterpret_cast<LPane*>(&pane));
    drawer->StartDrawing();
    TStarDrawer::LoadStarImages(*drawer, nullptr);

    // A magnitude-like distribution: the count grows about 3x a size step down.
    std::mt19937 random(20240613);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    stars.resize(1000000);
    for (Star& s : stars) {
      s.point = FPoint(unit(random) * kHeight, unit(random) * kWidth);
      const float u = unit(random);
      s.diameter = 0.4f + 9.0f * u * u * u * u * u;
      const float tint = unit(random);
      s.colour = TOpenGLColour(0.7f + 0.3f * tint, 0.75f + 0.1f * tint, 1.0f - 0.3f * tint, 1.0f);
      s.colour.MultByFactor(0.3f + 0.7f * unit(random));
    }
  }
  ~Scene() {
    TStarDrawer::DumpStarImages();
    drawer.reset();
    TOpenGLDrawer::SetHooks(nullptr);
  }

  void Resize(int width, int height) {
    if (pane.frame.right == width && pane.frame.bottom == height) return;
    pane.frame = Rect{0, 0, SInt16(height), SInt16(width)};
    drawer->StartDrawing();
  }
  void Clear() {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Frame times in milliseconds: median, 95th and 99th percentiles, and frames a second from
// the mean.
void ReportFrameTimes(benchmark::State& state, std::vector<double>& times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times[std::min(times.size() - 1, std::size_t(q * double(times.size())))]; };
  double sum = 0;
  for (double t : times) sum += t;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p95_ms"] = at(0.95);
  state.counters["p99_ms"] = at(0.99);
  state.counters["fps"] = 1000.0 * double(times.size()) / sum;
}

// Arguments: width, height, path (0 at once, 1 batched quads, 2 batched sprites), edges
// (1 enlarged viewport), stars, one (1 no sample for stars under a pixel).
void BM_StarFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.drawer->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  const int width = int(state.range(0)), height = int(state.range(1));
  const int path = int(state.range(2));
  const int count = int(state.range(4));
  scene.Resize(width, height);
  testsupport::NightFieldShape shape;
  shape.count = count;
  shape.width = width;
  shape.height = height;
  std::vector<Star> field;
  for (const testsupport::FieldStar& s : testsupport::NightStarField(shape)) {
    field.push_back(Star{FPoint(s.v, s.h), s.diameter, TOpenGLColour(s.red, s.green, s.blue, 1.0f)});
  }
  int bright = 0;
  for (const Star& s : field) {
    const float coverage[3] = {TStarDrawer::sStarTextureSmallPixelCoverageFactor,
                               TStarDrawer::sStarTextureMediumPixelCoverageFactor,
                               TStarDrawer::sStarTextureLargePixelCoverageFactor};
    float r = s.diameter * 0.5f * coverage[TStarDrawer::SizeClass(s.diameter)];
    float red = s.colour.red, green = s.colour.green, blue = s.colour.blue;
    ShapeStarColour(r, red, green, blue);
    if (IsBrightStar(red, green, blue)) ++bright;
  }
  TOpenGLDrawer::sCompiledVertexArrays = path != 0;
  TStarSpriteProgram::sAllowed = path == 2;
  TEnlargedViewport::sAllowed = state.range(3) != 0;
  std::vector<double> times;
  times.reserve(4096);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Clear();
    TStarDrawer::LoadStarImages(*scene.drawer, nullptr);
    if (state.range(5) == 0) {
      for (TStarVertexArray* b : {&TStarDrawer::sSmallStarDrawerA, &TStarDrawer::sSmallStarDrawerB,
                                  &TStarDrawer::sMedStarDrawerA, &TStarDrawer::sMedStarDrawerB,
                                  &TStarDrawer::sLargeStarDrawerA, &TStarDrawer::sLargeStarDrawerB}) {
        b->fOneColourBelow = false;
      }
    }
    for (const Star& s : field) TStarDrawer::DrawStar(*scene.drawer, s.point, s.diameter, &s.colour, 0, 0);
    TStarDrawer::DrawStars();
    glFinish();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    times.push_back(elapsed.count());
    state.SetIterationTime(elapsed.count() / 1000.0);
  }
  TOpenGLDrawer::sCompiledVertexArrays = false;
  TStarSpriteProgram::sAllowed = true;
  TEnlargedViewport::sAllowed = true;
  ReportFrameTimes(state, times);
  state.counters["stars"] = double(count);
  state.counters["bright"] = double(bright) / double(count);
}

BENCHMARK(BM_StarFrame)
    ->ArgNames({"w", "h", "path", "edges", "stars", "one"})
    ->ArgsProduct({{1280}, {800}, {0}, {0}, {3000}, {1}})
    ->ArgsProduct({{1280}, {800}, {1, 2}, {0, 1}, {3000}, {1}})
    ->ArgsProduct({{1024}, {768}, {0}, {0}, {3000}, {1}})
    ->ArgsProduct({{1024}, {768}, {1, 2}, {0, 1}, {3000}, {1}})
    // The growth with the number of stars, on the sprite path the program takes, against
    // BM_MinimalSprites at the same counts (51,000: as many as the star layer draws with every
    // star of the catalogue), with and without the one colour for the stars under a pixel.
    ->ArgsProduct({{1024}, {768}, {2}, {1}, {3000}, {0}})
    ->ArgsProduct({{1024}, {768}, {2}, {1}, {10000, 51000, 100000}, {0, 1}})
    // A frame of a few stars: what a frame costs whatever its stars, against BM_MinimalSprites
    // at the same count.
    ->ArgsProduct({{1024}, {768}, {2}, {1}, {30}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

void DrawFrame(benchmark::State& state, bool batched) {
  Scene& scene = TheScene();
  if (!scene.drawer->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  scene.Resize(kWidth, kHeight);
  const std::size_t count = std::size_t(state.range(0));
  TOpenGLDrawer::sCompiledVertexArrays = batched;
  for (auto _ : state) {
    scene.Clear();
    for (std::size_t i = 0; i < count; ++i) {
      const Star& s = scene.stars[i];
      TStarDrawer::DrawStar(*scene.drawer, s.point, s.diameter, &s.colour, 0, 0);
    }
    TStarDrawer::DrawStars();
    glFinish();
  }
  TOpenGLDrawer::sCompiledVertexArrays = false;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["stars"] = double(count);
}

void BM_StarsImmediate(benchmark::State& state) { DrawFrame(state, false); }
void BM_StarsBatched(benchmark::State& state) { DrawFrame(state, true); }

BENCHMARK(BM_StarsImmediate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StarsBatched)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const char* keepDefaults = std::getenv("CORVANTIS_BENCH_DEFAULT_HEAP");
  if (keepDefaults == nullptr || std::string(keepDefaults) != "1") {
    if (!TuneHeapForFrames()) std::fprintf(stderr, "bench: the heap could not be tuned\n");
  } else {
    std::fprintf(stderr, "bench: the C library's heap defaults\n");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
