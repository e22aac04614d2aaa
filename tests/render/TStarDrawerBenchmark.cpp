// Frames per second of star drawing off-screen at 1280 x 800: 100,000 and 1,000,000 stars
// a frame, drawn at once (the default) and in vertex-array batches. The stars are a fixed
// pseudo-random field shaped like a real sky: most faint and small, a few bright and large.
// The "fps" counter is the figure to read.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/FRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLDrawerHooks.h"
#include "render/TStarDrawer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// One pane, drawn only into its frame buffer.
struct BenchPane {
  Rect frame{0, 0, kHeight, kWidth};
  TOpenGLDrawer* drawer = nullptr;
};

class BenchHooks : public TOpenGLDrawerHooks {
 public:
  void CalcPortFrameRect(LPane* pane, Rect& frame) override { frame = Pane(pane)->frame; }
  bool IsVisible(LPane*) override { return true; }
  bool IsWindowVisible(LPane*) override { return true; }
  SInt32 GetPortHeight(LPane*) override { return kHeight; }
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
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void DrawFrame(benchmark::State& state, bool batched) {
  Scene& scene = TheScene();
  if (!scene.drawer->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  const std::size_t count = std::size_t(state.range(0));
  TOpenGLDrawer::sCompiledVertexArrays = batched;
  for (auto _ : state) {
    scene.drawer->StateSet(TOpenGLDrawer::kDefault);
    scene.drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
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
