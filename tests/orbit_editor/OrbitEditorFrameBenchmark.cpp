// A frame timer of a 1024 x 768 sky view over the built data folder's planets, with and
// without an orbit editor window open beside it on a new moon of Jupiter (its private view
// shows Jupiter's system with the moons' orbits). Counters: "p50_ms" and "p99_ms" of the sky
// view's frames, and "editor_view_ms", the median time of a redraw of the editor's own view.
// Built, not run by CTest: build/tests/test_orbit_editor_benchmark (with CORVANTIS_BENCHMARKS
// on). Needs the data folder (target corvantis_data).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "orbit_editor/TOEWindow.h"
#include "orbit_editor/URegistrarOrbitEditor.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "side_panels/URegistrarPanelsDivider.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;
constexpr PlanetID kJupiterID = 9;

struct Sky {
  Sky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    const std::string folder = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(folder + "/Planets.ssd")) return;
    setenv("CORVANTIS_DATA", folder.c_str(), 1);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
    TFileFinder::Init();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    registry.Initialize(nullptr, nullptr);
    TLHList::SetApplicationRegistry(&registry);
    gOptions = new UOptions(&registry);
    TSituation::SetupToolboxStatics();
    TPlanetSelection::RegisterClass();
    TScene::RegisterClass();
    RegisterAllPPClasses();
    RegisterUIClasses();
    RegisterDividerClasses();
    URegistrarOrbitEditor::RegisterOrbitEditorClasses();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDate(2460676.5);
    auto* location = new TPlanetLocation(kEarthID);
    situation->SetLocation(location, false, false);
    location->SetLatitude(51.4769 * kRadiansPerDegree, false, false);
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
    scene->GetProjector()->SetFieldOfView(60.0 * kRadiansPerDegree, 60.0 * kRadiansPerDegree * kHeight / kWidth, false);
  }
  ~Sky() {
    CloseEditor();
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  void OpenEditor() {
    if (editor == nullptr) editor = TOEWindow::ShowAddPlanet(kJupiterID, kMoonType, LStr255("Benchmark Moon"));
  }
  void CloseEditor() {
    delete editor;
    editor = nullptr;
  }

  testsupport::ScratchFolder scratch{"orbit-editor-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;     // owned by the window
  TOEWindow* editor = nullptr;  // the editor's own window
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

double Median(std::vector<double>& times) {
  if (times.empty()) return 0.0;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void SkyFrames(benchmark::State& state, bool withEditor) {
  Sky& sky = TheSky();
  if (sky.scene == nullptr) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  withEditor ? sky.OpenEditor() : sky.CloseEditor();
  if (withEditor && sky.editor == nullptr) {
    state.SkipWithError("the orbit editor did not open");
    return;
  }
  std::vector<double> frames, editorFrames;
  double hours = 0.0;
  for (auto _ : state) {
    // Time moves a minute a frame, so that every frame computes the bodies again.
    hours += 1.0 / 60.0;
    sky.situation->GetTime()->SetJulianDate(2460676.5 + hours / 24.0);
    const auto start = std::chrono::steady_clock::now();
    sky.scene->Draw(nullptr);
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (withEditor && frames.size() % 6 == 0) {
      // The editor's view redraws at most every 0.2 s: once every six sky frames at 30 fps.
      const auto editorStart = std::chrono::steady_clock::now();
      sky.editor->ImmediateRefresh();
      editorFrames.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - editorStart).count());
    }
  }
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["p50_ms"] = sorted[sorted.size() / 2];
  state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, std::size_t(0.99 * double(sorted.size())))];
  if (withEditor) state.counters["editor_view_ms"] = Median(editorFrames);
}

void BM_SkyFrameAlone(benchmark::State& state) { SkyFrames(state, false); }
void BM_SkyFrameBesideAnOrbitEditorOfJupitersSystem(benchmark::State& state) { SkyFrames(state, true); }
BENCHMARK(BM_SkyFrameAlone)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyFrameBesideAnOrbitEditorOfJupitersSystem)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
