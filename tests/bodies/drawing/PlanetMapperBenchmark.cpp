// Frame timer of the textured Moon filling a 1920 x 1080 view, drawn off screen from the
// data folder's tiled map at each of its levels (the planets layer's level ceiling 1, 2 and
// 3), through the fixed-function path and through the "Planet" program. Counters: the map
// tiles drawn, the triangles drawn, and the grid corners projected and answered from the
// chunker's cache, each per frame. Skipped without the tiled Moon map (CORVANTIS_DATA).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "RenderTestFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TMipMappedTiledImageCache.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetMapper.h"
#include "bodies/drawing/TPlanetTextureServices.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TApplicationBase.h"
#include "projection/TFlatProjector.h"
#include "projection/TViewScene.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/view/SkyWindow.h"
#include "tests/support/view/SkyWindowScene.h"

using namespace testsupport;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The window as the bodies and the chunkers see it.
struct WindowScene : SkyWindowScene {
  explicit WindowScene(SkyWindow& window) : SkyWindowScene(window, kWidth, kHeight) {}
};

void MoonFillingTheView(benchmark::State& state) {
  const char* data = std::getenv("CORVANTIS_DATA");
  const std::string images = std::string(data != nullptr ? data : "") + "/Planet Images";
  if (!SkyWindow::Available() || data == nullptr || !std::filesystem::exists(images + "/Moon")) {
    state.SkipWithError("no tiled Moon map in the data folder (CORVANTIS_DATA)");
    return;
  }
  // What the rendering tests' environment sets up: the panes' hooks, the set-up log.
  ScratchFolder scratch("mapperbench");
  TOpenGLDrawer::sOpenGLInitLogPath = scratch.PathTo("OpenGLInit.log");
  TOpenGLDrawer::SetHooks(&rendertest::Hooks());
  auto pane = rendertest::OpenDrawingPane(kWidth, kHeight);
  if (!pane) {
    state.SkipWithError("no off-screen drawing pane");
    return;
  }
  TOpenGLDrawer* drawer = pane->drawer.get();
  gGDI.SetOpenGLDrawer(drawer);
  TPlanetTextureServices::Install();
  TMipMappedTiledImageCache cache;
  cache.AddImages(LFile(images), false, true);
  TMipMappedTiledImage* moonMap = cache.GetImage(LStr255("Moon"));
  TApplicationBase application;
  application.fShadersOn = state.range(1) != 0;
  TApplicationBase* const previous = gXApplication;
  gXApplication = &application;
  static SInt32 sLevel;
  sLevel = static_cast<SInt32>(state.range(0));
  TMipMappedTiledImage::sHighestAllowedLevel = [] { return sLevel; };

  // The full Moon of 2024 May 23 from Greenwich, about 1200 pixels across: the view's height
  // lies within the disc.
  SkyWindow window(Place{"Greenwich", 51.4769, -0.0005, 46.0}, kWidth, kHeight, 0.8);
  window.AtUT(2460454.08);
  const TCartesian local = window.LocalOf(kMoonID);
  window.Aim(std::asin(local.z), std::atan2(-local.y, local.x));
  WindowScene scene(window);
  TDynamicPlanet& moon = window.Body(kMoonID);
  long tiles = 0, triangles = 0, projected = 0, cached = 0, frames = 0;
  for (auto _ : state) {
    drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    scene.fFrame++;
    moon.SetUp3DDraw(&scene);
    TPlanetMapper mapper(moonMap, nullptr, nullptr, nullptr);
    mapper.WrapOnPlanet(&moon, &scene, drawer, 1.0);
    glFinish();
    tiles += mapper.fTilesDrawn;
    triangles += mapper.fTrianglesDrawn;
    projected += mapper.fCornersProjected;
    cached += mapper.fCornerCacheAnswers;
    ++frames;
  }
  state.counters["tiles"] = double(tiles) / std::max(1L, frames);
  state.counters["triangles"] = double(triangles) / std::max(1L, frames);
  state.counters["corners projected"] = double(projected) / std::max(1L, frames);
  state.counters["corner cache answers"] = double(cached) / std::max(1L, frames);
  TMipMappedTiledImage::sHighestAllowedLevel = nullptr;
  gXApplication = previous;
  TPlanetServices::Install(nullptr);
  gGDI.SetOpenGLDrawer(nullptr);
  pane.reset();
  TOpenGLDrawer::SetHooks(nullptr);
}

BENCHMARK(MoonFillingTheView)
    ->ArgNames({"level", "program"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
