// The location dialog's day-and-night map redrawn as it is at every mouse movement of a drag:
// the observer moved to the point under the pointer, then the map drawn at once (the picture,
// the terminator rebuilt, the night side, the frame and the cross). The Earth's picture is a
// 4096 x 2048 image made here, shown in an 800 x 400 map; with a 4096 x 2048 companion night
// image too, the map's four textured passes replace the plain shading. The planets come from the
// built data folder. Built, not run by CTest: build/tests/test_location_dialog_benchmark (with
// CORVANTIS_BENCHMARKS on). Counter "ms_per_redraw" counts the GPU's work too (glFinish).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bodies/PlanetTypes.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetTextureServices.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationMapView.h"
#include "platform/Image.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kMapWidth = 800;
constexpr SInt16 kMapHeight = 400;
constexpr int kPictureWidth = 4096;
constexpr int kPictureHeight = 2048;

// A picture with some variation in it, so that nothing is cheaper than a real map.
bool WritePicture(const std::string& path, UInt8 tint) {
  RGBAImage image;
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.pixels.resize(std::size_t(kPictureWidth) * kPictureHeight * 4);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      UInt8* p = &image.pixels[(std::size_t(y) * kPictureWidth + x) * 4];
      p[0] = UInt8(x >> 4), p[1] = UInt8(y >> 3), p[2] = tint, p[3] = 255;
    }
  return WritePNG(path, image);
}

struct DraggedMap {
  explicit DraggedMap(bool companion) {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    const std::string folder = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(folder + "/Planets.ssd")) return;
    const std::string images = scratch.MakeFolder("images");
    if (!WritePicture(images + "/Earth.png", 200)) return;
    if (companion && !WritePicture(images + "/Earth Night.png", 20)) return;
    setenv("CORVANTIS_DATA", folder.c_str(), 1);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
    TFileFinder::Init();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    registry.Initialize(nullptr, nullptr);
    TLHList::SetApplicationRegistry(&registry);
    gOptions = new UOptions(&registry);
    TSituation::SetupToolboxStatics();
    TPlanetTextureServices::Install();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDate(2460676.5);  // 2025-01-01 0h UT
    // The map shows the images made here, whatever the data folder holds.
    TStaticPlanet::sPlanetImageCache.RemoveAll();
    TStaticPlanet::sPlanetImageCache.AddImages(LFile(images), false, false);
    location = new TPlanetLocation(kEarthID);
    situation->SetLocation(location, false, false);

    window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(kMapWidth, kMapHeight, false);
    window->Show();
    SPaneInfo pane;
    pane.width = kMapWidth;
    pane.height = kMapHeight;
    pane.enabled = true;
    scene = new TScene(pane, SViewInfo(), situation.get(), 0.3, 1.0, -1.0, -1.0, true);
    scene->PutInside(window.get());
    map = new TLocationMapView(nullptr);
    map->PutInside(window.get());
    map->ResizeFrameTo(kMapWidth, kMapHeight, false);
    map->Show();
    map->SetLocation(location);
    map->SetMapScene(scene);
    if (!map->GetDrawer().OpenGLAvailable()) map = nullptr;
  }
  ~DraggedMap() {
    window.reset();
    situation.reset();
    TStaticPlanet::sPlanetImageCache.RemoveAll();
    TPlanetServices::Install(nullptr);
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  // One step of the drag: the observer to the point, the map drawn and finished.
  bool Step(FPoint point) {
    map->Map2Location(point);
    TOpenGLDrawer& drawer = map->GetDrawer();
    drawer.StartDrawing();
    if (!drawer.IsDrawing()) return false;
    map->Draw(nullptr);
    glFinish();
    drawer.StopDrawing();
    LView::OutOfFocus(nullptr);
    return true;
  }

  testsupport::ScratchFolder scratch{"map-drag-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TPlanetLocation* location = nullptr;  // owned by the situation
  TScene* scene = nullptr;              // owned by the window
  TLocationMapView* map = nullptr;      // owned by the window
};

void Drag(benchmark::State& state, bool companion) {
  DraggedMap setup(companion);
  if (setup.map == nullptr) {
    state.SkipWithError("no map: the data folder is not built (target corvantis_data), or no OpenGL");
    return;
  }
  // The first draw reads the picture; the drag then sweeps across the map and back.
  if (!setup.Step(FPoint(kMapHeight / 2.0f, kMapWidth / 2.0f))) {
    state.SkipWithError("the map's drawer does not draw");
    return;
  }
  if (!setup.map->IsPictureLoaded()) {
    state.SkipWithError("the picture did not load");
    return;
  }
  double total = 0.0, count = 0.0;
  int step = 0;
  for (auto _ : state) {
    const int x = step % (2 * kMapWidth);
    const FPoint point(kMapHeight * 0.3f + float(step % 97), float(x < kMapWidth ? x : 2 * kMapWidth - 1 - x));
    step += 7;
    const auto start = std::chrono::steady_clock::now();
    setup.Step(point);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    count += 1.0;
  }
  state.counters["ms_per_redraw"] = count > 0.0 ? total / count : 0.0;
}

void BM_MapRedrawWhileDragging(benchmark::State& state) { Drag(state, false); }
BENCHMARK(BM_MapRedrawWhileDragging)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MapRedrawWhileDraggingWithCompanionImage(benchmark::State& state) { Drag(state, true); }
BENCHMARK(BM_MapRedrawWhileDraggingWithCompanionImage)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
